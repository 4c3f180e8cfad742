/*
 * Lists the report categories and reports a user has rights to, and deletes designed reports with
 * their dependent rows. Both list queries share RightsJoin, so they apply the same rights test.
 * DeleteRefusal() gives the reason a delete is barred without changing anything, while
 * DeleteDesignedReport() repeats the checks on the report itself inside its transaction and then
 * removes it together with the ids withSubReports() collects.
 */
#include "ReportCatalogue.h"

#include "OvikError.h"
#include "ReportIds.h"
#include "SaveRefused.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::reports {

namespace {

// The user's report rights in the module, tied to each report by its id.
const QString RightsJoin = QStringLiteral(
    "MODUSRS.GrantCode LIKE '%1%' AND MODUSRS.MenuType = 5 AND MODUSRS.MODID = ? AND MODUSRS.UserID = ? "
    "AND MODUSRS.MODID = MODs.MODID AND MODUSRS.MenuNo = RPTMST.RPTID");

const QString NotDesigned = QStringLiteral("Only a report made in the report designer can be deleted.");
const QString NoDeleteRight = QStringLiteral("You do not have the rights to delete this report.");
const QString PrintFormat = QStringLiteral("This report is the print format of a document type and cannot be deleted.");

bool isPrintFormat(const DbConn& conn, qint32 rptId)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCMST WHERE DocRptID = ?"), {rptId}).toInt() > 0;
}

// Gives n question marks for an IN list, such as "?,?,?" for 3; the caller binds exactly as many
// values.
QString placeholders(qsizetype n)
{
    QStringList q;
    for (qsizetype i = 0; i < n; ++i) q << QStringLiteral("?");
    return q.join(u',');
}

// The report and the sub-reports that go with it: 'X' reports its layout
// shows, at any depth, less those another report's layout still shows.
QList<qint32> withSubReports(const DbConn& conn, qint32 rptId)
{
    QList<qint32> ids{rptId};
    // Walks by index because ids grows inside the loop: each sub-report found is searched in its
    // turn. The contains() test ends the walk when layouts link in a circle.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        QSqlQuery q = conn.exec(QStringLiteral("SELECT DISTINCT F.LinkRptID FROM RPTFLDsAR F, RPTMST M "
                                               "WHERE F.RptID = ? AND M.RPTID = F.LinkRptID AND M.CallFrom = 'X'"),
                                {ids.at(i)});
        while (q.next()) {
            const qint32 sub = q.value(0).toInt();
            if (sub > 0 && sub < DesignedIdLimit && !ids.contains(sub)) ids << sub;
        }
    }
    // Repeats until a pass drops nothing, since each drop can expose another. Say 10 shows 20, 20
    // shows 30, and 40 also shows 20: 20 is dropped because of 40, then 30 because 20 now counts
    // as outside, and only 10 is left. Index 0, the report itself, is never tested.
    for (bool dropped = true; dropped && ids.size() > 1;) {
        dropped = false;
        QVariantList binds;
        for (qint32 id : ids) binds << id;
        for (qsizetype i = 1; i < ids.size(); ++i) {
            // The sub-report's id comes first, for LinkRptID, then the ids of the NOT IN list.
            QVariantList b{ids.at(i)};
            b << binds;
            const int outside = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM RPTFLDsAR WHERE LinkRptID = ? "
                                                           "AND RptID NOT IN (%1)")
                                                .arg(placeholders(ids.size())),
                                            b)
                                    .toInt();
            if (outside > 0) {
                ids.removeAt(i);
                dropped = true;
                // The binds still hold the dropped id, so the pass has to start again with a fresh
                // list.
                break;
            }
        }
    }
    return ids;
}

}  // namespace

QStringList ReadCategories(const DbConn& conn, qint32 userId, qint32 modId)
{
    // Joined with + and not arg(), which would take the %1 in RightsJoin's LIKE pattern for a
    // place marker. COALESCE makes a NULL and an empty category one entry.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT DISTINCT COALESCE(RPTMST.Category, '') AS Category "
                                           "FROM MODs, RPTMST, MODUSRS WHERE RPTMST.IsVisible = 1 "
                                           "AND RPTMST.CallFrom = 'R' AND ")
                                + RightsJoin + QStringLiteral(" ORDER BY 1"),
                            {modId, userId});
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

