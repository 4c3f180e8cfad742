/*
 * Edits one analysis category: its name and settings, the documents it applies to and a grid of
 * fixed values. open() sets the id and the add flag, loads, writes the caller's level and caption
 * and then shows the dialog. Form_Load2 fills the document list and, for an edit, the stored
 * category; saveRecord reads the boxes, check marks and grid rows back into one AnCatDetails. The
 * value type steers the grid's frame through a text signal, so loading and picking both open or
 * close it.
 */
#include "dlgAnCat.h"

#include "AnCats.h"
#include "BoxRules.h"
#include "FieldType.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "MDIMain.h"
#include "MasterDialog.h"
#include "MasterSave.h"
#include "Messages.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RunState.h"
#include "Session.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace ovik;
using namespace ovik::masters;

namespace {

constexpr int kGridWidth = 5325;
constexpr int kSerialWidth = 750;

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// Returns the box under its own type, so a line edit or a pick box can be made, captioned and
// assigned in one expression. The caption sits 30 twips below the box's top: a top of 270 puts it
// at 300.
template <class W>
W* labelled(QWidget* frame, W* box, const QString& caption, int top)
{
    auto* l = new QLabel(caption, frame);
    place(l, 120, top + 30, 1050, 255);
    place(box, 1200, top, 4605, 315);
    l->setBuddy(box);
    return box;
}

}  // namespace

dlgAnCat::dlgAnCat(QWidget* parent) : MasterDialogBase(parent, QStringLiteral("dlgAnCat"), QString())
{
    // Placed by hand, on one frame: no pages.
    setOptions(OnePage | NoStatus | SaveCancelOnly | CancelTakesFocus);
    setWindowTitle(QStringLiteral("Analysis Category"));
    setFixedSize(twipsToPixels(10185), twipsToPixels(4800));

    auto* frame = new QGroupBox(this);
    place(frame, 450, 60, 9675, 4215);
    txtCatName = labelled(frame, lineEdit(frame, QStringLiteral("txtCatName"), 25), QStringLiteral("Name"), 270);
    txtLevel = labelled(frame, new PickBox(frame, QStringLiteral("txtLevel")), QStringLiteral("Level"), 720);
    txtRequired = labelled(frame, new PickBox(frame, QStringLiteral("txtRequired")), QStringLiteral("Required"), 1170);
    txtValType = labelled(frame, new PickBox(frame, QStringLiteral("txtValType")), QStringLiteral("Value Type"), 1620);

    FrVals = new QGroupBox(QStringLiteral("Fixed Values"), frame);
    FrVals->setObjectName(QStringLiteral("FrVals"));
    place(FrVals, 180, 2070, 5625, 1995);
    // Closed until the value type is the fixed one; the grid inside follows, as a disabled parent
    // disables its children.
    FrVals->setEnabled(false);
    IG = new ItemGrid(FrVals);
    IG->setObjectName(QStringLiteral("IG"));
    IG->setHostForm(this);
    place(IG, 150, 240, kGridWidth, 1605);

    auto* docs = new QGroupBox(QStringLiteral("Apply to Documents"), frame);
    place(docs, 5910, 270, 3615, 3795);
    lstTxnTypes = listBox(docs, QStringLiteral("lstTxnTypes"));
    place(lstTxnTypes, 150, 300, 3315, 3075);
    cmdNoneTXN = button(docs, QStringLiteral("cmdNoneTXN"), QStringLiteral("None"), false);
    place(cmdNoneTXN, 150, 3390, 750, 345);
    txtAllTXN = button(docs, QStringLiteral("txtAllTXN"), QStringLiteral("All"), false);
    place(txtAllTXN, 2715, 3390, 750, 345);

    place(cmdSave, 450, 4350, 1080, 375);
    place(cmdCancel, 9045, 4350, 1080, 375);
    setTabOrder(txtCatName, txtLevel);
    setTabOrder(txtLevel, txtRequired);
    setTabOrder(txtRequired, txtValType);

    rules->apply({
        {txtCatName, BoxKind::Name, OnLeave::Trim, 25},
        {txtLevel, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { pickWord(txtLevel, "txtLevel_KeyDown", AnCatLevels()); }},
        {txtRequired, BoxKind::List, OnLeave::Nothing, 0, {},
         [this] { pickWord(txtRequired, "txtRequired_KeyDown", {QStringLiteral("YES"), QStringLiteral("NO")}); }},
        {txtValType, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { pickWord(txtValType, "txtValType_KeyDown", AnCatValueTypes()); }},
    });
    // Tied to the text and not to the pick, so that a value type written by Form_Load2 opens the
    // frame just as a picked one does.
    connect(txtValType, &QLineEdit::textChanged, this, &dlgAnCat::txtValType_Change);
    connect(txtAllTXN, &QPushButton::clicked, this, &dlgAnCat::txtAllTXN_Click);
    connect(cmdNoneTXN, &QPushButton::clicked, this, &dlgAnCat::cmdNoneTXN_Click);
}

