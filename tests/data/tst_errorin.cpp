/*
 * Checks that ErrorIn reports the exception being handled twice over: as an entry in the error log
 * and as a message box. It is given no exception, so each test throws inside a try block and calls
 * it from the catch, where the exception is still current. The environment's sink collects the
 * boxes, and readLog fetches the log text. A new environment is made before each test, so that box
 * counts start from nothing.
 */
#include "OvikError.h"
#include "Paths.h"
#include "Secrets.h"
#include "TestEnv.h"

#include <QFile>
#include <QtTest>
#include <stdexcept>

using namespace ovik;

class TstErrorIn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { env_ = std::make_unique<test::TestEnv>(); }
    void cleanup() { env_.reset(); }

    void reportsTheErrorBeingHandled_data();
    void reportsTheErrorBeingHandled();
    void logEntryHoldsEveryItemInOrder();
    void entriesAreAppended();
    void secretsNeverReachLogOrBox();
    void otherExceptionsAreReported();

private:
    // Gives an empty text when the log cannot be opened, so a log that was never written fails the
    // content checks of the tests.
    static QString readLog()
    {
        QFile f(Paths::errorLogPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    std::unique_ptr<test::TestEnv> env_;
};

void TstErrorIn::reportsTheErrorBeingHandled_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("method");
    // With no procedure the location alone is the method; with both, a point joins them.
    QTest::newRow("object and procedure in one text")
        << "dlgFYParam.cmdSave_Click" << "" << "dlgFYParam.cmdSave_Click";
    QTest::newRow("module and procedure apart") << "modReport" << "InitReportFL" << "modReport.InitReportFL";
}

void TstErrorIn::reportsTheErrorBeingHandled()
{
    QFETCH(QString, location);
    QFETCH(QString, procedure);
    QFETCH(QString, method);
    QString returned;
    try {
        Raise(3146, QStringLiteral("SQLite"), QStringLiteral("no such table: TAB_Items"));
    } catch (...) {
        returned = ErrorIn(location, procedure, 35);
    }
    QCOMPARE(returned, method);
    auto& boxes = env_->sink().boxes;
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, MsgIcon::Critical);
    QCOMPARE(boxes[0].title, QStringLiteral("Ovik 2.0 - Error No.= 3146"));
    QCOMPARE(boxes[0].text, QStringLiteral("SQLite\nno such table: TAB_Items"));
    QCOMPARE(boxes[0].buttons, MsgButtons::Ok);
    // The line end is part of the text looked for, so a method name with something added after it
    // does not pass.
    QVERIFY(readLog().contains(QStringLiteral("Method      : ") + method + u'\n'));
}

void TstErrorIn::logEntryHoldsEveryItemInOrder()
{
    try {
        // The fourth argument is the detail. It belongs in the log, right after the description,
        // but not in the box.
        Raise(13, QStringLiteral("Ovik"), QStringLiteral("Type mismatch"), QStringLiteral("SQL: SELECT 1"));
    } catch (...) {
        ErrorIn(QStringLiteral("frmPAY.cmdSave_Click"));
    }
    const QString log = readLog();
    const QStringList labels = {QStringLiteral("Description : Type mismatch"),
                                QStringLiteral("SQL: SELECT 1"),
                                QStringLiteral("Time        : "),
                                QStringLiteral("Program     : Ovik 2.0"),
                                QStringLiteral("Data access : Qt SQL"),
                                QStringLiteral("Computer    : "),
                                QStringLiteral("Method      : frmPAY.cmdSave_Click"),
                                QStringLiteral("Error No.   : 13"),
                                QStringLiteral("Source      : Ovik")};
    qsizetype at = 0;
    for (const QString& l : labels) {
        // Each search starts where the last match ended. A label that stands too early is
        // therefore not found, and indexOf gives -1, which is below at and fails the check.
        const qsizetype i = log.indexOf(l, at);
        QVERIFY2(i >= at, qPrintable(l + QStringLiteral(" missing or out of order in:\n") + log));
        at = i + l.size();
    }
    // The statement is logged, not shown.
    QVERIFY(!env_->sink().boxes[0].text.contains(QStringLiteral("SELECT")));
}

void TstErrorIn::entriesAreAppended()
{
    for (int i = 1; i <= 2; ++i) {
        try {
            Raise(i, QStringLiteral("Ovik"), QStringLiteral("error %1").arg(i));
        } catch (...) {
            ErrorIn(QStringLiteral("modData"), QStringLiteral("AddFldVal"));
        }
    }
    const QString log = readLog();
    // A log that was overwritten by the second error would hold this line once, not twice.
    QCOMPARE(log.count(QStringLiteral("Method      : modData.AddFldVal")), 2);
    QVERIFY(log.indexOf(QStringLiteral("error 1")) < log.indexOf(QStringLiteral("error 2")));
}

void TstErrorIn::secretsNeverReachLogOrBox()
{
    registerSecret(QStringLiteral("Tiger#2026"));
    try {
        // One value is registered and is masked wherever it stands, in description and detail
        // alike. The other two were never registered and can be recognised only by the key before
        // them, with or without blanks around the equals sign.
        Raise(3151, QStringLiteral("PostgreSQL"),
              QStringLiteral("login failed for Tiger#2026; host=x password=plain1 pwd = other2"),
              QStringLiteral("conninfo: password=Tiger#2026"));
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("SetCompConnection"));
    }
    const QString log = readLog();
    // value(0) gives an empty box when none was shown, so the test goes on and fails at the check
    // for the mask instead of reading past the end of the list.
    const QString box = env_->sink().boxes.value(0).text;
    for (const char* secret : {"Tiger#2026", "plain1", "other2"}) {
        QVERIFY2(!log.contains(QLatin1String(secret)), secret);
        QVERIFY2(!box.contains(QLatin1String(secret)), secret);
    }
    // The mask must be visible: a box that merely dropped the whole text would satisfy the loop
    // above.
    QVERIFY(box.contains(QStringLiteral("****")));
}

void TstErrorIn::otherExceptionsAreReported()
{
    try {
        // A standard exception brings no error number or source of its own. Only its text is
        // checked, at the end of the box, which leaves open what stands before it.
        throw std::runtime_error("disk full");
    } catch (...) {
        ErrorIn(QStringLiteral("OviksBackup"), QStringLiteral("CreateMDB"));
    }
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].text.endsWith(QStringLiteral("disk full")));
}

QTEST_GUILESS_MAIN(TstErrorIn)
#include "tst_errorin.moc"
