#include "Narrations.h"
#include "MasterNames.h"

#include "Items.h"
#include "MasterSave.h"
#include "RecordStore.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::masters {

namespace {

const QString kDuplicate = QStringLiteral("This Item already exists.");

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

std::optional<NarrationDetails> ReadNarration(const DbConn& conn, qint64 id)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT Code, ItemName, NarrDesc, ItemCat, SRegCol, PRegCol, Status, SAccID, PAccID "
                                           "FROM TAB_NarrMst WHERE TabSrNo = ? AND NarrType = 'N'"),
                            {id});
    if (!q.next()) return std::nullopt;
    NarrationDetails d;
    d.id = id;
    d.code = textOf(q.value(0));
    d.name = textOf(q.value(1));
    d.desc = textOf(q.value(2));
    d.group = textOf(q.value(3));
    d.sRegCol = textOf(q.value(4));
    d.pRegCol = textOf(q.value(5));
    d.active = q.value(6).isNull() || q.value(6).toString() == QStringLiteral("ACTIVE");
    d.sAccId = q.value(7).isNull() ? 0 : q.value(7).toLongLong();
    d.pAccId = q.value(8).isNull() ? 0 : q.value(8).toLongLong();
    return d;
}

std::optional<qint64> FindOtherNarration(const DbConn& conn, NarrationKey key, const QString& value, qint64 id)
{
    const QString v = value.trimmed();
    if (v.isEmpty()) return std::nullopt;
    const QString column = key == NarrationKey::Code ? QStringLiteral("Code") : QStringLiteral("ItemName");
    const QVariant found = conn.scalar(QStringLiteral("SELECT MIN(TabSrNo) FROM TAB_NarrMst WHERE NarrType = 'N' AND ") + column +
                                           QStringLiteral(" = ") + conn.dialect().caseInsensitiveText(QStringLiteral("?")) +
                                           QStringLiteral(" AND TabSrNo <> ?"),
                                       {v, id});
    if (found.isNull() || !found.isValid()) return std::nullopt;
    return found.toLongLong();
}

void SaveNarration(const DbConn& conn, const NarrationDetails& d, bool add, const QList<QPair<QString, QString>>& custom)
{
    const QString name = masternames::stored(d.name);
    refusingDuplicates(
        conn,
        [&] {
            TransactionScope tx(conn);
            // Items and narrations share the name.
            if (IsDuplicateItemName(conn, name, d.id)) Refuse(kDuplicate, QStringLiteral("Dulicate Entry."), QStringLiteral("txtItemName"));
            const QVariantList row{d.code.trimmed(),
                                   name,
                                   d.desc.trimmed(),
                                   d.group.trimmed(),
                                   d.sRegCol.trimmed(),
                                   d.pRegCol.trimmed(),
                                   d.active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"),
                                   d.sAccId,
                                   d.pAccId,
                                   d.id};
            WriteNarrRow(conn, row, add, QStringLiteral("N"), QStringLiteral("dlgNarration"));
            if (!custom.isEmpty()) modData::StoreRecord(conn, QStringLiteral("NarrMst"), d.id, custom, false);
            tx.commit();
        },
        [&] { return IsDuplicateItemName(conn, name, d.id); }, kDuplicate, QStringLiteral("txtItemName"));
}

}  // namespace ovik::masters
