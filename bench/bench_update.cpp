// Applying a patch and an update file of many one-line batches through the
// update dialog, against the same statements run bare in one transaction.
#include "BenchHarness.h"
#include "FileChooser.h"
#include "Messages.h"
#include "Transaction.h"
#include "Updates.h"
#include "dlgUpdate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QToolButton>
#include <cstdio>

using namespace ovik;
using namespace ovik::companies;

namespace {

// Answers every box; counts the error reports.
class QuietSink : public MessageSink {
public:
    // Answers Ok without showing anything, whatever buttons were offered, so the dialog never
    // waits for a user. Only a title containing "Error" counts as a failure; the text of any box
    // is kept in last for check() to print.
    MsgResult messageBox(MsgIcon, const QString& title, const QString& text, MsgButtons) override
    {
        if (title.contains(QStringLiteral("Error"))) {
            ++errors;
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
        last = text;
        return MsgResult::Ok;
    }
    // Adds up over all phases and backends; check() accepts a phase only while this is zero.
    int errors = 0;
    QString last;
};

// One arg() fills both markers: statement(7) gives INSERT INTO BT (n, s) VALUES (7, 'row 7'); with
// the semicolon at its end.
QString statement(int i)
{
    return QStringLiteral("INSERT INTO BT (n, s) VALUES (%1, 'row %1');").arg(i);
}

// Through the dialog, as the user runs it.
void runDialog(const QString& path)
{
    // The chooser answers with the path at once instead of opening a file dialog. The lambda holds
    // a copy of the path because it stays installed after this function returns.
    shell::setOpenFileChooser([path](const shell::FileRequest&) { return path; });
    dlgUpdate dlg;
    dlg.show();
    dlg.cmdPath->click();
    dlg.cmdOK->click();
}

}  // namespace

// The same statements are run three ways: bare, as a patch file and as an update file. After each,
// check() wants exactly kBatches rows, so a timed block must run just once; a second run would
// leave twice as many.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int kBatches = bench::size(10000, 300);
    int rc = 0;
    QuietSink sink;
    setMessageSink(&sink);
    bench::printHeader(QStringLiteral("Update dialog: %1 one-line INSERT batches").arg(kBatches));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        env.createDatabase(QStringLiteral("BSYS"), kSystemConnection);
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), kCompanyConnection);
        DbAdmin::executeDdl(c, QStringLiteral("CREATE TABLE BT (n int, s nvarchar(50))"));

        QStringList lines;
        for (int i = 1; i <= kBatches; ++i) lines << statement(i);
        // The process id keeps two runs at the same time out of each other's files.
        const QString folder = QDir::tempPath() + QStringLiteral("/bench_update_%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(folder);
        const QString patch = folder + QStringLiteral("/bench.pat");
        {
            // The inner block closes the file before the dialog has to read it.
            QFile f(patch);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(WritePatch(QStringLiteral("#[Version: 1]"), lines));
        }
        const QString update = folder + QStringLiteral("/bench.upd");
        {
            // A file left behind would already hold these tables, and the CREATE TABLE statements
            // below would fail.
            QFile::remove(update);
            ScopedConnection u(ConnectionSpec::sqliteFile(update));
            u->exec(QStringLiteral("CREATE TABLE INF (PatchName text, PatchVersion text, ReleaseDate text, CnComp text, "
                                   "CnDate text, Warnings text)"));
            u->exec(QStringLiteral("INSERT INTO INF VALUES ('Bench', '1', NULL, NULL, NULL, NULL)"));
            u->exec(QStringLiteral("CREATE TABLE SYS (SrNo int, Qry text)"));
            u->exec(QStringLiteral("CREATE TABLE DB0 (SrNo int, Qry text)"));
            // One transaction spares a commit for each row. It and the connection end with this
            // block, before the dialog opens the file.
            TransactionScope tx(u.conn());
            QSqlQuery ins = u->prepare(QStringLiteral("INSERT INTO DB0 VALUES (?, ?)"));
            for (int i = 1; i <= kBatches; ++i) u->execPrepared(ins, {i, statement(i)});
            tx.commit();
        }

        // Compares the row count, records a failure in rc without stopping, and empties BT so that
        // the next phase starts from zero rows.
        auto check = [&](const char* what) {
            const int n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM BT")).toInt();
            if (n != kBatches || sink.errors) {
                std::fprintf(stderr, "%s: %d rows, %d errors (%s)\n", what, n, sink.errors, qPrintable(sink.last));
                rc = 1;
            }
            c.exec(QStringLiteral("DELETE FROM BT"));
        };
        const double bare = bench::timeMs([&] {
            TransactionScope tx(c);
            // Cuts off the closing semicolon that statement() puts on for the batch files.
            for (const QString& s : lines) c.exec(s.chopped(1));
            tx.commit();
        });
        check("bare");
        const double asPatch = bench::timeMs([&] { runDialog(patch); });
        check("patch");
        const double asUpdate = bench::timeMs([&] { runDialog(update); });
        check("update");

        bench::printFigure(env.backendName(), QStringLiteral("bare statements, one transaction"), bare, QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("patch file through the dialog"), asPatch, QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("update file through the dialog"), asUpdate, QStringLiteral("ms"));
        bench::printRatio(env.backendName(), QStringLiteral("patch / bare"), asPatch / bare);
        bench::printRatio(env.backendName(), QStringLiteral("update / bare"), asUpdate / bare);
        QDir(folder).removeRecursively();
    }
    // Both hooks are global. The sink is a local of main, so it must be taken out before it goes
    // out of scope.
    shell::setOpenFileChooser({});
    setMessageSink(nullptr);
    return rc;
}
