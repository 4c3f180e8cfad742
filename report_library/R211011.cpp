#include "CompiledReports.h"
#include "Reports.h"

#include "Db.h"
#include "SqlText.h"

namespace ovik::report_library {

namespace {

// The columns every row has, before the register's own.
const QStringList kFixed{u"DDocDate"_qs, u"FDocNo"_qs, u"Name"_qs, u"SSTNo"_qs, u"AsOnAge"_qs, u"PartyName"_qs};

}  // namespace

R211011::R211011() : ListingHooks(u" Order By AsOnAge Desc, PartyName"_qs) {}

std::unique_ptr<rk::Report> R211011::layout()
{
    // The query is made at creation, from the register's columns.
    Listing l(u"Sales Register"_qs, u"Sales Register"_qs, QString());
    // No captions: the fields alone, left to right.
    double left = 0;
    for (const auto& [dataField, width] : {std::pair{u"DDocDate"_qs, 1400.0}, {u"FDocNo"_qs, 1500.0},
                                          {u"Name"_qs, 4000.0}, {u"SSTNo"_qs, 2000.0}}) {
        l.field(l.detail(), u"txt"_qs + dataField, dataField, left, width);
        left += width;
    }
    return l.take();
}

QString R211011::registerQuery(const QStringList& columns)
{
    QString sums;
    QStringList seen = kFixed;
    for (const QString& name : columns) {
        requireIdentifier(name, u"Sales Register"_qs);
        if (seen.contains(name, Qt::CaseInsensitive)) continue;
        seen << name;
        // Named as a bracketed name is, so a selection reads it alike on both backends.
        sums += u", SUM(CASE WHEN ACCPST.RegColName = '"_qs + literalText(name) + u"' THEN ACCPST.Amount END) AS "_qs +
                identifierText(name);
    }
    return u"SELECT DOCs.DDocDate, DOCs.FDocNo, TAB_Parties.Name, TAB_Parties.SSTNo"_qs + sums +
           u", DAYSBETWEEN(DOCs.DDocDate, CURRENT_DATE) AS AsOnAge, TAB_Parties.Name AS PartyName\r\n"
           "FROM ACCPST, DOCs, TAB_Parties\r\n"
           "WHERE ACCPST.DocID = DOCs.TabSrNo AND DOCs.PartyID = TAB_Parties.TabSrNo AND DOCs.TXNType = 'II' "
           "AND ACCPST.RegSign = 'S'\r\n"
           "GROUP BY DOCs.TabSrNo, DOCs.DDocDate, DOCs.FDocNo, TAB_Parties.Name, TAB_Parties.SSTNo"_qs;
}

void R211011::initialize(rk::Report& report)
{
    const DbConn c = reportCompanion(cnCompany());
    QStringList columns;
    QSqlQuery q = c.exec(u"SELECT ColName FROM TaxRegisterCols WHERE TaxType = ? ORDER BY SrNo"_qs, {u"SalesCh"_qs});
    while (q.next()) columns << q.value(0).toString();
    if (rk::Control* dc = report.findControl(u"DataControl1")) dc->set(u"Source", registerQuery(columns));
    ListingHooks::initialize(report);
}

namespace {
const CompiledReports::Registration registered({u"OvikRS211011"_qs, u"R211011"_qs, {u"CompanyName"_qs},
                                                &withCode<R211011>});
}  // namespace

}  // namespace ovik::report_library
