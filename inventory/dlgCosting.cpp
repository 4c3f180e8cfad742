/*
 * Lets the user name a costing and pick its bill, then lists that bill's lines grouped by stock
 * sign. SetLists prepares the columns of both the list and the rates grid; billPicked refills the
 * list from the bill id in the tag of txtBOMName. Saving passes on the header values alone, so
 * neither the listed lines nor the rates grid affects what SaveCostingHeader receives.
 */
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


dlgCosting::dlgCosting(QWidget* parent) : CostingDialog(parent, QStringLiteral("dlgCosting"))
{
    // Only the list key opens the bills.
    txtBOMName->setTypingOpens(false);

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
    left->addWidget(gridHeading(QStringLiteral("Items..."), lower));
    left->addWidget(lstItems, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(gridHeading(QStringLiteral("Rates..."), lower));
    right->addWidget(IGR, 1);
    auto* h = new QHBoxLayout(lower);
    h->addLayout(left, 3);
    h->addLayout(right, 4);

    auto* body = new QVBoxLayout;
    body->addWidget(lblDocCaption);
    body->addWidget(upperFrame());
    body->addWidget(lower, 1);
    finishOnePage(body);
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
        // Column 0 shows the row number and needs no name; the second loop leaves it out as well
        // by starting at 1.
        if (c == 0) continue;
        IGR->setColName(c, QString::fromLatin1(cols[c].name));
    }
    IGR->setRowHeight(0, 450);
    for (int c = 1; c < 5; ++c) {
        IGR->setColDataType(c, QString::fromLatin1(cols[c].type));
        IGR->setColDataLength(c, cols[c].length);
        if (cols[c].precision) IGR->setColDataPrecision(c, cols[c].precision);
    }
    // Appended: the grid opens at its first line.
    for (int i = 0; i < 20; ++i) IGR->AddRow(IGR->Rows() + 1);
    // Columns 1 and 3 are Process and Unit, by their position in cols; a column inserted before
    // them would shift these numbers.
    IGR->LockCol(1, 1);
    IGR->LockCol(3, 1);

    items_->clear();
    // Setting five labels also creates the five columns that clear() removed, and they must exist
    // before widths and hiding can be applied.
    items_->setHorizontalHeaderLabels({QString(), QStringLiteral("ID"), QStringLiteral("Item Name"), QStringLiteral("Quantity"), QStringLiteral("Unit")});
    const int widths[] = {0, 0, 150, 65, 65};
    for (int c = 0; c < 5; ++c) lstItems->setColumnWidth(c, widths[c]);
    lstItems->setColumnHidden(1, true);
}

void dlgCosting::billPicked()
{
    // Only the rows are removed: clear() would also take the header labels and columns, and with
    // them the widths and the hidden ID column set up in SetLists.
    items_->removeRows(0, items_->rowCount());
    const DbConn conn = cnCompany();
    const qint64 bill = txtBOMName->Tag().toLongLong();
    // The lines under their stock sign, each by its position.
    for (const QString& sign : {kInvOut, kInvIn}) {
        const QList<CostLine> lines = CostingLines(conn, bill, sign);
        // A sign without lines gets no heading, so a bill with lines under kInvOut alone shows a
        // single group.
        if (lines.isEmpty()) continue;
        auto* head = new QStandardItem(sign);
        items_->appendRow(head);
        // Column 0 is given width 0, so the sign can be read only because its row spans the whole
        // list. The row has to be appended first, as the index is taken from the row count.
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
    // New rows start folded and the user can't unfold them, since setItemsExpandable is off;
    // without this only the headings would show.
    lstItems->expandAll();
}

void dlgCosting::saveRecord()
{
    // The bill goes in twice: its id from the tag and its name from the visible text.
    SaveCostingHeader(cnCompany(), {strMSTSrNo, txtCostName->text(), txtBOMName->Tag().toLongLong(), txtBOMName->text()});
}
