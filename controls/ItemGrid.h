#pragma once

#include "ItemGridModel.h"
#include "LineGrid.h"

#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QPlainTextEdit;
class QTableView;
class ItemGridTable;
class ItemGridEditor;

// The line-item grid: the editable table on which documents, vouchers and
// dialogs enter their lines. The inner grid "GR" shows the cells (its
// column headings are row 0, its row headings the serial column 0); one
// borderless editor "txtEdit" is laid over the cell being edited. All data
// and rules live in model(); the members below are the control's own and
// act on it. Tab and Shift+Tab are taken from the editor's key events.
class ItemGrid : public QWidget, public ovik::LineGridAccess {
    Q_OBJECT
public:
    // A newly placed grid (the new-grid values); LoadSettings() then gives
    // it the settings kept for its host form.
    explicit ItemGrid(QWidget* parent = nullptr);
    ~ItemGrid() override;

    ItemGridModel& model() { return *m_; }
    const ItemGridModel& model() const { return *m_; }

    // The form the grid stands on (its pick lists are that form's), by
    // default the nearest window or MDI form above it.
    QWidget* hostForm() const;
    void setHostForm(QWidget* form) { hostForm_ = form; }
    // The settings kept for this grid (its object name) on its host form.
    void LoadSettings();
    void SaveSettings() const;

    // The editor of the current column; hidden while column 0 is current.
    QPlainTextEdit* CurrentTextBox() const;

    // Methods
    void SetActiveCell(int Row, int Col) { m_->SetActiveCell(Row, Col); }
    void AddRow(int Position) { m_->AddRow(Position); }
    void DelRow(int Position) { m_->DelRow(Position); }
    void Clear() { m_->Clear(); }
    void ClearRows() { m_->ClearRows(); }
    void LockRow(int Row, const QVariant& LockType) { m_->LockRow(Row, LockType); }
    void LockCol(int Col, const QVariant& LockType) { m_->LockCol(Col, LockType); }
    void LockGrid(const QVariant& LockType) { m_->LockGrid(LockType); }
    bool VerifyColLock(int Row, int LockType) const { return m_->VerifyColLock(Row, LockType); }
    void GenerateSrNos() { m_->GenerateSrNos(); }

