// The handlers of the trading-document form: each keeps its name and calls
// the engine (LinePicks, HeaderPicks, DocumentTotals).
#include "TradeDocForm.h"

#include "BoxRules.h"
#include "DocNo.h"
#include "DocumentTotals.h"
#include "FormKit.h"
#include "HeaderPicks.h"
#include "ItemGrid.h"
#include "KeyCodes.h"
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
    // The form is the parent, so the filter lives as long as the form it calls back.
    explicit CreditDaysKeys(TradeDocForm* form) : QObject(form), form_(form) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Ctrl+A and the other shortcuts are the box's own: no typing.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const QString text = k->text();
        // Arrows and function keys carry no text, and characters above 126 are not put to the
        // handler; both go straight on to the box.
        if (text.size() != 1 || text[0].unicode() > 126) return false;
        // Control characters but Backspace are no typing either.
        if (text[0].unicode() < 32 && text[0].unicode() != 8) return false;
        int KeyAscii = text[0].unicode();
        form_->txtCrLimitDays_KeyPress(KeyAscii);
        // The handler gets the character by reference and refuses it by setting it to 0, which
        // drops the key press. With any other value the box receives the original event, not a
        // changed character.
        return KeyAscii == 0;
    }

private:
    TradeDocForm* form_;
};

// Space to tilde: a letter or digit counts, while Backspace (8), Enter (13) and Escape (27) do
// not.
bool printable(int KeyAscii)
{
    return KeyAscii >= 32 && KeyAscii <= 126;
}

int listKey()
{
    return rs().opt.op_var_ListKey;
}

}  // namespace

// Both functions must be set, as the filter calls them without a test and an empty std::function
// throws.
BoxEvents::BoxEvents(QObject* parent, std::function<void(int)> keyDown, std::function<void()> dblClick)
    : QObject(parent), keyDown_(std::move(keyDown)), dblClick_(std::move(dblClick))
{
}

bool BoxEvents::eventFilter(QObject*, QEvent* e)
{
    // The handlers take the key as the options name it (a Windows key code).
    if (e->type() == QEvent::KeyPress) keyDown_(modData::QtKeyToVk(static_cast<QKeyEvent*>(e)->key()));
    else if (e->type() == QEvent::MouseButtonDblClick) dblClick_();
    return false;
}

