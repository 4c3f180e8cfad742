/*
 * Builds the window of a trading document from its kind's data, then loads a document into it and
 * keeps the header pages in step with the tab strip. The constructor creates the controls and
 * connects them before any document exists. Form_Load then makes the engine document, sets up
 * lists and grids, lets the loader fill it and copies its header into the boxes. Until that load
 * has ended handlersOn_ stays false, so filling the boxes does not count as a user's edit. Tabs
 * are numbered from 1 in the handlers, while frHead, shownTab_ and intHeadFrame count from 0.
 */
#include "TradeDocForm.h"

#include "Conversions.h"
#include "DocNo.h"
#include "DocumentTotals.h"
#include "FormKit.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "ItemGridSettings.h"
#include "MDIMain.h"
#include "PickBox.h"
#include "RunState.h"
#include "Terms.h"
#include "frmChallan.h"
#include "frmEII.h"
#include "frmFSP.h"
#include "frmPOS.h"
#include "frmMeterSale.h"
#include "frmOrder.h"
#include "frmQuotation.h"
#include "frmReturn.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

namespace ovik::documents {

namespace {

// The form's layout numbers are twips, 1440 to the inch. At 96 dots to the inch a width of 11850
// becomes 790 pixels.
int px(int twips)
{
    return twipsToPixels(twips);
}

QDateEdit* datePicker(QWidget* parent, const QString& name)
{
    QDateEdit* d = dateEdit(parent, name);
    d->setCalendarPopup(true);
    d->setProperty("ovikDatePicker", true);
    return d;
}

// A field grid as the engine sees it.
class CustomRows : public FieldGridAccess {
public:
    // Borrows the grid and does not delete it: grCustom belongs to its page, and this adapter has
    // to go before the grid does or at least not be used after it.
    explicit CustomRows(Grid* g) : g_(g) {}
    int Rows() const override { return g_->Rows(); }
    QString TextMatrix(int r, int c) const override { return g_->TextMatrix(r, c); }
    void setTextMatrix(int r, int c, const QString& t) override { g_->setTextMatrix(r, c, t); }

private:
    Grid* g_;
};

// The tab strip would move once more on the Ctrl+arrow keys the form has
// already taken (Form_KeyDown): they stop at the strip.
class TabStripKeys : public QObject {
public:
    using QObject::QObject;
    // Returning true ends the event at the strip. The modifiers must be Ctrl exactly, so a plain
    // arrow, or Ctrl+Shift with an arrow, still reaches QTabBar.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        return (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) && k->modifiers() == Qt::ControlModifier;
    }
};

}  // namespace

