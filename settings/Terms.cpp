/*
 * Reads a terms template from its heading and row tables and lays it out in an item grid.
 * FillTermsFromTemplate joins the two steps: ReadTermsTemplate gathers the data, FillTermsGrid
 * resets the grid and fills it, and the name goes back to the caller.
 */
#include "Terms.h"

#include "ItemGridModel.h"
#include "StoredValues.h"

#include <QSqlQuery>

namespace ovik::settings {

namespace {
using stored::textOf;
}  // namespace

bool TakesTermsTemplate(const QString& formType)
{
    // Spaces around the code are ignored but letter case counts: " QI " matches, "qi" does not.
    const QString k = formType.trimmed();
    return k == u"QI" || k == u"QR";
}

TermsTemplate ReadTermsTemplate(const DbConn& conn, qint64 id)
{
    TermsTemplate t;
    QSqlQuery h = conn.exec(QStringLiteral("SELECT TmpName FROM TCTmpMST WHERE TmpID = ?"), {id});
    if (h.next()) {
        t.found = true;
        if (!h.value(0).isNull()) t.name = h.value(0).toString();
    }
    h.finish();
    // The rows are read whether or not the heading exists, so a template can have rows while found
    // is false.
    QSqlQuery r = conn.exec(QStringLiteral("SELECT RowSrNo, RowCaption, RowName, RowDefValue, RowType FROM TCTmps "
                                           "WHERE TmpID = ? ORDER BY RowSrNo"),
                            {id});
    while (r.next())
        t.rows.append({r.value(0).toInt(), textOf(r.value(1)), textOf(r.value(2)), textOf(r.value(3)), textOf(r.value(4))});
    return t;
}

void FillTermsGrid(ItemGridModel& IC, const QList<TermsRow>& rows)
{
    // The list key and the width have to be read before Clear, as both are set again after it.
    const int listKey = IC.ListKeyCode();
    // Column 0 is half the grid less 275 twips in the charge layout as in
    // this one: the grid's width is read back from it.
    const double col0 = IC.ColWidth(0).toDouble();
    // A column 0 of 2725 gives 2 * (2725 + 275) = 6000, from which the columns below get 2725 and
    // 2950. Column 0 comes out unchanged, so filling again does not shrink the grid.
    const double w = col0 > 0 ? 2 * (col0 + 275) : 0;
    IC.Clear();
    IC.setListKey(listKey);
    IC.setCols(1);
    IC.setAutoNumbering(false);
    IC.setAllowAddRow(false);
    IC.setTextMatrix(0, 0, QStringLiteral("Terms & Conditions"));
    IC.setTextMatrix(0, 1, QStringLiteral("Values"));
    if (w > 0) {
        IC.setColWidth(0, QString::number(w / 2 - 275));
        IC.setColWidth(1, QString::number(w / 2 - 50));
    }
    IC.setColDataType(1, QStringLiteral("TEXT"));
    IC.setColDataLength(1, QStringLiteral("500"));
    IC.setColDataPrecision(1, QStringLiteral("2"));
    IC.setColAlignment(1, 2);
    IC.setRowHeightMin(300);
    IC.setRowHeight(0, 0);
    // The grid is brought to exactly one data row and that row is blanked, which is what stays for
    // a template without rows. Row 0 is the heading, so the first term reuses row 1 and further
    // rows are added as needed.
    if (IC.Rows() < 1) IC.AddRow(1);
    while (IC.Rows() > 1) IC.DelRow(IC.Rows());
    for (int c = 0; c <= 1; ++c) {
        IC.setCellTag(1, c, QString());
        IC.setTextMatrix(1, c, QString());
    }
    for (int i = 1; i <= rows.size(); ++i) {
        if (i > IC.Rows()) IC.AddRow(IC.Rows() + 1);
        const TermsRow& t = rows[i - 1];
        IC.setTextMatrix(i, 0, t.caption);
        IC.setCellTag(i, 0, t.name);
        // The value keeps the column's length.
        IC.setTextMatrix(i, 1, t.defValue.left(500));
        IC.setCellLock(i, 1, 0);
        IC.setCellTag(i, 1, t.type);
    }
}

std::optional<QString> FillTermsFromTemplate(const DbConn& conn, qint64 id, ItemGridModel& IC)
{
    const TermsTemplate t = ReadTermsTemplate(conn, id);
    FillTermsGrid(IC, t.rows);
    // The grid has been refilled by now, even when nothing was found. A heading or a single row is
    // enough to count as a template.
    if (!t.found && t.rows.isEmpty()) return std::nullopt;
    return t.name ? *t.name : QString();
}

}  // namespace ovik::settings
