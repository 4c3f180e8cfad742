/*
 * Builds the window of a bill-of-materials document and hands its events to the loading, bill,
 * rescaling and saving functions. The ProductionDocument made in Form_Load works on the two grids'
 * own models, so cell edits reach it directly, while the header boxes must be copied. gatherHeader
 * copies them into the header and showHeader copies them out; the pick, quantity and save paths
 * gather first, or showHeader would put old text over what was typed. handlersOn_ keeps the form's
 * own writes from counting as edits, and rowOf_ tells which grid line was left.
 */
#include "ProductionForm.h"

#include "BomExpansion.h"
#include "BoxRules.h"
#include "Conversions.h"
#include "DocumentCommands.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "ProductionLoader.h"
#include "RunState.h"

#include <QDateEdit>
#include <QEvent>
#include <QPlainTextEdit>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace ovik::documents {

namespace {

int px(int twips)
{
    return twipsToPixels(twips);
}

QLabel* boldCaption(QWidget* parent, const QString& text, int x, int y, int w, bool underline)
{
    QLabel* l = caption(parent, text, x, y, w);
    QFont f = l->font();
    f.setBold(true);
    f.setUnderline(underline);
    l->setFont(f);
    return l;
}

// Holds a total the user can read but not type. With Qt::TabFocus the box is reached by the Tab
// key and takes no focus from a click.
QLineEdit* totalBox(QWidget* parent, const QString& name)
{
    QLineEdit* e = lineEdit(parent, name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
    e->setFocusPolicy(Qt::TabFocus);
    return e;
}

}  // namespace

// Only widgets and connections are made here: doc_ stays null until Form_Load, so whatever is
// connected below has to cope without a document. The kind decides which boxes exist or show, and
// the object name set from the row also heads the error reports of handle().
ProductionForm::ProductionForm(const QString& code, QWidget* parent) : DocumentForm(parent), code_(code)
{
    const TradeDocKind& row = TradeDocKinds::get(code);
    const ProductionKind& kind = ProductionKind::of(code);
    setObjectName(row.formName);
    setWindowTitle(row.caption);
    resize(px(11850), px(8565));

    lblDocCaption->setText(code);
    QFont cf(QStringLiteral("Verdana"));
    cf.setPointSizeF(11.25);
    cf.setBold(true);
    cf.setUnderline(true);
    lblDocCaption->setFont(cf);
    place(lblDocCaption, 120, 60, 6000, 375);

    auto* head = place(new QFrame(this), 120, 480, 11600, 1500);
    head->setObjectName(QStringLiteral("frHeader"));
    head->setFrameShape(QFrame::StyledPanel);
    caption(head, QStringLiteral("BOM Name"), 120, 160, 1200);
    txtBOMName = place(new PickBox(head, QStringLiteral("txtBOMName")), 1380, 120, 4200);
    cmdNewParty = place(button(head, QStringLiteral("cmdNewParty"), row.layout.newPartyButton, false), 5640, 120, 800);
    caption(head, QStringLiteral("Document Date"), 6900, 160, 1500);
    txtDocDate = place(dateEdit(head, QStringLiteral("txtDocDate")), 8500, 120, 2000);
    txtDocDate->setCalendarPopup(true);
    txtDocDate->setProperty("ovikDatePicker", true);

    caption(head, QStringLiteral("Item Name"), 120, 600, 1200);
    txtItemName = place(lineEdit(head, QStringLiteral("txtItemName")), 1380, 560, 5060);
    txtItemName->setReadOnly(true);
    caption(head, QStringLiteral("Document No"), 6900, 600, 1500);
    // Nine digits at most: 999999999 still fits the qint32 that ProductionSave::numberOf returns,
    // while ten digits could exceed it. The pattern also accepts an empty box.
    txtDocNo = place(lineEdit(head, QStringLiteral("txtDocNo"), 15), 8500, 560, 2000);
    // The header keeps the number as a number.
    txtDocNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), txtDocNo));

    caption(head, QStringLiteral("Quantity"), 120, 1040, 1200);
    txtQuantity = place(lineEdit(head, QStringLiteral("txtQuantity"), 50), 1380, 1000, 1900);
    // A quantity typed into the box replaces it.
    (new BoxRules(this))->apply({{txtQuantity, BoxKind::Plain, OnLeave::Nothing, 50}});
    caption(head, QStringLiteral("Unit"), 3400, 1040, 600);
    txtUnit = place(new PickBox(head, QStringLiteral("txtUnit")), 4000, 1000, 2440);
    // For a kind without a batch txtBatch stays nullptr, so each later use of it tests the pointer
    // first.
    if (kind.batch) {
        caption(head, QStringLiteral("Batch"), 6900, 1040, 1500);
        txtBatch = place(lineEdit(head, QStringLiteral("txtBatch"), 50), 8500, 1000, 2000);
    }

    boldCaption(this, QStringLiteral("Goods Consumed..."), 120, 2080, 3000, true);
    IGC = place(new ItemGrid(this), 120, 2360, 11600, 2300);
    IGC->setObjectName(QStringLiteral("IGC"));
    boldCaption(this, QStringLiteral("Total Value"), 8000, 4720, 1400, false);
    txtIGC = place(totalBox(this, kind.sharedLayouts ? QStringLiteral("Text1") : QStringLiteral("txtIGC")), 9500, 4680,
                   2220);
    boldCaption(this, QStringLiteral("Other Goods Produced..."), 120, 5080, 3000, true);
    IGP = place(new ItemGrid(this), 120, 5360, 11600, 2150);
    IGP->setObjectName(QStringLiteral("IGP"));
    boldCaption(this, QStringLiteral("Total Value"), 8000, 7570, 1400, false);
    txtIGP = place(totalBox(this, kind.sharedLayouts ? QStringLiteral("Text2") : QStringLiteral("txtIGP")), 9500, 7530,
                   2220);

    cmdPrint = place(button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"), false), 120, 8040, 1300, 400);
    // Made for each kind and only hidden where it does not apply, so the tab order and the
    // connections can use it without a null test, unlike txtBatch.
    cmdAnCats = place(button(this, QStringLiteral("cmdAnCats"), QStringLiteral("Set &Analysis Categories"), false), 1500,
                      8040, 2600, 400);
    cmdSave = place(button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"), false), 9000, 8040, 1300, 400);
    cmdCancel = place(button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), false), 10400, 8040, 1300, 400);
    // A document of these kinds is printed from the browser.
    cmdPrint->hide();
    cmdAnCats->setVisible(kind.analysisButton);

    // Tab follows this list, not the places on the screen: the document number stands at the top
    // right but comes last. Each pair of neighbours is linked, so a box added to the form needs
    // its place here.
    QList<QWidget*> order{txtBOMName, cmdNewParty, txtItemName, txtQuantity, txtUnit, txtDocDate};
    if (txtBatch) order << txtBatch;
    order << IGC << txtIGC << IGP << txtIGP << cmdPrint << cmdAnCats << cmdSave << cmdCancel << txtDocNo;
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    // The list key is passed along because the KeyDown handlers return at once on a different key.
    const int key = rs().opt.op_var_ListKey;
    connect(txtBOMName, &PickBox::listDemanded, this, [this, key] { txtBOMName_KeyDown(key, {}); });
    connect(txtUnit, &PickBox::listDemanded, this, [this, key] { txtUnit_KeyDown(key, {}); });
    txtQuantity->installEventFilter(this);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdNewParty, &QPushButton::clicked, this, [this] { cmdNewParty_Click(); });
    connect(cmdAnCats, &QPushButton::clicked, this, [this] { cmdAnCats_Click(); });
    // Marks the document as changed, but not while the form itself fills the boxes or before the
    // load has ended.
    auto changed = [this] {
        if (handlersOn_ && doc_) doc_->setModified(true);
    };
    // textEdited is sent for typing and not for setText, so filling these boxes raises nothing.
    for (QLineEdit* box : {txtQuantity, txtDocNo, txtBatch})
        if (box) connect(box, &QLineEdit::textEdited, this, changed);
    // dateChanged is also sent when the code sets the date or moves its bounds, so here the
    // handlersOn_ test in the lambda is what keeps a load from marking the document modified.
    connect(txtDocDate, &QDateEdit::dateChanged, this, changed);
    for (int g = 0; g < 2; ++g) {
        ItemGridModel* m = &(g == 0 ? IGC : IGP)->model();
        connect(m, &ItemGridModel::CellTextChanged, this, changed);
        // The row left is known by the row current before the move.
        connect(m, &ItemGridModel::currentCellChanged, this, [this, m, g] {
            const int now = m->Row();
            // A move within the same row leaves no line, so there is nothing to recompute.
            if (now == rowOf_[g]) return;
            const int left = rowOf_[g];
            rowOf_[g] = now;
            if (!handlersOn_ || !doc_) return;
            QuietWhileServerAway quiet;
            gridRowChanged(g == 0, left);
        });
    }
}

