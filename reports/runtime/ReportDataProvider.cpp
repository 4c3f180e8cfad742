/*
 * Supplies reports with rows from the open company year and refuses a data control that names some
 * other database. Opening a control first puts its connection string through `namesOpenYear`, and
 * only then is its statement run and wrapped in a cursor. Installing the runtime hands one shared
 * provider to the report kit and hooks the closing of the company connection, so that runs still
 * stepping are cancelled.
 */
#include "ReportDataProvider.h"

#include "Db.h"
#include "OvikError.h"
#include "ReportQuery.h"
#include "engine/Formatter.h"
#include "engine/Paginator.h"
#include "engine/ReportRun.h"

#include <QFileInfo>
#include <QHash>
#include <QPrinterInfo>
#include <QSqlError>

namespace ovik::reports {

namespace {

// "key=value;..." with keys in any case and values perhaps in braces or quotes.
QHash<QString, QString> connectionParts(const QString& text)
{
    QHash<QString, QString> out;
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        // The first "=" divides key from value, so a value may hold further ones; a piece without
        // any is passed over. " Database = {Abc} " gives the key "database" and the value "Abc",
        // and a key met twice keeps its last value.
        const qsizetype eq = part.indexOf(u'=');
        if (eq < 0) continue;
        QString v = part.mid(eq + 1).trimmed();
        if (v.size() >= 2 && ((v.startsWith(u'{') && v.endsWith(u'}')) || (v.startsWith(u'"') && v.endsWith(u'"')) ||
                              (v.startsWith(u'\'') && v.endsWith(u'\''))))
            v = v.mid(1, v.size() - 2).trimmed();
        out.insert(part.left(eq).trimmed().toLower(), v);
    }
    return out;
}

// An empty first name matches nothing, so a key missing from the string cannot equal an empty
// database name.
bool sameName(const QString& a, const QString& b) { return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0; }

// The kit is given this object's address, so it has to live as long as the program does.
ReportDataProvider g_provider;

}  // namespace

bool namesOpenYear(const QString& connectionString)
{
    const QString text = connectionString.trimmed();
    if (text.isEmpty()) return true;
    const QHash<QString, QString> parts = connectionParts(text);
    const QString provider = parts.value(u"provider"_qs);
    const QString source = parts.value(u"data source"_qs, parts.value(u"dsn"_qs));
    // This test stands before the check for an open connection, so the compiled reports' string is
    // accepted even while no company is open.
    if (provider.startsWith(u"MSDASQL", Qt::CaseInsensitive) && sameName(source, u"Ovik2"_qs)) return true;
    if (!connectionIsOpen(kCompanyConnection)) return false;
    const QString named = parts.value(u"database"_qs, parts.value(u"initial catalog"_qs));
    if (named.isEmpty()) return false;
    const ConnectionSpec spec = connectionSpecOf(kCompanyConnection);
    const QFileInfo file(spec.database);
    // A database setting with a "/" is taken as a file path: for "/data/Y1.db" the string may name
    // the full path, "Y1.db" or "Y1", in any case.
    return sameName(named, spec.database) || sameName(named, cnCompany().db().databaseName()) ||
           (spec.database.contains(u'/') && (sameName(named, file.fileName()) || sameName(named, file.completeBaseName())));
}

std::unique_ptr<rk::RecordCursor> ReportDataProvider::open(const rk::DataControlSpec& spec)
{
    // The text is never shown or logged: the builders' strings held a password.
    if (!namesOpenYear(spec.connectionString))
        Raise(err::BadArgument, AppTitle, QStringLiteral("The report's data source is not the open company."));
    return std::make_unique<rk::SqlCursor>(reportQuery(cnCompany(), spec.source, spec.report));
}

void installReportRuntime()
{
    // The flag guards the closing hook alone. A second call sets provider, grouping and paper
    // again but must not register a second hook.
    static bool installed = false;
    rk::setDataProvider(&g_provider);
    rk::Formatter::setDigitGrouping(rk::Formatter::Grouping::Indian);
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull() && printer.defaultPageSize().isValid()) rk::setDefaultPaper(printer.defaultPageSize());
    if (installed) return;
    installed = true;
    onConnectionClosing([](const QString& name) {
        // Connections named after the company's with "#" and a suffix count too; any other
        // connection may close without disturbing a run.
        if (name != kCompanyConnection && !name.startsWith(kCompanyConnection + u'#')) return;
        for (rk::ReportRun* run : rk::ReportRun::activeRuns()) run->cancel();
    });
}

}  // namespace ovik::reports
