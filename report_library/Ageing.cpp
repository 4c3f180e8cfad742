/*
 * Counts invoice ages in days up to the request's working date and shows them in a report.
 * AgeingHooks fixes that date in initialize, before any row is fetched, and then works out each
 * row's age from it.
 */
#include "Ageing.h"

#include "Conversions.h"
#include "ReportParams.h"
#include "engine/Formatter.h"
#include "model/KitError.h"

#include <QLocale>

namespace ovik::report_library {

QDate ParseLoginDate(const QString& text)
{
    return QLocale::c().toDate(text, u"dd-MMM-yyyy"_qs);
}

QDate RequireLoginDate()
{
    const QString text = reportParams().value(u"LoginDate"_qs);
    const QDate d = ParseLoginDate(text);
    if (!d.isValid()) throw rk::KitError(rk::err::TypeMismatch, u"The working date is missing or not a date: "_qs + text);
    return d;
}

std::optional<qint64> AgeInDays(const QVariant& invoiceDate, const QDate& upTo)
{
    // SQLite's date texts read as the kit reads them, without a pattern match a row.
    QDate d;
    // Text goes through the kit's reader first; a null, another type or text that gave no date
    // falls through to DateFromDb.
    if (invoiceDate.typeId() == QMetaType::QString && !invoiceDate.isNull()) d = rk::toDateTime(invoiceDate).date();
    if (!d.isValid()) d = modData::DateFromDb(invoiceDate);
    if (!d.isValid()) return std::nullopt;
    // An invoice of 1 March counted to 31 March is 30 days old.
    return d.daysTo(upTo);
}

void addAgeUpTo(Listing& l)
{
    rk::Section& ph = l.report().section(u"PageHeader");
    l.label(ph, u"Age Calculated Till:"_qs, 0, 1800, 330);
    rk::Control& upTo = l.field(ph, u"txtAgeUpTo"_qs, QString(), 1800, 1400, 330, u"dd/mm/yyyy"_qs);
    upTo.set(u"Text", u"txtAgeUpTo"_qs);
}

void AgeingHooks::initialize(rk::Report& report)
{
    // Before anything runs: every age counts to this date.
    upTo_ = RequireLoginDate();
    // In Qt's formats the month is MM, as mm means minutes; the lower-case pattern in addAgeUpTo
    // is the report's own.
    upToText_ = upTo_.toString(u"dd/MM/yyyy"_qs);
    ListingHooks::initialize(report);
}

void AgeingHooks::fetchData(rk::RunContext& ctx, bool eof)
{
    showCompanyName(ctx);
    setIfChanged(ctx, u"txtAgeUpTo"_qs, upToText_);
    if (!eof) fetchRow(ctx);
}

QString AgeingHooks::showAge(rk::RunContext& ctx) const
{
    const std::optional<qint64> age = AgeInDays(ctx.value(dateColumn_), upTo_);
    // A row without a date gets empty text, which also replaces the age held from the row before.
    const QString text = age ? QString::number(*age) : QString();
    setIfChanged(ctx, u"txtAge"_qs, text);
    return text;
}

}  // namespace ovik::report_library
