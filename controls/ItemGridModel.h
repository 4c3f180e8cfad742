#pragma once

#include "FieldType.h"
#include "LineGrid.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <vector>

// The line-item grid without its window: cells, tags, locks, column
// formats, row operations, the one cell editor and the walk of the keys,
// with the events the host forms hang their line logic on. ItemGrid shows
// it and routes the user's keys and clicks to it; tests drive it directly.
//
// Indexes are those of the inner grid: row 0 is the heading row, column 0
// the serial column; Rows() and Cols() count the data rows and columns. An
// index the grid does not have raises (the control reports nothing itself;
// the host's handler does).
//
// The editor holds the text being typed until it is committed into the
// cell it was placed on. Besides the commits of Tab, Shift+Tab, the arrows,
// the pick list and the end sequence, a changed editor is committed before
// it is moved or rebuilt and when it loses the focus, so typed text is
// never dropped.
class ItemGridModel : public QObject, public ovik::LineGridAccess {
    Q_OBJECT
public:
    enum LockType : int { LockOpen = 0, LockPickOnly = 1, LockFixed = 2, LockAsIs = 3 };
    // The background a lock paints: Grid is the inner grid's own colour
    // (never painted, or lock 3), Window the window background, Info the
    // info background, Fixed light grey &HE0E0E0.
    enum class CellColour : quint8 { Grid, Window, Info, Fixed };
    // Whether a Tab or Shift+Tab left the editor in the grid or sends the
    // focus on to the neighbouring control of the host.
    enum class TabOutcome { Stayed, Left };

    // A new inner grid of two rows and two columns, all flags off and no
    // list key, as the control is while it is being created.
    explicit ItemGridModel(QObject* parent = nullptr);

    // The values of a newly placed grid: current cell (1, 1), heading and
    // minimum row height 2 twips, the five flags on, ListKey 123 (F12).
    void InitNewGrid();
    // The settings kept with the host form, applied in their fixed order;
    // keys without regard to case, a missing key gives its default.
    void ReadProperties(const QVariantMap& bag);
    // The same keys from the current state; values equal to their default
    // are left out.
    QVariantMap WriteProperties() const;

    // Methods
    void SetActiveCell(int Row, int Col);
    void AddRow(int Position);
    void DelRow(int Position);
    void Clear();
    void ClearRows();
    void LockRow(int Row, const QVariant& LockType);
    void LockCol(int Col, const QVariant& LockType);
    void LockGrid(const QVariant& LockType);
    bool VerifyColLock(int Row, int LockType) const;
    void GenerateSrNos();

    // Properties
    QString TextMatrix(int Row, int Col) const override;
    void setTextMatrix(int Row, int Col, const QString& Value) override;
    int Rows() const override;
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int Value);
    int Cols() const override;
    void setCols(int Value);
    int Row() const { return row_; }
    void setRow(int Value);
    int Col() const { return col_; }
    void setCol(int Value);
    qint32 RowData(int Row) const;
    void setRowData(int Row, qint32 Value);
    // A key of the host's that moves with its row through AddRow and
    // DelRow; 0 for a row added, emptied or cleared.
    qint64 RowKey(int Row) const;
    void setRowKey(int Row, qint64 Value);
    qint32 ColData(int Col) const;
    void setColData(int Col, qint32 Value);
    qint16 ColAlignment(int Col) const;
    void setColAlignment(int Col, qint16 Value);
    int RowHeightMin() const { return rowHeightMin_; }
    void setRowHeightMin(int Twips);
    // Twips; -1 for a row whose height was never set.
    int RowHeight(int Row) const;
    void setRowHeight(int Row, int Twips);
    QString ColWidth(int Col) const;
    void setColWidth(int Col, const QVariant& Value);
    // The inner width in twips; -1 while ColWidth was never set.
    int ColWidthTwips(int Col) const;
    QString ColDataType(int Col) const override;
    void setColDataType(int Col, const QVariant& Value);
    QString ColDataLength(int Col) const;
    void setColDataLength(int Col, const QVariant& Value);
    QString ColDataPrecision(int Col) const;
    void setColDataPrecision(int Col, const QVariant& Value);
    QString ListTag() const { return listTag_; }
    void setListTag(const QVariant& Value);
    bool MergeCol(int Col) const;
    void setMergeCol(int Col, bool Value);
    int MergeCells() const { return mergeCells_; }
    QString CellTag(int Row, int Col) const override;
    void setCellTag(int Row, int Col, const QVariant& Value);
    int CellLock(int Row, int Col) const override;
    void setCellLock(int Row, int Col, int Value);
    bool AutoList() const { return autoList_; }
    void setAutoList(bool Value);
    bool AutoNumbering() const { return autoNumbering_; }
    void setAutoNumbering(bool Value);
    bool TraverseAllCells() const { return traverseAllCells_; }
    void setTraverseAllCells(bool Value);
    bool AllowAddRow() const { return allowAddRow_; }
    void setAllowAddRow(bool Value);
    bool VerifyLockeBeforeDelete() const { return verifyLockeBeforeDelete_; }
    void setVerifyLockeBeforeDelete(bool Value);
    QString ColName(int Col) const override;
    void setColName(int Col, const QVariant& Value);
    int ColPos(const QString& Name) const;
    // The key code (a Windows code: 123 is F12) as decimal text; written as
    // text, which must be a 16-bit whole number.
    QString ListKey() const { return QString::number(listKey_); }
    void setListKey(const QVariant& Value);
    int ListKeyCode() const { return listKey_; }

    // The text a cell of the column stores for Text.
    QString FormatCellText(const QString& Text, int Col) const;
    CellColour CellBackColour(int Row, int Col) const;

    // A scope of many changes at once: while one is open the grid sends no
    // signal at all (cells, rows, editor, the host's events); the last to
    // close sends one layout change, after which a view shows the whole
    // grid afresh. Scopes nest.
    class BulkUpdate {
    public:
        explicit BulkUpdate(ItemGridModel& Model);
        ~BulkUpdate();
        BulkUpdate(const BulkUpdate&) = delete;
        BulkUpdate& operator=(const BulkUpdate&) = delete;

    private:
        ItemGridModel& m_;
    };
    bool InBulkUpdate() const { return bulk_ > 0; }

    // The editor.
    bool EditorPlaced() const;
    bool EditorVisible() const { return EditorPlaced() && edCol_ != 0; }
    int EditorRow() const { return edRow_; }
    int EditorCol() const { return edCol_; }
    QString EditText() const { return edText_; }
    bool EditReadOnly() const { return edReadOnly_; }
    // 0 left, 1 centre, 2 right.
    int EditAlignment() const { return edAlign_; }
    int EditSelStart() const { return selStart_; }
    int EditSelLength() const { return selLength_; }
    // The editor holds text that its cell does not have yet.
    bool EditDirty() const { return dirty_; }

    // What the user does, as the widget routes it.
    // The editor's text changed: typed, pasted, or written into the box.
    void setEditText(const QString& Text);
    void setEditSelection(int Start, int Length);
    // A key going down in the editor; true when the grid consumed it.
    bool keyDown(int QtKey, Qt::KeyboardModifiers Modifiers);
    // A typed character; true when it may go into the box.
    bool keyPress(QChar Char);
    TabOutcome tabKey(bool Backward);
    // A double-click in the editor; true when the grid's list took it.
    bool doubleClick();
    // A click on a cell of the inner grid.
    void clickCell(int Row, int Col);
    // The focus came into the grid from elsewhere.
    void focusEntered();
    // The editor lost the focus other than by Tab or Shift+Tab.
    void focusLost();

    // Opens the pick list whose key ends in the suffix and gives the key
    // of the row picked, "" when nothing was picked. Without one every list
    // ends as if cancelled.
    using PickListOpener = std::function<QString(const QString& KeySuffix)>;
    void setPickListOpener(PickListOpener Opener) { opener_ = std::move(Opener); }