QList<CatalogueReport> ReadCategoryReports(const DbConn& conn, const QString& category, qint32 userId, qint32 modId)
{
    // The category is bound first because its mark stands before the two in RightsJoin, which take
    // the module and then the user.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT DISTINCT RPTMST.RPTID, RPTMST.RptName, RPTMST.RptCaption "
                                           "FROM MODs, RPTMST, MODUSRS WHERE RPTMST.CallFrom <> 'D' "
                                           "AND RPTMST.IsVisible = 1 AND COALESCE(RPTMST.Category, '') = ? AND ")
                                + RightsJoin + QStringLiteral(" ORDER BY RPTMST.RptName, RPTMST.RPTID"),
                            {category, modId, userId});
    QList<CatalogueReport> out;
    while (q.next()) out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

bool IsDesignedReport(const DbConn& conn, qint32 rptId)
{
    if (rptId <= 0 || rptId >= DesignedIdLimit) return false;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT CFPath FROM RPTMST WHERE RPTID = ?"), {rptId});
    // Report 120 needs a CFPath of "120", blanks around it aside; "0120" would not match.
    return q.next() && q.value(0).toString().trimmed() == QString::number(rptId);
}

QString DeleteRefusal(const DbConn& conn, qint32 rptId, qint32 userId, qint32 modId)
{
    if (!IsDesignedReport(conn, rptId)) return NotDesigned;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT GrantCode FROM MODUSRS WHERE UserID = ? AND MODID = ? "
                                           "AND MenuType = 5 AND MenuNo = ?"),
                            {userId, modId, rptId});
    // The third character of GrantCode is the Delete right: "001" grants it, "110" does not, and a
    // shorter code yields an empty text and so no right. One granting row is enough if there are
    // several.
    bool mayDelete = false;
    while (q.next()) mayDelete |= q.value(0).toString().mid(2, 1) == u"1";
    if (!mayDelete) return NoDeleteRight;
    if (isPrintFormat(conn, rptId)) return PrintFormat;
    return {};
}

// Takes no user: the Delete right is tested in DeleteRefusal() alone, so callers ask that first.
void DeleteDesignedReport(const DbConn& conn, qint32 rptId)
{
    TransactionScope tx(conn);
    if (!IsDesignedReport(conn, rptId)) Refuse(NotDesigned, {});
    if (isPrintFormat(conn, rptId)) Refuse(PrintFormat, {});
    // Collected before any delete, because the links are read from the RPTFLDsAR rows removed
    // below.
    const QList<qint32> ids = withSubReports(conn, rptId);
    // Another user deleted it meanwhile: nothing of this delete stays.
    if (conn.execute(QStringLiteral("DELETE FROM RPTMST WHERE RPTID = ?"), {rptId}) != 1)
        Raise(err::RecordDeleted, QStringLiteral("ReportCatalogue"), QStringLiteral("The report was deleted by another user."));
    // Then table by table; the parameters shared by every report (RptID 0) never go.
    const QStringList deletes{
        QStringLiteral("DELETE FROM RPTMST WHERE RPTID = ?"),
        QStringLiteral("DELETE FROM RPTQryAR WHERE RptID = ?"),
        QStringLiteral("DELETE FROM RPTPRMs WHERE RptID = ? AND RptID <> 0"),
        QStringLiteral("DELETE FROM RPTFLDsAR WHERE RptID = ?"),
        QStringLiteral("DELETE FROM RPTFLDPropsAR WHERE RPTID = ?"),
        QStringLiteral("DELETE FROM RPTFldImgAR WHERE RPTID = ?"),
        QStringLiteral("DELETE FROM RPTLinks WHERE RPTID = ?"),
        QStringLiteral("DELETE FROM MODUSRS WHERE MenuType = 5 AND MenuNo = ?"),
    };
    // The main report's RPTMST row is already gone, so the first statement finds just those of the
    // sub-reports. Row counts are not checked here, as a report may have no rows in some tables.
    for (const QString& sql : deletes)
        for (qint32 id : ids) conn.execute(sql, {id});
    tx.commit();
}

}  // namespace ovik::reports
