/*
 * Builds the window of a line-grid voucher from its kind and carries values between the controls
 * and the document. The constructor makes and wires the controls, and Form_Load then creates the
 * document over the form's own models, loads it and shows it. Until loaded_ is set, handlers that
 * edit or use the voucher do nothing, so filling the boxes never counts as an edit. List picks
 * write the document first and the boxes are refreshed from it, while checks and saving first
 * gather the boxes back into the header. Tabs are numbered from 1 in selectedTab_ and frames from
 * 0 in iPrevFrame.
 */
#include "VoucherForm.h"

#include "Conversions.h"
#include "DocNo.h"
#include "DocumentCommands.h"
#include "FormKit.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "MDIMain.h"
#include "OvikError.h"
#include "KeyCodes.h"
#include "ListKeyFilter.h"
#include "VoucherFormBase.h"
#include "PickBox.h"
#include "PickList.h"
#include "PickListForms.h"
#include "RecordStore.h"
#include "RunState.h"
#include "VoucherLists.h"
#include "VoucherLoader.h"
#include "VoucherPicks.h"
#include "VoucherSave.h"

#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>

namespace ovik::vouchers {

using namespace voucherLayout;

namespace {

// The strip and the frames under it, in twips.
constexpr int kStripLeft = 120, kStripTop = 480, kStripWidth = 11685, kStripHeight = 2055;

}  // namespace

VoucherForm::VoucherForm(const VoucherKind& kind, QWidget* parent) : VoucherFormBase(parent), kind_(kind)
{
    // The object name comes first in every name errors are reported under, such as the form name
    // followed by ".Form_Load", so it has to be set before a handler can run.
    setObjectName(kind.formName);
    setWindowTitle(kind.caption);
    resize(sizeHint());
    const bool inLines = kind.narrationFrame == NarrationFrame::Lines;

    // The top line: the type's name, the number, the date.
    lblDocCaption->setText(kind.code);
    QFont bold(QStringLiteral("Verdana"));
    bold.setBold(true);
    lblDocCaption->setFont(bold);
    // The opener's type name replaces the code: room for it up to the
    // number label.
    place(lblDocCaption, 120, 60, 5220, 330);
    lblNumber = caption(this, kind.numberLabel, 5400, 100, 1290);
    txtDocNo = place(new DocNo(this), 6720, 60, 2690, 330);
    txtDocNo->setObjectName(QStringLiteral("txtDocNo"));
    caption(this, QStringLiteral("Date"), 9540, 100, 540);
    txtDocDate = place(datePicker(this, QStringLiteral("txtDocDate")), 10110, 60, 1620, 330);

    // The tab strip over its two frames.
    TabHead = headerTabs(this, kStripLeft, kStripTop, kStripWidth, kStripHeight, frHead);
    QFrame* p = frHead[0];
    txtHeaderAccount = headerAccountRow(p, cmdNewAccount);
    if (kind.bankBoxes) {
        // The bank details under the account, the reference and its dates
        // beside them.
        auto bankBox = [p](const QString& label, const char* name, int y) {
            caption(p, label, 60, y + 30, 1500);
            QLineEdit* e = place(lineEdit(p, QString::fromLatin1(name)), 1600, y, 4600);
            e->setReadOnly(true);
            // With no focus policy the bank boxes are passed over by Tab and by clicks; showBank
            // is what fills them.
            e->setFocusPolicy(Qt::NoFocus);
            return e;
        };
        txtBankName = bankBox(QStringLiteral("Bank Name"), "txtBankName", 450);
        txtBranch = bankBox(QStringLiteral("Branch"), "txtBranch", 840);
        txtBankAccNo = bankBox(QStringLiteral("Account No"), "txtBankAccNo", 1230);
        lblReferance = caption(p, kind.referenceLabel, 6500, 90, 1500);
        txtReferance = place(lineEdit(p, QStringLiteral("txtReferance")), 8050, 60, 3300);
        caption(p, QStringLiteral("Referance Date"), 6500, 480, 1500);
        txtRefDate = place(datePicker(p, QStringLiteral("txtRefDate")), 8050, 450, 1620, 330);
        caption(p, QStringLiteral("Due Date"), 6500, 870, 1500);
        txtDueDate = place(datePicker(p, QStringLiteral("txtDueDate")), 8050, 840, 1620, 330);
    } else {
        // Without bank boxes the reference moves to the second row under the account and the dates
        // move up one row. The three bank pointers are not assigned here, which is what showBank
        // tests.
        lblReferance = caption(p, kind.referenceLabel, 60, 480, 1500);
        txtReferance = place(lineEdit(p, QStringLiteral("txtReferance")), 1600, 450, 4600);
        caption(p, QStringLiteral("Referance Date"), 6500, 90, 1500);
        txtRefDate = place(datePicker(p, QStringLiteral("txtRefDate")), 8050, 60, 1620, 330);
        caption(p, QStringLiteral("Due Date"), 6500, 480, 1500);
        txtDueDate = place(datePicker(p, QStringLiteral("txtDueDate")), 8050, 450, 1620, 330);
    }
    grCustom = customGrid(frHead[1]);

    // The lines frame, with the header narration where the kind has it.
    Frame2 = place(new QFrame(this), 120, 2580, 11655, 4515);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::StyledPanel);
    // The narration either heads the lines frame, pushing the grid down, or takes the lower part
    // of the first header tab, from 870 to 1570.
    QWidget* narrationFrame = inLines ? static_cast<QWidget*>(Frame2) : frHead[0];
    const int narrationTop = inLines ? 90 : 870;
    caption(narrationFrame, QStringLiteral("Narration"), 60, narrationTop + 30, 1500);
    txtHeaderNarration = new QPlainTextEdit(narrationFrame);
    txtHeaderNarration->setObjectName(QStringLiteral("txtHeaderNarration"));
    txtHeaderNarration->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of typing a tab character into the narration.
    txtHeaderNarration->setTabChangesFocus(true);
    place(txtHeaderNarration, 1600, narrationTop, inLines ? 9900 : 8070, inLines ? 900 : 700);
    const int gridTop = inLines ? 1110 : 90;
    // The height keeps the grid's bottom at 4455, 60 above the frame's edge, wherever it starts:
    // 3345 high from 1110 under the narration, 4365 high from 90 without it.
    IG = place(new ItemGrid(Frame2), 60, gridTop, 11535, 4515 - gridTop - 60);
    IG->setObjectName(QStringLiteral("IG"));
    IG->setHostForm(this);

