/*
 * Loads, edits and stores the opening stock lines of one location in a grid, under a record lock
 * held while that location is loaded. Picking a location settles pending edits, takes the new
 * lock, reads the lines, gives up the old lock and fills the grid. locked_ names the location
 * whose lock is held and the Tag of txtLocation the one a save writes to, so the two change
 * together. changed_ marks the user's edits, and loading_ keeps grid signals from setting it while
 * code fills the cells. Closing asks about edits unless leaving_ is set.
 */
#include "frmOpStock.h"

#include "Catalogue.h"
#include "ColPropLayout.h"
#include "Conversions.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "KeyCodes.h"
#include "Locks.h"
#include "Messages.h"
#include "OvikError.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RunState.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::settings;
using namespace modData;

namespace {

// Taking, checking and releasing the lock must use this same name, or save() and release() would
// miss the lock taken in txtLocation_KeyDown().
const QString kLockName = QStringLiteral("OPSTK");

QString where(const char* procedure)
{
    return QStringLiteral("frmOpStock.") + QString::fromLatin1(procedure);
}

QString user()
{
    return GetStstUser().UserName;
}

}  // namespace

frmOpStock::frmOpStock(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmOpStock"));
    setWindowTitle(QStringLiteral("Adjust Opening Stock"));
    frMain = new QGroupBox(QStringLiteral("Opening Stock"), this);
    frMain->setObjectName(QStringLiteral("frMain"));
    lblLocation = new QLabel(QStringLiteral("Location"), frMain);
    txtLocation = new PickBox(frMain, QStringLiteral("txtLocation"));
    lblLocation->setBuddy(txtLocation);
    IG = new ItemGrid(frMain);
    IG->setObjectName(QStringLiteral("IG"));
    IG->setHostForm(this);
    cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* top = new QHBoxLayout;
    top->addWidget(lblLocation);
    top->addWidget(txtLocation, 1);
    top->addStretch(2);
    auto* inner = new QVBoxLayout(frMain);
    inner->addLayout(top);
    inner->addWidget(IG, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(frMain, 1);
    all->addLayout(buttons);

    connect(txtLocation, &PickBox::listDemanded, this,
            [this] { reportingErrors(where("txtLocation_KeyDown"), [this] { txtLocation_KeyDown(); }); });
    ItemGridModel* m = &IG->model();
    connect(m, &ItemGridModel::AutoListDemanded, this, [this](int Row, int Col) {
        reportingErrors(where("IG_AutoListDemanded"), [&] { IG_AutoListDemanded(Row, Col); });
    });
    // What the user changes in the lines: typed text, a pick, a line added
    // or removed.
    connect(m, &ItemGridModel::CellTextChanged, this, [this, m] {
        if (!loading_ && m->EditDirty()) changed_ = true;
    });
    connect(m, &ItemGridModel::AfterAutoListShow, this, [this] {
        // An empty FlyListKey stands for a list closed without a choice, as in
        // txtLocation_KeyDown(), so the flag stays as it was.
        if (!loading_ && !rs().FlyListKey.isEmpty()) changed_ = true;
    });
    for (auto signal : {&ItemGridModel::rowInserted, &ItemGridModel::rowRemoved})
        connect(m, signal, this, [this] {
            if (!loading_) changed_ = true;
        });
    connect(cmdSave, &QPushButton::clicked, this, [this] { reportingErrors(where("cmdSave_Click"), [this] { cmdSave_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this,
            [this] { reportingErrors(where("cmdCancel_Click"), [this] { cmdCancel_Click(); }); });
}

frmOpStock::~frmOpStock()
{
    release();
}

void frmOpStock::Form_Load()
{
    reportingErrors(where("Form_Load"), [this] { SetLists(); });
}

void frmOpStock::SetLists()
{
    // The key the lists open on, as the keyboard names it.
    const QString key = QKeySequence(VkToQtKey(rs().opt.op_var_ListKey)).toString();
    txtLocation->setToolTip(QStringLiteral("Press <%1> to select Location").arg(key));
    ItemGridModel& m = IG->model();
    // What the window lays out is no change, even when a step fails.
    const QScopedValueRollback<bool> quiet(loading_, true);
    m.setListKey(rs().opt.op_var_ListKey);
    m.setRowHeightMin(300);
    m.setRowHeight(0, 500);
    m.setTraverseAllCells(false);
    m.setVerifyLockeBeforeDelete(false);
    // showLines(), gridLines() and IG_AutoListDemanded() look columns up by name, so a column
    // renamed in this layout would load blank and be stored empty.
    ColPropLayout::apply(m, catalogue::colPropRows(cnCompany(), QStringLiteral("OPSTK")));
    for (int i = 0; i < 4; ++i) m.AddRow(1);
    changed_ = false;
}

void frmOpStock::txtLocation_KeyDown()
{
    // The list writes its choice into the box. The old text is kept and put back until the load
    // has succeeded, so that the box goes on naming the location whose lines are shown.
    const QString text = txtLocation->text();
    SetListEx(this, txtLocation);
    const QString key = rs().FlyListKey;
    const qint64 id = key.trimmed().toLongLong();
    auto restore = [&] { txtLocation->setText(text); };
    // toLongLong() gives 0 for text it cannot read, so an empty key and one like "abc" both count
    // as no choice.
    if (key.isEmpty() || id < 1) {
        restore();
        return;
    }
    // Picking the loaded location again leaves its lines, edits and lock alone.
    if (id == locked_) return;
    const QString chosen = txtLocation->text();
    restore();
    // Asked before the new lock is taken, so Cancel or a failed save leaves the old location as it
    // was. After No the edits are still in the grid and changed_ is still set, so a refused lock
    // or a failed read below loses nothing.
    if (!settleChanges()) return;
    // Another user on the location: the lock says who; nothing loads.
    modData::RecordLock lock(user(), kLockName, id);
    if (!lock.held()) return;
    // Read before anything changes: a failed read keeps the location shown
    // with its lines, so that a Save never writes them to another.
    const QList<OpeningStockLine> lines = ReadOpeningStock(cnCompany(), id);
    // The window keeps the new location's lock until it leaves it.
    lock.handOver();
    // Must come before locked_ takes the new id, or it would unlock the location just chosen.
    release();
    locked_ = id;
    txtLocation->setText(chosen);
    txtLocation->setTag(key.trimmed());
    showLines(lines);
}

void frmOpStock::showLines(const QList<OpeningStockLine>& lines)
{
    ItemGridModel& m = IG->model();
    {
        // Locals are destroyed in reverse order: the bulk update ends first and loading_ goes back
        // after it, so signals raised at that end still find loading_ set.
        const QScopedValueRollback<bool> quiet(loading_, true);
        ItemGridModel::BulkUpdate bulk(m);
        m.ClearRows();
        if (lines.isEmpty()) {
            for (int i = 0; i < 4; ++i) m.AddRow(1);
        } else {
            for (int k = 1; k <= lines.size(); ++k) {
                const OpeningStockLine& l = lines[k - 1];
                m.AddRow(k);
                // The item id travels in the tag of column 1, where gridLines() looks for it.
                m.setCellTag(k, 1, QString::number(l.itemId));
                for (int c = 1; c <= m.Cols(); ++c) {
                    // Fixed cells keep what the grid put there. The others are filled by column
                    // name, and a name not listed here is blanked.
                    if (m.CellLock(k, c) == ItemGridModel::LockFixed) continue;
                    const QString name = m.ColName(c);
                    const QString v = name == u"Narration" ? l.narration
                                      : name == u"Batch"   ? l.batch
                                      : name == u"Quantity" ? l.quantity.toString()
                                      : name == u"Unit"    ? l.unit
                                      : name == u"Rate"    ? l.rate.toString()
                                      : name == u"Remark"  ? l.remark
                                                           : QString();
                    m.setTextMatrix(k, c, v);
                }
            }
        }
    }
    changed_ = false;
}

void frmOpStock::IG_AutoListDemanded(int Row, int Col)
{
    // Takes the item id from the Narration cell's tag, while showLines() and gridLines() use
    // column 1, so Narration has to stay the first column.
    ItemGridModel& m = IG->model();
    if (Col != m.ColPos(QStringLiteral("Unit")) || Row < 1 || Row > m.Rows()) return;
    const int item = m.ColPos(QStringLiteral("Narration"));
    const qint64 id = item < 0 ? 0 : ToDBAmt(m.CellTag(Row, item)).toLongLong();
    SetListEx(this, IG->CurrentTextBox(), QStringLiteral("UnitA"), QString::number(id));
}

QList<OpeningStockLine> frmOpStock::gridLines() const
{
    const ItemGridModel& m = IG->model();
    auto text = [&](int r, const char* name) {
        const int c = m.ColPos(QString::fromLatin1(name));
        return c < 0 ? QString() : m.TextMatrix(r, c);
    };
    QList<OpeningStockLine> out;
    for (int r = 1; r <= m.Rows(); ++r) {
        const QString tag = m.CellTag(r, 1);
        // A row counts as a line by its item tag, so blank rows are left out: four rows with three
        // tagged give three lines.
        if (tag.isEmpty()) continue;
        // The braces fill OpeningStockLine by position, so the values must follow the order of its
        // fields.
        out.append({int(ToDBAmt(m.TextMatrix(r, 0)).toLongLong()), ToDBAmt(tag).toLongLong(), text(r, "Narration"),
                    text(r, "Batch"), ToDBAmt(text(r, "Quantity")), text(r, "Unit"), ToDBAmt(text(r, "Rate")),
                    text(r, "Remark")});
    }
    return out;
}

bool frmOpStock::save()
{
    // The target comes from the Tag and not from the text, so a name typed without a pick does not
    // redirect the save. An empty Tag reads as 0 and nothing is stored.
    const qint64 locId = txtLocation->Tag().trimmed().toLongLong();
    if (locId < 1) return false;
    return reportingErrors(
        where("cmdSave_Click"),
        [&] {
            const SaveUnderWay saving;
            // The location's lock, this window's, must still be this run's.
            const HeldForSave held(cnCompany(), HeldForSave::Lock, kLockName, locId);
            SaveOpeningStock(cnCompany(), locId, gridLines());
            // Reached once the save has returned normally. An error skips it, leaving changed_ set
            // and the answer false.
            changed_ = false;
            return true;
        },
        false);
}

bool frmOpStock::settleChanges()
{
    if (!changed_) return true;
    switch (MsgBox(QStringLiteral("Do you want to save the changes?"), MsgIcon::Question, MsgButtons::YesNoCancel, AppTitle)) {
    case MsgResult::Yes: return save();
    case MsgResult::No: return true;
    // Cancel, or a box closed without a choice, means stay.
    default: return false;
    }
}

void frmOpStock::release()
{
    if (locked_ > 0) UnLockTab(user(), kLockName, locked_);
    // Cleared so that a second call does nothing: the destructor calls this again after
    // closeEvent() has.
    locked_ = 0;
}

void frmOpStock::cmdSave_Click()
{
    // No location chosen: nothing, the window stays.
    if (txtLocation->Tag().trimmed().toLongLong() < 1) return;
    if (!save()) return;
    leaving_ = true;
    // As an MDI child the widget sits in a QMdiSubWindow, whose close passes on to closeEvent()
    // here; standing alone, it closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmOpStock::cmdCancel_Click()
{
    // Edits are dropped without a question, because leaving_ makes closeEvent() skip
    // settleChanges().
    leaving_ = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmOpStock::closeEvent(QCloseEvent* e)
{
    // An error while settling counts as false too: the window stays open and keeps its lock.
    if (!leaving_ && !reportingErrors(where("Form_QueryUnload"), [this] { return settleChanges(); }, false)) {
        e->ignore();
        return;
    }
    // Reset so that a window shown again asks at its next close.
    leaving_ = false;
    release();
    e->accept();
}