// A missing flgAdd means a new category, and a missing id reads as 0. Both are set before the load
// because Form_Load2 branches on the flag and reads the category by the id.
void dlgAnCat::open(const QVariantMap& args)
{
    dlgAnCat d(MDIMain::instance());
    d.strMSTSrNo = args.value(QStringLiteral("strMSTSrNo")).toInt();
    d.flgAdd = args.value(QStringLiteral("flgAdd"), true).toBool();
    d.Form_Load();
    // The caller's level replaces what the load left.
    if (d.flgAdd && args.contains(QStringLiteral("txtLevel"))) d.txtLevel->setText(args.value(QStringLiteral("txtLevel")).toString());
    if (args.contains(QStringLiteral("caption"))) d.setWindowTitle(args.value(QStringLiteral("caption")).toString());
    runFromFirstBox(d);
}

void dlgAnCat::SetLists()
{
    IG->setCols(1);
    IG->setListKey(QString::number(rs().opt.op_var_ListKey));
    IG->setVerifyLockeBeforeDelete(true);
    IG->setTraverseAllCells(false);
    IG->setRowHeightMin(300);
    // Row 0 holds the headings and column 0 the serial number, so the values are written and read
    // in column 1 from row 1 on.
    IG->setTextMatrix(0, 0, QStringLiteral("Sr. No."));
    IG->setTextMatrix(0, 1, QStringLiteral("Value"));
    IG->setColAlignment(0, 3);
    IG->setColAlignment(1, 0);
    IG->setColDataType(1, fieldTypeName(FieldType::Text));
    IG->setColDataLength(1, 255);
    IG->setColWidth(0, kSerialWidth);
    IG->setColWidth(1, kGridWidth - kSerialWidth - 300);
}