    cmdAnCats = place(button(this, QStringLiteral("cmdAnCats"), QStringLiteral("Set &Analysis Categories"), false), 120,
                      7185, 2280, 375);
    cmdSave = place(button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"), false), 9510, 7185, 1080, 375);
    cmdCancel = place(button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), false), 10725, 7185, 1080, 375);

    connect(TabHead, &QTabBar::currentChanged, this, [this](int index) {
        // A selectedTab_ of 0 means that no tab has been opened by Form_Load yet, so there is no
        // frame to leave.
        if (index < 0 || selectedTab_ == 0) return;
        // The frame being left is worked out from selectedTab_, so this must run before the new
        // tab is stored. Going from tab 1 to tab 2 records frame 0, stores 2 and then shows frame
        // 1.
        reportingErrors(objectName() + QStringLiteral(".TabHead_BeforeClick"), [this] { TabHead_BeforeClick(); });
        selectedTab_ = index + 1;
        reportingErrors(objectName() + QStringLiteral(".TabHead_TabClick"), [&] { TabHead_TabClick(index + 1); });
    });
    // A click on the tab already selected runs the switch too: its frame
    // is hidden and shown again.
    connect(TabHead, &QTabBar::tabBarClicked, this, [this](int index) {
        // A click on another tab ends here, because currentChanged runs the switch for it; a click
        // beside the tabs gives a negative index.
        if (index < 0 || index + 1 != selectedTab_) return;
        reportingErrors(objectName() + QStringLiteral(".TabHead_BeforeClick"), [this] { TabHead_BeforeClick(); });
        reportingErrors(objectName() + QStringLiteral(".TabHead_TabClick"), [&] { TabHead_TabClick(index + 1); });
    });
    connect(cmdCancel, &QPushButton::clicked, this, &VoucherForm::cmdCancel_Click);
    connect(cmdSave, &QPushButton::clicked, this, &VoucherForm::cmdSave_Click);
    connect(cmdAnCats, &QPushButton::clicked, this, &VoucherForm::cmdAnCats_Click);
    // A line added by the user gets its key.
    connect(&IG->model(), &ItemGridModel::rowInserted, this, [this] {
        // Lines can only be keyed once Form_Load has created the document.
        if (doc_) doc_->keyNewLines();
    });
    // Comes last because it connects to controls created above.
    connectHandlers();
}