ProductionForm::~ProductionForm() = default;

// Sees the quantity box lose the focus without subclassing it. The event still goes on to the base
// class, so the box finishes its own focus handling.
bool ProductionForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtQuantity && event->type() == QEvent::FocusOut) txtQuantity_LostFocus();
    return DocumentForm::eventFilter(watched, event);
}

// Runs a handler's body under the name "form.procedure", the form part being the object name set
// in the constructor, so a reported error tells which window and step it came from.
void ProductionForm::handle(const char* procedure, const std::function<void()>& f)
{
    reportingErrors(objectName() + u'.' + QString::fromLatin1(procedure), f);
}

// The order matters: the document must exist before the grids are laid out, and the layout before
// the lines are read into its columns. If the document could not be made, both later steps return
// at once and the handlers stay off.
void ProductionForm::Form_Load()
{
    handle("Form_Load", [this] {
        doc_ = std::make_unique<ProductionDocument>(code_, strDocName, docId(), flgAdd, IGC->model(), IGP->model());
        doc_->qtyScale = rs().opt.op_var_QtyScale;
    });
    SetLists();
    Form_Load2();
    // Taken after the load, so the first move by the user is compared with the row that is current
    // then.
    rowOf_[0] = IGC->model().Row();
    rowOf_[1] = IGP->model().Row();
    handlersOn_ = doc_ != nullptr;
}

