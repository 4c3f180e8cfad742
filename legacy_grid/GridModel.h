#pragma once

#include "TrellowExport.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace Trellow {

// The columns of a grid row: the field's description from TABFLDs, then
// its value.
namespace Col {
enum : int {
    FldID = 0,
    FldName = 1,
    Caption = 2,
    Required = 3,
    MultiLine = 4,
    Type = 5,
    Mask = 6,
    Link = 7,
    Length = 8,
    PKey = 9,
    Value = 10,
    Count = 11
};
}

inline constexpr int kMinRowHeight = 350;  // twips

// The rows of the grid, one per field of a record type and group, eleven
// text cells each, with the field-value store behind them. Works without a
// window; every query runs on modData's connection.
class TRELLOW_EXPORT GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool contains(int row, int col) const;
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    int rowHeightTwips(int row) const;
    // The row of a field name, case aside; -1 when none.
    int fieldRow(const QString& fldName) const;

    // Replaces every row by the fields of the type and group, in FLDColNo
    // order (one empty row when there are none) and, for an existing
    // record, fills in its values from the type's view. A failure raises
    // and leaves the rows as they were.
    void load(const QString& tabName, const QString& includeString, qint16 tabSrNo, bool flgAdd);
    // The first row of a required field whose value is empty; -1 when none.
    int firstEmptyRequired() const;
    // True when another record of the type has the values of all the
    // type's key fields; never without key fields.
    bool hasDuplicate(const QString& tabName, qint16 tabSrNo) const;
    // Writes every row's value in one transaction: one value row per
    // non-empty value, the rows of an empty one deleted.
    void save(const QString& tabName, qint16 tabSrNo) const;

private:
    QList<QStringList> rows_;
    QList<int> heights_;
};

}  // namespace Trellow
