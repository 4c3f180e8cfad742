// The handlers of the trading-document form: each keeps its name and calls
// the engine (LinePicks, HeaderPicks, DocumentTotals).
#include "TradeDocForm.h"

#include "DocNo.h"
#include "DocumentTotals.h"
#include "FormKit.h"
#include "HeaderPicks.h"
#include "ItemGrid.h"
#include "LinePicks.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RunState.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ovik::documents {

namespace {

// Gives the credit-days box's typed characters to its KeyPress handler.
class CreditDaysKeys : public QObject {
public:
    // The form is also the parent, so it owns the filter and the pointer can't outlive it.
    explicit CreditDaysKeys(TradeDocForm* form) : QObject(form), form_(form) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const QString text = static_cast<QKeyEvent*>(e)->text();
        // Arrows and other keys without text pass by. Backspace has a text of one character, code
        // 8, so the handler sees it and must let it through.
        if (text.size() != 1 || text[0].unicode() > 126) return false;
        int KeyAscii = text[0].unicode();
        form_->txtCrLimitDays_KeyPress(KeyAscii);
        // Only 0 swallows the key; with any other code the box receives the key as it was typed.
        return KeyAscii == 0;
    }

private:
    TradeDocForm* form_;
};

bool printable(int KeyAscii)
{
    // Keeps Enter, Escape, Tab and Backspace, all below 32, from opening a list in the KeyPress
    // handlers.
    return KeyAscii >= 32 && KeyAscii <= 126;
}

int listKey()
{
    // Read afresh on each call, so a changed option takes effect without reconnecting anything.
    return rs().opt.op_var_ListKey;
}

}  // namespace

// Sets the boxes' limits and ties the signals to the named handlers. Run it once per form: a
// second run would connect everything again and each event would be handled twice.
void TradeDocForm::connectHandlers()
{
    txtPartyAddress->setReadOnly(true);
    Text2->setReadOnly(true);
    txtGrandTotal->setReadOnly(true);
    txtCrLimitDays->setMaxLength(10);
    txtCrLimitDays->setAlignment(Qt::AlignRight);
    for (QLineEdit* box : {txtConsinee, txtMode, txtDestination}) box->setMaxLength(50);
    for (QLineEdit* box : {txtPTerms, txtDTerms}) box->setMaxLength(255);
    txtCrLimitDays->installEventFilter(new CreditDaysKeys(this));

    ItemGridModel* ig = &IG->model();
    connect(ig, &ItemGridModel::AutoListDemanded, this, &TradeDocForm::IG_AutoListDemanded);
    connect(ig, &ItemGridModel::AfterAutoListShow, this, &TradeDocForm::IG_AfterAutoListShow);
    connect(ig, &ItemGridModel::BeforeRowChanged, this, &TradeDocForm::IG_BeforeRowChanged);
    connect(ig, &ItemGridModel::RowChanged, this, &TradeDocForm::IG_RowChanged);
    connect(&IC->model(), &ItemGridModel::RowChanged, this, &TradeDocForm::IC_RowChanged);
    // The grid's SetActiveCell names the new row to BeforeRowChanged; the
    // line left is the one current before the move.
    connect(ig, &ItemGridModel::currentCellChanged, this, [this] {
        const int r = IG->model().Row();
        // A move within the same row leaves nothing behind. Going from row 2 to row 5 sets
        // leftRow_ to 2 and lineRow_ to 5; IG_BeforeRowChanged and IG_RowChanged then work on row
        // 2.
        if (r == lineRow_) return;
        leftRow_ = lineRow_;
        lineRow_ = r;
    });
    for (ItemGridModel* m : {ig, &IC->model()})
        connect(m, &ItemGridModel::CellTextChanged, this, [this] {
            // Cells also change while the program fills the grids; with handlersOn_ off, that
            // doesn't mark the document as modified.
            if (handlersOn_ && doc_) userChange();
        });
    // The current list key is passed on so that the KeyDown handler's own key test lets the call
    // through.
    connect(txtPartyName, &PickBox::listDemanded, this, [this] { txtPartyName_KeyDown(listKey(), {}); });
    connect(txtHeaderAccount, &PickBox::listDemanded, this, [this] { txtHeaderAccount_KeyDown(listKey(), {}); });
    connect(txtPriceCat, &PickBox::listDemanded, this, [this] { txtPriceCat_KeyDown(listKey(), {}); });
    connect(txtLocation, &PickBox::listDemanded, this, [this] { txtLocation_KeyDown(listKey(), {}); });
    connect(txtChargeTmpl, &PickBox::listDemanded, this, [this] { txtChargeTmpl_KeyDown(listKey(), {}); });
    // textChanged also fires when the program sets the text, so the handler itself compares with
    // the header to tell a real change.
    connect(txtCrLimitDays, &QLineEdit::textChanged, this, [this] { txtCrLimitDays_Change(); });
    connect(txtDocDate, &QDateEdit::dateChanged, this, [this] { txtDocDate_Change(); });
    // textEdited fires for the user's typing only, so filling these boxes from the document
    // doesn't mark it modified.
    for (QLineEdit* box : {txtConsinee, txtConAddress, txtPTerms, txtDTerms, txtMode, txtDestination})
        connect(box, &QLineEdit::textEdited, this, [this] {
            if (handlersOn_ && doc_) userChange();
        });
    // This signal covers the whole application, and now is null when focus leaves it; comparing
    // the pointer is enough for both. With the form as context, the connection ends when the form
    // does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == cmdSave) cmdSave_GotFocus();
    });
}