// Must run once before Form_Load2: the loader matches stored fields to the column names this
// layout gives the grids.
void ProductionForm::SetLists()
{
    if (!doc_) return;
    handle("SetLists", [this] { ProductionLoader::SetLists(*doc_, cnCompany(), rs().opt.op_var_ListKey); });
}

// Three outcomes: a document that is gone closes the window without showing a header; one left
// read-only, as after a failed load of a stored document, is shown with Save disabled; otherwise
// the header is shown and Save stays as it was.
void ProductionForm::Form_Load2()
{
    if (!doc_) return;
    const CompInfo& year = rs().CurComp;
    // The loader reports its own failure under the form's name.
    ProductionLoader::load(*doc_, cnCompany(), {year.FYStart, year.FYEnd, modData::GetSysDateValue(),
                                               rs().opt.op_var_ListKey});
    if (doc_->missing()) {
        closeLater();
        return;
    }
    handle("Form_Load2", [this] { showHeader(); });
    if (doc_->readOnly()) cmdSave->setEnabled(false);
}

// Writes the document's header into the boxes. The former handlersOn_ is put back rather than
// true, because during Form_Load it is still false and has to stay so until the load ends.
void ProductionForm::showHeader()
{
    const ProductionHeader& h = doc_->header();
    const bool on = handlersOn_;
    handlersOn_ = false;
    // The bounds go in before the date, since QDateEdit holds its date within the range in force
    // at that moment.
    if (h.minDate.isValid()) txtDocDate->setMinimumDate(h.minDate);
    if (h.maxDate.isValid()) txtDocDate->setMaximumDate(h.maxDate);
    if (h.docDate.isValid()) txtDocDate->setDate(h.docDate);
    txtDocNo->setText(h.docNo);
    txtDocNo->setEnabled(h.docNoEnabled);
    txtBOMName->setText(h.bill.text);
    txtBOMName->setTag(h.bill.tag);
    txtItemName->setText(h.item.text);
    // This is a plain line edit without a tag of its own, so the item's id travels in a dynamic
    // property that gatherHeader reads back.
    txtItemName->setProperty("Tag", h.item.tag);
    txtQuantity->setText(h.quantity);
    txtQuantity->setProperty("Tag", h.baseQuantity);
    txtUnit->setText(h.unit.text);
    txtUnit->setTag(h.unit.tag);
    if (txtBatch) txtBatch->setText(h.batch);
    txtIGC->setText(h.totalConsumed);
    txtIGP->setText(h.totalProduced);
    handlersOn_ = on;
}

