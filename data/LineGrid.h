#pragma once

#include <QString>

namespace ovik {

// The cells of a line-item grid as the line-total services read and write
// them. Rows and columns are the grid's own indexes: row 0 is the heading
// row (its tags hold the column formulas), column 0 the serial column;
// Rows() and Cols() count the data rows and columns. An index the grid does
// not have raises.
class LineGridAccess {
public:
    virtual ~LineGridAccess() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual QString TextMatrix(int row, int col) const = 0;
    // The text is stored as the column's type formats it.
    virtual void setTextMatrix(int row, int col, const QString& text) = 0;
    virtual QString CellTag(int row, int col) const = 0;
    virtual int CellLock(int row, int col) const = 0;
    virtual QString ColName(int col) const = 0;
    virtual QString ColDataType(int col) const = 0;
};

}  // namespace ovik
