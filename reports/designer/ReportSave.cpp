/*
 * Writes a designed report set into the catalogue tables inside one transaction, copying query and
 * parameter rows from a second connection when the set is new. SaveReportSet drives the helpers: a
 * new set first settles on a run of consecutive ids, then stores slot after slot; an update
 * changes the catalogue rows in place and stores the layouts again under the ids they have. In
 * both branches the main report's layout goes in before the sub-reports are linked, because a link
 * is an update of the main report's own layout rows.
 */
#include "ReportSave.h"

#include "ARGraber.h"
#include "DesignerDocument.h"
#include "DesignerStore.h"
#include "OvikError.h"
#include "ReportIds.h"
#include "Transaction.h"

namespace ovik::reports::designer {

namespace {

// A text of the template store as stored: NULL as empty text.
QVariant text(const QVariant& v)
{
    return v.isNull() ? QVariant(QStringLiteral("")) : QVariant(v.toString());
}
QVariant text(const QString& s)
{
    // A default QString() would be bound as NULL, so a sub-report's missing category is stored as
    // empty text. In a WHERE clause it matters more: a comparison with NULL matches no row.
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}
// A number of the template store: NULL kept.
QVariant number(const QVariant& v)
{
    // The null keeps an int type for the binding. A value that is present but does not read as a
    // number becomes 0, not NULL.
    return v.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(v.toInt());
}

// Puts the slot's stored text behind "0-" to form a key that keyId can read: "57" becomes "0-57".
// A slot past the end of the list gives just "0-", and callers take a result below 1 as no id.
qint32 sourceId(const SaveRequest& r, int slot)
{
    return keyId(QStringLiteral("0-") + r.rptProp.value(slot));
}

bool blockFree(const DbConn& conn, qint32 first, qint32 count)
{
    // Both ends count: first 40 with count 3 tests 40 to 42. Layout rows are checked as well as
    // catalogue rows, so an id with leftover layout rows is not taken for free.
    const qint32 last = first + count - 1;
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM RPTMST WHERE RPTID BETWEEN ? AND ?"), {first, last}).toInt() == 0 &&
           conn.scalar(QStringLiteral("SELECT COUNT(*) FROM RPTFLDsAR WHERE RptID BETWEEN ? AND ?"), {first, last}).toInt() == 0;
}

void insertCatalogueRow(const DbConn& conn, qint32 id, const QString& name, const QString& caption, bool visible,
                        const QString& category, const QString& callFrom, const QString& defParam)
{
    conn.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptName, RptCaption, IsVisible, Category, CallFrom, CFPath, "
                             "DefParam) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {id, text(name), text(caption), visible ? 1 : 0, text(category), text(callFrom), QString::number(id),
               text(defParam)});
}

// The returned row count is also the caller's existence test: anything but 1 means there is no
// such report. CallFrom and DefParam are left as the insert wrote them.
int updateCatalogueRow(const DbConn& conn, qint32 id, const QString& name, const QString& caption, bool visible,
                       const QString& category)
{
    return conn.execute(QStringLiteral("UPDATE RPTMST SET RptName = ?, RptCaption = ?, IsVisible = ?, Category = ?, "
                                       "CFPath = ? WHERE RPTID = ?"),
                        {text(name), text(caption), visible ? 1 : 0, text(category), QString::number(id), id});
}

void copyQueryRows(const DbConn& conn, const DbConn& conTmp, qint32 id, qint32 templateId)
{
    for (const DesignerStore::SourceRow& r : DesignerStore::templateSourceRows(conTmp, templateId))
        conn.exec(QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, FldGroup, TableName, FLDName, FLDCaption, OrderBy, "
                                 "IsVisible, FromTab, Where1, Where2, Formula) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, r.FieldID, text(r.FieldGroup), text(r.TableName), text(r.FieldName), text(r.FieldCaption), r.OrderBy,
                   r.IsVisible ? 1 : 0, text(r.FromTable), text(r.Where1), text(r.Where2), text(r.Formula)});
}

void copyParameters(const DbConn& conn, const DbConn& conTmp, qint32 id, qint32 templateId)
{
    // The parameter id is asked for afresh for each row, on the connection that has just taken the
    // previous insert. The other values come from the template, with only the report id replaced.
    for (const DesignerStore::ParameterRow& p : DesignerStore::templateParameterRows(conTmp, templateId))
        conn.exec(QStringLiteral("INSERT INTO RPTPRMs (ParamID, RptID, ParamType, PrmSrNo, ParamName, Caption, DataType, "
                                 "Length, Scale, QSource, MultiVals, IsVisible, IsRequired) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {nextParamId(conn), id, text(p.ParameterType), p.ParameterSrNo, text(p.parameterName), text(p.Caption),
                   text(p.DataType), number(p.Length), number(p.Scale), text(p.QuerySource), p.MultiValues ? 1 : 0,
                   p.IsVisible ? 1 : 0, p.IsRequired ? 1 : 0});
}

