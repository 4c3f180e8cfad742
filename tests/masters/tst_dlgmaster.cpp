#include "CatalogueBuilder.h"
#include "DbAdmin.h"
#include "Grid.h"
#include "TestEnv.h"
#include "dlgMaster.h"

#include <QPushButton>
#include <QtTest>

using namespace ovik;

// The generic master dialog over a fixture master with a required key field.
class TstDlgMaster : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { env_.reset(); }

    void save_data();
    void save();
    void newAndEditDifferOnlyInFlgAdd();
    void cancelStoresNothing();

private:
    std::unique_ptr<test::TestEnv> env_;
    std::unique_ptr<dlgMaster> open(qint32 id, bool add)
    {
        auto d = std::make_unique<dlgMaster>();
        d->strMSTSrNo = id;
        d->strTabName = QStringLiteral("Parts");
        d->flgAdd = add;
        d->Form_Load();
        d->show();
        return d;
    }
    QString stored(qint32 id) const
    {
        return cnCompany().scalar(QStringLiteral("SELECT Name FROM TAB_Parts WHERE TabSrNo = ?"), {id}).toString();
    }
};

void TstDlgMaster::init()
{
    env_ = std::make_unique<test::TestEnv>();
    DbConn c = env_->openCompany();
    test::CatalogueBuilder b(c);
    b.recordTable(QStringLiteral("Parts"), {QStringLiteral("Name nvarchar(50)"), QStringLiteral("Qty int")});
    b.field({.id = 1, .tab = "Parts", .name = "Name", .type = "TEXT", .caption = "Part Name", .required = true, .pkey = true});
    b.field({.id = 2, .tab = "Parts", .name = "Qty", .type = "INT"});
    b.member(QStringLiteral("Parts"), QStringLiteral("Parts"), 1, 1);
    b.member(QStringLiteral("Parts"), QStringLiteral("Parts"), 2, 2);
    c.exec(QStringLiteral("INSERT INTO TAB_Parts (TabSrNo, Name, Qty) VALUES (1, 'Bolt', 5)"));
}

void TstDlgMaster::save_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("breakQty");
    QTest::addColumn<QString>("title");  // "" : saved and closed
    QTest::newRow("stored") << "Washer" << false << "";
    QTest::newRow("empty required field") << "" << false << "Empty Field.";
    QTest::newRow("duplicate") << "Bolt" << false << "Dulicate Entry.";
    QTest::newRow("a field that fails to store") << "Washer" << true << "Ovik 2.0 - Error No.= ";
}

void TstDlgMaster::save()
{
    QFETCH(QString, name);
    QFETCH(bool, breakQty);
    QFETCH(QString, title);
    if (breakQty) {
        // The second field's column is gone: its write fails after the first.
        DbAdmin::executeDdl(cnCompany(), QStringLiteral("DROP TABLE TAB_Parts"));
        DbAdmin::executeDdl(cnCompany(), QStringLiteral("CREATE TABLE TAB_Parts (TabSrNo int NOT NULL, Name nvarchar(50))"));
    }
    auto d = open(2, true);
    d->grCustom->setTextMatrix(0, FieldCol::Value, name);
    d->grCustom->setTextMatrix(1, FieldCol::Value, QStringLiteral("7"));
    d->cmdSave->click();
    if (title.isEmpty()) {
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(stored(2), name);
        QVERIFY(env_->sink().boxes.isEmpty());
        return;
    }
    QVERIFY(d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QVERIFY(!env_->sink().boxes.isEmpty());
    QVERIFY(env_->sink().boxes[0].title.startsWith(title));
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Parts WHERE TabSrNo = 2")).toInt(), 0);
    // The values stay as typed; an empty required field has the grid on its row.
    QCOMPARE(d->grCustom->TextMatrix(0, FieldCol::Value), name);
    if (name.isEmpty()) QCOMPARE(d->grCustom->currentRow(), 0);
}

void TstDlgMaster::newAndEditDifferOnlyInFlgAdd()
{
    auto add = open(1, true);
    QCOMPARE(add->grCustom->TextMatrix(0, FieldCol::Value), QString());
    auto edit = open(1, false);
    QCOMPARE(edit->grCustom->TextMatrix(0, FieldCol::Value), QStringLiteral("Bolt"));
    QCOMPARE(edit->grCustom->TextMatrix(1, FieldCol::Value), QStringLiteral("5"));
    edit->grCustom->setTextMatrix(0, FieldCol::Value, QStringLiteral("Bolts"));
    edit->cmdSave->click();
    QCOMPARE(edit->result(), int(QDialog::Accepted));
    QCOMPARE(stored(1), QStringLiteral("Bolts"));
    QCOMPARE(edit->windowTitle(), QStringLiteral("Master"));
}

void TstDlgMaster::cancelStoresNothing()
{
    auto d = open(1, false);
    d->grCustom->setTextMatrix(0, FieldCol::Value, QString());
    d->cmdSave->click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    d->cmdCancel->click();
    QVERIFY(!d->isVisible());
    QCOMPARE(stored(1), QStringLiteral("Bolt"));
}

QTEST_MAIN(TstDlgMaster)
#include "tst_dlgmaster.moc"