// The kind is kept by reference, so it must outlive the form. Everything here runs without a
// document: doc_ is null until Form_Load, and a virtual called from this constructor would not
// reach a derived kind's override, which is why a kind's own controls wait for addKindControls.
TradeDocForm::TradeDocForm(const TradeDocKind& kind, QWidget* parent) : DocumentForm(parent), kind_(kind)
{
    setObjectName(kind.formName);
    setWindowTitle(kind.caption);
    resize(px(11850), px(8565));

    lblDocCaption->setText(kind.code);
    place(lblDocCaption, 120, 60, 4500, 375);
    caption(this, QStringLiteral("Invoice No"), 4800, 100, 1260);
    txtDocNo = place(new DocNo(this), 6090, 60, 2710, 330);
    txtDocNo->setObjectName(QStringLiteral("txtDocNo"));
    caption(this, QStringLiteral("Date"), 9000, 100, 600);
    // Named as the kind names its date box: the checks focus it by that name.
    txtDocDate = place(datePicker(this, kind.layout.dateBox), 9600, 60, 1900, 330);

    TabHead = place(new QTabBar(this), 120, 480, 11600, 350);
    TabHead->setObjectName(QStringLiteral("TabHead"));
    TabHead->setFocusPolicy(Qt::StrongFocus);
    TabHead->installEventFilter(new TabStripKeys(TabHead));
    auto* pages = place(new QStackedWidget(this), 255, 830, 11385, 1545);
    // At least four pages are made because the code below fills frHead[0] to frHead[3] whatever
    // tabs the kind shows. A kind with two tabs gets four pages, one with six gets six.
    for (int i = 0; i < std::max<int>(4, kind.layout.tabs.size()); ++i) {
        frHead.append(new QFrame(pages));
        frHead[i]->setObjectName(QStringLiteral("frHead%1").arg(i));
        pages->addWidget(frHead[i]);
    }
    QFrame* p = frHead[0];
    caption(p, QStringLiteral("Name"), 60, 60, 1400);
    txtPartyName = place(new PickBox(p, QStringLiteral("txtPartyName")), 1500, 30, 4000);
    const QString& newParty = kind.layout.newPartyButton;
    cmdNewParty = place(button(p, QStringLiteral("cmdNewParty"), newParty.isEmpty() ? QStringLiteral("...") : newParty),
                        5550, 30, 400);
    caption(p, QStringLiteral("Address"), 60, 420, 1400);
    txtPartyAddress = place(lineEdit(p, QStringLiteral("txtPartyAddress")), 1500, 390, 4450, 700);
    txtPartyAddress->setReadOnly(true);
    caption(p, QStringLiteral("Contact Person"), 6100, 60, 1500);
    Text2 = place(lineEdit(p, QStringLiteral("Text2")), 7700, 30, 3500);
    caption(p, QStringLiteral("Header Account"), 6100, 420, 1500);
    txtHeaderAccount = place(new PickBox(p, QStringLiteral("txtHeaderAccount")), 7700, 390, 3500);
    caption(p, QStringLiteral("Credit Days"), 6100, 780, 1500);
    txtCrLimitDays = place(lineEdit(p, QStringLiteral("txtCrLimitDays")), 7700, 750, 900);
    caption(p, QStringLiteral("Due Date"), 8700, 780, 900);
    txtDueDate = place(datePicker(p, QStringLiteral("txtDueDate")), 9600, 750, 1600);

    p = frHead[1];
    caption(p, QStringLiteral("Name"), 60, 60, 1560);
    txtConsinee = place(lineEdit(p, QStringLiteral("txtConsinee")), 1650, 30, 4350);
    caption(p, QStringLiteral("Delivery Address"), 60, 420, 1560);
    txtConAddress = place(lineEdit(p, QStringLiteral("txtConAddress")), 1650, 390, 4350, 700);

    p = frHead[2];
    // Captions and the members to fill, in the same order as names below; the two arrays are read
    // with one index, so a change to one needs the same change in the other.
    const std::pair<const char*, QLineEdit**> others[] = {{"Payment Terms", &txtPTerms},
                                                          {"Delivery Terms", &txtDTerms},
                                                          {"Mode of Delivery", &txtMode},
                                                          {"Destination", &txtDestination}};
    const char* names[] = {"txtPTerms", "txtDTerms", "txtMode", "txtDestination"};
    for (int i = 0; i < 4; ++i) {
        // Fills two columns of two rows: i = 1 gives x 60, y 420, and i = 2 gives x 5800, y 60.
        // The box stands 1620 to the right of its caption and 30 higher, so the last one lands at
        // 7420, 390.
        const int x = i < 2 ? 60 : 5800, y = 60 + (i % 2) * 360;
        caption(p, QString::fromLatin1(others[i].first), x, y, 1560);
        *others[i].second = place(lineEdit(p, QString::fromLatin1(names[i])), x + 1620, y - 30, 3730);
    }

    grCustom = place(new Grid(frHead[3]), 0, 0, 11385, 1545);
    grCustom->setObjectName(QStringLiteral("grCustom"));

    caption(this, QStringLiteral("Charge Template"), 120, 2480, 1560);
    txtChargeTmpl = place(new PickBox(this, QStringLiteral("txtChargeTmpl")), 1700, 2450, 2250);
    caption(this, QStringLiteral("Location"), 4100, 2480, 900);
    txtLocation = place(new PickBox(this, QStringLiteral("txtLocation")), 5000, 2450, 2400);
    caption(this, QStringLiteral("Price Category"), 7550, 2480, 1400);
    txtPriceCat = place(new PickBox(this, QStringLiteral("txtPriceCat")), 8950, 2450, 2600);
    IG = place(new ItemGrid(this), 120, 2850, 11600, 3300);
    IG->setObjectName(QStringLiteral("IG"));
    IG->setHostForm(this);
    cmdNewItem = place(button(this, QStringLiteral("cmdNewItem"), QStringLiteral("New Item...")), 120, 6250, 1500, 375);
    IC = place(new ItemGrid(this), 6000, 6250, 5720, 1500);
    IC->setObjectName(QStringLiteral("IC"));
    IC->setHostForm(this);

    caption(this, QStringLiteral("Grand Total"), 6000, 7850, 1200);
    txtGrandTotal = place(lineEdit(this, QStringLiteral("txtGrandTotal")), 7300, 7820, 2400);
    // Stays on show for a document whose header has no total yet, since showHeader writes the box
    // only when the total is not null.
    txtGrandTotal->setText(QStringLiteral("0000000000.00000"));
    txtGrandTotal->setReadOnly(true);
    txtGrandTotal->setAlignment(Qt::AlignRight);
    cmdSave = place(button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save")), 120, 7820, 1100, 400);
    cmdPrint = place(button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print")), 1300, 7820, 1100, 400);
    cmdCancel = place(button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")), 2480, 7820, 1100, 400);
    cmdAnCats = place(button(this, QStringLiteral("cmdAnCats"), QStringLiteral("Set &Analysis Categories")), 3660, 7820,
                      2200, 400);

    // Index -1 means the strip has no current tab, and an index equal to shownTab_ has its page up
    // already. Otherwise the page being left is noted first, because TabHead_Click hides whatever
    // intHeadFrame points at.
    connect(TabHead, &QTabBar::currentChanged, this, [this](int index) {
        reportingErrors(objectName() + u'.' + kind_.layout.tabClickName, [&] {
            if (index < 0 || index == shownTab_) return;
            TabHead_BeforeClick(shownTab_ + 1);
            TabHead_Click(index + 1);
        });
    });
    connect(cmdSave, &QPushButton::clicked, this, &TradeDocForm::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &TradeDocForm::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &TradeDocForm::cmdCancel_Click);
    connect(cmdAnCats, &QPushButton::clicked, this, &TradeDocForm::cmdAnCats_Click);
    connect(cmdNewItem, &QPushButton::clicked, this, &TradeDocForm::cmdNewItem_Click);
    connect(cmdNewParty, &QPushButton::clicked, this, &TradeDocForm::cmdNewParty_Click);
    // Comes last, as it dereferences the boxes, grids and buttons made above.
    connectHandlers();
}

TradeDocForm::~TradeDocForm() = default;

// Form_Load asks for this once the form is fully constructed, so a kind's override is reached and
// its own box goes to the document.
DocNoBox& TradeDocForm::numberBox()
{
    return *txtDocNo;
}

// The steps depend on their order: the document before the lists, the lists before the values, and
// the handlers switched on after the values. If the document cannot be made, the error is
// reported, doc_ stays null, and SetLists and Form_Load2 return at once.
void TradeDocForm::Form_Load()
{
    reportingErrors(objectName() + QStringLiteral(".Form_Load"), [this] {
        const MDIMain* main = MDIMain::instance();
        const QList<QIcon> icons = main ? main->ilsIcons() : QList<QIcon>();
        // An icon number outside the list, or no main window at all, gives an empty icon and the
        // tab keeps its caption.
        auto icon = [&icons](int i) { return i >= 0 && i < icons.size() ? icons[i] : QIcon(); };
        // Adding the first tab makes it current and emits currentChanged. With the signal blocked,
        // the first page is brought up once, by TabHead_Click(1) at the end of the load.
        const QSignalBlocker quiet(TabHead);
        for (const HeaderTab& t : kind_.layout.tabs) {
            const int at = TabHead->addTab(icon(t.icon), t.caption);
            TabHead->setTabData(at, t.key);
        }
        // A kind without tabs shows no strip.
        TabHead->setVisible(!kind_.layout.tabs.isEmpty());
        cmdPrint->setVisible(kind_.printing.button);
        CustomRows* rows = new CustomRows(grCustom);
        // The class declares customRows_ ahead of doc_, and members are destroyed in reverse
        // order, so the adapter outlives the document that was given a reference to it. Keep that
        // order of declaration.
        customRows_.reset(rows);
        doc_ = std::make_unique<TradeDocument>(kind_, strDocName, docId(), flgAdd, IG->model(), IC->model(), *rows,
                                               numberBox());
        addKindControls();
    });
    reportingErrors(objectName() + QStringLiteral(".SetLists"), [this] { SetLists(); });
    Form_Load2();
    // Set only after Form_Load2: showHeader's setText and setDate emit the same signals as an
    // edit, and with the handlers on they would mark a freshly loaded document modified.
    handlersOn_ = doc_ != nullptr;
    // Names page 1 as the one to hide, so that TabHead_Click(1) does not hide the page it is about
    // to show.
    intHeadFrame = 1;
    reportingErrors(objectName() + u'.' + kind_.layout.tabClickName, [this] { TabHead_Click(1); });
}

void TradeDocForm::SetLists()
{
    if (!doc_) return;
    // Qualified because the member of the same name hides the free function; without the namespace
    // the call would look for a member taking these arguments. The charge grid's width is handed
    // over in twips.
    documents::SetLists(*doc_, cnCompany(), rs().opt.op_var_ListKey, pixelsToTwips(IC->width()));
    kindLists();
}

// Lays out IC again for the template the header now holds, so the header must have the new
// template before this is called, as it has after a pick in txtChargeTmpl_KeyDown.
void TradeDocForm::SetCharges()
{
    if (!doc_) return;
    SetChargeGrid(*doc_, cnCompany(), pixelsToTwips(IC->width()), rs().opt.op_var_ListKey);
    txtChargeTmpl->setText(doc_->header().chargeTmpl.text);
}

int TradeDocForm::GetColPos(const QString& ColName) const
{
    return doc_ ? documents::GetColPos(*doc_, ColName) : -1;
}

void TradeDocForm::Form_Load2()
{
    if (!doc_) return;
    const CompInfo& year = rs().CurComp;
    DocumentLoader loader(cnCompany(), modData::GetSysDateValue(), year.FYStart, year.FYEnd);
    // The loader reports its own failure under the form's name.
    if (flgAdd) loader.loadNew(*doc_);
    else loader.loadSaved(*doc_);
    // The form cannot close in the middle of its own load, so the close is put off and the boxes
    // are left unfilled.
    if (doc_->missing()) {
        closeLater();
        return;
    }
    reportingErrors(objectName() + QStringLiteral(".Form_Load2"), [this] {
        showHeader();
        showKindFields();
        // A kind that captions itself: the number and the type.
        if (kind_.loading.ownCaption)
            setWindowTitle(txtDocNo->FullDocNo() +
                           (flgAdd ? QStringLiteral(" Adding record in (") : QStringLiteral(" Editing record in (")) +
                           doc_->info().doc.DocSName + u')');
    });
    if (doc_->readOnly()) {
        // Print is handed the save road by cmdPrint_Click, so the two buttons go off together for
        // a read-only document.
        cmdSave->setEnabled(false);
        cmdPrint->setEnabled(false);
    }
}

// The date limits go in before the date, since QDateEdit holds a date to the range in force when
// it is set. Runs while the handlers are still off, so setting the credit days here does not work
// out the due date again over the one loaded.
void TradeDocForm::showHeader()
{
    const DocumentHeader& h = doc_->header();
    // The document date alone keeps to the year: a due date past its end is
    // a due date still (bounded, it was cut to the year's last day).
    if (h.minDate.isValid()) txtDocDate->setMinimumDate(h.minDate);
    if (h.maxDate.isValid()) txtDocDate->setMaximumDate(h.maxDate);
    txtDocDate->setDate(h.docDate);
    txtDueDate->setDate(h.dueDate);
    txtCrLimitDays->setText(h.creditDays);
    auto pick = [](PickBox* box, const PickValue& v) {
        box->setText(v.text);
        box->setTag(v.tag);
    };
    pick(txtPartyName, h.party);
    txtPartyAddress->setText(h.partyAddress);
    pick(txtHeaderAccount, h.headerAccount);
    pick(txtPriceCat, h.priceCat);
    pick(txtLocation, h.location);
    pick(txtChargeTmpl, h.chargeTmpl);
    txtConsinee->setText(h.consineeName);
    txtConAddress->setText(h.consineeAddress);
    txtPTerms->setText(h.paymentTerms);
    txtDTerms->setText(h.deliveryTerms);
    txtMode->setText(h.deliveredThru);
    txtDestination->setText(h.destination);
    // None worked out yet: the box keeps its first text.
    if (!h.grandTotal.isNull()) txtGrandTotal->setText(h.grandTotal);
    grCustom->setFlgAdd(flgAdd);
    grCustom->setTabSrNo(h.customRecordId);
    grCustom->setIncludeString(kind_.code);
    grCustom->setTabName(kind_.code);
}

// Takes the number of the tab being left, from 1, and keeps its page index, from 0, for
// TabHead_Click to hide.
void TradeDocForm::TabHead_BeforeClick(int tab)
{
    intHeadFrame = tab - 1;
}

// A tab number outside the pages changes nothing. Otherwise the old page is hidden, the stack
// turned and the new page shown, and shownTab_ is set last, as the strip's handler reads it to
// learn which page is being left.
void TradeDocForm::TabHead_Click(int tab)
{
    if (tab < 1 || tab > frHead.size()) return;
    if (intHeadFrame >= 0 && intHeadFrame < frHead.size()) frHead[intHeadFrame]->hide();
    // Relies on the pages being direct children of the stacked widget; a page put inside another
    // container would make this cast wrong.
    auto* pages = static_cast<QStackedWidget*>(frHead[0]->parentWidget());
    pages->setCurrentIndex(tab - 1);
    // Needed when the tab asked for is already up: the page was hidden above, and setCurrentIndex
    // does nothing for an unchanged index, so without this the header would stay blank.
    frHead[tab - 1]->show();
    shownTab_ = tab - 1;
}

// Turns the page by hand with the strip's signal blocked; left unblocked, setCurrentIndex would
// run the currentChanged handler and the page would be turned twice.
void TradeDocForm::selectTab(int tab)
{
    const QSignalBlocker quiet(TabHead);
    TabHead_BeforeClick(shownTab_ + 1);
    TabHead->setCurrentIndex(tab - 1);
    TabHead_Click(tab);
}

void TradeDocForm::Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift)
{
    // Zero means the key is not one for the tabs. The strip's index counts from 0 and is raised by
    // one to match the tab numbers.
    const int tab =
        TabKeys::next(KeyCode, Shift, TabHead->count(), TabHead->currentIndex() + 1, kind_.layout.tabLeftWraps);
    if (tab == 0) return;
    selectTab(tab);
    // The digits leave the focus where it was, unless the kind says otherwise.
    if (kind_.layout.tabDigitsFocus || KeyCode == Qt::Key_Right || KeyCode == Qt::Key_Left) TabHead->setFocus();
}

// Looks through the whole form for an exact match and returns the first found, or null. A text
// used on two pages, such as Name, can give the label of either page, so such a box is better
// reached through hideWithLabel.
QLabel* TradeDocForm::labelOf(const QString& text) const
{
    for (QLabel* l : findChildren<QLabel*>())
        if (l->text() == text) return l;
    return nullptr;
}

// Hides one matching label at most; if none matches, the box alone is hidden.
void TradeDocForm::hideWithLabel(QWidget* box, const QString& label)
{
    box->hide();
    // The box's own label: another page may hold one of the same text.
    for (QLabel* l : box->parentWidget()->findChildren<QLabel*>())
        if (l->text() == label) {
            l->hide();
            break;
        }
}

DocumentRef TradeDocForm::openRef() const
{
    return doc_ ? doc_->ref() : DocumentForm::openRef();
}

// A form whose document was not made answers unmodified here and read only below, so it offers
// nothing to save.
bool TradeDocForm::documentModified() const
{
    return doc_ && doc_->modified();
}

bool TradeDocForm::documentReadOnly() const
{
    return !doc_ || doc_->readOnly();
}

// This form and the next differ from the base only in the kind they look up; their fields, lists
// and rules come from that kind's data.
frmII::frmII(QWidget* parent) : TradeDocForm(TradeDocKinds::get(QStringLiteral("II")), parent)
{
}

frmIR::frmIR(QWidget* parent) : TradeDocForm(TradeDocKinds::get(QStringLiteral("IR")), parent)
{
}

}  // namespace ovik::documents
