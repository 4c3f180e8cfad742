#include "frmPrcCats.h"

#include "FormKit.h"
#include "Locks.h"
#include "MasterDialog.h"
#include "MDIMain.h"
#include "MasterDialogBase.h"
#include "Messages.h"
#include "PrcCatList.h"
#include "PrcCats.h"
#include "RecordStore.h"
#include "RunState.h"
#include "Session.h"
#include "SingleWindow.h"
#include "dlgPrcCat.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::masters;

namespace {

QString userName()
{
    return modData::GetStstUser().UserName;
}

// Runs the dialog for the category under the lock ("PrcCats", id).
void runUnderLock(qint64 id, const std::function<void(dlgPrcCat&)>& fill)
{
    const QString user = userName();
    const modData::RecordLock lock(user, QStringLiteral("PrcCats"), id);
    if (!lock.held()) return;
    dlgPrcCat d(MDIMain::instance());
    d.strMSTSrNo = static_cast<qint32>(id);
    fill(d);
    d.Form_Load();
    runFromFirstBox(d);
}

}  // namespace

frmPrcCats::frmPrcCats(QWidget* parent) : TreeListWindow(parent, QStringLiteral("frmPrcCats"), QStringLiteral("Price Categories"))
{
    TreeItems = new QTreeWidget(this);
    TreeItems->setObjectName(QStringLiteral("TreeItems"));
    TreeItems->setHeaderHidden(true);
    ListVals = new QTableWidget(5, 10, this);
    ListVals->setObjectName(QStringLiteral("ListVals"));
    ListVals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListVals->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListVals->verticalHeader()->hide();
    layOutBeside(TreeItems, ListVals);
    connect(TreeItems, &QTreeWidget::itemDoubleClicked, this, [this] { cmdNew_Click(); });
    connect(ListVals, &QTableWidget::cellDoubleClicked, this, [this] { cmdEdit_Click(); });
    ListVals->installEventFilter(this);
    connect(cmdNew, &QPushButton::clicked, this, &frmPrcCats::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmPrcCats::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPrcCats::cmdDelete_Click);
}

frmPrcCats::~frmPrcCats() = default;

void frmPrcCats::Form_Load2()
{
    TreeItems->clear();
    for (const auto& [key, caption] : QList<QPair<QString, QString>>{{QStringLiteral("C"), QStringLiteral("Customer")},
                                                                      {QStringLiteral("S"), QStringLiteral("Supplier")},
                                                                      {QStringLiteral("B"), QStringLiteral("BOM")}}) {
        auto* item = new QTreeWidgetItem(TreeItems, {caption});
        item->setData(0, Qt::UserRole, key);
    }
}

QString frmPrcCats::typeKey() const
{
    const QTreeWidgetItem* i = TreeItems->currentItem();
    return i ? i->data(0, Qt::UserRole).toString() : QString();
}

QString frmPrcCats::typeCaption() const
{
    const QTreeWidgetItem* i = TreeItems->currentItem();
    return i ? i->text(0) : QString();
}

qint64 frmPrcCats::currentId() const
{
    const QTableWidgetItem* i = ListVals->item(ListVals->currentRow(), 0);
    return i ? i->text().toLongLong() : 0;
}

void frmPrcCats::TreeItems_NodeClick()
{
    reportingErrors(QStringLiteral("frmPrcCats.TreeItems_NodeClick"), [this] {
        MasterDialogBase::Hourglass busy;
        SetListData();
    });
}

void frmPrcCats::SetListData()
{
    reportingErrors(QStringLiteral("frmPrcCats.SetListData"), [this] {
        ListVals->clearContents();
        const QList<PrcCatRow> rows = PrcCatRows(cnCompany(), typeKey());
        if (!rows.isEmpty()) {
            ListVals->setRowCount(static_cast<int>(rows.size()));
            ListVals->setColumnCount(3);
            for (int r = 0; r < rows.size(); ++r) {
                ListVals->setItem(r, 0, new QTableWidgetItem(QString::number(rows[r].id)));
                auto* order = new QTableWidgetItem(QString::number(rows[r].srNo));
                order->setTextAlignment(Qt::AlignCenter);
                ListVals->setItem(r, 1, order);
                ListVals->setItem(r, 2, new QTableWidgetItem(rows[r].name));
            }
        }
        ListVals->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("ID")));
        ListVals->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("Serial Order")));
        ListVals->setHorizontalHeaderItem(2, new QTableWidgetItem(QStringLiteral("Name")));
        ListVals->setColumnHidden(0, true);
        ListVals->setColumnWidth(1, twipsToPixels(1350));
        ListVals->setColumnWidth(2, std::max(0, ListVals->width() - twipsToPixels(1400)));
        ListVals->setCurrentCell(rows.isEmpty() ? -1 : 0, 1);
    });
}

void frmPrcCats::cmdNew_Click()
{
    reportingErrors(QStringLiteral("frmPrcCats.cmdNew_Click"), [this] {
        const DbConn conn = cnCompany();
        const QString user = userName();
        // The id is the whole table's next, held for this user until the dialog ends.
        const modData::ReservedId reserved(conn, QStringLiteral("PrcCats"), user, QStringLiteral("PrcCatID"),
                                           QStringLiteral("frmPrcCats.cmdNew_Click"));
        const qint64 id = reserved.id();
        const QString type = typeCaption();
        const int order = NextPrcCatSrNo(conn, typeKey());
        runUnderLock(id, [&](dlgPrcCat& d) {
            d.flgAdd = true;
            d.txtPartyType->setText(type);
            d.txtCatName->clear();
            d.txtOrder->setText(QString::number(order));
            d.setWindowTitle(QStringLiteral("Adding Price Category"));
        });
        TreeItems_NodeClick();
    });
}

void frmPrcCats::cmdEdit_Click()
{
    reportingErrors(QStringLiteral("frmPrcCats.cmdEdit_Click"), [this] {
        const int row = ListVals->currentRow();
        const qint64 id = currentId();
        // A row without an id opens nothing.
        if (id <= 0) return;
        const QString type = typeCaption();
        const QString order = ListVals->item(row, 1) ? ListVals->item(row, 1)->text() : QString();
        const QString name = ListVals->item(row, 2) ? ListVals->item(row, 2)->text() : QString();
        runUnderLock(id, [&](dlgPrcCat& d) {
            d.flgAdd = false;
            d.txtPartyType->setText(type);
            d.txtOrder->setText(order);
            d.txtCatName->setText(name);
            d.setWindowTitle(QStringLiteral("Editing Price Category"));
        });
        TreeItems_NodeClick();
        if (row < ListVals->rowCount()) ListVals->setCurrentCell(row, 1);
    });
}

void frmPrcCats::cmdDelete_Click()
{
    reportingErrors(QStringLiteral("frmPrcCats.cmdDelete_Click"), [this] {
        const qint64 id = currentId();
        if (id <= 0) return;
        if (MsgBox(QStringLiteral("This will delete this Price Category.\nDo you want to continue?"), MsgIcon::None,
                   MsgButtons::YesNo) != MsgResult::Yes)
            return;
        MasterDialogBase::Hourglass busy;
        DeletePrcCat(cnCompany(), userName(), id);
        TreeItems_NodeClick();
    });
}

bool frmPrcCats::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ListVals && listKeys(e, {[this] { cmdEdit_Click(); }, {}, {}})) return true;
    return QWidget::eventFilter(watched, e);
}
