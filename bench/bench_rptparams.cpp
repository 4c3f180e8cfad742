// The report parameters dialog of a report with 10 tab parameters and 30
// General rows, loaded and shown; and the selection assembly of 5,000
// ticked values of one parameter.
#include "BenchHarness.h"
#include "ReportsDb.h"
#include "SelectionAssembly.h"
#include "Session.h"
#include "Transaction.h"
#include "YearSchema.h"
#include "dlgRptParams.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

using namespace ovik;

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr qint32 kReport = 7;
    const int ticked = bench::size(5000, 500);
    QTemporaryDir dir;
    bench::printHeader(QStringLiteral("dlgRptParams with 10 tabs and 30 General rows; assembly of %1 ticked values").arg(ticked));
    for (Backend b : bench::backends()) {
        bench::BenchEnv env(b);
        if (!env.ok()) continue;
        DbConn c = env.createDatabase(QStringLiteral("BENCH"), QStringLiteral("bench"));
        YearSchema::apply(c);
        {
            TransactionScope tx(c);
            for (int i = 1; i <= 40; ++i)
                c.exec(QStringLiteral("INSERT INTO RPTPRMs (ParamID, RptID, ParamType, PrmSrNo, ParamName, Caption, "
                                      "DataType, MultiVals, IsRequired) VALUES (?, ?, 'R', ?, ?, ?, 'TEXT', ?, 0)"),
                       {i, kReport, i, QStringLiteral("P%1").arg(i), QStringLiteral("Parameter %1").arg(i), i <= 10 ? 1 : 0});
            tx.commit();
        }
        openConnection(kCompanyConnection, connectionSpecOf(c.name()));
        openConnection(kReportsConnection, ConnectionSpec::sqliteFile(QDir(dir.path()).filePath(env.backendName() + ".db")));
        ReportsDb::createTables(cnReports());
        shell::setDialogRunner([](QDialog& d) {
            d.show();
            QApplication::processEvents();
            return 0;
        });
        const QVariantMap args = reports::dlgRptParams::args(kReport, 0, QString(), QStringLiteral("grid"), QString(),
                                                             QString(), QString());
        const double shown = bench::timeMs([&] { reports::dlgRptParams::open(args); }, 3);
        QList<reports::ChkRow> rows;
        for (int i = 0; i < ticked; ++i)
            rows << reports::ChkRow{QStringLiteral("Party"), QStringLiteral("TEXT"), QStringLiteral("LST"),
                                    QStringLiteral("Party %1").arg(i), QStringLiteral("="), QStringLiteral("R")};
        QString record;
        const double assembly = bench::timeMs([&] {
            reports::parameterArray(rows);
            reports::groupSelection(rows);
            record = reports::recordSelection(rows, cnCompany().dialect());
        }, 3);
        bench::printFigure(env.backendName(), QStringLiteral("dialog loaded and shown"), shown, QStringLiteral("ms"));
        bench::printFigure(env.backendName(), QStringLiteral("selection assembly"), assembly, QStringLiteral("ms"));
        if (b == Backend::SQLite && !bench::quick())
            bench::printTargets(env.backendName(), QStringLiteral("dialog 100 ms, assembly 20 ms"),
                                shown <= 100.0 && assembly <= 20.0);
        shell::setDialogRunner({});
        closeConnection(kReportsConnection);
        closeConnection(kCompanyConnection);
    }
    return 0;
}
