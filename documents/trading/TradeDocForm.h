#pragma once

#include "DocumentForm.h"
#include "DocumentLoader.h"
#include "DocumentSave.h"
#include "DocumentView.h"
#include "PickListForms.h"
#include "TradeDocument.h"

#include <functional>
#include <memory>

class DocNo;
class Grid;
class ItemGrid;
class PickBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace ovik::documents {

// A box's keys (as Windows key codes, the list key's option among them)
// and double click for its handlers, in a box the user also types into;
// the box still receives both.
class BoxEvents : public QObject {
public:
    BoxEvents(QObject* parent, std::function<void(int)> keyDown, std::function<void()> dblClick);
    bool eventFilter(QObject*, QEvent* e) override;

private:
    std::function<void(int)> keyDown_;
    std::function<void()> dblClick_;
};

// The form of the trading documents: header tabs over four pages, the
// number and date, the line grid IG, the charge grid IC, the custom
// fields, the totals and the commands. Every rule lives in the engine
// (TradeDocument, DocumentLoader); the handlers keep their names and call
// it. One small class per kind gives the form its name and caption.
class TradeDocForm : public DocumentForm {
    Q_OBJECT
public:
    TradeDocForm(const TradeDocKind& kind, QWidget* parent = nullptr);
    ~TradeDocForm() override;

    void Form_Load() override;

    // Public members.
    void SetLists();
    void SetCharges();
    int GetColPos(const QString& ColName) const;

    TradeDocument* document() const { return doc_.get(); }
    // The save road over what the form shows; true when it went through
    // (the form stays open either way: the caller closes it).
    bool saveDocument() override;
    DocumentRef openRef() const override;
    bool documentModified() const override;
    bool documentReadOnly() const override;
    const TradeDocKind& kind() const { return kind_; }
    int intHeadFrame = 0;

    DocNo* txtDocNo = nullptr;
    QDateEdit* txtDocDate = nullptr;
    QTabBar* TabHead = nullptr;
    QList<QFrame*> frHead;  // one page per tab, at least four
    PickBox* txtPartyName = nullptr;
    QPushButton* cmdNewParty = nullptr;
    QLineEdit* txtPartyAddress = nullptr;
    QLineEdit* Text2 = nullptr;
    PickBox* txtHeaderAccount = nullptr;
    QLineEdit* txtCrLimitDays = nullptr;
    QDateEdit* txtDueDate = nullptr;
    QLineEdit* txtConsinee = nullptr;
    QLineEdit* txtConAddress = nullptr;
    QLineEdit* txtPTerms = nullptr;
    QLineEdit* txtDTerms = nullptr;
    QLineEdit* txtMode = nullptr;
    QLineEdit* txtDestination = nullptr;
    Grid* grCustom = nullptr;
    PickBox* txtChargeTmpl = nullptr;
    PickBox* txtLocation = nullptr;
    PickBox* txtPriceCat = nullptr;
    ItemGrid* IG = nullptr;
    QPushButton* cmdNewItem = nullptr;
    ItemGrid* IC = nullptr;
    QLineEdit* txtGrandTotal = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdAnCats = nullptr;

    void TabHead_BeforeClick(int tab);
    void TabHead_Click(int tab);
    // Ctrl alone with a tab's digit, Right or Left (TabKeys); the key goes
    // on to the control.
    void Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift) override;

    // The line grid, the charge grid and the header's boxes. KeyCode is
    // the list-key option's code; the pickers act on it in any shift state.
    virtual void IG_AutoListDemanded(int Row, int Col);
    virtual void IG_AfterAutoListShow(int Row, int Col);
    void IG_BeforeRowChanged(int Row);
    void IG_RowChanged(int Row);
    void IC_RowChanged(int Row);
    void txtPartyName_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtPartyName_DblClick();
    void txtPartyName_KeyPress(int KeyAscii);
    void txtHeaderAccount_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtHeaderAccount_DblClick();
    void txtHeaderAccount_KeyPress(int KeyAscii);
    void txtPriceCat_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtPriceCat_DblClick();
    void txtPriceCat_KeyPress(int KeyAscii);
    void txtLocation_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtLocation_DblClick();
    void txtLocation_KeyPress(int KeyAscii);
    void txtChargeTmpl_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtChargeTmpl_DblClick();
    void txtChargeTmpl_KeyPress(int KeyAscii);
    // The consignee of a kind that keeps it by id: the list key and a
    // double click open its list; typed text stays in the box.
    void txtConsinee_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtConsinee_DblClick();
    void txtCrLimitDays_Change();
    void txtCrLimitDays_KeyPress(int& KeyAscii);
    void txtDocDate_Change();

