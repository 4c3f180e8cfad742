/*
 * Turns the designer's stored templates into the print formats a new year ships with, and writes
 * them as a script. printFormats takes the first template of each kind and builds a main report
 * with its own numbered copy of each sub-report; printFormatsScript flattens those reports into
 * rows and adds updates that point document types at them. Both rely on the main report being
 * first in its format's list.
 */
#include "PrintFormats.h"

#include "ARBuilder.h"
#include "DesignerStore.h"
#include "OvikError.h"

#include <QSqlQuery>

namespace ovik::reports::shipped {

namespace {

namespace store = ovik::reports::DesignerStore;

QList<QueryField> queryOf(const DbConn& conTmp, qint32 templateId)
{
    QList<QueryField> out;
    for (const store::SourceRow& r : store::templateSourceRows(conTmp, templateId)) {
        // The initialiser is positional, so its values must stay in the field order of QueryField.
        QueryField q{r.TableName, r.FieldName, r.FieldCaption, r.OrderBy, r.FromTable.toString(), r.Where1.toString(),
                     r.Where2.toString(), r.Formula.toString(), r.FieldGroup};
        q.IsVisible = r.IsVisible;
        q.FldID = r.FieldID;
        out << q;
    }
    return out;
}

// Builds the layout once, while the template connection is at hand. The returned function shares
// that report and gives every caller a separate clone, so changing one result does not affect the
// next.
std::function<std::unique_ptr<rk::Report>()> layoutOf(const DbConn& conTmp, qint32 templateId)
{
    auto built = std::make_shared<rk::Report>();
    ARTemplate().BuildMain(*built, templateId, conTmp);
    return [built] { return built->clone(); };
}

struct SubReportControl {
    QString name, section;
    qint32 templateId = 0;
};

// In the order the designer opens their tabs: by name.
QList<SubReportControl> subReportsOf(const DbConn& conTmp, qint32 templateId)
{
    // Sub-report ids are given out in this order. FieldID breaks ties between equal names, which
    // keeps the numbering the same from run to run.
    QSqlQuery q = conTmp.exec(QStringLiteral("SELECT FieldName, GroupName, LinkReportID FROM TemplateFields "
                                             "WHERE FieldType = 'SubReport' AND TemplateID = ? ORDER BY FieldName, FieldID"),
                              {templateId});
    QList<SubReportControl> out;
    while (q.next()) out << SubReportControl{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()};
    return out;
}

}  // namespace

QList<PrintFormat> printFormats(const DbConn& conTmp)
{
    QList<PrintFormat> out;
    QSqlQuery q = conTmp.exec(QStringLiteral("SELECT TemplateID, TemplateName, TemplateCategory FROM TemplateMaster "
                                             "WHERE TemplateType = 'D' ORDER BY TemplateID"));
    // All rows are gathered before any report is made, because a name can be judged unique only
    // when every template has been counted.
    QList<std::tuple<qint32, QString, QString>> found;
    QHash<QString, int> names;
    while (q.next()) {
        found << std::tuple{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
        ++names[q.value(1).toString()];
    }
    QSet<QString> kinds;
    for (const auto& [templateId, templateName, kind] : found) {
        // One per kind: a second template of a kind is the user's to choose.
        if (kinds.contains(kind)) continue;
        kinds.insert(kind);
        // Each template owns a block of ten ids. Template 3 gets the first id plus 30 and its
        // sub-reports plus 31 to plus 39; template 4 starts at plus 40. That is why a tenth
        // sub-report is refused below.
        const qint32 id = FirstPrintFormatId + 10 * templateId;
        // The save dialog refuses a name another report holds.
        const QString name = names.value(templateName) > 1 ? templateName + QStringLiteral(" (") + kind + u')' : templateName;
        PrintFormat f;
        f.kind = kind;
        f.selection = store::defaultParameter(conTmp, templateId);
        ShippedReport main{.RptID = id, .RptName = name, .RptCaption = name, .Category = kind,
                           .CallFrom = QStringLiteral("D"), .IsVisible = true, .DefParam = f.selection,
                           .query = queryOf(conTmp, templateId), .parameters = {}, .layout = layoutOf(conTmp, templateId)};
        const QList<SubReportControl> subs = subReportsOf(conTmp, templateId);
        if (subs.size() > 9) Raise(err::BadArgument, QStringLiteral("PrintFormats"),
                                   QStringLiteral("Template %1 has more sub-reports than its ids.").arg(templateId));
        f.reports << main;
        for (int i = 0; i < subs.size(); ++i) {
            const qint32 subId = id + 1 + i;
            const QString subName = QStringLiteral("Sub-") + QString::number(subId);
            f.reports << ShippedReport{.RptID = subId, .RptName = subName, .RptCaption = QStringLiteral("Sub-") + name,
                                       .Category = QString(), .CallFrom = QStringLiteral("X"), .IsVisible = false,
                                       .DefParam = store::defaultParameter(conTmp, subs[i].templateId),
                                       .query = queryOf(conTmp, subs[i].templateId), .parameters = {},
                                       .layout = layoutOf(conTmp, subs[i].templateId)};
            // The link goes to the copy inside the list. Adding it to main would have no effect,
            // since main was copied in above.
            f.reports.first().links << Link{subs[i].name, subs[i].section, subId};
        }
        out << f;
    }
    return out;
}

QString printFormatsScript(const DbConn& conTmp)
{
    QList<ShippedReport> all;
    QString pointers = QStringLiteral("\n-- Each seeded document type of a kind prints with its kind's format.\n");
    for (const PrintFormat& f : printFormats(conTmp)) {
        all << f.reports;
        // Only document types whose DocRptID is still 0 are changed, so one that already has a
        // format keeps it.
        pointers += QStringLiteral("UPDATE DOCMST SET DocRptID = %1, DocRptPrmName = %2 WHERE FormType = %3 AND DocRptID = 0;\n")
                        .arg(f.reports.first().RptID)
                        .arg(sqlLiteral(f.selection), sqlLiteral(f.kind));
    }
    // The updates are appended after the report rows, so the ids they write have been inserted by
    // then.
    return rowsScript(u"The print formats every new year ships: one for each form kind, made from the kind's template\n"
                      "of the template store as the designer's save stores it, with its own copy of each\n"
                      "sub-report. Written by mkshippedreports from reports/shipped/PrintFormats.cpp (cmake --build\n"
                      "build --target shipped_report_rows); tst_shippedreports holds this file to a fresh capture."_qs,
                      {}, all) +
           pointers;
}

}  // namespace ovik::reports::shipped