    // Properties
    QString TextMatrix(int Row, int Col) const override { return m_->TextMatrix(Row, Col); }
    void setTextMatrix(int Row, int Col, const QString& Value) override { m_->setTextMatrix(Row, Col, Value); }
    int Rows() const override { return m_->Rows(); }
    int FixedCols() const { return m_->FixedCols(); }
    void setFixedCols(int Value) { m_->setFixedCols(Value); }
    int Cols() const override { return m_->Cols(); }
    void setCols(int Value) { m_->setCols(Value); }
    int Row() const { return m_->Row(); }
    void setRow(int Value) { m_->setRow(Value); }
    int Col() const { return m_->Col(); }
    void setCol(int Value) { m_->setCol(Value); }
    qint32 RowData(int Row) const { return m_->RowData(Row); }
    void setRowData(int Row, qint32 Value) { m_->setRowData(Row, Value); }
    qint32 ColData(int Col) const { return m_->ColData(Col); }
    void setColData(int Col, qint32 Value) { m_->setColData(Col, Value); }
    qint16 ColAlignment(int Col) const { return m_->ColAlignment(Col); }
    void setColAlignment(int Col, qint16 Value) { m_->setColAlignment(Col, Value); }
    int RowHeightMin() const { return m_->RowHeightMin(); }
    void setRowHeightMin(int Twips) { m_->setRowHeightMin(Twips); }
    int RowHeight(int Row) const { return m_->RowHeight(Row); }
    void setRowHeight(int Row, int Twips) { m_->setRowHeight(Row, Twips); }
    QString ColWidth(int Col) const { return m_->ColWidth(Col); }
    void setColWidth(int Col, const QVariant& Value) { m_->setColWidth(Col, Value); }
    QString ColDataType(int Col) const override { return m_->ColDataType(Col); }
    void setColDataType(int Col, const QVariant& Value) { m_->setColDataType(Col, Value); }
    QString ColDataLength(int Col) const { return m_->ColDataLength(Col); }
    void setColDataLength(int Col, const QVariant& Value) { m_->setColDataLength(Col, Value); }
    QString ColDataPrecision(int Col) const { return m_->ColDataPrecision(Col); }
    void setColDataPrecision(int Col, const QVariant& Value) { m_->setColDataPrecision(Col, Value); }
    QString ListTag() const { return m_->ListTag(); }
    void setListTag(const QVariant& Value) { m_->setListTag(Value); }
    bool MergeCol(int Col) const { return m_->MergeCol(Col); }
    void setMergeCol(int Col, bool Value) { m_->setMergeCol(Col, Value); }
    QString CellTag(int Row, int Col) const override { return m_->CellTag(Row, Col); }
    void setCellTag(int Row, int Col, const QVariant& Value) { m_->setCellTag(Row, Col, Value); }
    int CellLock(int Row, int Col) const override { return m_->CellLock(Row, Col); }
    void setCellLock(int Row, int Col, int Value) { m_->setCellLock(Row, Col, Value); }
    bool AutoList() const { return m_->AutoList(); }
    void setAutoList(bool Value) { m_->setAutoList(Value); }
    bool AutoNumbering() const { return m_->AutoNumbering(); }
    void setAutoNumbering(bool Value) { m_->setAutoNumbering(Value); }
    bool TraverseAllCells() const { return m_->TraverseAllCells(); }
    void setTraverseAllCells(bool Value) { m_->setTraverseAllCells(Value); }
    bool AllowAddRow() const { return m_->AllowAddRow(); }
    void setAllowAddRow(bool Value) { m_->setAllowAddRow(Value); }
    QString ColName(int Col) const override { return m_->ColName(Col); }
    void setColName(int Col, const QVariant& Value) { m_->setColName(Col, Value); }
    int ColPos(const QString& Name) const { return m_->ColPos(Name); }
    bool VerifyLockeBeforeDelete() const { return m_->VerifyLockeBeforeDelete(); }
    void setVerifyLockeBeforeDelete(bool Value) { m_->setVerifyLockeBeforeDelete(Value); }
    QString ListKey() const { return m_->ListKey(); }
    void setListKey(const QVariant& Value) { m_->setListKey(Value); }

    QTableView* innerGrid() const;

Q_SIGNALS:
    void BeforeAutoListShow(int Row, int Col);
    void AfterAutoListShow(int Row, int Col);
    void AutoListDemanded(int Row, int Col);
    void BeforeRowChanged(int Row);
    void BeforeColChanged(int Col);
    void BeforeRowColChange(int Row, int Col);
    void RowColChanged(int Row, int Col);
    void RowChanged(int Row);
    void ColChanged(int Col);
    void CellTextChanged(int Row, int Col);
    void CellLostFocus();
    void PropertyChanged(const QString& PropertyName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ItemGridEditor;
    void syncEditor(bool focus);
    void placeEditor();
    int rowPixels(int twips) const;
    void applyColumn(int col);
    void applyRowHeight(int row);
    void applyRowHeights();
    void applyColumns();
    void syncCurrent();
    // Routing from the editor; every entry contains what a host handler
    // lets escape, the control having no error reporting of its own.
    bool editorKey(QKeyEvent* event);
    void editorTab(bool backward);
    bool editorDoubleClick();
    void editorFocusIn(Qt::FocusReason reason);
    void editorFocusOut(Qt::FocusReason reason);
    void editorTextEdited();
    template <typename F>
    void contained(F&& f);

    ItemGridModel* m_;
    ItemGridTable* table_;
    QTableView* GR_;
    ItemGridEditor* txtEdit_;
    QPointer<QWidget> hostForm_;
    bool syncing_ = false;   // the grid itself is loading the editor
    bool placing_ = false;   // the grid itself is handing the editor the focus
    bool resetting_ = false; // the view is between the two halves of a reset
};