void VoucherForm::connectHandlers()
{
    ItemGridModel* ig = &IG->model();
    connect(ig, &ItemGridModel::AutoListDemanded, this, &VoucherForm::IG_AutoListDemanded);
    connect(ig, &ItemGridModel::AfterAutoListShow, this, &VoucherForm::IG_AfterAutoListShow);
    connect(ig, &ItemGridModel::BeforeRowChanged, this, &VoucherForm::IG_BeforeRowChanged);
    // A cell set by code names the new line to BeforeRowChanged; only Tab
    // and Shift+Tab leave a line. The editor shown on the new cell ends it.
    connect(ig, &ItemGridModel::currentCellChanged, this, [this] { movedByCode_ = true; });
    connect(ig, &ItemGridModel::editorChanged, this, [this] { movedByCode_ = false; });
    // A finished row change or a cell losing the focus ends the mark as well, so that the user's
    // next Tab is not mistaken for a move by code.
    connect(ig, &ItemGridModel::RowChanged, this, [this] { movedByCode_ = false; });
    connect(ig, &ItemGridModel::CellLostFocus, this, [this] { movedByCode_ = false; });
    connect(ig, &ItemGridModel::CellTextChanged, this, [this] {
        // Cells filled during the load also change their text; the loaded_ test keeps them from
        // marking the voucher as modified.
        if (loaded_ && doc_) doc_->setModified(true);
    });
    connect(txtHeaderAccount, &PickBox::listDemanded, this, [this] { txtHeaderAccount_KeyDown(listKey(), {}); });
    // Keys reach the box, a double click its viewport.
    auto* narrationKeys = new ListKeyFilter(
        this, listKey, [this](Qt::KeyboardModifiers m) { txtHeaderNarration_KeyDown(listKey(), m); }, true);
    txtHeaderNarration->installEventFilter(narrationKeys);
    txtHeaderNarration->viewport()->installEventFilter(narrationKeys);
    connect(txtHeaderNarration, &QPlainTextEdit::textChanged, this, [this] {
        if (!loaded_ || !doc_) return;
        // Typed text edits the narration; its id stays.
        doc_->header().headerNarration.text = txtHeaderNarration->toPlainText();
        doc_->setModified(true);
    });
    // textEdited reports typing only, so the setText in showHeader does not come through here.
    connect(txtReferance, &QLineEdit::textEdited, this, [this] {
        if (!loaded_ || !doc_) return;
        doc_->header().refNo = txtReferance->text();
        doc_->setModified(true);
    });
    for (QDateEdit* d : {txtDueDate, txtRefDate})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            // Only the modified mark is set at this point; the two dates themselves reach the
            // header when gatherHeader runs.
            if (loaded_ && doc_) doc_->setModified(true);
        });
    connect(txtDocDate, &QDateEdit::dateChanged, this, [this] { txtDocDate_Change(); });
    connect(cmdNewAccount, &QPushButton::clicked, this, &VoucherForm::cmdNewAccount_Click);
}

void VoucherForm::handle(const char* name, const std::function<void()>& f)
{
    // Before the load ends, or when the voucher turned out to be missing, the handler is dropped
    // silently. Otherwise f runs with its errors reported under the form's name, a dot and the
    // handler's name.
    if (!loaded_ || !doc_) return;
    reportingErrors(objectName() + u'.' + QString::fromLatin1(name), f);
}

VoucherForm::~VoucherForm() = default;

