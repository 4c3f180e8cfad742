/*
 * Shows one SingleVoucher in a window and turns keys, clicks and edits into calls of
 * SingleVoucherRules. The constructor only builds and connects the widgets; Form_Load then creates
 * the document, fills it and shows it, and until loaded_ is set the list handlers and the save do
 * nothing. showValues copies the document to the boxes and gatherValues copies the boxes back, so
 * code that runs a rule on typed values has to gather first. The flag showing_ keeps the form's
 * own writes from counting as edits. The two classes at the end only choose the voucher kind.
 */
#include "SingleVoucherForm.h"

#include "BoxRules.h"
#include "Conversions.h"
#include "DocNo.h"
#include "DocumentCommands.h"
#include "FormKit.h"
#include "Grid.h"
#include "KeyCodes.h"
#include "ListKeyFilter.h"
#include "MDIMain.h"
#include "OvikError.h"
#include "PickBox.h"
#include "RecordStore.h"
#include "RunState.h"

#include <QDateEdit>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

namespace ovik::vouchers {

using namespace voucherLayout;

namespace {

QPlainTextEdit* narrationBox(QWidget* parent, const QString& name)
{
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(name);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next box; by default a QPlainTextEdit would insert a tab character.
    t->setTabChangesFocus(true);
    return t;
}

int amountScale()
{
    return rs().opt.op_var_AmtScale;
}

// The strip and the frames under it, in twips.
constexpr int kStripLeft = 120, kStripTop = 480, kStripWidth = 9360, kStripHeight = 2055;

}  // namespace

SingleVoucherForm::SingleVoucherForm(const VoucherKind& kind, QWidget* parent) : VoucherFormBase(parent), kind_(kind)
{
    // Also the prefix under which the handlers report errors, such as the form name followed by
    // ".Form_Load".
    setObjectName(kind.formName);
    setWindowTitle(kind.caption);
    resize(sizeHint());

    lblDocCaption->setText(kind.code);
    QFont bold(QStringLiteral("Verdana"));
    bold.setBold(true);
    lblDocCaption->setFont(bold);
    place(lblDocCaption, 120, 60, 4100, 330);
    Label4 = caption(this, kind.numberLabel, 4300, 100, 1140, QStringLiteral("Label4"));
    txtDocNo = place(new DocNo(this), 5470, 60, 2130, 330);
    // Object names matter here: focusControl finds a box by the name the rules pass, so renaming
    // one breaks the focus after a refusal.
    txtDocNo->setObjectName(QStringLiteral("txtDocNo"));
    caption(this, QStringLiteral("Date"), 7700, 100, 480, QStringLiteral("Label3"));
    txtDocDate = place(datePicker(this, QStringLiteral("txtDocDate")), 8200, 60, 1280, 330);

    // Fills frHead with the frames: index 0 takes the header boxes, index 1 the custom field grid.
    // The tabs themselves are added in Form_Load.
    TabHead = headerTabs(this, kStripLeft, kStripTop, kStripWidth, kStripHeight, frHead);
    QFrame* h = frHead[0];
    txtHeaderAccount = headerAccountRow(h, cmdNewAccount, QStringLiteral("Label10"));
    caption(h, QStringLiteral("Narration"), 60, 480, 1500, QStringLiteral("Label2"));
    txtHeaderNarration = place(narrationBox(h, QStringLiteral("txtHeaderNarration")), 1600, 450, 4610, 700);
    caption(h, QStringLiteral("Referance"), 60, 1260, 1500, QStringLiteral("Label15"));
    txtReferance = place(lineEdit(h, QStringLiteral("txtReferance"), 255), 1600, 1230, 4610);
    Label13 = caption(h, QStringLiteral("Referance Date"), 6280, 90, 1440, QStringLiteral("Label13"));
    txtRefDate = place(datePicker(h, QStringLiteral("txtRefDate")), 7740, 60, 1260, 330);
    Label11 = caption(h, QStringLiteral("Due Date"), 6280, 480, 1440, QStringLiteral("Label11"));
    txtDueDate = place(datePicker(h, QStringLiteral("txtDueDate")), 7740, 450, 1260, 330);
    // The due date has a box but is never shown. showValues fills it and gatherValues does not
    // read it, so the document keeps the date it was loaded with.
    Label11->hide();
    txtDueDate->hide();
    // gatherValues tests the same flag, so the hidden box can't put a date into a kind that has
    // none.
    if (!kind.referenceDateShown) {
        Label13->hide();
        txtRefDate->hide();
    }
    grCustom = customGrid(frHead[1]);

    Frame2 = place(new QGroupBox(QStringLiteral("Details"), this), 120, 2580, 9360, 3300);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label12 = caption(Frame2, kind.detailLabel, 120, 360, 1400, QStringLiteral("Label12"));
    txtDetailAccount = place(new PickBox(Frame2, QStringLiteral("txtDetailAccount")), 1600, 330, 4500);
    caption(Frame2, QStringLiteral("Rupees"), 6300, 360, 700, QStringLiteral("Label6"));
    txtAmount = place(lineEdit(Frame2, QStringLiteral("txtAmount"), 25), 7100, 330, 2100);
    txtAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtAmount->setText(QStringLiteral("0.00"));
    caption(Frame2, QStringLiteral("Narration"), 120, 750, 1400, QStringLiteral("Label1"));
    txtDetailNarration = place(narrationBox(Frame2, QStringLiteral("txtDetailNarration")), 1600, 720, 7600, 600);
    frCheque = place(new QGroupBox(QStringLiteral("Cheque Details"), Frame2), 120, 1440, 9120, 1500);
    frCheque->setObjectName(QStringLiteral("frCheque"));
    caption(frCheque, QStringLiteral("Cheque No."), 120, 360, 1100, QStringLiteral("Label5"));
    txtChqNo = place(lineEdit(frCheque, QStringLiteral("txtChqNo"), kind.chequeNoLength), 1300, 330, 2500);
    caption(frCheque, QStringLiteral("Date"), 4000, 360, 500, QStringLiteral("Label7"));
    txtChqDate = place(datePicker(frCheque, QStringLiteral("txtChqDate")), 4600, 330, 1400, 330);
    caption(frCheque, QStringLiteral("Bank Name"), 120, 780, 1100, QStringLiteral("Label8"));
    txtBankName = place(lineEdit(frCheque, QStringLiteral("txtBankName"), 50), 1300, 750, 3200);
    caption(frCheque, QStringLiteral("Branch"), 4700, 780, 700, QStringLiteral("Label9"));
    txtBranch = place(lineEdit(frCheque, QStringLiteral("txtBranch"), 50), 5500, 750, 3400);
    // Hidden until showValues finds chequeShown set.
    frCheque->hide();

    cmdAnCats = place(button(this, QStringLiteral("cmdAnCats"), QStringLiteral("Set &Analysis Categories"), false), 120,
                      6000, 2280, 375);
    cmdPrint = place(button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"), false), 5880, 6000, 1080, 375);
    cmdPrint->hide();
    cmdSave = place(button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"), false), 7080, 6000, 1080, 375);
    cmdCancel = place(button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), false), 8400, 6000, 1080, 375);

    const QList<QWidget*> order{txtDocNo,    txtDocDate,  TabHead,        txtHeaderAccount, cmdNewAccount,
                                txtHeaderNarration, txtRefDate, txtReferance, txtDueDate,   txtDetailAccount,
                                txtDetailNarration, txtAmount, txtChqNo,     txtChqDate,       txtBankName,
                                txtBranch,   cmdAnCats,   cmdSave,        cmdCancel,        grCustom};
    // Each call links one box to the one before it, so the pairs have to run in list order. The
    // loop starts at 1 because it looks back by one. Qt passes over hidden boxes when tabbing, so
    // they can stay in the list.
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    // Connected last, because the handlers reach for boxes created above.
    connectHandlers();
}

SingleVoucherForm::~SingleVoucherForm() = default;

void SingleVoucherForm::connectHandlers()
{
    // A click, or the strip's own keys: the frame left recorded, then the
    // chosen one shown; a click on the tab already chosen shows it again.
    auto click = [this] {
        if (!doc_) return;
        // The two halves report separately, each under its own name. The order counts: the first
        // records the frame being left before the second replaces that record.
        reportingErrors(objectName() + QStringLiteral(".TabHead_BeforeClick"), [this] { TabHead_BeforeClick(); });
        reportingErrors(objectName() + QStringLiteral(".TabHead_Click"), [this] { TabHead_Click(); });
    };
    connect(TabHead, &QTabBar::currentChanged, this, click);
    // tabBarClicked comes before the current index changes. A click on another tab therefore fails
    // this test and is handled by currentChanged alone; a click on the tab already chosen sends no
    // currentChanged and is handled here. A click beside the tabs gives -1.
    connect(TabHead, &QTabBar::tabBarClicked, this, [this, click](int index) {
        if (index >= 0 && index == TabHead->currentIndex()) click();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &SingleVoucherForm::cmdCancel_Click);
    connect(cmdSave, &QPushButton::clicked, this, &SingleVoucherForm::cmdSave_Click);
    connect(cmdAnCats, &QPushButton::clicked, this, &SingleVoucherForm::cmdAnCats_Click);
    connect(cmdNewAccount, &QPushButton::clicked, this, &SingleVoucherForm::cmdNewAccount_Click);
    // The box's own request for its list takes the same path as the key. listKey() is passed so
    // that the handler's key test lets it through.
    connect(txtHeaderAccount, &PickBox::listDemanded, this, [this] { txtHeaderAccount_KeyDown(listKey(), {}); });
    connect(txtDetailAccount, &PickBox::listDemanded, this, [this] { txtDetailAccount_KeyDown(listKey(), {}); });
    auto list = [this](QWidget* box, bool doubleClick, void (SingleVoucherForm::*handler)(int, Qt::KeyboardModifiers)) {
        // The form is the filter's parent and deletes it with itself. The handler gets the current
        // list key again, whichever event opened the list.
        auto* f = new ListKeyFilter(
            this, listKey, [this, handler](Qt::KeyboardModifiers m) { (this->*handler)(listKey(), m); }, doubleClick);
        box->installEventFilter(f);
        // Mouse events of a text edit arrive at its viewport, key events at the box, so the filter
        // has to sit on both.
        if (auto* t = qobject_cast<QPlainTextEdit*>(box)) t->viewport()->installEventFilter(f);
    };
    list(txtHeaderNarration, true, &SingleVoucherForm::txtHeaderNarration_KeyDown);
    list(txtDetailNarration, true, &SingleVoucherForm::txtDetailNarration_KeyDown);
    // No list on a double click here, which keeps its usual meaning of selecting text.
    list(txtChqNo, false, &SingleVoucherForm::txtChqNo_KeyDown);
    for (QPlainTextEdit* t : {txtHeaderNarration, txtDetailNarration})
        connect(t, &QPlainTextEdit::textChanged, this, &SingleVoucherForm::changed);
    // textEdited fires for typing only and not for setText, so filling these boxes marks nothing
    // as modified. The narration boxes above have only textChanged, which fires for both, and so
    // depend on showing_.
    for (QLineEdit* e : {txtReferance, txtAmount, txtChqNo, txtBankName, txtBranch})
        connect(e, &QLineEdit::textEdited, this, &SingleVoucherForm::changed);
    for (QDateEdit* d : {txtDocDate, txtRefDate, txtChqDate})
        connect(d, &QDateEdit::dateChanged, this, &SingleVoucherForm::changed);
    // Sent on Enter and when the focus leaves the box, so the amount is put into shape before it
    // is gathered for a save from the button's own focus.
    connect(txtAmount, &QLineEdit::editingFinished, this, &SingleVoucherForm::txtAmount_Validate);
    // An amount typed into the box replaces it.
    (new BoxRules(this))->apply({{txtAmount, BoxKind::Plain, OnLeave::Nothing, 25}});
}

void SingleVoucherForm::changed()
{
    // Signals during the load, or while showValues fills the boxes, are no edits by the user.
    if (loaded_ && !showing_ && doc_) doc_->setModified(true);
}

void SingleVoucherForm::handle(const char* name, const std::function<void()>& f)
{
    if (!loaded_ || !doc_) return;
    reportingErrors(objectName() + u'.' + QString::fromLatin1(name), [&] {
        // Needed first because showValues rewrites all the boxes afterwards: text typed but not
        // gathered would be lost.
        gatherValues();
        // What the handler did before a failure shows too.
        struct Show {
            // The destructor runs on a normal return and also while an exception passes through.
            // It is set up after gatherValues, so a failure in gathering leaves the boxes as
            // typed.
            SingleVoucherForm* form;
            ~Show() { form->showValues(); }
        } show{this};
        f();
    });
}

void SingleVoucherForm::Form_Load()
{
    reportingErrors(objectName() + QStringLiteral(".Form_Load"), [this] {
        const MDIMain* main = MDIMain::instance();
        const QList<QIcon> icons = main ? main->ilsIcons() : QList<QIcon>();
        // An index outside the list, or no main window, gives an empty icon, and the tab shows its
        // text alone.
        auto icon = [&icons](int i) { return i >= 0 && i < icons.size() ? icons[i] : QIcon(); };
        {
            // The first tab added becomes the current one and would signal a change before there
            // is a document. The frame is shown by the explicit TabHead_Click further down.
            const QSignalBlocker quiet(TabHead);
            TabHead->addTab(icon(10), QStringLiteral("Header Details"));
            TabHead->addTab(icon(4), QStringLiteral("Other Details"));
            TabHead->setCurrentIndex(0);
        }
        // The document works with the form's own custom grid and number box, both built by the
        // constructor.
        doc_ = std::make_unique<SingleVoucher>(kind_, strDocName, docId(), flgAdd, *grCustom, *txtDocNo);
        Form_Load2();
        // Counted from zero like shownFrame_: the opening is treated as a move from frame 1 to
        // frame 0.
        iPrevTab = 1;
        reportingErrors(objectName() + QStringLiteral(".TabHead_Click"), [this] { TabHead_Click(); });
    });
}

void SingleVoucherForm::Form_Load2()
{
    const CompInfo& year = rs().CurComp;
    const QDate work = modData::GetSysDateValue();
    // The rules report their own failure under the form's name.
    if (flgAdd) SingleVoucherRules::loadNew(*doc_, cnCompany(), work, year.FYStart, year.FYEnd);
    else SingleVoucherRules::loadSaved(*doc_, cnCompany(), work, year.FYStart, year.FYEnd, amountScale());
    // loaded_ stays false here, so the list handlers and saveDocument do nothing until the window
    // has closed.
    if (doc_->missing()) {
        closeLater();
        return;
    }
    reportingErrors(objectName() + QStringLiteral(".Form_Load2"), [this] {
        showValues();
        // Only a kind with a custom field key sets up the grid. For a saved voucher the record id
        // is the one readSaved found in the extension table.
        if (!kind_.customFieldKey.isEmpty()) {
            grCustom->setFlgAdd(flgAdd);
            grCustom->setTabSrNo(doc_->header().customRecordId);
            grCustom->setIncludeString(kind_.customFieldKey);
            grCustom->setTabName(kind_.customFieldKey);
        }
    });
    // Set for example when a side has more than one posting.
    if (doc_->readOnly()) cmdSave->setEnabled(false);
    // Comes last: from here on edits mark the document, lists open and a save is accepted.
    loaded_ = true;
}

void SingleVoucherForm::showValues()
{
    const SingleVoucherValues& v = doc_->values();
    const VoucherHeader& h = doc_->header();
    // Covers the narration boxes, whose signals are not blocked; the date boxes are covered by the
    // blockers on the next line.
    showing_ = true;
    const QSignalBlocker q1(txtDocDate), q2(txtDueDate), q3(txtRefDate), q4(txtChqDate);
    // Setting a limit can itself move the date in the box, so the limits go before the date.
    if (h.minDate.isValid()) txtDocDate->setMinimumDate(h.minDate);
    if (h.maxDate.isValid()) txtDocDate->setMaximumDate(h.maxDate);
    txtDocDate->setDate(h.docDate);
    txtDueDate->setDate(h.dueDate);
    // The hidden reference date of a payment shows nothing it could save.
    if (h.refDate.isValid()) txtRefDate->setDate(h.refDate);
    txtHeaderAccount->setText(h.headerAccount.text);
    txtHeaderAccount->setTag(h.headerAccount.tag);
    // Replaced only when different, since setPlainText puts the cursor back to the start and drops
    // the undo history.
    if (txtHeaderNarration->toPlainText() != h.headerNarration.text) txtHeaderNarration->setPlainText(h.headerNarration.text);
    // A text edit has no tag of its own, so the narration id travels as a property and comes back
    // through narrationTag.
    txtHeaderNarration->setProperty("Tag", h.headerNarration.tag);
    txtReferance->setText(h.refNo);
    txtDetailAccount->setText(v.detailAccount.text);
    txtDetailAccount->setTag(v.detailAccount.tag);
    if (txtDetailNarration->toPlainText() != v.detailNarration.text) txtDetailNarration->setPlainText(v.detailNarration.text);
    txtDetailNarration->setProperty("Tag", v.detailNarration.tag);
    txtAmount->setText(v.amount);
    // The frame follows the document's flag here, so a header account choice takes effect when
    // handle shows the values again.
    frCheque->setVisible(v.chequeShown);
    frCheque->setProperty("Tag", v.bankTag);
    txtChqNo->setText(v.cheque.ChequeNo);
    txtChqNo->setProperty("Tag", v.cheque.tag);
    txtChqDate->setDate(v.cheque.ChequeDate.isValid() ? v.cheque.ChequeDate : h.docDate);
    txtBankName->setText(v.cheque.BankName);
    txtBranch->setText(v.cheque.Branch);
    showing_ = false;
}

// Due date, chequeShown and the bank tag are not read back: they belong to the document and change
// only through the rules.
void SingleVoucherForm::gatherValues()
{
    SingleVoucherValues& v = doc_->values();
    VoucherHeader& h = doc_->header();
    h.docDate = txtDocDate->date();
    // A hidden box still holds some date; reading it would overwrite a stored or empty reference
    // date.
    if (kind_.referenceDateShown) h.refDate = txtRefDate->date();
    h.refNo = txtReferance->text();
    // The tag comes first in the pair, then the text.
    h.headerAccount = {txtHeaderAccount->Tag(), txtHeaderAccount->text()};
    h.headerNarration = {narrationTag(txtHeaderNarration), txtHeaderNarration->toPlainText()};
    v.detailAccount = {txtDetailAccount->Tag(), txtDetailAccount->text()};
    v.detailNarration = {narrationTag(txtDetailNarration), txtDetailNarration->toPlainText()};
    v.amount = txtAmount->text();
    // The id stays with the box when the number is retyped, so the save updates the held cheque
    // instead of adding one.
    v.cheque.tag = txtChqNo->property("Tag").toString();
    v.cheque.ChequeNo = txtChqNo->text();
    v.cheque.ChequeDate = txtChqDate->date();
    v.cheque.BankName = txtBankName->text();
    v.cheque.Branch = txtBranch->text();
}

QString SingleVoucherForm::narrationTag(const QPlainTextEdit* box) const
{
    // A property that was never set gives an empty string, which stands for no narration id.
    return box->property("Tag").toString();
}

void SingleVoucherForm::TabHead_BeforeClick()
{
    // Has to run before TabHead_Click, which overwrites shownFrame_.
    iPrevTab = shownFrame_;
}

void SingleVoucherForm::TabHead_Click()
{
    const int n = TabHead->currentIndex();
    showHeaderFrame(TabHead, frHead, n, iPrevTab);
    shownFrame_ = n;
}

// Takes tabs counted from 1, while the strip counts from 0: tab 2 sets index 1. The signal is
// blocked because both halves are called here directly and would otherwise run twice.
void SingleVoucherForm::selectTab(int tab)
{
    TabHead_BeforeClick();
    {
        const QSignalBlocker quiet(TabHead);
        TabHead->setCurrentIndex(tab - 1);
    }
    TabHead_Click();
}

void SingleVoucherForm::Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift)
{
    // Works with tabs counted from 1, hence the + 1, and gives 0 when the key changes no tab.
    const int tab = TabKeys::next(KeyCode, Shift, TabHead->count(), TabHead->currentIndex() + 1, true);
    if (tab == 0) return;
    reportingErrors(objectName() + QStringLiteral(".Form_KeyDown"), [&] { selectTab(tab); });
    TabHead->setFocus();
}

bool SingleVoucherForm::IsDuplicate()
{
    // Without a document the answer is the one that stops a save, as it is in IsValidate with
    // false.
    if (!doc_) return true;
    gatherValues();
    return SingleVoucherRules::IsDuplicate(*doc_, *this, cnCompany());
}

bool SingleVoucherForm::IsValidate()
{
    if (!doc_) return false;
    gatherValues();
    return SingleVoucherRules::IsValidate(*doc_, *this);
}

bool SingleVoucherForm::saveDocument()
{
    // A voucher that never finished loading must not be written, since its values could be bare
    // defaults.
    if (!doc_ || !loaded_) return false;
    gatherValues();
    return SingleVoucherRules::save(*doc_, *this, cnCompany(), strUser).ok;
}

void SingleVoucherForm::txtAmount_Validate()
{
    reportingErrors(objectName() + QStringLiteral(".txtAmount_Validate"), [this] {
        const QString shown = SingleVoucherRules::amountShown(txtAmount->text(), amountScale());
        // Returning when nothing changes keeps a mere visit to the box from marking the voucher as
        // modified. With two decimals a typed 1500 differs from its shown form and is replaced.
        if (shown == txtAmount->text()) return;
        txtAmount->setText(shown);
        // setText sends no textEdited, so the change has to be marked here.
        changed();
    });
}

void SingleVoucherForm::txtHeaderAccount_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != listKey()) return;
    handle("txtHeaderAccount_KeyDown",
           [this] { SingleVoucherRules::headerAccountList(*doc_, txtHeaderAccount, *this, cnCompany()); });
}

