#include "CompiledReports.h"
#include "Reports.h"

#include "ReportQuery.h"
#include "SqlText.h"

#include <algorithm>

namespace ovik::report_library {

namespace {

// The columns every row has, before the register's own.
const QStringList kFixed{u"DDocDate"_qs, u"FDocNo"_qs, u"Name"_qs, u"SSTNo"_qs, u"AsOnAge"_qs, u"PartyName"_qs};

// The rounding of a grand total posts under this column, which the register
// lists after its own when an invoice has one.
const QString kRoundOff = QStringLiteral("Round Off");
const QString kRoundOffField = QStringLiteral("RoundOff");

// The fixed columns of a row, left to right.
const QList<Column> kRowColumns{{{}, u"DDocDate"_qs, 1150, u"dd/mm/yyyy"_qs},
                                {{}, u"FDocNo"_qs, 1300},
                                {{}, u"Name"_qs, 3000, {}, {}, false, true},
                                {{}, u"SSTNo"_qs, 1500}};
constexpr double kAmountWidth = 1500;
constexpr double kNarrowestAmount = 1100;  // "12,34,567.00" and its gutter

double fixedWidth()
{
    double w = 0;
    for (const Column& c : kRowColumns) w += c.width;
    return w;
}

// One figure of a posting on the register's side: a credit adds, a debit
// (a discount, a rounding down) takes off.
const QString kFigures = QStringLiteral(
    "(SELECT DocID, RegColName, CASE WHEN AccSign = 'Dr' THEN -Amount ELSE Amount END AS Figure FROM ACCPST "
    "WHERE RegSign = 'S' AND NOT (SrNo = 0 AND COALESCE(ChargeType, '') <> 'V')) P");

// The register's columns as the query names them: each once, none that
// is empty or a fixed column's, then the rounding's when asked for.
QStringList shownColumns(const QStringList& columns, bool roundOff)
{
    QStringList out, seen = kFixed;
    for (const QString& name : columns) {
        if (name.trimmed().isEmpty() || seen.contains(name, Qt::CaseInsensitive)) continue;
        seen << name;
        out << name;
    }
    if (roundOff && !seen.contains(kRoundOffField, Qt::CaseInsensitive)) out << kRoundOffField;
    return out;
}

QString sumOf(const QString& column, const QString& as)
{
    return u", SUM(CASE WHEN P.RegColName = '"_qs + literalText(column) + u"' THEN P.Figure END) AS "_qs + as;
}

}  // namespace

R211011::R211011() : ListingHooks(u" Order By AsOnAge Desc, PartyName"_qs) {}

std::unique_ptr<rk::Report> R211011::layout()
{
    // The query and the register's columns are added at creation, from the
    // columns the year has.
    Listing l(u"Sales Register"_qs, u"Sales Register"_qs, QString());
    double left = 0;
    for (const Column& c : kRowColumns) {
        rk::Control& f = l.field(l.detail(), u"txt"_qs + c.dataField, c.dataField, left, c.width - kGutter, 0, c.format);
        if (c.grows) f.set(u"CanGrow", true);
        left += c.width;
    }
    // The headings and the grand totals come at creation, after the run
    // has measured its sections: their rows are made room for here.
    l.report().section(u"PageHeader").set(u"Height", 330 + kLine + 30);
    l.label(l.reportFooter(), u"Grand Total"_qs, 0, fixedWidth() - kGutter);
    return l.take();
}

QString R211011::registerQuery(const QStringList& columns, bool roundOff)
{
    QString sums;
    for (const QString& name : shownColumns(columns, roundOff))
        // Named as a bracketed name is, so a selection reads it alike on both
        // backends; any other name in double quotes, its text never SQL.
        sums += name == kRoundOffField && roundOff ? sumOf(kRoundOff, kRoundOffField) : sumOf(name, identifierText(name));
    return u"SELECT DOCs.DDocDate, DOCs.FDocNo, TAB_Parties.Name, TAB_Parties.SSTNo"_qs + sums +
           u", DAYSBETWEEN(DOCs.DDocDate, CURRENT_DATE) AS AsOnAge, TAB_Parties.Name AS PartyName\r\n"
           "FROM "_qs + kFigures + u", DOCs, TAB_Parties\r\n"
           "WHERE P.DocID = DOCs.TabSrNo AND DOCs.PartyID = TAB_Parties.TabSrNo AND DOCs.TXNType = 'II'\r\n"
           "GROUP BY DOCs.TabSrNo, DOCs.DDocDate, DOCs.FDocNo, TAB_Parties.Name, TAB_Parties.SSTNo"_qs;
}

void R211011::addRegisterColumns(rk::Report& report, const QList<std::pair<QString, QString>>& columns)
{
    // Upright while they fit beside the fixed columns, else across the
    // page; each as wide as its share, up to its own width.
    const double fixed = fixedWidth();
    const qsizetype n = columns.size();
    const bool across = n > 0 && (kPrintWidth - fixed) / double(n) < kNarrowestAmount;
    const double width = setPage(report, across);
    const double each = n ? std::min(kAmountWidth, (width - fixed) / double(n)) : kAmountWidth;
    Listing l(report);
    rk::Section& ph = report.section(u"PageHeader");
    rk::Section& rf = l.reportFooter();
    QList<Column> cols;
    QStringList names;
    for (const auto& [field, caption] : columns) {
        // A control's name of the column's letters and digits, told apart by a number when two share it.
        QString name = u"txt"_qs;
        for (const QChar c : field)
            if (c.isLetterOrNumber() || c == u'_') name += c;
        const QString base = name;
        for (int n = 2; names.contains(name, Qt::CaseInsensitive); ++n) name = base + QString::number(n);
        names << name;
        cols.append({caption, field, each, kAmount, name});
    }
    l.columns(ph, cols, 330, fixed);
    for (qsizetype i = 0; i < cols.size(); ++i)
        l.sum(rf, u"txtTotal"_qs + cols[i].name.mid(3), cols[i].dataField, {}, fixed + double(i) * each, each - kGutter);
}

void R211011::initialize(rk::Report& report)
{
    QStringList columns;
    {
        QSqlQuery q = reportQuery(cnCompany(), u"SELECT ColName FROM TaxRegisterCols WHERE TaxType = ? ORDER BY SrNo"_qs,
                                  u"Sales Register"_qs, {u"Sales"_qs});
        while (q.next()) columns << q.value(0).toString();
    }
    QSqlQuery r = reportQuery(cnCompany(),
                              u"SELECT COUNT(*) FROM ACCPST, DOCs WHERE ACCPST.DocID = DOCs.TabSrNo AND "
                              "DOCs.TXNType = 'II' AND ACCPST.RegSign = 'S' AND ACCPST.RegColName = ?"_qs,
                              u"Sales Register"_qs, {kRoundOff});
    const bool roundOff = r.next() && r.value(0).toLongLong() > 0;
    const QString source = registerQuery(columns, roundOff);
    QList<std::pair<QString, QString>> shown;
    for (const QString& name : shownColumns(columns, roundOff))
        shown.append({name, name == kRoundOffField && roundOff ? kRoundOff : name});
    addRegisterColumns(report, shown);
    if (rk::Control* dc = report.findControl(u"DataControl1")) dc->set(u"Source", source);
    ListingHooks::initialize(report);
}

namespace {
const CompiledReports::Registration registered({u"OvikRS211011"_qs, u"R211011"_qs, {u"CompanyName"_qs},
                                                &withCode<R211011>});
}  // namespace

}  // namespace ovik::report_library
