/*
 * Reads, looks up and saves narrations, which share their table with items. Both queries filter on
 * NarrType 'N', the same mark the save passes on, and the reading and writing of the row itself is
 * left to the helpers shared with items.
 */
#include "Narrations.h"
#include "MasterNames.h"

#include "Items.h"

#include <QSqlQuery>

namespace ovik::masters {


std::optional<NarrationDetails> ReadNarration(const DbConn& conn, qint64 id)
{
    // ReadNarrRow takes the columns by position from 0, so their order here matters. TabSrNo is
    // not selected, which is why the id is set by hand.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT Code, ItemName, NarrDesc, ItemCat, SRegCol, PRegCol, Status, SAccID, PAccID "
                                           "FROM TAB_NarrMst WHERE TabSrNo = ? AND NarrType = 'N'"),
                            {id});
    if (!q.next()) return std::nullopt;
    NarrationDetails d;
    d.id = id;
    ReadNarrRow(q, 0, d);
    return d;
}

std::optional<qint64> FindOtherNarration(const DbConn& conn, NarrationKey key, const QString& value, qint64 id)
{
    const QString v = value.trimmed();
    if (v.isEmpty()) return std::nullopt;
    const QString column = key == NarrationKey::Code ? QStringLiteral("Code") : QStringLiteral("ItemName");
    // MIN picks the lowest id when several match: with matches 4 and 9 and id 4, the result is 9.
    // It also returns a row when nothing matches, holding NULL, hence the null test below. The
    // column name comes from the two constants above, while the value is bound.
    const QVariant found = conn.scalar(QStringLiteral("SELECT MIN(TabSrNo) FROM TAB_NarrMst WHERE NarrType = 'N' AND ") + column +
                                           QStringLiteral(" = ") + conn.dialect().caseInsensitiveText(QStringLiteral("?")) +
                                           QStringLiteral(" AND TabSrNo <> ?"),
                                       {v, id});
    if (found.isNull() || !found.isValid()) return std::nullopt;
    return found.toLongLong();
}

void SaveNarration(const DbConn& conn, const NarrationDetails& d, bool add, const QList<QPair<QString, QString>>& custom)
{
    // The 'N' makes the new row visible to ReadNarration and FindOtherNarration. The latter does
    // not see items, so a name held by an item is caught only by the save.
    SaveNarrRow(conn, d, add, QStringLiteral("N"), QStringLiteral("dlgNarration"), custom);
}

}  // namespace ovik::masters