void SingleVoucherForm::txtHeaderAccount_KeyPress(int KeyAscii)
{
    // Printable characters open the list instead of being typed: A (65) does, Backspace (8) and
    // Enter (13) do not.
    if (KeyAscii >= 32 && KeyAscii <= 126) txtHeaderAccount_KeyDown(listKey(), {});
}

void SingleVoucherForm::txtHeaderAccount_DblClick()
{
    txtHeaderAccount_KeyDown(listKey(), {});
}

void SingleVoucherForm::txtHeaderNarration_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != listKey()) return;
    handle("txtHeaderNarration_KeyDown",
           [this] { SingleVoucherRules::headerNarrationList(*doc_, txtHeaderNarration, *this); });
}

void SingleVoucherForm::txtHeaderNarration_DblClick()
{
    txtHeaderNarration_KeyDown(listKey(), {});
}

void SingleVoucherForm::txtDetailAccount_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != listKey()) return;
    handle("txtDetailAccount_KeyDown", [this] { SingleVoucherRules::detailAccountList(*doc_, txtDetailAccount, *this); });
}

void SingleVoucherForm::txtDetailAccount_KeyPress(int KeyAscii)
{
    // The same range as for the header account: an account is picked, not typed.
    if (KeyAscii >= 32 && KeyAscii <= 126) txtDetailAccount_KeyDown(listKey(), {});
}