void dlgAnCat::Form_Load2()
{
    // The list is built again on each load with every head unchecked. Each item keeps its code in
    // the user role, because the code, not the name shown, is what the category stores.
    lstTxnTypes->clear();
    for (const DocHead& h : EnabledDocHeads(cnCompany())) {
        auto* item = new QListWidgetItem(h.name, lstTxnTypes);
        item->setData(Qt::UserRole, h.sName);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (flgAdd) {
        txtCatName->clear();
        txtRequired->clear();
        txtValType->clear();
        txtValType->setEnabled(true);
        txtLevel->setEnabled(true);
        return;
    }
    // Level and value type are fixed once the category exists.
    txtValType->setEnabled(false);
    txtLevel->setEnabled(false);
    const std::optional<AnCatDetails> d = ReadAnCat(cnCompany(), strMSTSrNo);
    if (!d) return;
    txtCatName->setText(d->name);
    txtLevel->setText(d->level);
    txtValType->setText(d->valueType);
    // Items are found by code; a stored code with no item in the list is passed over.
    for (const QString& code : TxnTypeCodes(d->txnTypes)) {
        for (int i = 0; i < lstTxnTypes->count(); ++i)
            if (lstTxnTypes->item(i)->data(Qt::UserRole).toString() == code) {
                lstTxnTypes->item(i)->setCheckState(Qt::Checked);
                break;
            }
    }
    txtRequired->setText(d->required);
    if (d->valueType != kFixed) return;
    // Grid rows count from 1 and the list from 0, so values[2] goes to row 3. The id rides in the
    // cell tag, and lock 2 marks a value in use; saveRecord reads both back, so the two places
    // must agree.
    for (int i = 1; i <= d->values.size(); ++i) {
        const AnCatValue& v = d->values[i - 1];
        IG->setCellTag(i, 1, QString::number(v.id));
        IG->setTextMatrix(i, 1, v.name);
        IG->setCellLock(i, 1, v.inUse ? 2 : 0);
        IG->AddRow(IG->Rows() + 1);
    }
}

// Lets the user pick, then puts the former text back if the outcome is not one of the words. For
// txtValType that second setText sends textChanged too, so the fixed values' frame returns to its
// former state. A disabled box, such as the level of an existing category, is left alone.
void dlgAnCat::pickWord(PickBox* box, const char* handler, const QStringList& words)
{
    reportingErrors(QStringLiteral("dlgAnCat.") + QLatin1String(handler), [&] {
        if (!box->isEnabled()) return;
        const QString before = box->text();
        modData::SetListEx(this, box);
        // Only the words a category is stored with are taken.
        if (!words.contains(box->text())) box->setText(before);
    });
}

void dlgAnCat::txtValType_Change()
{
    FrVals->setEnabled(txtValType->text() == kFixed);
}

void dlgAnCat::checkAll(bool on)
{
    for (int i = 0; i < lstTxnTypes->count(); ++i) lstTxnTypes->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void dlgAnCat::txtAllTXN_Click()
{
    checkAll(true);
}

void dlgAnCat::cmdNoneTXN_Click()
{
    checkAll(false);
}

QStringList dlgAnCat::checkedCodes() const
{
    QStringList out;
    for (int i = 0; i < lstTxnTypes->count(); ++i)
        if (lstTxnTypes->item(i)->checkState() == Qt::Checked) out << lstTxnTypes->item(i)->data(Qt::UserRole).toString();
    return out;
}

bool dlgAnCat::IsDuplicate()
{
    if (!IsDuplicateAnCat(cnCompany(), txtCatName->text(), strMSTSrNo)) return false;
    return refuseDuplicate(QStringLiteral("Already exists."), txtCatName);
}

// Tests a trimmed copy, so a name made of blanks is refused like an empty one.
bool dlgAnCat::IsValidate()
{
    if (!txtCatName->text().trimmed().isEmpty()) return true;
    refuse(QStringLiteral("This field can not be empty."), QString(), txtCatName);
    return false;
}

// Runs the box's leave rule by hand, so the name is trimmed even when a save starts without the
// focus leaving the box.
void dlgAnCat::leaveBeforeSave()
{
    // The name, wherever the focus is.
    rules->leave(txtCatName);
}

void dlgAnCat::saveRecord()
{
    AnCatDetails d;
    d.id = strMSTSrNo;
    d.name = txtCatName->text();
    d.level = txtLevel->text();
    d.valueType = txtValType->text();
    d.required = txtRequired->text();
    d.txnTypes = TxnTypeList(checkedCodes());
    // Each row from 1 to Rows() is passed on, blank ones included. A cell with an empty tag reads
    // as id 0, while a loaded value brings its own id back.
    for (int r = 1; r <= IG->Rows(); ++r)
        d.values << AnCatValue{IG->CellTag(r, 1).toLongLong(), IG->TextMatrix(r, 1), IG->TextMatrix(r, 0).toInt(), IG->CellLock(r, 1) == 2};
    SaveAnCat(cnCompany(), d, flgAdd);
}
