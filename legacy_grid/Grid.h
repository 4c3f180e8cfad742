#pragma once

#include "GridModel.h"
#include "TrellowExport.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QTableView;

namespace Trellow {

// The stored properties of a control, in the order they were written.
using PropertyBag = QList<QPair<QString, QVariant>>;

// The field grid: the fields of one record of the field-value store, a
// caption and a value per row, edited in a floating editor. The host sets
// flgAdd, TabSrNo and IncludeString, then TabName, which loads; it calls
// SaveGrid to write the values back. Every failure of a member raises
// Trellow::Error.
class TRELLOW_EXPORT Grid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool flgAdd READ flgAdd WRITE setFlgAdd)
    Q_PROPERTY(int Rows READ Rows)
    Q_PROPERTY(int Cols READ Cols)
    Q_PROPERTY(int Row READ Row WRITE setRow)
    Q_PROPERTY(int Col READ Col WRITE setCol)
    Q_PROPERTY(int TabSrNo READ TabSrNo WRITE setTabSrNo)
    Q_PROPERTY(QString TabName READ TabName WRITE setTabName)
    Q_PROPERTY(QString IncludeString READ IncludeString WRITE setIncludeString)

public:
    explicit Grid(QWidget* parent = nullptr);

    // Moves to the next row and opens the editor there; nothing on the last row.
    void NextRow();
    // Copies the grid's Col, Cols, Row and Rows into the members.
    void SetRowCol();
    QString SetFormat(const QString& strSource, int intLen, const QString& strFormatType,
                      const QString& strFormatString = {}) const;
    // True, after the message, when another record has the same key values.
    bool IsDuplicate();
    // False, after the message, when a required field is empty; the editor
    // is then open on that row.
    bool IsValidate();
    // (Re)loads the fields and, for an existing record, the values.
    void SetFlds();
    // 1 when the values were written, 0 when a check refused.
    int SaveGrid();

    QString TextMatrix(int iRow, int iCol) const;
    void setTextMatrix(int iRow, int iCol, const QString& text);
    bool flgAdd() const { return flgAdd_; }
    void setFlgAdd(bool on);
    int Rows() const { return rows_; }
    [[noreturn]] void setRows(int);
    int Cols() const { return cols_; }
    [[noreturn]] void setCols(int);
    int Row() const { return row_; }
    void setRow(int r);
    int Col() const { return col_; }
    void setCol(int c);
    int TabSrNo() const { return tabSrNo_; }
    void setTabSrNo(int n);  // 16 bits; overflow beyond
    QString TabName() const { return tabName_; }
    void setTabName(const QString& name);  // loads
    QString IncludeString() const { return includeString_; }
    void setIncludeString(const QString& s);

    // The properties kept with the host's design; reading them loads nothing.
    PropertyBag WriteProperties() const;
    void ReadProperties(const PropertyBag& bag);

    GridModel* model() const { return model_; }
    int currentRow() const { return cur_; }
    bool editorShown() const;
    // The editor of the current row: txtPwd on a "PWD" row, else txtVal.
    QWidget* editor() const;
    QString editorText() const;

    QTableView* mshGrid = nullptr;
    QPlainTextEdit* txtVal = nullptr;
    QLineEdit* txtPwd = nullptr;

Q_SIGNALS:
    void PropertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void openEditor();
    void hideEditor();
    void commit();
    void setCurrentRow(int r);
    void tabMove(bool forward);
    void leaveFocus(bool forward);
    bool editorKey(QKeyEvent* k);
    void setEditorText(const QString& text);
    void applyRowHeights();
    void setColumnWidths();
    template <typename F>
    void guarded(const char* handler, F&& f);

    GridModel* model_ = nullptr;
    bool flgAdd_ = true;
    qint16 tabSrNo_ = 0;
    QString tabName_;
    QString includeString_;
    int rows_ = 1, cols_ = Col::Count;
    int row_ = 0, col_ = Col::Value;
    int cur_ = 0;  // the grid's current row
    int maxLength_ = 0;
    bool placing_ = false;
};

}  // namespace Trellow
