#include "PriceMatrix.h"

#include "Conversions.h"
#include "Decimal.h"
#include "SqlDialect.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <utility>

namespace ovik::masters {

namespace {

constexpr quintptr kTop = 0;  // internal id of a group row; a line's is its group + 1

// A unit's rate per category: the ids are the database's own integers,
// not typed text.
QString rateColumns(const QList<PrcCat>& cats)
{
    QString sql;
    for (const PrcCat& c : cats) sql += QStringLiteral(", MAX(CASE WHEN I1.PrcCatID = %1 THEN I1.Rate END) AS C%1").arg(c.id);
    return sql;
}

// A row per item and unit with a rate in any category, grouped in the
// order of the item-and-unit index, so no sort is needed.
QString groupedRates(const QList<PrcCat>& cats, const QString& where)
{
    return QStringLiteral("SELECT I1.ItemID, I1.UnitName") + rateColumns(cats) + QStringLiteral(" FROM ITEMRates I1") +
           where + QStringLiteral(" GROUP BY I1.ItemID, I1.UnitName");
}

}  // namespace

QString PriceMatrixSql(const QList<PrcCat>& cats, MatrixShape shape)
{
    // Narrations share the table; they have no rates to compare.
    if (shape == MatrixShape::JoinThenGroup)
        return QStringLiteral("SELECT N.TabSrNo, N.ItemName, I1.UnitName") + rateColumns(cats) +
               QStringLiteral(" FROM (SELECT TabSrNo, ItemName FROM TAB_NarrMst WHERE NarrType = 'I') N "
                              "LEFT JOIN ITEMRates I1 ON I1.ItemID = N.TabSrNo "
                              "GROUP BY N.TabSrNo, N.ItemName, I1.UnitName ORDER BY N.ItemName, N.TabSrNo, I1.UnitName");
    QString sql = QStringLiteral("SELECT N.TabSrNo, N.ItemName, R.UnitName");
    for (const PrcCat& c : cats) sql += QStringLiteral(", R.C%1").arg(c.id);
    return sql + QStringLiteral(" FROM TAB_NarrMst N LEFT JOIN (") + groupedRates(cats, {}) +
           QStringLiteral(") R ON R.ItemID = N.TabSrNo WHERE N.NarrType = 'I' ORDER BY N.ItemName, N.TabSrNo, R.UnitName");
}

QString PriceMatrixRatesSql(const QList<PrcCat>& cats, const QString& itemIds)
{
    return groupedRates(cats, QStringLiteral(" WHERE I1.ItemID IN (") + itemIds + u')') +
           QStringLiteral(" ORDER BY I1.ItemID, I1.UnitName");
}

PriceMatrixModel::PriceMatrixModel(QObject* parent) : QAbstractItemModel(parent)
{
    reset();
}

void PriceMatrixModel::reset()
{
    beginResetModel();
    headers_ = {QString(), QStringLiteral("Unit Name")};
    cats_.clear();
    groups_.clear();
    emptyRows_ = 0;
    conn_ = DbConn();
    started_ = false;
    lastName_.clear();
    lastId_ = 0;
    pageSize_ = kPage;
    atEnd_ = true;
    endResetModel();
}

void PriceMatrixModel::load(const DbConn& conn, const QString& partyType, int amountScale)
{
    reset();
    beginResetModel();
    cats_ = PrcCatsOf(conn, partyType);
    for (const PrcCat& c : cats_) headers_ << c.name;
    scale_ = amountScale;
    conn_ = conn;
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
    // The first page fills a screen; later ones grow, since a reader that
    // goes on is likely to go through.
    const int page = pageSize_;
    pageSize_ = std::min(pageSize_ * 4, kMaxPage);

    // The next items after the last one read. The name alone bounds the
    // range first, so the index on it finds where the page starts.
    QString sql = QStringLiteral("SELECT TabSrNo, ItemName FROM TAB_NarrMst WHERE NarrType = 'I'");
    QVariantList binds;
    if (started_) {
        sql += QStringLiteral(" AND ItemName >= ? AND (ItemName > ? OR TabSrNo > ?)");
        binds << lastName_ << lastName_ << lastId_;
    }
    sql += QStringLiteral(" ORDER BY ItemName, TabSrNo") + conn_.dialect().limitClause(page);
    QList<std::pair<qint64, QString>> items;
    QString ids;
    {
        QSqlQuery q = conn_.exec(sql, binds);
        while (q.next()) {
            items.append({q.value(0).toLongLong(), q.value(1).toString()});
            if (!ids.isEmpty()) ids += u',';
            ids += QString::number(items.last().first);
        }
    }
    if (items.size() < page) atEnd_ = true;
    if (items.isEmpty()) return;
    started_ = true;
    lastId_ = items.last().first;
    lastName_ = items.last().second;

    // Their rates in one statement that reads the rate table only where
    // the page's items are.
    QHash<qint64, QList<Line>> lines;
    lines.reserve(items.size());
    {
        QSqlQuery q = conn_.exec(PriceMatrixRatesSql(cats_, ids));
        const int rates = static_cast<int>(cats_.size());
        while (q.next()) {
            Line l;
            l.unit = q.value(1).toString();
            // Kept as read; shown formatted only when a view asks.
            l.rates.reserve(rates);
            for (int k = 0; k < rates; ++k) l.rates << q.value(2 + k);
            lines[q.value(0).toLongLong()] << l;
        }
    }

    QList<Group> fresh;
    for (const auto& [id, name] : std::as_const(items)) {
        // An item without rates is one line without a unit or rates.
        QList<Line> own = lines.take(id);
        if (own.isEmpty()) own << Line{};
        if (!fresh.isEmpty() && fresh.last().name == name) {
            fresh.last().lines << own;
        } else if (fresh.isEmpty() && !groups_.isEmpty() && groups_.last().name == name) {
            // An item of the same name as the last one read goes to its group.
            const int g = static_cast<int>(groups_.size()) - 1;
            const int at = static_cast<int>(groups_[g].lines.size());
            beginInsertRows(index(g, 0), at, at + static_cast<int>(own.size()) - 1);
            groups_[g].lines << own;
            endInsertRows();
        } else {
            fresh << Group{name, own};
        }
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
    if (c >= 2) return modData::ToScreenAmt(Decimal::fromVariant(l.rates.value(c - 2)), scale_);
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