Q_SIGNALS:
    // The events of the host, in the order of their declaration. The
    // arguments are copies of the current row and column.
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
    // A property was written: the notice by which the stored settings are
    // known to have changed.
    void PropertyChanged(const QString& PropertyName);

    // For the view.
    void cellsChanged(int Row0, int Col0, int Row1, int Col1);
    void rowAboutToBeInserted(int Position);
    void rowInserted(int Position);
    void rowAboutToBeRemoved(int Position);
    void rowRemoved(int Position);
    void layoutAboutToChange();
    void layoutChanged();
    void columnFormatChanged(int Col);
    void rowHeightChanged(int Row);  // -1: every row
    void currentCellChanged();
    // The editor was placed, moved, or its text or state changed; Focus
    // when the grid hands it the focus.
    void editorChanged(bool Focus);

private:
    struct Cell {
        QString text;
        QString tag;
        qint16 lock = 0;
        CellColour colour = CellColour::Grid;
    };
    struct RowRec {
        std::vector<Cell> cells;
        qint32 data = 0;
        qint64 key = 0;
        int height = -1;
    };
    struct ColRec {
        QString type, length, precision;
        ovik::FieldType kind = ovik::FieldType::Other;  // of type, as FormatCellText reads it
        int lengthN = 0, precisionN = 0;
        QString width;
        int widthTwips = -1;
        QString name;
        qint16 alignment = 9;
        qint32 data = 0;
        bool merge = false;
    };

    int innerRows() const { return static_cast<int>(rows_.size()); }
    int innerCols() const { return static_cast<int>(cols_.size()); }
    bool validCell(int r, int c) const { return r >= 0 && r < innerRows() && c >= 0 && c < innerCols(); }
    void checkRow(int r) const;
    void checkCol(int c) const;
    void checkCell(int r, int c) const;
    void notice(const QString& name) { emit PropertyChanged(name); }
    void setInnerCols(int n);
    void resizeRows(int n);
    void setCellText(int r, int c, const QString& text);
    // Serial numbers from the row on (AutoNumbering on).
    void renumber(int from);
    void paint(Cell& cell, int lock);

    void ShowEditBox(int col);
    bool CommitEdit();  // false: the typed text is refused and stays in the box
    void unplaceEditor();
    void loadEditor(const QString& text, bool raise);
    bool pickList();
    bool MoveByTab(bool next);
    void endSequence();
    bool FindNextCell(int r, int c, int& nr, int& nc) const;
    bool FindPrevCell(int r, int c, int& nr, int& nc) const;

    std::vector<RowRec> rows_;
    std::vector<ColRec> cols_;
    int row_ = 1;
    int col_ = 1;
    int fixedCols_ = 1;
    int rowHeightMin_ = 0;
    int mergeCells_ = 0;
    bool autoList_ = false;
    bool autoNumbering_ = false;
    bool allowAddRow_ = false;
    bool verifyLockeBeforeDelete_ = false;
    bool traverseAllCells_ = false;
    qint16 listKey_ = 0;
    QString listTag_;
    // The leading data rows known to hold their serial numbers, so that
    // appending a row does not renumber every row.
    int srGood_ = 0;

    int edRow_ = -1;
    int edCol_ = -1;
    QString edText_;
    bool edReadOnly_ = false;
    int edAlign_ = 0;
    int selStart_ = 0;
    int selLength_ = 0;
    bool dirty_ = false;

    PickListOpener opener_;
    int bulk_ = 0;
    bool blockedBeforeBulk_ = false;
};