void SingleVoucherForm::txtDetailAccount_DblClick()
{
    txtDetailAccount_KeyDown(listKey(), {});
}

void SingleVoucherForm::txtDetailNarration_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != listKey()) return;
    handle("txtDetailNarration_KeyDown",
           [this] { SingleVoucherRules::detailNarrationList(*doc_, txtDetailNarration, *this); });
}

void SingleVoucherForm::txtDetailNarration_DblClick()
{
    txtDetailNarration_KeyDown(listKey(), {});
}

void SingleVoucherForm::txtChqNo_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    // Without a bank account the frame is hidden, and then no cheque can be picked.
    if (KeyCode != listKey() || frCheque->isHidden()) return;
    handle("txtChqNo_KeyDown",
           [this] { SingleVoucherRules::chequeList(*doc_, txtChqNo, *this, cnCompany(), amountScale()); });
}

void SingleVoucherForm::cmdNewAccount_Click()
{
    // The id is reserved and locked while the dialog is open; the boxes
    // stay until the new account is picked.
    if (!loaded_ || !doc_) return;
    // Runs outside handle, so nothing is gathered or shown again around the dialog.
    reportingErrors(objectName() + QStringLiteral(".cmdNewAccount_Click"),
                    [] { modData::NewMaster(QStringLiteral("Accounts")); });
}

