/*
 * Prepares the filter, captions and column widths of a pick list and keeps the widths per form and
 * control in FLYLIST. Stored widths travel as raw variants, because NULL, -1 and small numbers are
 * each treated specially. They are read by storedFlyListWidths, turned into shown widths by
 * flyListWidths, and needed once more when storeFlyListWidths writes the new ones.
 */
#include "FlyList.h"

#include "FormKit.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::masters {

QString flyListFilter(const QString& boxText)
{
    // Text in angle brackets, such as "<All>", filters nothing. A bracket on one side only is
    // ordinary filter text.
    if (boxText.startsWith(u'<') && boxText.endsWith(u'>')) return {};
    return boxText;
}

QStringList flyListCaptions(const QString& captionList, const QStringList& names)
{
    QStringList out = names;
    if (captionList.isEmpty() || out.isEmpty()) return out;
    const QStringList pieces = captionList.contains(u';') ? captionList.split(u';') : QStringList{captionList};
    // Surplus captions are dropped and columns beyond the list keep their names. An empty piece
    // blanks its caption: "A;;C" leaves the second column without one.
    for (qsizetype i = 0; i < pieces.size() && i < out.size(); ++i) out[i] = pieces[i];
    return out;
}

QList<QVariant> storedFlyListWidths(const DbConn& conn, const QString& formName, const QString& ctlName)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT ColWidth FROM FLYLIST WHERE FormName = ? AND CtlName = ? ORDER BY ColNo"),
                            {formName, ctlName});
    QList<QVariant> out;
    while (q.next()) out << q.value(0);
    return out;
}

// Only -1 hides a column. NULL, 0 and 300 all show as 1500, while 500 and above are taken as
// stored.
int shownFlyListWidth(const QVariant& stored)
{
    if (stored.isNull() || !stored.isValid()) return 1500;
    const int w = stored.toInt();
    if (w == -1) return 0;
    return w >= 500 ? w : 1500;
}

QList<int> flyListWidths(const QList<QVariant>& stored, int columns, bool hideKey, int fillWidth)
{
    QList<int> out(columns, fillWidth);
    for (int i = 0; i < columns && i < stored.size(); ++i) out[i] = shownFlyListWidth(stored[i]);
    // The first column ignores its stored width. With three columns, stored 2000 and -1, fillWidth
    // 1800 and hideKey set, the result is 0, 0, 1800.
    if (columns > 0) out[0] = hideKey ? 0 : 100;
    return out;
}

void storeFlyListWidths(const DbConn& conn, const QString& formName, const QString& ctlName, const QList<int>& widths,
                        const QList<QVariant>& stored)
{
    TransactionScope tx(conn);
    // Row by row, so that two users closing one list at once both succeed.
    for (int i = 0; i < widths.size(); ++i) {
        // A hidden column arrives with width 0. Writing that 0 would make it reappear at 1500 next
        // time, so the -1 is kept unless the column has been widened.
        const bool keptHidden = widths[i] == 0 && i < stored.size() && !stored[i].isNull() && stored[i].toInt() == -1;
        const int w = keptHidden ? -1 : widths[i];
        const QVariantList key{formName, ctlName, i};
        if (conn.execute(QStringLiteral("UPDATE FLYLIST SET ColWidth = ? WHERE FormName = ? AND CtlName = ? AND ColNo = ?"),
                         QVariantList{w} + key) > 0)
            continue;
        if (insertUnlessDuplicate(conn, QStringLiteral("INSERT INTO FLYLIST (FormName, CtlName, ColNo, ColWidth) VALUES (?, ?, ?, ?)"),
                                  key + QVariantList{w}))
            continue;
        // Reached when the insert met a row that had appeared since the first update, so this
        // width still gets written.
        conn.execute(QStringLiteral("UPDATE FLYLIST SET ColWidth = ? WHERE FormName = ? AND CtlName = ? AND ColNo = ?"),
                     QVariantList{w} + key);
    }
    // Column numbers start at 0, so rows from widths.size() upwards belong to columns the list no
    // longer has. Empty widths remove every row of the control.
    conn.execute(QStringLiteral("DELETE FROM FLYLIST WHERE FormName = ? AND CtlName = ? AND ColNo >= ?"),
                 {formName, ctlName, static_cast<int>(widths.size())});
    tx.commit();
}

// Keeps the exact twips while they still convert to the same pixels, so a column nobody resized
// does not drift through rounding.
int widthInTwips(int pixels, int twipsGiven)
{
    return twipsGiven > 0 && twipsToPixels(twipsGiven) == pixels ? twipsGiven : pixelsToTwips(pixels);
}

}  // namespace ovik::masters