// Takes over what the user can change. The base quantity, the totals and the version are not read
// back: the document's header keeps them, and the base must stay the old one until the lines are
// rescaled.
void ProductionForm::gatherHeader()
{
    ProductionHeader& h = doc_->header();
    h.docDate = txtDocDate->date();
    h.docNo = txtDocNo->text();
    // A PickValue is filled with the tag first, then the text.
    h.bill = {txtBOMName->Tag(), txtBOMName->text()};
    h.item = {txtItemName->property("Tag").toString(), txtItemName->text()};
    h.quantity = txtQuantity->text();
    h.unit = {txtUnit->Tag(), txtUnit->text()};
    if (txtBatch) h.batch = txtBatch->text();
}

// Without a document the answer is true, which means "do not save", just as false does from
// IsValidate.
bool ProductionForm::IsDuplicate()
{
    if (!doc_) return true;
    gatherHeader();
    return ProductionSave::IsDuplicate(*doc_, *this, cnCompany());
}

bool ProductionForm::IsValidate()
{
    if (!doc_) return false;
    gatherHeader();
    return ProductionSave::IsValidate(*doc_, *this);
}

// The boxes are gathered before the list opens, so a number or date typed earlier survives the
// showHeader that follows. When billPicked returns false, boxes and row records stay as they were.
// Otherwise the rows are recorded again, as filling the grids may have moved them.
void ProductionForm::txtBOMName_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != rs().opt.op_var_ListKey || !doc_) return;
    handle("txtBOMName_KeyDown", [this] {
        gatherHeader();
        const PickResult pick = openList(txtBOMName, {}, QString(), {}, {});
        if (!BomExpansion::billPicked(*doc_, pick, cnCompany())) return;
        showHeader();
        rowOf_[0] = IGC->model().Row();
        rowOf_[1] = IGP->model().Row();
    });
}

// A printable ASCII character opens the list instead of entering text: "A" (65) does, Backspace
// (8) and Enter (13) do not. The list key is passed in place of the character to get past the test
// in txtBOMName_KeyDown.
void ProductionForm::txtBOMName_KeyPress(int KeyAscii)
{
    if (KeyAscii >= 32 && KeyAscii <= 126) txtBOMName_KeyDown(rs().opt.op_var_ListKey, {});
}

// Works as for the bill, except that the header is shown again whatever the pick gave and the row
// records are left alone.
void ProductionForm::txtUnit_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != rs().opt.op_var_ListKey || !doc_) return;
    handle("txtUnit_KeyDown", [this] {
        gatherHeader();
        BomExpansion::unitPicked(*doc_, openList(txtUnit, {}, QString(), {}, {}));
        showHeader();
    });
}

void ProductionForm::txtUnit_KeyPress(int KeyAscii)
{
    if (KeyAscii >= 32 && KeyAscii <= 126) txtUnit_KeyDown(rs().opt.op_var_ListKey, {});
}

void ProductionForm::gridRowChanged(bool consumed, int left)
{
    if (consumed) IGC_RowChanged(left);
    else IGP_RowChanged(left);
}