    // The save's checks over what the form shows (messages and repair lists
    // shown here), and the totals recomputed as Save takes the focus.
    bool IsDuplicate();
    bool IsValidate();
    void cmdSave_GotFocus();

    // Save: the save road over what the form shows; the form closes when
    // it went through.
    void cmdSave_Click();
    // What the header boxes show into the document.
    void gatherHeader();

    // What the engine asks of the form: the current cell of IG or IC.
    void setCurrentCell(const QString& grid, int Row, int Col) override;

protected:
    // IG's and IC's models stand for their edit boxes.
    QObject* listBox(QObject* control) override;
    // A kind's own controls: built in Form_Load before SetLists, shown after
    // the load, gathered into header().kindFields before a save.
    virtual void addKindControls() {}
    virtual void showKindFields() {}
    virtual void gatherKindFields() {}
    // A kind's own grids, laid out at the end of SetLists.
    virtual void kindLists() {}
    // After the lines were computed again (a line left).
    virtual void linesComputed() {}
    // What the kind's save writes besides the document.
    virtual DocumentSave::KindWrites kindWrites() { return {}; }
    // The box the document's number is kept in: the number control, or a
    // kind's own box.
    virtual DocNoBox& numberBox();

    // The label of the form's that reads text; a box hidden with its label.
    QLabel* labelOf(const QString& text) const;
    void hideWithLabel(QWidget* box, const QString& label);

    // Runs a handler under its name once the document is open; a user
    // change marks the document modified.
    void handle(const char* name, const std::function<void()>& f);
    void userChange();

private:
    void Form_Load2();
    // The header values into their boxes.
    void showHeader();
    void selectTab(int tab);
    // The handlers connected to their controls; the box lengths and locks.
    void connectHandlers();
    // The header's picked values into their boxes.
    void showPicks();
    const TradeDocKind& kind_;
    std::unique_ptr<FieldGridAccess> customRows_;
    std::unique_ptr<TradeDocument> doc_;
    int shownTab_ = 0;  // the tab whose page shows, from 0
    int lineRow_ = 0;   // the line current at the last move seen
    int leftRow_ = 0;   // the line being left, until its RowChanged
    // The grids raise their row events on Tab and SetActiveCell only; a row
    // left otherwise (the arrows, a click, the focus going elsewhere) is
    // computed by the form itself, once and without messages.
    struct RowFollow {
        bool eventsDue = false;  // a BeforeRowChanged came: its RowChanged follows
        int pending = 0;         // a row left without the row events, not yet computed
        bool fresh = false;      // the current row computed since its last edit
    };
    RowFollow lines_, charges_;
    int chargeRow_ = 0;  // the charge row current at the last move seen
    void lineLeftQuietly(int Row);
    void chargesQuietly();
    bool handlersOn_ = false;  // the load has ended

    // The commands besides Save, and the question on closing (bodies in
    // TradeDocFormCommands.cpp).
public:
    void cmdPrint_Click();
    void cmdCancel_Click();
    void cmdAnCats_Click();
    void cmdNewItem_Click();
    void cmdNewParty_Click();
};

// The sales invoice.
class frmII : public TradeDocForm {
    Q_OBJECT
public:
    explicit frmII(QWidget* parent = nullptr);
};

// The purchase invoice: the supplier side, its lines on the items'
// purchase accounts and register columns, its charges on the templates'
// purchase columns; all of it the kind's data.
class frmIR : public TradeDocForm {
    Q_OBJECT
public:
    explicit frmIR(QWidget* parent = nullptr);
};

// Registers a trading kind's form (registerDocumentKind) with the designed
// settings of its charge or terms grid IC, for a kind that has one.
void registerTradeKind(const QString& code, DocumentFormFactory factory);

// Registers the trading-document forms built so far.
void registerTradeDocForms();

}  // namespace ovik::documents
