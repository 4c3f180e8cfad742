#pragma once

#include "Decimal.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <functional>

class ItemGrid;
class ItemGridPager;
class QLineEdit;
class QPushButton;

namespace ovik::documents {

// What the settlement dialogs share: the caller's document and line in
// read-only boxes above, the grid of what the line may be settled against
// (laid out from COLProp, read a page at a time), the total adjusted with
// Adjust and Cancel below, and every handler reported under the dialog's
// name.
class SettlementDialog : public QDialog {
    Q_OBJECT
public:
    QLineEdit* txtDocNo = nullptr;  // Tag: the caller's document id
    QLineEdit* txtDocDate = nullptr;
    QLineEdit* txtTotalQty = nullptr;
    ItemGrid* IG = nullptr;
    QPushButton* cmdAdjust = nullptr;
    QPushButton* cmdCancel = nullptr;

    virtual void FillGrid() = 0;
    virtual void IG_CellTextChanged(int Row, int Col) = 0;
    virtual void cmdAdjust_Click() = 0;
    void cmdCancel_Click();

    ItemGridPager* pager() const { return pager_; }
    static constexpr int PageSize = 200;

protected:
    // Makes the number and date boxes; the dialog then makes its own boxes
    // and calls finish.
    SettlementDialog(const QString& formName, const QString& caption, QWidget* parent);

    // The total's box, the grid and the buttons after the dialog's own
    // boxes: boxes two to a row above the grid, in the order given; the
    // total with its caption and the buttons below it.
    using CaptionedBox = QPair<QString, QLineEdit*>;
    void finish(const QList<CaptionedBox>& boxes, const QString& totalCaption, int widthTwips);

    QString where(const char* procedure) const;
    // The caller's document shown; then the grid filled and the dialog run.
    void showDocument(const QString& docNo, const QString& docId, const QString& docDate);
    void run();

    // The grid's settings and its columns from the COLProp rows of layout.
    void layGrid(const QString& layout);
    // The rows from offset, at most limit, added to the grid: how many, -1
    // when the read failed.
    virtual int fillPage(int offset, int limit) = 0;
    // A new pager over fillPage, its first page read.
    void startPages();

    // A cell's text as typed so far (the editor's while it is dirty).
    QString cell(int Row, int Col) const;
    // The change of a cell is the user's typing into the column named:
    // neither the dialog's own filling nor the editor loaded on the cell
    // (the cursor moved there).
    bool typedInto(int Row, int Col, const QString& column) const;
    // Puts kept in the cell in place of what was typed, when it differs.
    void keep(int Row, int Col, const QString& kept);
    // Moves the cursor to each row whose typed amount is above its
    // balance; only the cell's own guard has the last word.
    void markOverBalance(const QString& typedColumn, const QString& balanceColumn);
    // Refuses Adjust with message, the focus in the grid.
    bool refuse(const QString& message);

    // Set while the dialog writes the grid itself: no change is typed.
    bool filling_ = false;

private:
    QString formName_;
    ItemGridPager* pager_ = nullptr;
};

}  // namespace ovik::documents
