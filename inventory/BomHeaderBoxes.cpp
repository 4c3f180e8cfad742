/*
 * Builds the header boxes of a bill as one group widget and puts the bill dialogs' common
 * behaviour on top of it. show fills the boxes from a BomHeader and gather reads them back, with
 * the item's id travelling in the item box's tag instead of its text. BomDialog copies the box
 * pointers, so dialog and group work on the same widgets. A list key or double click in the name
 * box becomes a signal in the event filter, which the dialog answers by opening the bill list and
 * passing a picked id to namePicked.
 */
#include "BomHeaderBoxes.h"

#include "BoxRules.h"
#include "Conversions.h"
#include "FormKit.h"
#include "KeyCodes.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RecordStore.h"
#include "Session.h"
#include "RunState.h"

#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace ovik;
using namespace ovik::inventory;

BomHeaderBoxes::BomHeaderBoxes(QWidget* parent) : QGroupBox(parent)
{
    txtName = lineEdit(this, QStringLiteral("txtName"));
    QFont bold = txtName->font();
    bold.setBold(true);
    txtName->setFont(bold);
    txtDate = dateEdit(this, QStringLiteral("txtDate"));
    txtItem = new PickBox(this, QStringLiteral("txtItem"));
    txtStatus = new PickBox(this, QStringLiteral("txtStatus"));
    txtQuantity = lineEdit(this, QStringLiteral("txtQuantity"));
    txtQuantity->setAlignment(Qt::AlignRight);
    txtUnit = new PickBox(this, QStringLiteral("txtUnit"));
    txtRemark = new QPlainTextEdit(this);
    txtRemark->setObjectName(QStringLiteral("txtRemark"));
    txtRemark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemark->setFixedHeight(twipsToPixels(615));
    cmdNewItem = button(this, QStringLiteral("cmdNewItem"), QStringLiteral("New Item..."), false);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Name"), this), 0, 0);
    g->addWidget(txtName, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Date"), this), 0, 4);
    g->addWidget(txtDate, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Item"), this), 1, 0);
    g->addWidget(txtItem, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Status"), this), 1, 4);
    g->addWidget(txtStatus, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Quantity"), this), 2, 0);
    g->addWidget(txtQuantity, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Unit"), this), 2, 2);
    g->addWidget(txtUnit, 2, 3);
    g->addWidget(cmdNewItem, 2, 5);
    g->addWidget(new QLabel(QStringLiteral("Remark"), this), 3, 0);
    g->addWidget(txtRemark, 3, 1, 1, 5);
    // Each call places its second box right after its first, so the chain has to be built from
    // front to back.
    setTabOrder(txtName, txtDate);
    setTabOrder(txtDate, txtItem);
    setTabOrder(txtItem, txtStatus);
    setTabOrder(txtStatus, txtQuantity);
    setTabOrder(txtQuantity, txtUnit);
    setTabOrder(txtUnit, txtRemark);
    setTabOrder(txtRemark, cmdNewItem);
    // eventFilter sees only the events of objects registered here; without these two calls the
    // name list and the date's Tab handling would not work.
    txtName->installEventFilter(this);
    txtDate->installEventFilter(this);
    // The remark's limit: a multi-line box has no length of its own.
    connect(txtRemark, &QPlainTextEdit::textChanged, this, [this] {
        // Setting the text emits textChanged again. With 300 characters pasted, the first call
        // cuts them to 255 and the nested call finds 255 and stops, so the recursion ends after
        // one round.
        const QString t = txtRemark->toPlainText();
        if (t.size() > 255) txtRemark->setPlainText(t.left(255));
    });
}

void BomHeaderBoxes::applyRules(BoxRules& rules, const std::function<std::function<void()>(PickBox*, const char*, bool)>& pick)
{
    // pick runs here, once for each list box, and the function it returns goes into the rule as
    // that box's opener. Only the item box passes true for keepsKey.
    rules.apply({
        {txtName, BoxKind::Plain, OnLeave::Trim, 50},
        {txtItem, BoxKind::List, OnLeave::Nothing, 0, {}, pick(txtItem, "txtItem_KeyDown", true)},
        {txtStatus, BoxKind::List, OnLeave::Nothing, 0, {}, pick(txtStatus, "txtStatus_KeyDown", false)},
        {txtQuantity, BoxKind::Numeric, OnLeave::TrimThenQuantity, 50},
        {txtUnit, BoxKind::List, OnLeave::Nothing, 0, {}, pick(txtUnit, "txtUnit_KeyDown", false)},
        {txtRemark, BoxKind::Plain, OnLeave::Trim, 255},
    });
}

void BomHeaderBoxes::startNew()
{
    txtStatus->setText(QStringLiteral("ACTIVE"));
    txtDate->setDate(modData::GetSysDateValue());
}

void BomHeaderBoxes::show(const BomHeader& h)
{
    txtName->setText(h.name);
    // A date box has no empty state, so a bill without a date leaves the date already shown, and
    // gather would return that one.
    if (h.date) txtDate->setDate(*h.date);
    txtStatus->setText(h.status);
    // Id 0 becomes an empty tag, which gather turns back into 0, so a bill without an item
    // survives the round trip.
    txtItem->setTag(h.itemId ? QString::number(h.itemId) : QString());
    txtItem->setText(h.itemName);
    txtQuantity->setText(modData::ToScreenAmt(h.quantity, rs().opt.op_var_QtyScale));
    txtUnit->setText(h.unit);
    txtRemark->setPlainText(h.remark);
}

BomHeader BomHeaderBoxes::gather(qint64 id) const
{
    BomHeader h;
    h.id = id;
    h.name = txtName->text();
    h.date = txtDate->date();
    // The id comes from the tag alone; the text in the item box is not looked at, and itemName
    // stays unset in the result.
    h.itemId = txtItem->Tag().toLongLong();
    h.quantity = modData::ToDBAmt(txtQuantity->text());
    h.unit = txtUnit->text();
    h.status = txtStatus->text();
    h.remark = txtRemark->toPlainText();
    return h;
}

bool BomHeaderBoxes::eventFilter(QObject* watched, QEvent* e)
{
    // Returning true swallows the event, so the list key does not end up as typing in the name and
    // the double click does not select a word.
    if (watched == txtName &&
        (e->type() == QEvent::MouseButtonDblClick ||
         (e->type() == QEvent::KeyPress && modData::IsKeyCode(static_cast<QKeyEvent*>(e)->key(), rs().opt.op_var_ListKey)))) {
        emit nameListDemanded();
        return true;
    }
    // Tab leaves the date for the next box rather than walking its day,
    // month and year.
    if (watched == txtDate && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Shift+Tab usually arrives as Key_Backtab, but may also come as Key_Tab with the Shift
        // modifier; both mean going back. The targets below, name and item, repeat the date's
        // neighbours in the constructor's tab order and must change together with it.
        const bool back = k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier));
        if (back || k->key() == Qt::Key_Tab) {
            (back ? static_cast<QWidget*>(txtName) : txtItem)->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, e);
}

BomDialog::BomDialog(QWidget* parent, const QString& name) : MasterDialogBase(parent, name, QStringLiteral("BOM"))
{
    strTabName = QStringLiteral("BOM");
    setWindowTitle(QStringLiteral("Bill of Material"));
    header_ = new BomHeaderBoxes(this);
    // These are second pointers to widgets that header_ owns, not boxes of the dialog's own.
    txtName = header_->txtName;
    txtDate = header_->txtDate;
    txtItem = header_->txtItem;
    txtStatus = header_->txtStatus;
    txtQuantity = header_->txtQuantity;
    txtUnit = header_->txtUnit;
    txtRemark = header_->txtRemark;
    cmdNewItem = header_->cmdNewItem;
    // The rules object belongs to the dialog, and the group only fills it; the lambda lets the
    // group reach the dialog's listOpener without knowing the dialog.
    header_->applyRules(*rules, [this](PickBox* box, const char* handler, bool keepsKey) { return listOpener(box, handler, keepsKey); });
    connect(header_, &BomHeaderBoxes::nameListDemanded, this, &BomDialog::txtName_KeyDown);
    connect(cmdNewItem, &QPushButton::clicked, this, &BomDialog::cmdNewItem_Click);
}

void BomDialog::txtName_KeyDown()
{
    reportingErrors(location(QStringLiteral("txtName_KeyDown")), [this] {
        modData::SetListEx(this, txtName);
        // The list leaves its choice in the run state, so the key has to be read right after
        // SetListEx. An empty key means no bill was picked, and namePicked is not called.
        const QString key = rs().FlyListKey;
        if (!key.isEmpty()) namePicked(key.toLongLong());
    });
}

void BomDialog::cmdNewItem_Click()
{
    reportingErrors(location(QStringLiteral("cmdNewItem_Click")), [] { modData::NewMaster(QStringLiteral("Items")); });
}

bool BomDialog::IsDuplicate()
{
    // The dialog's own id is left out of the search, so saving a bill again under its unchanged
    // name is not a duplicate.
    if (!IsDuplicateBom(cnCompany(), txtName->text(), strMSTSrNo)) return false;
    return refuseDuplicate(kBomDuplicate, txtName);
}

bool BomDialog::IsValidate()
{
    // A name of spaces alone counts as empty. The text in the box itself is not changed here.
    if (!txtName->text().trimmed().isEmpty()) return true;
    refuse(kBomEmpty, QString(), txtName);
    return false;
}
