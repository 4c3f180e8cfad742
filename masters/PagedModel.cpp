/*
 * Feeds a Qt view from a query in blocks of 100 rows. setQuery() loads the first block and resets
 * the model; the view then calls canFetchMore() and fetchMore(), which append further blocks until
 * one comes back short. atEnd_ carries that state between the calls. headers_ and align_ hold one
 * entry per column and are rebuilt with each query.
 */
#include "PagedModel.h"

#include "Conversions.h"
#include "FormKit.h"

namespace ovik::masters {

PagedModel::PagedModel(QString location, QObject* parent) : QAbstractTableModel(parent), location_(std::move(location)) {}

void PagedModel::setQuery(PagedQuery query)
{
    // Read first: a refused statement leaves the rows as they were.
    QList<QVariantList> first = query.page(0, kPageSize);
    beginResetModel();
    query_ = std::move(query);
    rows_ = std::move(first);
    // A short page marks the end: 250 rows load as 100, 100 and 50. With exactly 200, a third read
    // returns nothing and sets the flag.
    atEnd_ = rows_.size() < kPageSize;
    headers_ = query_.columns();
    align_ = QList<Qt::Alignment>(headers_.size(), Qt::AlignLeft | Qt::AlignVCenter);
    endResetModel();
}

QString PagedModel::text(int row, int column) const
{
    // An empty result still shows one row, so row 0 can be asked for while rows_ is empty; the
    // check then yields an empty text.
    if (row < 0 || row >= rows_.size() || column < 0 || column >= rows_[row].size()) return {};
    return queryValueText(rows_[row][column]);
}

QVariant PagedModel::value(int row, int column) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= rows_[row].size()) return {};
    return rows_[row][column];
}

void PagedModel::setHeader(int column, const QString& caption)
{
    if (column < 0 || column >= headers_.size()) return;
    headers_[column] = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void PagedModel::setAlignment(int column, Qt::Alignment a)
{
    if (column < 0 || column >= align_.size()) return;
    align_[column] = a;
    if (!rows_.isEmpty()) Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
}

// There are 0 rows before the first query, since headers_ is empty. The blank row never mixes with
// fetched ones: an empty first page also sets atEnd_, so nothing is appended after it.
int PagedModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || headers_.isEmpty()) return 0;
    return rows_.isEmpty() ? 1 : static_cast<int>(rows_.size());
}

int PagedModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant PagedModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(align_.value(index.column(), Qt::AlignLeft));
    return {};
}

QVariant PagedModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return headers_.value(section);
    return section + 1;
}

bool PagedModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !atEnd_;
}

void PagedModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || atEnd_) return;
    // What cannot be read stops the scrolling, not the window.
    atEnd_ = true;
    reportingErrors(location_, [&] {
        const QList<QVariantList> more = query_.page(rows_.size(), kPageSize);
        atEnd_ = more.size() < kPageSize;
        if (more.isEmpty()) return;
        const int first = static_cast<int>(rows_.size());
        // The range is inclusive: with 100 rows loaded and 50 read, rows 100 to 149 are announced
        // before rows_ grows, as Qt requires.
        beginInsertRows({}, first, first + static_cast<int>(more.size()) - 1);
        rows_ += more;
        endInsertRows();
    });
}

}  // namespace ovik::masters