// Called from the constructor, so these connections are already live while the form loads.
// Whatever they start must therefore check handlersOn_ and doc_, either through handle or by
// itself.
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
    // A number typed into the box replaces it.
    (new BoxRules(this))->apply({{txtCrLimitDays, BoxKind::Plain, OnLeave::Nothing, 10}});

    ItemGridModel* ig = &IG->model();
    connect(ig, &ItemGridModel::AutoListDemanded, this, &TradeDocForm::IG_AutoListDemanded);
    connect(ig, &ItemGridModel::AfterAutoListShow, this, &TradeDocForm::IG_AfterAutoListShow);
    ItemGridModel* ic = &IC->model();
    connect(ig, &ItemGridModel::BeforeRowChanged, this, &TradeDocForm::IG_BeforeRowChanged);
    connect(ig, &ItemGridModel::RowChanged, this, &TradeDocForm::IG_RowChanged);
    // Only notes that RowChanged is on its way; the charges are computed there, and the quiet path
    // keeps off meanwhile.
    connect(ic, &ItemGridModel::BeforeRowChanged, this, [this] { charges_.eventsDue = true; });
    connect(ic, &ItemGridModel::RowChanged, this, &TradeDocForm::IC_RowChanged);
    // The grid's SetActiveCell names the new row to BeforeRowChanged; the
    // line left is the one current before the move. A move without the row
    // events (the arrows, a click) leaves its line to be computed once the
    // editor stands on the new row: SetActiveCell raises them only after
    // the row has changed.
    connect(ig, &ItemGridModel::currentCellChanged, this, [this] {
        const int r = IG->model().Row();
        // A move along the same line leaves nothing to compute.
        if (r == lineRow_) return;
        // A second move before the editor settled: the line still waiting is computed now, or the
        // new one would overwrite it. This has to come before leftRow_ is set, because
        // lineLeftQuietly clears leftRow_.
        if (lines_.pending > 0 && !lines_.eventsDue) lineLeftQuietly(lines_.pending);
        leftRow_ = lineRow_;
        lineRow_ = r;
        lines_.fresh = false;
        if (!lines_.eventsDue) lines_.pending = leftRow_;
    });
    connect(ig, &ItemGridModel::editorChanged, this, [this] {
        // If BeforeRowChanged has come in the meantime, the line is left to IG_RowChanged, which
        // also clears pending; so one move is not computed by both.
        if (lines_.pending > 0 && !lines_.eventsDue) lineLeftQuietly(lines_.pending);
    });
    // Ends the wait for a RowChanged that did not follow its BeforeRowChanged; otherwise eventsDue
    // would go on holding back the quiet computing.
    connect(ig, &ItemGridModel::CellLostFocus, this, [this] { lines_.eventsDue = false; });
    connect(ic, &ItemGridModel::currentCellChanged, this, [this] {
        const int r = IC->model().Row();
        if (r == chargeRow_) return;
        chargeRow_ = r;
        charges_.fresh = false;
        // Holds the new row, not the one left: the charges are computed together, and pending
        // serves here only as a mark that is above zero.
        if (!charges_.eventsDue) charges_.pending = r;
    });
    connect(ic, &ItemGridModel::editorChanged, this, [this] {
        if (charges_.pending > 0 && !charges_.eventsDue) chargesQuietly();
    });
    connect(ic, &ItemGridModel::CellLostFocus, this, [this] { charges_.eventsDue = false; });
    for (ItemGridModel* m : {ig, ic})
        connect(m, &ItemGridModel::CellTextChanged, this, [this, m] {
            (m == &IG->model() ? lines_ : charges_).fresh = false;
            // The loader's own writes into the grids arrive here too; before handlersOn_ is set
            // they must not mark the document modified.
            if (handlersOn_ && doc_) userChange();
        });
    connect(txtPartyName, &PickBox::listDemanded, this, [this] { txtPartyName_KeyDown(listKey(), {}); });
    connect(txtHeaderAccount, &PickBox::listDemanded, this, [this] { txtHeaderAccount_KeyDown(listKey(), {}); });
    connect(txtPriceCat, &PickBox::listDemanded, this, [this] { txtPriceCat_KeyDown(listKey(), {}); });
    connect(txtLocation, &PickBox::listDemanded, this, [this] { txtLocation_KeyDown(listKey(), {}); });
    connect(txtChargeTmpl, &PickBox::listDemanded, this, [this] { txtChargeTmpl_KeyDown(listKey(), {}); });
    // For a kind without this column the consignee stays a plain text box, with no list behind it.
    if (kind_.stored.header.testFlag(HeaderColumn::Consignee))
        txtConsinee->installEventFilter(new BoxEvents(
            this, [this](int key) { txtConsinee_KeyDown(key, {}); }, [this] { txtConsinee_DblClick(); }));
    // textChanged also fires when the program sets the text, unlike the textEdited used for the
    // plain boxes below; txtCrLimitDays_Change therefore compares before it marks a change.
    connect(txtCrLimitDays, &QLineEdit::textChanged, this, [this] { txtCrLimitDays_Change(); });
    connect(txtDocDate, &QDateEdit::dateChanged, this, [this] { txtDocDate_Change(); });
    // A due date the user sets is one, also where the document had none.
    connect(txtDueDate, &QDateEdit::dateChanged, this, [this] {
        handle("txtDueDate_Change", [&] {
            userChange();
            doc_->header().dueDateNull = false;
        });
    });
    for (QLineEdit* box : {txtConsinee, txtConAddress, txtPTerms, txtDTerms, txtMode, txtDestination})
        connect(box, &QLineEdit::textEdited, this, [this] {
            if (handlersOn_ && doc_) userChange();
        });
    // The focus leaving a grid leaves its current row; Save computes
    // everything itself as it takes the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Started by the focus, not by the user: quiet while the server is
        // away (the totals are worked out again when the focus comes back).
        QuietWhileServerAway quiet;
        // Returns at once, since Save works out the whole total and computing the grid just left
        // would be work done twice.
        if (now == cmdSave) {
            cmdSave_GotFocus();
            return;
        }
        // One side is null when the focus comes from or goes to another application; the grid's
        // row then counts as not left.
        if (!old || !now) return;
        // The signal covers the whole application, so the test is whether the focus was inside
        // this grid and is now outside it. A line computed since its last edit is passed over.
        if (IG->isAncestorOf(old) && !IG->isAncestorOf(now) && !lines_.fresh) lineLeftQuietly(IG->model().Row());
        if (IC->isAncestorOf(old) && !IC->isAncestorOf(now) && !charges_.fresh) chargesQuietly();
    });
}

