/*
 * Runs modPrintInv::Padding over a table of texts, pads, sides and widths, and checks both the
 * returned text and whether a message box reached the TestEnv's sink.
 */
#include "TestEnv.h"
#include "modPrintInv.h"

#include <QtTest>

class TstModPrintInv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each data row, so the box count in padding() covers that row's call
    // alone.
    void init() { env_ = std::make_unique<ovik::test::TestEnv>(); }
    void cleanup() { env_.reset(); }
    void padding_data();
    void padding();

private:
    std::unique_ptr<ovik::test::TestEnv> env_;
};

void TstModPrintInv::padding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pad");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("reported");
    QTest::newRow("left-aligned") << "7" << " " << 0 << 3 << true << "7  " << false;
    QTest::newRow("right-aligned") << "7" << "0" << 1 << 3 << true << "007" << false;
    QTest::newRow("cut to width") << "abcdef" << " " << 0 << 4 << true << "abcd" << false;
    QTest::newRow("cut whatever the side") << "abcdef" << " " << 7 << 4 << true << "abcd" << false;
    QTest::newRow("exact width unchanged") << "abc" << " " << 1 << 3 << true << "abc" << false;
    QTest::newRow("empty to fifty blanks") << "" << " " << 1 << 50 << true << QString(50, u' ') << false;
    // One whole pad is added per missing character: 3 - 1 = 2 copies of "xy" give five characters,
    // past the width of 3.
    QTest::newRow("longer pad is added whole") << "a" << "xy" << 0 << 3 << true << "axyxy" << false;
    // Side 2 is neither 0 nor 1, so text that needs filling comes back empty; the side 7 row above
    // is still cut, because cutting does not look at the side.
    QTest::newRow("other side gives nothing") << "a" << " " << 2 << 3 << true << "" << false;
    QTest::newRow("disabled") << "a" << " " << 0 << 5 << false << "a" << false;
    QTest::newRow("negative width") << "a" << " " << 0 << -1 << true << "" << true;
}

void TstModPrintInv::padding()
{
    QFETCH(QString, text);
    QFETCH(QString, pad);
    QFETCH(int, side);
    QFETCH(int, width);
    QFETCH(bool, enabled);
    QFETCH(QString, expected);
    QFETCH(bool, reported);
    QCOMPARE(modPrintInv::Padding(text, pad, static_cast<qint16>(side), static_cast<qint16>(width), enabled), expected);
    QCOMPARE(env_->sink().boxes.size(), reported ? 1 : 0);
}

QTEST_GUILESS_MAIN(TstModPrintInv)
#include "tst_modprintinv.moc"