void SingleVoucherForm::focusControl(const QString& name)
{
    // The names come from the rules, such as txtDetailAccount from IsValidate or txtChqNo from
    // keepOne. The search covers nested frames too, and an unknown name does nothing.
    QWidget* w = findChild<QWidget*>(name);
    if (!w) return;
    // A box on the first tab: that tab first.
    if (frHead[0]->isAncestorOf(w) && TabHead->currentIndex() != 0) selectTab(1);
    w->setFocus();
}

const VoucherBase* SingleVoucherForm::voucher() const
{
    // Null until Form_Load has created the document; the form keeps ownership.
    return doc_.get();
}

QSize SingleVoucherForm::sizeHint() const
{
    // Room for the widest frame, 120 + 9360 = 9480, and for the button row, which ends at 6000 +
    // 375 = 6375.
    return {px(9600), px(6500)};
}

// The kind supplies all that sets the two windows apart: captions, posting signs, the cheque
// direction and whether a reference date shows.
frmRCTS::frmRCTS(QWidget* parent) : SingleVoucherForm(VoucherKinds::get(QStringLiteral("RCTS")), parent)
{
}

frmPAYS::frmPAYS(QWidget* parent) : SingleVoucherForm(VoucherKinds::get(QStringLiteral("PAYS")), parent)
{
}

}  // namespace ovik::vouchers