// Row is the line just left, not the current one. Only this grid's total is written: the boxes
// have not been gathered here, so showHeader could undo a number still being typed.
void ProductionForm::IGC_RowChanged(int Row)
{
    if (!doc_) return;
    handle("IGC_RowChanged", [&] {
        BomExpansion::rowLeft(*doc_, true, Row);
        txtIGC->setText(doc_->header().totalConsumed);
    });
}

void ProductionForm::IGP_RowChanged(int Row)
{
    if (!doc_) return;
    // Reported under the produced grid's old name.
    handle("IGS_RowChanged", [&] {
        BomExpansion::rowLeft(*doc_, false, Row);
        txtIGP->setText(doc_->header().totalProduced);
    });
}

// After gathering, the header holds the new quantity beside the base the lines still match: with
// 10 loaded and 20 typed, rescale finds quantity 20 and base 10. showHeader then puts the
// resulting base into the box's tag. Kinds that do not rescale keep their lines.
void ProductionForm::txtQuantity_LostFocus()
{
    if (!doc_ || !handlersOn_ || !doc_->kind().rescales) return;
    QuietWhileServerAway quiet;
    handle("txtQuantity_LostFocus", [this] {
        gatherHeader();
        BomExpansion::rescale(*doc_);
        showHeader();
    });
}

// Gathers, recomputes, then saves, in that order, so the save sees the current boxes and amounts.
// The row handlers run only when a line is left, so the line under the cursor would otherwise be
// missed. After a refusal the boxes keep what the user entered.
bool ProductionForm::saveDocument()
{
    if (!doc_) return false;
    gatherHeader();
    // The line being edited counts as left.
    BomExpansion::recompute(*doc_);
    const SaveResult r = ProductionSave::save(*doc_, *this, cnCompany(), strUser);
    if (r.ok) showHeader();
    return r.ok;
}

// The window closes only after a successful save; a refusal leaves it open for correction.
void ProductionForm::cmdSave_Click()
{
    handle("cmdSave_Click", [this] {
        if (saveDocument()) closeLater();
    });
}

void ProductionForm::cmdCancel_Click()
{
    handle("cmdCancel_Click", [this] { cancelLater(); });
}

void ProductionForm::cmdNewParty_Click()
{
    handle("cmdNewParty_Click", [this] { DocumentCommands::newParty(TradeDocKinds::get(code_).picks.partyList); });
}

void ProductionForm::cmdAnCats_Click()
{
    handle("cmdAnCats_Click", [this] { DocumentCommands::analysis(openRef()); });
}

// For a grid the control passed in is its model, which is no widget, so the grid's current edit
// box is given instead. Other controls are returned unchanged.
QObject* ProductionForm::listBox(QObject* control)
{
    if (control == &IGC->model()) return IGC->CurrentTextBox();
    if (control == &IGP->model()) return IGP->CurrentTextBox();
    return control;
}

// A name other than "IGP" goes to the consumed grid.
void ProductionForm::setCurrentCell(const QString& grid, int Row, int Col)
{
    (grid == u"IGP" ? IGP : IGC)->SetActiveCell(Row, Col);
}

// Before the load there is no document to ask, so the base class answers.
DocumentRef ProductionForm::openRef() const
{
    return doc_ ? doc_->ref() : DocumentForm::openRef();
}

bool ProductionForm::documentModified() const
{
    return doc_ && doc_->modified();
}

// Without a document the form counts as read-only, and documentModified gives false, so there is
// nothing to save.
bool ProductionForm::documentReadOnly() const
{
    return !doc_ || doc_->readOnly();
}

// Each code must equal the one its form class passes to ProductionForm, since that code picks the
// row and kind the window is built from.
void registerProductionForms()
{
    registerDocumentKind(QStringLiteral("IPR"), [] { return new frmIPR; });
    registerDocumentKind(QStringLiteral("IUN"), [] { return new frmIUN; });
    registerDocumentKind(QStringLiteral("SJV"), [] { return new frmSJV; });
}

}  // namespace ovik::documents
