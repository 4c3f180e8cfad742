#include "PriceMatrix.h"

#include "Conversions.h"
#include "Decimal.h"

namespace ovik::masters {

namespace {
constexpr quintptr kTop = 0;  // internal id of a group row; a line's is its group + 1
}

QString PriceMatrixSql(const QList<PrcCat>& cats)
{
    QString sql = QStringLiteral("SELECT TAB_NarrMst.TabSrNo, TAB_NarrMst.ItemName, I1.UnitName");
    for (int i = 0; i < cats.size(); ++i) {
        // The ids are the database's own integers, not typed text.
        sql += QStringLiteral(", MAX(CASE WHEN I1.PrcCatID = %1 THEN I1.Rate END) AS C%1").arg(cats[i].id);
    }
    // Narrations share the table; they have no rates to compare.
    sql += QStringLiteral(" FROM TAB_NarrMst LEFT JOIN ITEMRates I1 ON I1.ItemID = TAB_NarrMst.TabSrNo "
                          "WHERE TAB_NarrMst.NarrType = 'I' "
                          "GROUP BY TAB_NarrMst.TabSrNo, TAB_NarrMst.ItemName, I1.UnitName "
                          "ORDER BY TAB_NarrMst.ItemName, TAB_NarrMst.TabSrNo, I1.UnitName");
    return sql;
}

PriceMatrixModel::PriceMatrixModel(QObject* parent) : QAbstractItemModel(parent)
{
    reset();
}

void PriceMatrixModel::reset()
{
    beginResetModel();
    headers_ = {QString(), QStringLiteral("Unit Name")};
    groups_.clear();
    emptyRows_ = 0;
    query_ = PagedQuery();
    read_ = 0;
    atEnd_ = true;
    endResetModel();
}

void PriceMatrixModel::load(const DbConn& conn, const QString& partyType, int amountScale)
{
    reset();
    const QList<PrcCat> cats = PrcCatsOf(conn, partyType);
    const QString sql = PriceMatrixSql(cats);
    beginResetModel();
    for (const PrcCat& c : cats) headers_ << c.name;
    scale_ = amountScale;
    query_ = PagedQuery(conn, sql);
    atEnd_ = false;
    endResetModel();
    // The first page decides between rows and the empty matrix.
    fetchMore({});
    if (groups_.isEmpty()) {
        beginInsertRows({}, 0, kEmptyRows - 1);
        emptyRows_ = kEmptyRows;
        endInsertRows();
    }
}

void PriceMatrixModel::fetchAll()
{
    while (canFetchMore({})) fetchMore({});
}

bool PriceMatrixModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !atEnd_;
}

void PriceMatrixModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || atEnd_) return;
    const QList<QVariantList> rows = query_.page(read_, kPage);
    read_ += rows.size();
    if (rows.size() < kPage) atEnd_ = true;
    const int rates = static_cast<int>(headers_.size()) - 2;
    QList<Group> fresh;
    QList<Line> more;  // lines that continue the last group
    for (const QVariantList& r : rows) {
        const QString name = r.value(1).toString();
        Line l;
        l.unit = r.value(2).isNull() ? QString() : r.value(2).toString();
        for (int k = 0; k < rates; ++k) l.rates << modData::ToScreenAmt(Decimal::fromVariant(r.value(3 + k)), scale_);
        if (fresh.isEmpty() && !groups_.isEmpty() && groups_.last().name == name) more << l;
        else if (!fresh.isEmpty() && fresh.last().name == name) fresh.last().lines << l;
        else fresh << Group{name, {l}};
    }
    if (!more.isEmpty()) {
        const int g = static_cast<int>(groups_.size()) - 1;
        const int at = static_cast<int>(groups_[g].lines.size());
        beginInsertRows(index(g, 0), at, at + static_cast<int>(more.size()) - 1);
        groups_[g].lines << more;
        endInsertRows();
    }
    if (!fresh.isEmpty()) {
        const int at = static_cast<int>(groups_.size());
        beginInsertRows({}, at, at + static_cast<int>(fresh.size()) - 1);
        groups_ << fresh;
        endInsertRows();
    }
}

QModelIndex PriceMatrixModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= headers_.size()) return {};
    if (!parent.isValid()) {
        if (row >= rowCount()) return {};
        return createIndex(row, column, kTop);
    }
    if (parent.internalId() != kTop || parent.row() >= groups_.size() || row >= groups_[parent.row()].lines.size()) return {};
    return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex PriceMatrixModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == kTop) return {};
    return createIndex(static_cast<int>(child.internalId() - 1), 0, kTop);
}

int PriceMatrixModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid()) return groups_.isEmpty() ? emptyRows_ : static_cast<int>(groups_.size());
    if (parent.column() != 0 || parent.internalId() != kTop || parent.row() >= groups_.size()) return 0;
    return static_cast<int>(groups_[parent.row()].lines.size());
}

int PriceMatrixModel::columnCount(const QModelIndex&) const
{
    return static_cast<int>(headers_.size());
}

QVariant PriceMatrixModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int c = index.column();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(c >= 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    if (index.internalId() == kTop) {
        if (groups_.isEmpty()) return QString();
        return c == 0 ? groups_[index.row()].name : QString();
    }
    const Line& l = groups_[static_cast<int>(index.internalId() - 1)].lines[index.row()];
    if (c == 1) return l.unit;
    if (c >= 2) return l.rates.value(c - 2);
    return QString();
}

QVariant PriceMatrixModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size()) return {};
    if (role == Qt::DisplayRole) return headers_[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(section >= 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

}  // namespace ovik::masters