// Computes a line left without the grid's row events. The marks are cleared before the checks, so
// a line noted while the handlers are off does not stay pending.
void TradeDocForm::lineLeftQuietly(int Row)
{
    lines_.pending = 0;
    leftRow_ = 0;
    if (!handlersOn_ || !doc_) return;
    containingErrors(objectName() + QStringLiteral(".IG_LineLeft"),
                     [&] {
                         txtGrandTotal->setText(DocumentTotals(*doc_).afterLineLeft(Row));
                         linesComputed();
                     });
    if (Row == IG->model().Row()) lines_.fresh = true;
}

// The counterpart of lineLeftQuietly for IC; it takes no row, as afterChargeRow works without one.
void TradeDocForm::chargesQuietly()
{
    charges_.pending = 0;
    if (!handlersOn_ || !doc_) return;
    containingErrors(objectName() + QStringLiteral(".IC_RowLeft"),
                     [&] { txtGrandTotal->setText(DocumentTotals(*doc_).afterChargeRow()); });
    charges_.fresh = true;
}

// The gate for most handlers: before the load has ended, or without a document, f does not run, so
// f may use doc_ without a test of its own.
void TradeDocForm::handle(const char* name, const std::function<void()>& f)
{
    if (!handlersOn_ || !doc_) return;
    reportingErrors(objectName() + u'.' + QString::fromLatin1(name), f);
}

// Does not test doc_; call it inside handle or after checking doc_.
void TradeDocForm::userChange()
{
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
    // Copied because h refers to the live header: setting the credit days runs
    // txtCrLimitDays_Change, which can move the header's due date before the box is set from it.
    const QDate due = h.dueDate;
    if (txtCrLimitDays->text() != h.creditDays) txtCrLimitDays->setText(h.creditDays);
    txtDueDate->setDate(due);
}

QObject* TradeDocForm::listBox(QObject* control)
{
    if (control == &IG->model()) return IG->CurrentTextBox();
    if (control == &IC->model()) return IC->CurrentTextBox();
    return control;
}

// Any name but IC means the line grid.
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
    // The run state is shared, so the key is copied before anything else runs. An empty key does
    // not mark the document modified, yet it is still passed on to itemPicked.
    const QString key = rs().FlyListKey;
    handle("IG_AfterAutoListShow", [&] {
        if (!key.isEmpty()) userChange();
        LinePicks::itemPicked(*doc_, Row, Col, key, IG->CurrentTextBox(), *this, cnCompany());
    });
}

void TradeDocForm::IG_BeforeRowChanged(int Row)
{
    lines_.eventsDue = true;
    // No move was seen before this event, so the row it names stands in for the line left.
    if (leftRow_ == 0) leftRow_ = Row;
    const int left = leftRow_;
    handle("IG_BeforeRowChanged", [&] {
        LinePicks::settlementOffer(*doc_, left, txtDocNo->FullDocNo(),
                                   txtDocDate->date().toString(txtDocDate->displayFormat()));
    });
}