// The gate for the handlers: nothing runs while handlersOn_ is off or no document is held, and
// errors are reported under the form's name and the handler's, as in "<form>.IG_RowChanged".
// Callers' lambdas capture locals by reference, so f has to finish before this returns and must
// not be queued.
void TradeDocForm::handle(const char* name, const std::function<void()>& f)
{
    if (!handlersOn_ || !doc_) return;
    reportingErrors(objectName() + u'.' + QString::fromLatin1(name), f);
}

void TradeDocForm::userChange()
{
    // Uses doc_ unchecked: call it inside handle or after testing doc_.
    doc_->setModified(true);
}

void TradeDocForm::showPicks()
{
    const DocumentHeader& h = doc_->header();
    const std::pair<PickBox*, const PickValue*> boxes[] = {{txtPartyName, &h.party},
                                                           {txtHeaderAccount, &h.headerAccount},
                                                           {txtPriceCat, &h.priceCat},
                                                           {txtLocation, &h.location},
                                                           {txtChargeTmpl, &h.chargeTmpl}};
    for (const auto& [box, v] : boxes) {
        box->setText(v->text);
        box->setTag(v->tag);
    }
    // Copied first because setting the days box fires txtCrLimitDays_Change, which passes the days
    // to HeaderPicks and rewrites the due date box. The last line puts back the date the header
    // had on entry.
    const QDate due = h.dueDate;
    // The header already holds this text, so the change handler finds no difference and the
    // document isn't marked modified here.
    if (txtCrLimitDays->text() != h.creditDays) txtCrLimitDays->setText(h.creditDays);
    txtDueDate->setDate(due);
}

// Opens a pick list over a control and returns the key and text chosen. The result travels through
// the shared fields of rs(), so it has to be read before another list opens.
PickResult TradeDocForm::openList(QObject* control, const QString& keySuffix, const ListParameter& param,
                                  const QString& startText, const QString& caption)
{
    // Cleared first, so a cancelled list gives an empty pick instead of the previous one.
    rs().FlyListKey.clear();
    rs().FlyListText.clear();
    // A grid's model stands for the edit box over the grid's current cell.
    if (control == &IG->model()) control = IG->CurrentTextBox();
    if (control == &IC->model()) control = IC->CurrentTextBox();
    // The parameter is either a plain value or a ListCondition, and each has its own SetListEx;
    // telling them apart here keeps a plain text from being taken for a condition.
    if (const QString* value = std::get_if<QString>(&param))
        modData::SetListEx(this, control, keySuffix, *value, {}, startText, caption);
    else
        modData::SetListEx(this, control, keySuffix, std::get<ListCondition>(param), {}, startText, caption);
    return {rs().FlyListKey, rs().FlyListText};
}

void TradeDocForm::focusControl(const QString& name)
{
    // A name that matches no child widget leaves the focus where it is.
    if (auto* w = findChild<QWidget*>(name)) w->setFocus();
}

void TradeDocForm::setCurrentCell(const QString& grid, int Row, int Col)
{
    (grid == u"IC" ? IC : IG)->SetActiveCell(Row, Col);
}

void TradeDocForm::IG_AutoListDemanded(int Row, int Col)
{
    handle("IG_AutoListDemanded", [&] { LinePicks::unitList(*doc_, Row, Col, IG->CurrentTextBox(), *this); });
}

void TradeDocForm::IG_AfterAutoListShow(int Row, int Col)
{
    // Copied before any work: itemPicked gets this form as its view, and a list opened through
    // openList clears the shared key.
    const QString key = rs().FlyListKey;
    handle("IG_AfterAutoListShow", [&] {
        if (!key.isEmpty()) userChange();
        LinePicks::itemPicked(*doc_, Row, Col, key, IG->CurrentTextBox(), *this, cnCompany());
    });
}

void TradeDocForm::IG_BeforeRowChanged(int Row)
{
    // With no row recorded by currentCellChanged, the row named by the signal stands in.
    if (leftRow_ == 0) leftRow_ = Row;
    const int left = leftRow_;
    handle("IG_BeforeRowChanged", [&] {
        LinePicks::settlementOffer(*doc_, left, txtDocNo->FullDocNo(),
                                   txtDocDate->date().toString(txtDocDate->displayFormat()));
    });
}

