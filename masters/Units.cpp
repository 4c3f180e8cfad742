/*
 * Reads, checks and saves units of measure and converts quantities between a unit and its base.
 * Other tables hold a unit's name as text, so on a rename SaveUnit rewrites the columns in a list
 * shared by the whole process. That list starts from modData::referringColumns and grows through
 * addUnitReference, which has to run before a rename that should carry the added column.
 */
#include "Units.h"

#include "MasterSave.h"
#include "RecordStore.h"
#include "References.h"
#include "SqlText.h"
#include "StoredValues.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace ovik::masters {

namespace {

const QString kUnits = QStringLiteral("Units");
const QString kDuplicate = QStringLiteral("This Unit already exists.");

QList<UnitReference>& references()
{
    // Whatever names a unit, masters and documents alike, as the delete
    // check knows them: a rename carries them all, so no document is left
    // naming a unit that is gone (its conversions with it).
    static QList<UnitReference> r = [] {
        QList<UnitReference> out;
        for (const modData::ReferringColumn& c : modData::referringColumns(QStringLiteral("TAB_Units")))
            out << UnitReference{c.table, c.column};
        return out;
    }();
    return r;
}

using stored::textOf;

}  // namespace

std::optional<UnitDetails> ReadUnit(const DbConn& conn, qint64 id)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT UnitName, UnitDispName, UnitType, UnitDim, BaseUnitName, ConvFactor "
                                           "FROM TAB_Units WHERE TabSrNo = ?"),
                            {id});
    if (!q.next()) return std::nullopt;
    UnitDetails d;
    d.id = id;
    d.unitName = textOf(q.value(0));
    d.dispName = textOf(q.value(1));
    d.type = textOf(q.value(2));
    d.dimension = textOf(q.value(3));
    d.baseUnit = textOf(q.value(4));
    d.convFactor = Decimal::fromVariant(q.value(5));
    return d;
}

bool IsDuplicateUnit(const DbConn& conn, const QString& unitName, qint64 id)
{
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Units WHERE UnitName = ? AND TabSrNo <> ?"),
                       {unitName.trimmed(), id})
               .toInt() > 0;
}

std::optional<EmptyBox> FirstEmptyUnitBox(const UnitDetails& d)
{
    // The order of the list decides which box is reported: with dimension and type both blank it
    // is the dimension. Spaces alone count as empty; the base unit and the factor are not
    // required.
    const QList<std::pair<QString, EmptyBox>> order{
        {d.unitName, {QStringLiteral("txtUnitName"), QStringLiteral("Unit Name can not be empty.")}},
        {d.dispName, {QStringLiteral("txtDiaplayName"), QStringLiteral("Display Name can not be empty.")}},
        {d.dimension, {QStringLiteral("txtDimension"), QStringLiteral("Dimension can not be empty.")}},
        {d.type, {QStringLiteral("txtType"), QStringLiteral("Type can not be empty.")}}};
    for (const auto& [text, box] : order)
        if (text.trimmed().isEmpty()) return box;
    return std::nullopt;
}

const QList<UnitReference>& unitReferences()
{
    return references();
}

void addUnitReference(const UnitReference& r)
{
    // Compared without regard to case, so a column already listed is not added again and updated
    // twice in one rename.
    for (const UnitReference& have : references())
        if (have.table.compare(r.table, Qt::CaseInsensitive) == 0 && have.column.compare(r.column, Qt::CaseInsensitive) == 0)
            return;
    references() << r;
}

bool UnitInUse(const DbConn& conn, qint64 id)
{
    return modData::FindReference(conn, QStringLiteral("TAB_Units"), id).has_value();
}

void SaveUnit(const DbConn& conn, const UnitDetails& d, bool add)
{
    // Trimmed once, so the duplicate check, the stored row and the carried references all use the
    // same text.
    const QString name = d.unitName.trimmed();
    refusingDuplicates(
        conn,
        [&] {
            TransactionScope tx(conn);
            if (IsDuplicateUnit(conn, name, d.id)) Refuse(kDuplicate, QStringLiteral("Dulicate Entry."), QStringLiteral("txtUnitName"));
            QString oldName;
            // Read before StoreRecord overwrites it; the references still hold this old name and
            // are found by it.
            if (!add) oldName = conn.scalar(QStringLiteral("SELECT UnitName FROM TAB_Units WHERE TabSrNo = ?"), {d.id}).toString();
            modData::StoreRecord(conn, kUnits, d.id,
                                 {{QStringLiteral("UnitName"), name},
                                  {QStringLiteral("UnitDispName"), d.dispName.trimmed()},
                                  {QStringLiteral("UnitType"), d.type.trimmed()},
                                  {QStringLiteral("UnitDim"), d.dimension.trimmed()},
                                  {QStringLiteral("BaseUnitName"), d.baseUnit.trimmed()},
                                  {QStringLiteral("ConvFactor"), d.convFactor.toString()}},
                                 add);
            // Units are referred to by name: a rename carries the references.
            if (!add && !oldName.isEmpty() && oldName != name)
                for (const UnitReference& r : references()) {
                    // Table and column names cannot be bound as parameters and become part of the
                    // statement's text, so each is checked as an identifier first.
                    requireIdentifier(r.table, AppTitle);
                    requireIdentifier(r.column, AppTitle);
                    conn.execute(QStringLiteral("UPDATE ") + r.table + QStringLiteral(" SET ") + r.column +
                                     QStringLiteral(" = ? WHERE ") + r.column + QStringLiteral(" = ?"),
                                 {name, oldName});
                }
            tx.commit();
        },
        [&] { return IsDuplicateUnit(conn, name, d.id); }, kDuplicate, QStringLiteral("txtUnitName"));
}

Decimal ConvertQty(const DbConn& conn, const Decimal& qty, const QString& from, const QString& to, int scale)
{
    const QString f = from.trimmed(), t = to.trimmed();
    if (f.isEmpty() || t.isEmpty()) return Decimal();
    // Answered without a query, so it also holds for a unit that has no row in TAB_Units.
    if (f.compare(t, Qt::CaseInsensitive) == 0) return qty.round(scale);
    auto factorOf = [&](const QString& unit, const QString& base) -> std::optional<Decimal> {
        // Only a factor above 0 counts as a relation, which also keeps zero out of the division
        // below.
        QSqlQuery q = conn.exec(QStringLiteral("SELECT ConvFactor FROM TAB_Units WHERE UnitName = ? AND BaseUnitName = ? "
                                               "AND ConvFactor > 0"),
                                {unit, base});
        if (!q.next()) return std::nullopt;
        return Decimal::fromVariant(q.value(0));
    };
    // The factor is how many of the base make one unit: with Dozen based on Pcs at 12, 2.5 Dozen
    // give 30 Pcs. The other way keeps two more decimals until the last rounding: 7 Pcs at scale 2
    // give 0.5833, then 0.58 Dozen.
    if (const auto up = factorOf(f, t)) return (qty * *up).round(scale);
    // The inverse is divided, not multiplied by a rounded 1/factor.
    if (const auto down = factorOf(t, f)) return qty.divide(*down, scale + 2).round(scale);
    // Relations are followed one step only: two units that share a base, neither being the other's
    // base, give 0.
    return Decimal();
}

}  // namespace ovik::masters
