/*
 * Lists analysis categories by level and opens the category dialog on them. The key stored in the
 * selected tree item decides what listLevel() reads, and the hidden first column of the list
 * supplies the id for Edit and Delete. New and Edit go through runUnderLock, and the list is read
 * again afterwards. The handlers run inside reportingErrors under their own names.
 */
#include "frmAnCats.h"

#include "AnCats.h"
#include "FormKit.h"
#include "Locks.h"
#include "MasterDialogBase.h"
#include "Messages.h"
#include "RecordStore.h"
#include "RunState.h"
#include "SingleWindow.h"
#include "dlgAnCat.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

using namespace ovik;
using namespace ovik::masters;

namespace {

// Used both for the record lock and for reserving ids, so the two refer to the same set of
// records.
const QString kLock = QStringLiteral("AnCatMst");

QString userName()
{
    return modData::GetStstUser().UserName;
}

// Half to the even neighbour.
int evenRound(double v)
{
    // nearbyint follows the current rounding mode, by default to nearest with ties to even: 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

// Runs the category dialog under the lock ("AnCatMst", id); refused: nothing.
void runUnderLock(qint64 id, const QVariantMap& args)
{
    const QString user = userName();
    // The lock is a local object, so it is held until dlgAnCat::open returns and is then released,
    // also when an exception is thrown.
    const modData::RecordLock lock(user, kLock, id);
    if (!lock.held()) return;
    QVariantMap a = args;
    a.insert(QStringLiteral("strMSTSrNo"), id);
    dlgAnCat::open(a);
}

}  // namespace

frmAnCats::frmAnCats(QWidget* parent) : TreeListWindow(parent, QStringLiteral("frmAnCats"), QStringLiteral("Analysis Categories"))
{
    TreeItems = new QTreeWidget(this);
    TreeItems->setObjectName(QStringLiteral("TreeItems"));
    TreeItems->setHeaderHidden(true);
    ListVals = new QTableWidget(2, 4, this);
    ListVals->setObjectName(QStringLiteral("ListVals"));
    ListVals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListVals->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListVals->verticalHeader()->hide();
    layOutBeside(TreeItems, ListVals);
    // A double click on the tree does nothing: the levels hold no values.
    connect(ListVals, &QTableWidget::cellDoubleClicked, this, [this] { cmdEdit_Click(); });
    // Lets eventFilter see the list's keys before the table handles them.
    ListVals->installEventFilter(this);
    connect(cmdNew, &QPushButton::clicked, this, &frmAnCats::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmAnCats::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAnCats::cmdDelete_Click);
}

frmAnCats::~frmAnCats() = default;

void frmAnCats::Form_Load2()
{
    // Emptied first, so loading again does not double the two levels.
    TreeItems->clear();
    for (const auto& [key, caption] : QList<QPair<QString, QString>>{{QStringLiteral("HEADER"), QStringLiteral("Header Level")},
                                                                      {QStringLiteral("DETAIL"), QStringLiteral("Detail Level")}}) {
        auto* item = new QTreeWidgetItem(TreeItems, {caption});
        // AnCatRows is given this key, not the caption, so the caption can change without
        // affecting the query.
        item->setData(0, Qt::UserRole, key);
    }
    QHeaderView* h = ListVals->horizontalHeader();
    // One and a half times the smallest row height: 23 pixels give 34.5, rounded to the even 34.
    h->setFixedHeight(evenRound(1.5 * ListVals->verticalHeader()->minimumSectionSize()));
}

// Empty when no level is selected.
QString frmAnCats::level() const
{
    const QTreeWidgetItem* i = TreeItems->currentItem();
    return i ? i->data(0, Qt::UserRole).toString() : QString();
}

// The blank row shown for an empty level has no item in column 0, so it yields 0, which Edit and
// Delete take as nothing to do.
qint64 frmAnCats::currentId() const
{
    const QTableWidgetItem* i = ListVals->item(ListVals->currentRow(), 0);
    return i ? i->text().toLongLong() : 0;
}

// Column 1 gets a fixed 800 twips and the rest is halved, with 300 taken off the last column. For
// 6000 twips: 0, 800, 2600, 2300. For 1000, half is 100 and the last would be -200, so it is held
// at 0.
QList<int> frmAnCats::columnWidths(int listTwips)
{
    const double half = (listTwips - 800) / 2.0;
    return {0, 800, std::max(0, evenRound(half)), std::max(0, evenRound(half - 300))};
}

void frmAnCats::TreeItems_NodeClick()
{
    reportingErrors(QStringLiteral("frmAnCats.TreeItems_NodeClick"), [this] { listLevel(); });
}

void frmAnCats::listLevel()
{
    MasterDialogBase::Hourglass busy;
    ListVals->clearContents();
    const QList<AnCatRow> rows = AnCatRows(cnCompany(), level());
    ListVals->setColumnCount(4);
    // At least one row is kept, so the cell made current at the end exists even for an empty
    // level.
    ListVals->setRowCount(rows.isEmpty() ? 1 : static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        ListVals->setItem(r, 0, new QTableWidgetItem(QString::number(rows[r].id)));
        ListVals->setItem(r, 1, new QTableWidgetItem(QString::number(rows[r].srNo)));
        ListVals->setItem(r, 2, new QTableWidgetItem(rows[r].name));
        ListVals->setItem(r, 3, new QTableWidgetItem(rows[r].valueType));
    }
    const QStringList heads{QStringLiteral("ID"), QStringLiteral("Sr. No."), QStringLiteral("Category Name"), QStringLiteral("Type")};
    ListVals->setHorizontalHeaderLabels(heads);
    const QList<int> widths = columnWidths(pixelsToTwips(ListVals->viewport()->width()));
    // Hidden but still filled, because currentId() reads the id from it.
    ListVals->setColumnHidden(0, true);
    for (int c = 1; c < 4; ++c) ListVals->setColumnWidth(c, twipsToPixels(widths[c]));
    // Column 1 is the first visible one. Starting at row 0 means the earlier selection is not kept
    // after a refresh.
    ListVals->setCurrentCell(0, 1);
}

void frmAnCats::cmdNew_Click()
{
    reportingErrors(QStringLiteral("frmAnCats.cmdNew_Click"), [this] {
        const DbConn conn = cnCompany();
        // The id is held for this user until the dialog ends.
        const modData::ReservedId reserved(conn, kLock, userName(), QStringLiteral("AnCatID"),
                                           QStringLiteral("frmAnCats.cmdNew_Click"));
        const qint64 id = reserved.id();
        // The current level goes along as txtLevel for the new category. If the lock is refused,
        // no dialog opens, but the list is still refreshed.
        runUnderLock(id, {{QStringLiteral("flgAdd"), true}, {QStringLiteral("txtLevel"), level()},
                          {QStringLiteral("caption"), QStringLiteral("Adding Category")}});
        listLevel();
    });
}

void frmAnCats::cmdEdit_Click()
{
    reportingErrors(QStringLiteral("frmAnCats.cmdEdit_Click"), [this] {
        const qint64 id = currentId();
        // A level without categories: nothing to edit.
        if (id <= 0) return;
        runUnderLock(id, {{QStringLiteral("flgAdd"), false}, {QStringLiteral("caption"), QStringLiteral("Editing Category")}});
        listLevel();
    });
}

void frmAnCats::cmdDelete_Click()
{
    reportingErrors(QStringLiteral("frmAnCats.cmdDelete_Click"), [this] {
        const qint64 id = currentId();
        if (id <= 0) return;
        if (MsgBox(QStringLiteral("This will delete this Category and its dependent Values.\nDo you want to continue?"), MsgIcon::None,
                   MsgButtons::YesNo) != MsgResult::Yes)
            return;
        MasterDialogBase::Hourglass busy;
        // When DeleteAnCat returns false, the level and the list stay as they are.
        if (!DeleteAnCat(cnCompany(), userName(), id)) return;
        // Goes back to the first level, "HEADER", whichever level the deleted category was in.
        // This must come before listLevel(), which reads the current item.
        TreeItems->setCurrentItem(TreeItems->topLevelItem(0));
        listLevel();
    });
}

bool frmAnCats::eventFilter(QObject* watched, QEvent* e)
{
    // Only the first of the three key actions is given, and it edits the current row; the other
    // two are left empty.
    if (watched == ListVals && listKeys(e, {[this] { cmdEdit_Click(); }, {}, {}})) return true;
    return QWidget::eventFilter(watched, e);
}
