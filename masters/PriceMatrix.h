#pragma once

#include "Db.h"
#include "PrcCats.h"

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QVariantList>

// The price matrix of one party type: a row per item and unit, grouped
// under the item's name, a rate column per price category of the type.
namespace ovik::masters {

// The whole matrix as one statement (item id, item name, unit, then one
// rate per category, named "C" + its id; items only, in the order of their
// names): the rows the model reads page by page. Two shapes of the same
// rows, the faster depending on the backend: the rates joined to the items
// and then grouped, or grouped by item and unit and then joined.
enum class MatrixShape { JoinThenGroup, GroupThenJoin };
QString PriceMatrixSql(const QList<PrcCat>& cats, MatrixShape shape = MatrixShape::JoinThenGroup);
// The rates of the listed items (ids as "1,2,3"), a row per item and unit
// with a rate in any category (item id, unit, then the categories' rates),
// by item and unit.
QString PriceMatrixRatesSql(const QList<PrcCat>& cats, const QString& itemIds);

// The matrix as a tree: an expanded group row per item name, its item and
// unit rows under it; columns "", "Unit Name" and one per category. Rows
// are read a page of items at a time as a view asks for them.
class PriceMatrixModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int kPage = 200;      // items of the first page
    static constexpr int kMaxPage = 6400;  // items of a page at most
    static constexpr int kEmptyRows = 3;  // shown when the matrix has no row

    explicit PriceMatrixModel(QObject* parent = nullptr);

    // Empties the matrix: only the item and unit columns, no rows.
    void reset();
    // The matrix of the party type code ("C", "S", "B"); a type without
    // categories shows the item and unit columns with its items.
    void load(const DbConn& conn, const QString& partyType, int amountScale);
    // Reads every remaining page (tests, the benchmark).
    void fetchAll();

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    struct Line {
        QString unit;
        QVariantList rates;  // as read; NULL: none
    };
    struct Group {
        QString name;
        QList<Line> lines;
    };
    QStringList headers_;
    QList<Group> groups_;
    int emptyRows_ = 0;
    QList<PrcCat> cats_;
    DbConn conn_;
    bool started_ = false;  // a page has been read
    QString lastName_;      // the last item read
    qint64 lastId_ = 0;
    int pageSize_ = kPage;
    bool atEnd_ = true;
    int scale_ = 4;
};

}  // namespace ovik::masters
