#pragma once

#include "PagedQuery.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace ovik::masters {

// The rows of a PagedQuery for a view: the first page at once, the next
// whenever the view scrolls to the end of what is loaded. With no row at
// all it shows one blank row, as the lists always have a row under their
// header.
class PagedModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // location names the window for what fails while the view scrolls.
    explicit PagedModel(QString location, QObject* parent = nullptr);

    // Shows the query's first page; raises (keeping the rows shown) when
    // it cannot be read.
    void setQuery(PagedQuery query);
    const PagedQuery& query() const { return query_; }
    bool hasRecords() const { return !rows_.isEmpty(); }
    int loadedRows() const { return static_cast<int>(rows_.size()); }
    QString text(int row, int column) const;
    // The value as read; invalid outside the loaded rows.
    QVariant value(int row, int column) const;
    void setHeader(int column, const QString& caption);
    void setAlignment(int column, Qt::Alignment a);

    static constexpr int kPageSize = 100;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QString location_;
    PagedQuery query_;
    QList<QVariantList> rows_;
    QStringList headers_;
    QList<Qt::Alignment> align_;
    bool atEnd_ = true;
};

}  // namespace ovik::masters