void TradeDocForm::IG_RowChanged(int Row)
{
    const int left = leftRow_;
    leftRow_ = 0;
    lines_.pending = 0;
    lines_.eventsDue = false;
    handle("IG_RowChanged", [&] {
        txtGrandTotal->setText(DocumentTotals(*doc_).afterLineLeft(left));
        linesComputed();
    });
    if (left == Row) lines_.fresh = true;
}

void TradeDocForm::IC_RowChanged(int)
{
    // Cleared outside handle, so the row tracking stays right even while the handlers are off.
    charges_.pending = 0;
    charges_.eventsDue = false;
    handle("IC_RowChanged", [&] { txtGrandTotal->setText(DocumentTotals(*doc_).afterChargeRow()); });
    charges_.fresh = true;
}

// The pattern of the header's pickers: any key but the list key is ignored, and a list that
// returns false leaves the document and boxes as they were. After a pick showPicks rewrites all
// the picked boxes, the credit days and the due date, since one pick may change more than its own
// value.
void TradeDocForm::txtPartyName_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != listKey()) return;
    handle("txtPartyName_KeyDown", [&] {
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
        // The order matters: the charge grid is laid out for the new template first, and only then
        // is the total worked out over it.
        SetCharges();
        txtGrandTotal->setText(DocumentTotals(*doc_).afterTemplate());
    });
}

// showPicks does not cover the consignee, so the list is given the box itself and only the
// modified mark is left to set.
void TradeDocForm::txtConsinee_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != listKey()) return;
    handle("txtConsinee_KeyDown", [&] {
        if (HeaderPicks::consigneeList(*doc_, txtConsinee, *this)) userChange();
    });
}

void TradeDocForm::txtConsinee_DblClick() { txtConsinee_KeyDown(listKey(), {}); }

// The double click and a typed character ask as the list key does.
void TradeDocForm::txtPartyName_DblClick() { txtPartyName_KeyDown(listKey(), {}); }
void TradeDocForm::txtHeaderAccount_DblClick() { txtHeaderAccount_KeyDown(listKey(), {}); }
void TradeDocForm::txtPriceCat_DblClick() { txtPriceCat_KeyDown(listKey(), {}); }
void TradeDocForm::txtLocation_DblClick() { txtLocation_KeyDown(listKey(), {}); }
void TradeDocForm::txtChargeTmpl_DblClick() { txtChargeTmpl_KeyDown(listKey(), {}); }

// Lets a typed character open the list, as the value comes from a pick; Enter and Backspace do
// nothing here.
void TradeDocForm::txtPartyName_KeyPress(int KeyAscii)
{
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
        // Compared before the engine is given the new text. When showPicks writes the header's own
        // value the two are equal, so that alone is not taken for an edit.
        if (doc_->header().creditDays != txtCrLimitDays->text()) userChange();
        HeaderPicks::creditDaysChanged(*doc_, txtCrLimitDays->text());
        txtDueDate->setDate(doc_->header().dueDate);
    });
}

// Judges the key against the text already in the box; CreditDaysKeys drops the key when the result
// is 0.
void TradeDocForm::txtCrLimitDays_KeyPress(int& KeyAscii)
{
    KeyAscii = HeaderPicks::creditDaysKey(txtCrLimitDays->text(), KeyAscii);
}

void TradeDocForm::txtDocDate_Change()
{
    handle("txtDocDate_Change", [&] {
        userChange();
        HeaderPicks::dateChanged(*doc_, txtDocDate->date());
        // A document without a due date must keep it so: setting the box would run the due date's
        // own handler, which clears dueDateNull.
        if (!doc_->header().dueDateNull) txtDueDate->setDate(doc_->header().dueDate);
    });
}

}  // namespace ovik::documents
