#include "dlgCosting.h"

#include "BomStore.h"
#include "BoxRules.h"
#include "Conversions.h"
#include "Costings.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RunState.h"
#include "Session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::inventory;

namespace {

QFont captionFont()
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(11.25);
    f.setBold(true);
    f.setUnderline(true);
    return f;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setUnderline(true);
    l->setFont(f);
    return l;
}

}  // namespace

dlgCosting::dlgCosting(QWidget* parent) : MasterDialogBase(parent, QStringLiteral("dlgCosting"), QStringLiteral("COST"))
{
    setOptions(OnePage | NoStatus | NoControlBox);
    strTabName = QStringLiteral("COST");
    setWindowTitle(QStringLiteral("Costing"));
    setFixedSize(twipsToPixels(11880), twipsToPixels(7605));

    lblDocCaption = new QLabel(QStringLiteral("Costing (From Price Categories)"), this);
    lblDocCaption->setObjectName(QStringLiteral("lblDocCaption"));
    lblDocCaption->setFont(captionFont());
    auto* upper = new QGroupBox(this);
    txtCostName = lineEdit(upper, QStringLiteral("txtCostName"));
    txtBOMName = new PickBox(upper, QStringLiteral("txtBOMName"));
    // Only the list key opens the bills.
    txtBOMName->setTypingOpens(false);
    txtBOMName->setDoubleClickOpens(false);
    auto* g = new QGridLayout(upper);
    g->addWidget(new QLabel(QStringLiteral("Name"), upper), 0, 0);
    g->addWidget(txtCostName, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("BOM Name"), upper), 1, 0);
    g->addWidget(txtBOMName, 1, 1);

    auto* lower = new QGroupBox(this);
    lstItems = new QTreeView(lower);
    lstItems->setObjectName(QStringLiteral("lstItems"));
    lstItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstItems->setRootIsDecorated(false);
    lstItems->setItemsExpandable(false);
    items_ = new QStandardItemModel(this);
    lstItems->setModel(items_);
    IGR = new ItemGrid(lower);
    IGR->setObjectName(QStringLiteral("IGR"));
    IGR->setHostForm(this);
    auto* left = new QVBoxLayout;
    left->addWidget(heading(QStringLiteral("Items..."), lower));
    left->addWidget(lstItems, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(heading(QStringLiteral("Rates..."), lower));
    right->addWidget(IGR, 1);
    auto* h = new QHBoxLayout(lower);
    h->addLayout(left, 3);
    h->addLayout(right, 4);

    auto* body = new QVBoxLayout;
    body->addWidget(lblDocCaption);
    body->addWidget(upper);
    body->addWidget(lower, 1);
    finishOnePage(body);
    setTabOrder(txtCostName, txtBOMName);

    rules->apply({
        {txtCostName, BoxKind::Plain, OnLeave::Nothing, 50},
        {txtBOMName, BoxKind::List, OnLeave::Nothing, 0, {}, [this] { txtBOMName_KeyDown(); }},
    });
}

dlgCosting::~dlgCosting() = default;

void dlgCosting::SetLists()
{
    IGR->setCols(4);
    IGR->setAutoNumbering(true);
    IGR->setListKey(QString::number(rs().opt.op_var_ListKey));
    IGR->setVerifyLockeBeforeDelete(true);
    IGR->setListTag(QStringLiteral("IGP"));
    IGR->setTraverseAllCells(false);
    IGR->setRowHeightMin(300);
    struct Column {
        const char *caption, *name, *type;
        int length, precision, width, alignment;
    };
    const Column cols[] = {
        {"Sr. No", "", "", 0, 0, 500, 3},
        {"Process", "Process", "TEXT", 255, 0, 2000, 0},
        {"Quantity", "Quantity", "DECIMAL", 15, 2, 1200, 3},
        {"Unit", "Unit", "TEXT", 25, 0, 1200, 3},
        {"Rate", "Rate", "AMOUNT", 15, 2, 1300, 6},
    };
    for (int c = 0; c < 5; ++c) {
        IGR->setTextMatrix(0, c, QString::fromLatin1(cols[c].caption));
        IGR->setColWidth(c, cols[c].width);
        IGR->setColAlignment(c, static_cast<qint16>(cols[c].alignment));
        if (c == 0) continue;
        IGR->setColName(c, QString::fromLatin1(cols[c].name));
    }
    IGR->setRowHeight(0, 450);
    for (int c = 1; c < 5; ++c) {
        IGR->setColDataType(c, QString::fromLatin1(cols[c].type));
        IGR->setColDataLength(c, cols[c].length);
        if (cols[c].precision) IGR->setColDataPrecision(c, cols[c].precision);
    }
    for (int i = 0; i < 20; ++i) IGR->AddRow(1);
    IGR->LockCol(1, 1);
    IGR->LockCol(3, 1);

    items_->clear();
    items_->setHorizontalHeaderLabels({QString(), QStringLiteral("ID"), QStringLiteral("Item Name"), QStringLiteral("Quantity"), QStringLiteral("Unit")});
    const int widths[] = {0, 0, 150, 65, 65};
    for (int c = 0; c < 5; ++c) lstItems->setColumnWidth(c, widths[c]);
    lstItems->setColumnHidden(1, true);
}

void dlgCosting::txtBOMName_KeyDown()
{
    reportingErrors(location(QStringLiteral("txtBOMName_KeyDown")), [this] {
        modData::SetListEx(this, txtBOMName);
        const QString key = rs().FlyListKey;
        if (key.isEmpty()) return;
        txtBOMName->setTag(key);
        items_->removeRows(0, items_->rowCount());
        const DbConn conn = cnCompany();
        // The lines under their stock sign, each by its position.
        for (const QString& sign : {kInvOut, kInvIn}) {
            const QList<CostLine> lines = CostingLines(conn, key.toLongLong(), sign);
            if (lines.isEmpty()) continue;
            auto* head = new QStandardItem(sign);
            items_->appendRow(head);
            lstItems->setFirstColumnSpanned(items_->rowCount() - 1, QModelIndex(), true);
            for (const CostLine& l : lines) {
                auto* q = new QStandardItem(modData::ToScreenAmt(l.quantity, 2));
                q->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                auto* id = new QStandardItem(QString::number(l.itemId));
                id->setTextAlignment(Qt::AlignCenter);
                auto* unit = new QStandardItem(l.unit);
                unit->setTextAlignment(Qt::AlignCenter);
                head->appendRow({new QStandardItem(sign), id, new QStandardItem(l.narration), q, unit});
            }
        }
        lstItems->expandAll();
    });
}

bool dlgCosting::IsDuplicate()
{
    if (!IsDuplicateCosting(cnCompany(), txtCostName->text(), strMSTSrNo)) return false;
    return refuseDuplicate(kBomDuplicate, txtCostName);
}

bool dlgCosting::IsValidate()
{
    QWidget* empty = txtCostName->text().trimmed().isEmpty() ? static_cast<QWidget*>(txtCostName)
                     : txtBOMName->text().isEmpty()         ? static_cast<QWidget*>(txtBOMName)
                                                            : nullptr;
    if (!empty) return true;
    refuse(kBomEmpty, QString(), empty);
    return false;
}

void dlgCosting::saveRecord()
{
    SaveCostingHeader(cnCompany(), {strMSTSrNo, txtCostName->text(), txtBOMName->Tag().toLongLong(), txtBOMName->text()});
}
