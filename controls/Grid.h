#pragma once

#include "Db.h"
#include "PickListForms.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class QPlainTextEdit;
class QTableView;

namespace ovik {

// The columns of a field-grid row. Only Value is the user's; the others
// carry the field's description from FIELDS.
namespace FieldCol {
enum : int {
    FldID = 0,
    FldName = 1,
    Caption = 2,
    Required = 3,
    MultiLine = 4,
    Type = 5,
    Scale = 6,
    Gap = 7,
    Length = 8,
    PKey = 9,
    Value = 10,
    Count = 11
};
}

// A value in the stored text form of a field type (type names compared
// exactly): text cut to intLen (no cut without a length), numbers with two
// or no decimals, dates as "dd-MMM-yyyy" typed day first, or "" when the
// text is no date. Grouping commas belong to the number, and a negative
// number keeps its minus sign, so that the record store reads back the
// value shown. Types without a rule keep the text as it is.
QString FormatFieldValue(const QString& source, int intLen, const QString& formatType, const QString& formatString);

// Why a value cannot go into a field of this type, or an empty text: a
// text longer than the field's length (naming the field by caption), a
// date or number that does not read ("Invalid Date", "Invalid Number"; a
// number field takes no letters, a whole-number field no fraction), or a
// number beyond its column ("The number is too large.": a whole number
// beyond a 32-bit int, a decimal or money at 10^15 and above).
QString FieldValueRefusal(const QString& fldType, const QString& value, int length = 0, const QString& caption = {});

// Whether the value editor of a field of this type takes the character c
// typed into currentText.
bool FieldAcceptsChar(const QString& fldType, const QString& currentText, QChar c);

// A value of a record as the grid shows and stores it again: dates
// "dd-MMM-yyyy", numbers plain with "." and no grouping, NULL "".
QString FieldValueText(const QVariant& value, const QString& fldType);

// The rows of the field grid, one per field of a field set, eleven text
// columns each. Works without a window.
class FieldGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FieldGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    int rowHeightTwips(int row) const;
    // The row of a field name, without regard to case; -1 when none.
    int fieldRow(const QString& fldName) const;

    // One empty row, as before loading.
    void clear();
    // Reads the field set (AutoForms.frmName = setName, IncludeString) in
    // ColNo order and, for an existing record, its stored values. Database
    // failures raise; the rows read by then stay.
    void load(const DbConn& conn, const QString& setName, const QString& includeString, qint64 tabSrNo, bool flgAdd);
    // The first row of a required field whose value is empty; -1 when none.
    int firstEmptyRequired() const;
    // The first row whose value its field cannot store (FieldValueRefusal),
    // with the message in why; -1 when none.
    int firstRefusedValue(QString* why) const;
    // True when another record of the set's table has the values of all the
    // set's key fields.
    bool hasDuplicate(const DbConn& conn, const QString& setName, const QString& includeString, qint64 tabSrNo) const;
    // Stores every row's value through the record store, in one
    // transaction. False when a write failed (it was reported, and nothing
    // of this save is kept).
    bool save(const DbConn& conn, const QString& table, qint64 tabSrNo, bool flgAdd) const;

private:
    void setRows(QList<QStringList> rows, QList<int> heights);
    QList<QStringList> rows_;
    QList<int> heights_;
};

}  // namespace ovik

// The field grid: the custom fields of one record, a caption and a value
// per row, typed in place. The host sets flgAdd, TabSrNo, IncludeString
// and last TabName, which loads the rows.
class Grid : public QWidget, public ovik::FieldGridAccess {
    Q_OBJECT
    Q_PROPERTY(bool flgAdd READ flgAdd WRITE setFlgAdd)
    Q_PROPERTY(int Rows READ Rows)
    Q_PROPERTY(int Cols READ Cols)
    Q_PROPERTY(int Row READ Row WRITE setRow)
    Q_PROPERTY(int Col READ Col WRITE setCol)
    Q_PROPERTY(qint64 TabSrNo READ TabSrNo WRITE setTabSrNo)
    Q_PROPERTY(QString TabName READ TabName WRITE setTabName)
    Q_PROPERTY(QString IncludeString READ IncludeString WRITE setIncludeString)

public:
    explicit Grid(QWidget* parent = nullptr);

    // When the current row is not the last, moves down and places the editor.
    void NextRow();
    // Refreshes Row, Col, Rows and Cols from the inner list.
    void SetRowCol();
    QString SetFormat(const QString& strSource, int intLen, const QString& strFormatType,
                      const QString& strFormatString) const;
    // True, after a message, when another record has the same key values.
    bool IsDuplicate();
    // False, after a message, when a required field is empty; the editor is
    // then on that row.
    bool IsValidate();
    void SetFlds1() {}
    // (Re)loads the rows and values.
    void SetFlds();
    // 1 when every row was stored; 0 when a check refused or a write failed.
    int SaveGrid();

    int Rows() const override { return rows_; }
    QString TextMatrix(int iRow, int iCol) const override;
    void setTextMatrix(int iRow, int iCol, const QString& text) override;

    bool flgAdd() const { return flgAdd_; }
    void setFlgAdd(bool on);
    int Cols() const { return cols_; }
    [[noreturn]] void setRows(int);
    [[noreturn]] void setCols(int);
    int Row() const { return row_; }
    void setRow(int r);
    int Col() const { return col_; }
    void setCol(int c);
    qint64 TabSrNo() const { return tabSrNo_; }
    void setTabSrNo(qint64 id);
    QString TabName() const { return tabName_; }
    void setTabName(const QString& name);  // loads
    QString IncludeString() const { return includeString_; }
    void setIncludeString(const QString& s);

    // The settings kept with the host form's design; reading them sets the
    // state and loads nothing.
    QVariantMap WriteProperties() const;
    void ReadProperties(const QVariantMap& bag);

    ovik::FieldGridModel* model() const { return model_; }
    int currentRow() const { return cur_; }
    bool editorShown() const;

    QTableView* mshGrid = nullptr;
    QPlainTextEdit* txtVal = nullptr;

Q_SIGNALS:
    void PropertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void placeEditor();
    void hideEditor();
    void keepEditor();
    // False when the typed text does not read as the field's type: the
    // editor keeps it, after a message.
    bool commit();
    bool setCurrentRow(int r);
    void tabMove(bool forward);
    void leaveFocus(bool forward);
    void openPickList();
    bool editorKey(QKeyEvent* k);
    void applyRowHeights();
    void setColumnWidths();
    template <typename F>
    void guarded(const char* procedure, F&& f);

    ovik::FieldGridModel* model_ = nullptr;
    bool flgAdd_ = true;
    qint64 tabSrNo_ = 0;
    QString tabName_;
    QString includeString_;
    int rows_ = 1, cols_ = ovik::FieldCol::Count;
    int row_ = 0, col_ = ovik::FieldCol::Value;
    int cur_ = 0;            // the inner list's current row
    QString editorTag_;      // the field name of the row under the editor
    int editorMaxLength_ = 0;
    bool placing_ = false;
};