void VoucherForm::Form_Load()
{
    reportingErrors(objectName() + QStringLiteral(".Form_Load"), [this] {
        const MDIMain* main = MDIMain::instance();
        const QList<QIcon> icons = main ? main->ilsIcons() : QList<QIcon>();
        // An icon index outside the list, or a missing main window, gives an empty icon, so the
        // tab is still added.
        auto icon = [&icons](int i) { return i >= 0 && i < icons.size() ? icons[i] : QIcon(); };
        // Adding the first tab to an empty strip makes it current and would signal a tab change
        // before there is a document.
        const QSignalBlocker quiet(TabHead);
        const std::tuple<QString, QString, int> tabs[] = {
            {QStringLiteral("Header Account"), QStringLiteral("HeaderAccount"), 10},
            {QStringLiteral("Custom Fields"), QStringLiteral("CustomFields"), 4}};
        for (const auto& [text, key, i] : tabs) TabHead->setTabData(TabHead->addTab(icon(i), text), key);
        // The document keeps references to the grid's model, the custom fields and the number box,
        // so edits in those are already in the document and need no gathering. It has to exist
        // before SetLists and Form_Load2, which both work on it.
        doc_ = std::make_unique<VoucherDocument>(kind_, strDocName, docId(), flgAdd, IG->model(), *grCustom, *txtDocNo);
        reportingErrors(objectName() + QStringLiteral(".SetLists"), [this] { SetLists(); });
        Form_Load2();
        // No tab has been left yet, so the custom fields frame is named as the previous one while
        // tab 1 brings up frame 0.
        iPrevFrame = 1;
        {
            const QSignalBlocker quietTabs(TabHead);
            TabHead->setCurrentIndex(0);
        }
        selectedTab_ = 1;
        reportingErrors(objectName() + QStringLiteral(".TabHead_TabClick"), [this] { TabHead_TabClick(1); });
    });
}

void VoucherForm::SetLists()
{
    // The qualified name reaches the namespace's function; a plain SetLists would find this member
    // instead.
    if (doc_) vouchers::SetLists(*doc_, cnCompany(), rs().opt.op_var_ListKey);
}

void VoucherForm::Form_Load2()
{
    const CompInfo& year = rs().CurComp;
    VoucherLoader loader(cnCompany(), modData::GetSysDateValue(), year.FYStart, year.FYEnd);
    // The loader reports its own failure under the form's name.
    if (flgAdd) loader.loadNew(*doc_);
    else loader.loadSaved(*doc_);
    // Leaving here keeps loaded_ false, so until the form closes its handlers stay idle and
    // saveDocument refuses.
    if (doc_->missing()) {
        closeLater();
        return;
    }
    reportingErrors(objectName() + QStringLiteral(".Form_Load2"), [this] { showHeader(); });
    if (doc_->readOnly()) cmdSave->setEnabled(false);
    // Set only after showHeader: the narration box is not blocked there, and its textChanged would
    // otherwise mark a voucher just opened as modified.
    loaded_ = true;
}

void VoucherForm::showHeader()
{
    const VoucherHeader& h = doc_->header();
    // The load's own settings run no date handler.
    const QSignalBlocker q1(txtDocDate), q2(txtDueDate), q3(txtRefDate);
    // An invalid bound is skipped and leaves the box's own limit in place. Within the bounds set
    // here, the box does not hold a date outside the company year.
    if (h.minDate.isValid()) txtDocDate->setMinimumDate(h.minDate);
    if (h.maxDate.isValid()) txtDocDate->setMaximumDate(h.maxDate);
    txtDocDate->setDate(h.docDate);
    txtDueDate->setDate(h.dueDate);
    txtRefDate->setDate(h.refDate);
    txtHeaderAccount->setText(h.headerAccount.text);
    // The text and its tag travel as a pair: gatherHeader reads both back, so setting one without
    // the other would join a name to another account's id.
    txtHeaderAccount->setTag(h.headerAccount.tag);
    txtHeaderNarration->setPlainText(h.headerNarration.text);
    // QPlainTextEdit has no tag of its own, so the narration id is kept in a dynamic property that
    // headerNarrationTag reads back.
    txtHeaderNarration->setProperty("Tag", h.headerNarration.tag);
    txtReferance->setText(h.refNo);
    showBank();
    grCustom->setFlgAdd(flgAdd);
    grCustom->setTabSrNo(h.customRecordId);
    grCustom->setIncludeString(kind_.customFieldKey);
    grCustom->setTabName(kind_.customFieldKey);
}

void VoucherForm::showBank()
{
    // The three bank boxes are created together, so testing one covers them all; kinds without
    // them show nothing.
    if (!txtBankName) return;
    const BankDetails& b = doc_->header().bank;
    txtBankName->setText(b.BankName);
    txtBranch->setText(b.Branch);
    txtBankAccNo->setText(b.AccountNo);
}

QString VoucherForm::headerNarrationTag() const
{
    return txtHeaderNarration->property("Tag").toString();
}

