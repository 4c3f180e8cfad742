/*
 * Loads the fields of a record type as rows of text, serves them to Qt views, and checks and
 * stores the values entered in them. load builds rows_ and heights_ from TABFLDs and, for an
 * existing record, fills the Value cells from the type's view. setCell then changes single cells,
 * while firstEmptyRequired, hasDuplicate and save work on whatever rows_ holds at that moment, so
 * load has to come first. View and column names go into the SQL text after RequirePlainName; the
 * values are bound.
 */
#include "GridModel.h"

#include "TrellowError.h"
#include "modData.h"

#include <QApplication>
#include <QPalette>
#include <QSqlRecord>

namespace Trellow {

using namespace Col;

namespace {

// Gives Count empty strings, so a row can be indexed by any column below Count without a size
// check.
QStringList emptyRow()
{
    return QStringList(Count);
}

// A column of a record set by name, case aside (PostgreSQL folds names).
int column(const QSqlRecord& rec, const QString& name)
{
    // indexOf gives -1 for an unknown name. Raising here keeps that -1 away from q.value, whose
    // invalid result would pass for a null field.
    const int i = rec.indexOf(name);
    if (i < 0)
        Raise(err::NotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                            "name or ordinal: %1.").arg(name));
    return i;
}

QVariant required(const QSqlQuery& q, int i, const QString& name)
{
    const QVariant v = q.value(i);
    if (v.isNull()) Raise(err::InvalidUseOfNull, QStringLiteral("Invalid use of Null: %1.").arg(name));
    return v;
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Only 1 counts as yes: 1 gives "True", while 0, -1 or text that is not a number give "False".
// firstEmptyRequired compares with exactly this "True".
QString yesNo(const QVariant& v)
{
    return v.toInt() == 1 ? QStringLiteral("True") : QStringLiteral("False");
}

// A view name cannot be bound to a placeholder, so it is checked before it becomes part of the SQL
// text.
QString viewOf(const QString& tabName)
{
    modData::RequirePlainName(tabName);
    return QStringLiteral("view_") + tabName;
}

// The columns of a view as the database spells them.
QSqlRecord viewColumns(const QString& view)
{
    // The condition matches no row, yet the result still describes the view's columns.
    return modData::Run(QStringLiteral("SELECT * FROM ") + view + QStringLiteral(" WHERE 1 = 0")).record();
}

// A column of the view named in a statement: found case aside and quoted
// as spelt, so that a name PostgreSQL kept in mixed case still matches.
QString quotedColumn(const QSqlRecord& rec, const QString& name)
{
    modData::RequirePlainName(name);
    return u'"' + rec.fieldName(column(rec, name)) + u'"';
}

}  // namespace

// Starts in the state load leaves for a type without fields: one empty row of minimum height, with
// rows_ and heights_ equally long.
GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent), rows_{emptyRow()}, heights_{kMinRowHeight}
{
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(rows_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    // There is no range check here: the index must belong to the rows the model holds now, not to
    // those before a reset.
    const QStringList& r = rows_[index.row()];
    const QString& s = r[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        // A password is never shown.
        if (index.column() == Value && r[Type] == u"PWD") return QString(s.size(), QChar(0x25CF));
        return s;
    case Qt::EditRole: return s;
    case Qt::TextAlignmentRole:
        if (index.column() == Caption || index.column() == Value) return int(Qt::AlignLeft | Qt::AlignTop);
        return {};
    case Qt::BackgroundRole:
        return index.column() == Value ? QApplication::palette().base() : QApplication::palette().button();
    default: return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    // Nothing is selected; a click takes the editor to the row.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

bool GridModel::contains(int row, int col) const
{
    return row >= 0 && row < rows_.size() && col >= 0 && col < Count;
}

// Outside the grid the answer is an empty string. hasDuplicate relies on this when fieldRow gives
// it -1.
QString GridModel::cell(int row, int col) const
{
    return contains(row, col) ? rows_[row][col] : QString();
}

// Unlike cell, a position outside the grid raises. The text changes in memory alone; the database
// sees it when save runs.
void GridModel::setCell(int row, int col, const QString& text)
{
    if (!contains(row, col)) Raise(err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    rows_[row][col] = text;
    const QModelIndex i = index(row, col);
    Q_EMIT dataChanged(i, i);
}

int GridModel::rowHeightTwips(int row) const
{
    return heights_.value(row, kMinRowHeight);
}

int GridModel::fieldRow(const QString& fldName) const
{
    // Without this test an empty name would match the empty row of a type without fields.
    if (fldName.isEmpty()) return -1;
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_[r][FldName].compare(fldName, Qt::CaseInsensitive) == 0) return r;
    return -1;
}

// Builds the new rows in local lists and swaps them in at the end, so an error raised by any query
// or null check on the way leaves the model untouched.
void GridModel::load(const QString& tabName, const QString& includeString, qint16 tabSrNo, bool flgAdd)
{
    const QString view = viewOf(tabName);
    QList<QStringList> rows;
    QList<int> heights;
    {
        QSqlQuery q = modData::Run(
            QStringLiteral("SELECT * FROM TABFLDs WHERE TabName = ? AND FldGIncludeString = ? ORDER BY FLDColNo"),
            {tabName, includeString});
        const QSqlRecord rec = q.record();
        const int cFldID = column(rec, QStringLiteral("FLDID")), cName = column(rec, QStringLiteral("fldName")),
                  cCaption = column(rec, QStringLiteral("FldCaption")),
                  cRequired = column(rec, QStringLiteral("FldRequired")),
                  cMulti = column(rec, QStringLiteral("FldMultiLine")), cType = column(rec, QStringLiteral("FldType")),
                  cMask = column(rec, QStringLiteral("FldMask")), cLink = column(rec, QStringLiteral("FldLink")),
                  cLength = column(rec, QStringLiteral("FldLength")), cPKey = column(rec, QStringLiteral("FldPKEY")),
                  cHeight = column(rec, QStringLiteral("FldRowHeight"));
        while (q.next()) {
            // Every cell starts empty, so nothing of the last record stays.
            QStringList r = emptyRow();
            r[FldID] = required(q, cFldID, QStringLiteral("FLDID")).toString();
            r[FldName] = required(q, cName, QStringLiteral("fldName")).toString();
            r[Caption] = required(q, cCaption, QStringLiteral("FldCaption")).toString();
            r[Required] = yesNo(required(q, cRequired, QStringLiteral("FldRequired")));
            r[MultiLine] = yesNo(required(q, cMulti, QStringLiteral("FldMultiLine")));
            r[Type] = required(q, cType, QStringLiteral("FldType")).toString();
            r[Mask] = textOf(q.value(cMask));
            r[Link] = textOf(q.value(cLink));
            r[Length] = textOf(q.value(cLength));
            r[PKey] = yesNo(required(q, cPKey, QStringLiteral("FldPKEY")));
            rows << r;
            // Lower heights are raised to the minimum: 200 becomes 350, while 600 stays.
            heights << std::max(kMinRowHeight, required(q, cHeight, QStringLiteral("FldRowHeight")).toInt());
        }
    }
    if (rows.isEmpty()) {
        rows << emptyRow();
        heights << kMinRowHeight;
    }
    // A new record, or a number of 0 or less, keeps the Value cells empty.
    if (!flgAdd && tabSrNo > 0) {
        const QString srNo = quotedColumn(viewColumns(view), QStringLiteral("TABSrNo"));
        QSqlQuery q = modData::Run(QStringLiteral("SELECT * FROM ") + view + QStringLiteral(" WHERE ") + srNo +
                                       QStringLiteral(" = ?"),
                                   {int(tabSrNo)});
        if (q.next()) {
            const QSqlRecord rec = q.record();
            for (QStringList& r : rows) {
                // The placeholder row has no field name; looking it up in the view would raise.
                if (r[FldName].isEmpty()) continue;
                // A field that the view has no column for raises, which ends the load with the old
                // rows in place.
                r[Value] = textOf(q.value(column(rec, r[FldName])));
            }
        }
    }
    // Both lists must change inside the reset, since attached views drop their indexes and read
    // the row count anew when it ends.
    beginResetModel();
    rows_ = rows;
    heights_ = heights;
    endResetModel();
}

int GridModel::firstEmptyRequired() const
{
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_[r][Value].isEmpty() && rows_[r][Required] == u"True") return r;
    return -1;
}

// Asks the view for a record with the same key values and another number. With keys Code and Name
// the condition becomes "Code" = ? AND "Name" = ? AND "TABSrNo" <> ?, the names spelt as the view
// has them.
bool GridModel::hasDuplicate(const QString& tabName, qint16 tabSrNo) const
{
    const QString view = viewOf(tabName);
    QStringList keys;
    {
        // The key fields of the type, whatever their group.
        QSqlQuery q = modData::Run(
            QStringLiteral("SELECT fldName FROM TABFLDs WHERE TabName = ? AND FldPKEY = 1 ORDER BY FLDColNo"), {tabName});
        while (q.next()) keys << textOf(q.value(0));
    }
    // Without keys the condition would hold just the number test, and any other record would count
    // as a duplicate.
    if (keys.isEmpty()) return false;
    const QSqlRecord cols = viewColumns(view);
    QString where;
    QVariantList binds;
    for (const QString& k : keys) {
        where += quotedColumn(cols, k) + QStringLiteral(" = ? AND ");
        // The value of the row that shows the field, wherever it stands.
        binds << cell(fieldRow(k), Value);
    }
    // Bound last because its placeholder closes the statement, after those of the keys.
    binds << int(tabSrNo);
    const QString srNo = quotedColumn(cols, QStringLiteral("TABSrNo"));
    QSqlQuery q = modData::Run(QStringLiteral("SELECT ") + srNo + QStringLiteral(" FROM ") + view +
                                   QStringLiteral(" WHERE ") + where + srNo + QStringLiteral(" <> ?"),
                               binds);
    return q.next();
}

void GridModel::save(const QString& tabName, qint16 tabSrNo) const
{
    // One transaction covers all rows, so an error in a later field also undoes the earlier ones.
    // Fields of the type that are not among the loaded rows keep their stored values.
    modData::InTransaction([&] {
        for (const QStringList& r : rows_) {
            // The empty row of a type without fields has nothing to store.
            if (r[FldName].isEmpty()) continue;
            if (!r[Value].isEmpty()) {
                modData::ReplaceTabVal(tabName, tabSrNo, r[FldName], QStringLiteral("1"), r[Value], 1);
            } else {
                modData::Run(QStringLiteral("DELETE FROM TABVALs WHERE TabName = ? AND TABSrNo = ? AND FldName = ?"),
                             {tabName, int(tabSrNo), r[FldName]});
            }
        }
    });
}

}  // namespace Trellow