// The layout of a copy of the slot; the request keeps its own.
void grab(qint32 id, const SaveRequest& r, int slot)
{
    // A slot past the end of the vector, or one holding a null pointer, is stored as a blank
    // report.
    std::unique_ptr<rk::Report> copy =
        size_t(slot) < r.rpt.size() && r.rpt[size_t(slot)] ? r.rpt[size_t(slot)]->clone() : rk::Report::newBlank();
    ARGraber().GrabToDB(id, copy);
}

// The main report's control of the slot's tab, in its tab's section, shows
// the slot's report.
void link(const DbConn& conn, qint32 mainId, const SaveRequest& r, int slot, qint32 id)
{
    conn.exec(QStringLiteral("UPDATE RPTFLDsAR SET LinkRptID = ? WHERE FLDType = 'SubReport' AND RptID = ? "
                             "AND FLDName = ? AND GroupName = ?"),
              {id, mainId, text(r.tabCaptions.value(slot)), text(keySection(r.tabKeys.value(slot)))});
}

QString subName(qint32 id)
{
    return QStringLiteral("Sub-") + QString::number(id);
}

}  // namespace

bool IsDuplicateName(const DbConn& conn, const QString& name, qint32 rptId)
{
    // The report's own row is left out, so saving it again under its present name is no duplicate.
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM RPTMST WHERE RptName = ? AND RPTID <> ?"), {text(name), rptId})
               .toInt() > 0;
}

SavedIds SaveReportSet(const DbConn& conn, const DbConn& conTmp, const SaveRequest& r)
{
    // At least one slot, so a request with an empty vector still stores a main report.
    const int slotCount = std::max<int>(1, int(r.rpt.size()));
    const QString subCaption = QStringLiteral("Sub-") + r.caption;
    SavedIds ids;
    TransactionScope tx(conn);
    if (r.AddAsNew) {
        // The id read when the report was made is reserved nowhere: taken
        // meanwhile, or reaching the shipped reports' block, the set moves
        // to the next free block.
        qint32 first = r.lRPTID;
        // With id 40 and three slots, 40 to 42 must all lie below FirstShippedId and be free. The
        // range tests come first, so the tables are queried only for a block that could be used.
        if (first < 1 || first + slotCount - 1 >= FirstShippedId || !blockFree(conn, first, slotCount))
            first = nextFreeBlock(conn, slotCount);
        for (int i = 0; i < slotCount; ++i) ids << first + i;
        for (int i = 0; i < slotCount; ++i) {
            const qint32 id = ids[i];
            const qint32 templ = sourceId(r, i);
            copyQueryRows(conn, conTmp, id, templ);
            const QString defParam = DesignerStore::defaultParameter(conTmp, templ);
            // Only slot 0 carries the dialog's name and the report type. The others are hidden
            // rows marked "X" and named after their own id, such as "Sub-41", which keeps their
            // names apart.
            if (i == 0) insertCatalogueRow(conn, id, r.name, r.caption, r.visible, r.category, r.sReportType, defParam);
            else insertCatalogueRow(conn, id, subName(id), subCaption, false, QString(), QStringLiteral("X"), defParam);
            copyParameters(conn, conTmp, id, templ);
            grab(id, r, i);
            if (i > 0) link(conn, ids[0], r, i, id);
        }
    } else {
        const qint32 mainId = r.lRPTID;
        // This runs before any layout is written, so a report gone from the catalogue stops the
        // save at its first step.
        if (updateCatalogueRow(conn, mainId, r.name, r.caption, r.visible, r.category) != 1)
            Raise(err::RecordDeleted, AppTitle,
                  QStringLiteral("The report is not in the catalogue: it was deleted, or it was never saved. "
                                 "Start it again with New."));
        ids << mainId;
        grab(mainId, r, 0);
        for (int i = 1; i < slotCount; ++i) {
            // Each slot under its own stored id; a tab without one gets a
            // free id and a catalogue row of its own, with no query.
            qint32 id = sourceId(r, i);
            // Two cases meet here: no stored id, where the update is not even tried, and a stored
            // id whose catalogue row is missing. The second keeps its id and only gets the row
            // back.
            if (id < 1 || updateCatalogueRow(conn, id, subName(id), subCaption, false, QString()) != 1) {
                // Asked for one slot at a time, after the previous slot's catalogue row is in.
                if (id < 1) id = nextFreeBlock(conn, 1);
                insertCatalogueRow(conn, id, subName(id), subCaption, false, QString(), QStringLiteral("X"), QString());
            }
            ids << id;
            grab(id, r, i);
            link(conn, mainId, r, i, id);
        }
    }
    // The catalogue runs a report only through its link.
    if (r.sReportType == u"R" &&
        conn.scalar(QStringLiteral("SELECT COUNT(*) FROM RPTLinks WHERE RPTID = ?"), {ids[0]}).toInt() == 0)
        conn.exec(QStringLiteral("INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (?, 'frmReports', ?)"),
                  {ids[0], QStringLiteral("Rpt") + QString::number(ids[0])});
    // Every write above waits for this; an exception on the way skips it.
    tx.commit();
    return ids;
}

}  // namespace ovik::reports::designer