void VoucherForm::TabHead_BeforeClick()
{
    // Turns the tab number into a frame index: leaving tab 2 records frame 1. It gives the wrong
    // frame if selectedTab_ has already been changed.
    iPrevFrame = selectedTab_ - 1;
}

void VoucherForm::TabHead_TabClick(int tab)
{
    showHeaderFrame(TabHead, frHead, tab - 1, iPrevFrame);
}

void VoucherForm::selectTab(int tab)
{
    // The strip says nothing of a selection made here: the frame left is
    // recorded first, so exactly one frame shows.
    TabHead_BeforeClick();
    {
        // Unblocked, currentChanged would run the same switch a second time.
        const QSignalBlocker quiet(TabHead);
        TabHead->setCurrentIndex(tab - 1);
    }
    selectedTab_ = tab;
    TabHead_TabClick(tab);
}

void VoucherForm::Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift)
{
    // Tabs count from 1 here, so 0 is free to mean that the key selects no tab.
    const int tab = TabKeys::next(KeyCode, Shift, TabHead->count(), TabHead->currentIndex() + 1, false);
    if (tab == 0) return;
    selectTab(tab);
    // The digits leave the focus where it was.
    if (KeyCode == Qt::Key_Right || KeyCode == Qt::Key_Left) TabHead->setFocus();
}

// Copies the editable header boxes into the document. The number, the lines and the custom fields
// live in their own models, and the bank details are display only, so none of them is copied.
void VoucherForm::gatherHeader()
{
    VoucherHeader& h = doc_->header();
    h.docDate = txtDocDate->date();
    h.dueDate = txtDueDate->date();
    h.refDate = txtRefDate->date();
    h.headerAccount.text = txtHeaderAccount->text();
    h.headerAccount.tag = txtHeaderAccount->Tag();
    h.headerNarration.text = txtHeaderNarration->toPlainText();
    h.headerNarration.tag = headerNarrationTag();
    h.refNo = txtReferance->text();
}

bool VoucherForm::IsDuplicate()
{
    // Without a document the answer is true, and IsValidate's is false, so either one tells the
    // caller not to go on.
    if (!doc_) return true;
    gatherHeader();
    return VoucherSave::IsDuplicate(*doc_, *this, cnCompany());
}

bool VoucherForm::IsValidate()
{
    if (!doc_) return false;
    gatherHeader();
    return VoucherSave::IsValidate(*doc_, *this, cnCompany());
}

bool VoucherForm::saveDocument()
{
    // A missing voucher has a document but boxes that were never filled; gathering them would
    // overwrite its header with blanks.
    if (!doc_ || !loaded_) return false;
    gatherHeader();
    return VoucherSave::save(*doc_, *this, cnCompany(), strUser).ok;
}

void VoucherForm::IG_AutoListDemanded(int Row, int Col)
{
    handle("IG_AutoListDemanded", [&] {
        VoucherPicks::lineList(*doc_, Row, Col, rs().opt.op_var_NarrationGroupSelection, *this);
    });
}

void VoucherForm::IG_AfterAutoListShow(int, int)
{
}

void VoucherForm::IG_BeforeRowChanged(int Row)
{
    // A move made by code is passed over, so the settlement offer comes only when the user leaves
    // the line.
    if (movedByCode_) return;
    handle("IG_BeforeRowChanged", [&] {
        // The number and date are handed over as the boxes show them, the date as text in the
        // box's display format.
        VoucherPicks::settlementOffer(*doc_, Row, txtDocNo->FullDocNo(),
                                      txtDocDate->date().toString(txtDocDate->displayFormat()));
    });
}

void VoucherForm::txtHeaderAccount_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != listKey()) return;
    handle("txtHeaderAccount_KeyDown", [&] {
        // The pick lands in the document's header first. When the list reports false, the box, its
        // tag and the bank details stay as they were; otherwise all three are refreshed together.
        if (!VoucherPicks::headerAccountList(*doc_, txtHeaderAccount, *this, cnCompany())) return;
        const PickValue& v = doc_->header().headerAccount;
        txtHeaderAccount->setText(v.text);
        txtHeaderAccount->setTag(v.tag);
        showBank();
    });
}