void TradeDocForm::IG_RowChanged(int)
{
    const int left = leftRow_;
    // Reset outside handle, so it happens even with the handlers off; a leftover row would
    // otherwise be taken for the line left by the next move.
    leftRow_ = 0;
    handle("IG_RowChanged", [&] { txtGrandTotal->setText(DocumentTotals(*doc_).afterLineLeft(left)); });
}

void TradeDocForm::IC_RowChanged(int)
{
    handle("IC_RowChanged", [&] { txtGrandTotal->setText(DocumentTotals(*doc_).afterChargeRow()); });
}

void TradeDocForm::txtPartyName_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != listKey()) return;
    handle("txtPartyName_KeyDown", [&] {
        // False means there is nothing to take over, so the document stays unmarked and the boxes
        // stay as they are. The other header lists follow the same pattern.
        if (!HeaderPicks::partyList(*doc_, txtPartyName, *this, cnCompany())) return;
        userChange();
        showPicks();
    });
}

void TradeDocForm::txtHeaderAccount_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != listKey()) return;
    handle("txtHeaderAccount_KeyDown", [&] {
        if (!HeaderPicks::headerAccountList(*doc_, txtHeaderAccount, *this)) return;
        userChange();
        showPicks();
    });
}

void TradeDocForm::txtPriceCat_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != listKey()) return;
    handle("txtPriceCat_KeyDown", [&] {
        if (!HeaderPicks::priceCatList(*doc_, txtPriceCat, *this)) return;
        userChange();
        showPicks();
    });
}

void TradeDocForm::txtLocation_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != listKey()) return;
    handle("txtLocation_KeyDown", [&] {
        if (!HeaderPicks::locationList(*doc_, txtLocation, *this)) return;
        userChange();
        showPicks();
    });
}

void TradeDocForm::txtChargeTmpl_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != listKey()) return;
    handle("txtChargeTmpl_KeyDown", [&] {
        if (!HeaderPicks::templateList(*doc_, txtChargeTmpl, *this)) return;
        userChange();
        showPicks();
        // The order matters: the template picked is in the header by now, SetCharges works from
        // it, and the total is taken only after the charges are set.
        SetCharges();
        txtGrandTotal->setText(DocumentTotals(*doc_).afterTemplate());
    });
}

// The double click and a typed character ask as the list key does.
void TradeDocForm::txtPartyName_DblClick() { txtPartyName_KeyDown(listKey(), {}); }
void TradeDocForm::txtHeaderAccount_DblClick() { txtHeaderAccount_KeyDown(listKey(), {}); }
void TradeDocForm::txtPriceCat_DblClick() { txtPriceCat_KeyDown(listKey(), {}); }
void TradeDocForm::txtLocation_DblClick() { txtLocation_KeyDown(listKey(), {}); }
void TradeDocForm::txtChargeTmpl_DblClick() { txtChargeTmpl_KeyDown(listKey(), {}); }

void TradeDocForm::txtPartyName_KeyPress(int KeyAscii)
{
    // The character only triggers the list; it isn't handed on as the text to start from.
    if (printable(KeyAscii)) txtPartyName_KeyDown(listKey(), {});
}

void TradeDocForm::txtHeaderAccount_KeyPress(int KeyAscii)
{
    if (printable(KeyAscii)) txtHeaderAccount_KeyDown(listKey(), {});
}

void TradeDocForm::txtPriceCat_KeyPress(int KeyAscii)
{
    if (printable(KeyAscii)) txtPriceCat_KeyDown(listKey(), {});
}

void TradeDocForm::txtLocation_KeyPress(int KeyAscii)
{
    if (printable(KeyAscii)) txtLocation_KeyDown(listKey(), {});
}

void TradeDocForm::txtChargeTmpl_KeyPress(int KeyAscii)
{
    if (printable(KeyAscii)) txtChargeTmpl_KeyDown(listKey(), {});
}

void TradeDocForm::txtCrLimitDays_Change()
{
    handle("txtCrLimitDays_Change", [&] {
        // Compared before creditDaysChanged takes the new text, since afterwards the two could no
        // longer differ. This is what keeps showPicks from counting as a user's change.
        if (doc_->header().creditDays != txtCrLimitDays->text()) userChange();
        HeaderPicks::creditDaysChanged(*doc_, txtCrLimitDays->text());
        txtDueDate->setDate(doc_->header().dueDate);
    });
}

void TradeDocForm::txtCrLimitDays_KeyPress(int& KeyAscii)
{
    // Answers through the reference, which CreditDaysKeys reads straight after the call. It
    // doesn't go through handle, so typing is filtered even while the handlers are off.
    KeyAscii = HeaderPicks::creditDaysKey(txtCrLimitDays->text(), KeyAscii);
}

void TradeDocForm::txtDocDate_Change()
{
    handle("txtDocDate_Change", [&] {
        userChange();
        HeaderPicks::dateChanged(*doc_, txtDocDate->date());
    });
}

}  // namespace ovik::documents