void VoucherForm::txtHeaderAccount_KeyPress(int KeyAscii)
{
    // These are the printable ASCII characters: 65, an A, opens the list, while 8 for Backspace
    // and 13 for Enter do not.
    if (KeyAscii >= 32 && KeyAscii <= 126) txtHeaderAccount_KeyDown(listKey(), {});
}

void VoucherForm::txtHeaderAccount_DblClick()
{
    txtHeaderAccount_KeyDown(listKey(), {});
}

void VoucherForm::txtHeaderNarration_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != listKey()) return;
    handle("txtHeaderNarration_KeyDown", [&] {
        if (!VoucherPicks::headerNarrationList(*doc_, txtHeaderNarration, *this)) return;
        // The list writes no multi-line box: the form does.
        const PickValue v = doc_->header().headerNarration;
        // v is a copy because setPlainText fires textChanged, whose handler writes the header's
        // narration text while v is still in use. The tag follows separately, since that handler
        // leaves it alone.
        txtHeaderNarration->setPlainText(v.text);
        txtHeaderNarration->setProperty("Tag", v.tag);
    });
}

void VoucherForm::txtHeaderNarration_DblClick()
{
    txtHeaderNarration_KeyDown(listKey(), {});
}

void VoucherForm::cmdNewAccount_Click()
{
    // The id is reserved and locked while the dialog is open; the header
    // account stays until the new one is picked.
    handle("cmdNewAccount_Click", [] { modData::NewMaster(QStringLiteral("Accounts")); });
}

void VoucherForm::txtDocDate_Change()
{
    // Goes through handle, so a date change before the load has finished does not reach the
    // document.
    handle("txtDocDate_Change", [this] { VoucherPicks::dateChanged(*doc_, txtDocDate->date()); });
}

void VoucherForm::setCurrentCell(const QString&, int Row, int Col)
{
    // The first argument is not read: the move always goes to the line grid.
    IG->SetActiveCell(Row, Col);
}

const VoucherBase* VoucherForm::voucher() const
{
    return doc_.get();
}

QObject* VoucherForm::listBox(QObject* control)
{
    // The grid's model stands for the edit box over its current cell.
    return control == &IG->model() ? IG->CurrentTextBox() : control;
}

QSize VoucherForm::sizeHint() const
{
    // In twips like the rest of the layout: the width clears the strip's right edge at 11805, and
    // the height clears the button row, which ends at 7560.
    return {px(11850), px(8565)};
}

void VoucherForm::showEvent(QShowEvent* e)
{
    DocumentForm::showEvent(e);
    // Maximising belongs to the first showing only; a form hidden and shown again keeps the size
    // the user gave it.
    if (shownOnce_) return;
    shownOnce_ = true;
    // Maximised inside the main window, or on its own.
    if (kind_.maximised) {
        // Inside the main window's MDI area the subwindow around the form has to be maximised, not
        // the form itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
        else setWindowState(windowState() | Qt::WindowMaximized);
    }
}

// This class and those after it add nothing but a kind code; the captions, the place of the
// narration, the bank boxes and the custom field key all come from the kind found under it.
frmPAY::frmPAY(QWidget* parent) : VoucherForm(VoucherKinds::get(QStringLiteral("PAY")), parent)
{
}

frmRCT::frmRCT(QWidget* parent) : VoucherForm(VoucherKinds::get(QStringLiteral("RCT")), parent)
{
}

frmCrN::frmCrN(QWidget* parent) : VoucherForm(VoucherKinds::get(QStringLiteral("CrN")), parent)
{
}

frmDrN::frmDrN(QWidget* parent) : VoucherForm(VoucherKinds::get(QStringLiteral("DrN")), parent)
{
}

frmJV::frmJV(QWidget* parent) : VoucherForm(VoucherKinds::get(QStringLiteral("JV")), parent)
{
}

frmCD::frmCD(QWidget* parent) : VoucherForm(VoucherKinds::get(QStringLiteral("CD")), parent)
{
}

frmCW::frmCW(QWidget* parent) : VoucherForm(VoucherKinds::get(QStringLiteral("CW")), parent)
{
}

frmCT::frmCT(QWidget* parent) : VoucherForm(VoucherKinds::get(QStringLiteral("CT")), parent)
{
}

frmBT::frmBT(QWidget* parent) : VoucherForm(VoucherKinds::get(QStringLiteral("BT")), parent)
{
}

}  // namespace ovik::vouchers
