/*
 * Shows the document categories in a tree and the types of the chosen category in a table, and
 * opens the editor on them. Form_Load restores the column widths, fills the tree and selects its
 * first node. SetListData is the common reload: a tree click, a closed editor and the list
 * properties end in it. The DocID travels in the hidden column 0, from where currentDocId hands it
 * to the editor. The widths go back to the database when the window first closes.
 */
#include "frmDocMgmt.h"

#include "DocManagement.h"
#include "DocTypes.h"
#include "FormKit.h"
#include "Locks.h"
#include "MDIMain.h"
#include "Messages.h"
#include "References.h"
#include "RunState.h"
#include "Session.h"
#include "SingleWindow.h"
#include "WindowKeys.h"
#include "dlgDocProp.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::settings;

namespace {

const QString kForm = QStringLiteral("frmDocMgmt");

// Names the place for an error report, for example "frmDocMgmt.Form_Load".
QString where(const char* procedure)
{
    return kForm + u'.' + QLatin1String(procedure);
}

// The QPointer turns null by itself when the window is destroyed, so a later open does not meet a
// dangling pointer. It is returned by reference so that the caller can fill it.
QPointer<frmDocMgmt>& instance()
{
    static QPointer<frmDocMgmt> w;
    return w;
}

// The headings with their alignment and design width in characters.
struct Heading {
    // The caption is also the key of the stored widths: applyStoredWidths compares it with the
    // saved text. A changed caption no longer finds the width saved under the old one.
    const char* caption;
    Qt::Alignment align;
    int chars;
};
// The order is that of the cells in cellsOf, and SetListData uses one index for both. A column
// added or moved here has to be added or moved there too.
const Heading kHeadings[] = {
    {"ID", Qt::AlignLeft, 3},          {"Name", Qt::AlignLeft, 23},       {"Short Name", Qt::AlignHCenter, 10},
    {"Prefix", Qt::AlignHCenter, 10},  {"Suffix", Qt::AlignHCenter, 10},  {"Start Number", Qt::AlignRight, 12},
    {"Seperator Char", Qt::AlignHCenter, 14}, {"Renumber", Qt::AlignHCenter, 8}, {"Inv. Sign", Qt::AlignHCenter, 9},
    {"Acc. Sign", Qt::AlignHCenter, 9}, {"Active", Qt::AlignHCenter, 6}};

QStringList cellsOf(const doctypes::DocType& t)
{
    // A start number that is not set gives an empty cell, so it can be told from a real 0.
    return {QString::number(t.DocID), t.DocName, t.DocSName, t.DocNoPrefix, t.DocNoSuffix,
            t.DocNoStart ? QString::number(*t.DocNoStart) : QString(), t.DocNoSepChar, t.DocNoRenumber,
            t.DocInvSign, t.DocAccSign, t.DocEnable ? QStringLiteral("1") : QStringLiteral("0")};
}

// The editor for a type, modal over the main window.
void runEditor(qint32 id, bool add)
{
    // The dialog lives on the stack and ends with this function. The members are set before
    // Form_Load, which loads the type they name.
    dlgDocProp d(MDIMain::instance());
    d.strMSTSrNo = id;
    d.flgAdd = add;
    d.Form_Load();
    shell::runDialog(d);
}

}  // namespace

// Builds the controls and connects them but reads no categories or types; that waits for
// Form_Load.
frmDocMgmt::frmDocMgmt(QWidget* parent) : QWidget(parent), strMSTName(kDocMgmtList)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Document Management"));
    setMinimumSize(twipsToPixels(3000), twipsToPixels(1500));

    frMain = new QGroupBox(QStringLiteral("Category"), this);
    frMain->setObjectName(QStringLiteral("frMain"));
    TreeItems = new QTreeWidget(frMain);
    TreeItems->setObjectName(QStringLiteral("TreeItems"));
    TreeItems->setHeaderHidden(true);
    TreeItems->setRootIsDecorated(false);
    ListVals = new QTableWidget(frMain);
    ListVals->setObjectName(QStringLiteral("ListVals"));
    ListVals->setColumnCount(std::size(kHeadings));
    ListVals->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListVals->setSelectionMode(QAbstractItemView::SingleSelection);
    ListVals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListVals->verticalHeader()->hide();
    ListVals->verticalHeader()->setMinimumSectionSize(twipsToPixels(250));
    ListVals->verticalHeader()->setDefaultSectionSize(twipsToPixels(250));
    // The header row is twice the rows' minimum height.
    ListVals->horizontalHeader()->setFixedHeight(twipsToPixels(500));
    // A column dragged narrower than 100 twips is hidden when the window closes.
    ListVals->horizontalHeader()->setMinimumSectionSize(1);
    // Widths follow the font: with an "n" 7 pixels wide, the Name column gets 23 * 7 = 161 pixels
    // plus 120 twips of padding.
    const QFontMetrics fm(ListVals->font());
    for (int i = 0; i < static_cast<int>(std::size(kHeadings)); ++i) {
        auto* h = new QTableWidgetItem(QString::fromLatin1(kHeadings[i].caption));
        h->setTextAlignment(kHeadings[i].align | Qt::AlignVCenter);
        ListVals->setHorizontalHeaderItem(i, h);
        ListVals->setColumnWidth(i, fm.horizontalAdvance(QLatin1Char('n')) * kHeadings[i].chars + twipsToPixels(120));
    }
    // The id stays in the table because currentDocId reads it from there; it is just never shown.
    ListVals->setColumnWidth(0, 0);
    ListVals->setColumnHidden(0, true);

    // The tree keeps at least 375 twips, the list what the window leaves
    // right of the splitter's furthest place.
    splitter = new QSplitter(Qt::Horizontal, frMain);
    splitter->setObjectName(QStringLiteral("imgSplitter"));
    // Without this a drag could fold a pane away to nothing in spite of its minimum width.
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(twipsToPixels(40));
    splitter->addWidget(TreeItems);
    splitter->addWidget(ListVals);
    TreeItems->setMinimumWidth(twipsToPixels(375));
    ListVals->setMinimumWidth(twipsToPixels(685));
    // QSplitter scales these sizes to the room it has, so they act as a ratio: the tree starts
    // with about 30 percent of the width.
    splitter->setSizes({twipsToPixels(2545), twipsToPixels(6000)});
    auto* inner = new QVBoxLayout(frMain);
    inner->addWidget(splitter);

    cmdNew = button(this, QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdEdit = button(this, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    cmdHelp = button(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help"));
    cmdDelete = button(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdClose = button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    cmdLstProp = button(this, QStringLiteral("cmdLstProp"), QStringLiteral("&List Properties"));
    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(cmdLstProp);
    auto* frControls = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdEdit, cmdHelp, cmdDelete, cmdClose}) frControls->addWidget(b);
    frControls->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(frMain, 1);
    v->addLayout(frControls);

    connect(TreeItems, &QTreeWidget::itemClicked, this, [this] { TreeItems_NodeClick(); });
    // A double click on a category lists its types first and then opens the editor for a new one.
    connect(TreeItems, &QTreeWidget::itemDoubleClicked, this, [this] {
        TreeItems_NodeClick();
        cmdNew_Click();
    });
    connect(ListVals, &QTableWidget::cellDoubleClicked, this, [this] { cmdEdit_Click(); });
    // Lets eventFilter see the table's keys and focus changes before the table does.
    ListVals->installEventFilter(this);
    connect(cmdNew, &QPushButton::clicked, this, &frmDocMgmt::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmDocMgmt::cmdEdit_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmDocMgmt::cmdHelp_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDocMgmt::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmDocMgmt::cmdClose_Click);
    connect(cmdLstProp, &QPushButton::clicked, this, &frmDocMgmt::cmdLstProp_Click);
}

frmDocMgmt::~frmDocMgmt() = default;

frmDocMgmt* frmDocMgmt::open(const QVariantMap&)
{
    return masters::showSingle(instance());
}

// Null while no window exists, so callers have to test the result.
frmDocMgmt* frmDocMgmt::current()
{
    return instance().data();
}

bool frmDocMgmt::ValidToDelete(const QString& strTabName, qint64 iMstKey)
{
    return reportingErrors(
        where("ValidToDelete"), [&] { return modData::ValidToDelete(cnCompany(), strTabName, iMstKey); }, false);
}

void frmDocMgmt::Form_Load()
{
    reportingErrors(where("Form_Load"), [this] {
        applyStoredWidths();
        Form_Load2();
        if (TreeItems->topLevelItemCount() > 0) {
            // Making a node current does not emit itemClicked, so the click handler is called by
            // hand to fill the list.
            TreeItems->setCurrentItem(TreeItems->topLevelItem(0));
            TreeItems_NodeClick();
        }
    });
}

// Finds the column by its caption and shows, hides or sizes it. For example, a stored "Prefix"
// that is not visible hides column 3. The loop starts at 1, so a stored entry cannot bring the id
// column back. A width of 0 leaves the present width alone.
void frmDocMgmt::applyStoredWidths()
{
    for (const ListColumnWidth& w : storedWidths(cnCompany())) {
        for (int i = 1; i < ListVals->columnCount(); ++i) {
            if (ListVals->horizontalHeaderItem(i)->text() != w.caption) continue;
            ListVals->setColumnHidden(i, !w.visible);
            if (w.visible && w.width > 0) ListVals->setColumnWidth(i, twipsToPixels(w.width));
        }
    }
    fitColumnsToCaptions(ListVals->horizontalHeader());
}

void frmDocMgmt::Form_Load2()
{
    reportingErrors(where("Form_Load2"), [this] {
        const modData::BusyScope busy;
        TreeItems->clear();
        // Without a main window the list is empty and the nodes get no icon. Otherwise ImageID
        // wraps round: with 5 icons, 7 gives icon 2. A negative ImageID gives none.
        const QList<QIcon>& icons = MDIMain::instance() ? MDIMain::instance()->ilsIcons() : QList<QIcon>();
        for (const doctypes::DocCategory& c : doctypes::categoriesByName(cnCompany())) {
            auto* node = new QTreeWidgetItem(TreeItems, {c.Name});
            node->setData(0, KeyRole, QStringLiteral("K") + QString::number(c.HeadSrNo));
            // SetListData queries the types by this value, through selectedTag; the key above is
            // not used for that.
            node->setData(0, TagRole, c.SName);
            // The shared images stand for the window's own, in turn.
            if (!icons.isEmpty() && c.ImageID >= 0) node->setIcon(0, icons[c.ImageID % icons.size()]);
            node->setExpanded(true);
        }
        TreeItems->setVisible(true);
    });
}

void frmDocMgmt::TreeItems_NodeClick()
{
    reportingErrors(where("TreeItems_NodeClick"), [this] { SetListData(); });
}

// Gives an empty string when no node is current; SetListData has already returned in that case.
QString frmDocMgmt::selectedTag() const
{
    const QTreeWidgetItem* node = TreeItems->currentItem();
    return node ? node->data(0, TagRole).toString() : QString();
}

void frmDocMgmt::SetListData()
{
    // The wait pointer while the list reads, never while the editor is open.
    const modData::BusyScope busy;
    const QTreeWidgetItem* node = TreeItems->currentItem();
    // A reload after the editor stays on the type it showed.
    const qint32 kept = currentDocId();
    // Removing the rows also removes the current one, so the id above has to be read first. With
    // no category chosen the list simply stays empty.
    ListVals->setRowCount(0);
    if (!node) return;
    const QList<doctypes::DocType> types = doctypes::typesOfCategory(cnCompany(), selectedTag());
    ListVals->setRowCount(types.size());
    for (int r = 0; r < types.size(); ++r) {
        const QStringList cells = cellsOf(types[r]);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(kHeadings[c].align | Qt::AlignVCenter);
            ListVals->setItem(r, c, item);
        }
    }
    // Row 0 is the fallback when the kept id is 0 or belongs to another category. If id 12 was
    // current and now sits in row 3, row 3 becomes current again.
    int current = 0;
    for (int r = 0; r < types.size(); ++r)
        if (types[r].DocID == kept) current = r;
    // Column 0 is hidden, but this is enough for currentDocId; eventFilter moves on to column 1
    // when the table gets the focus.
    if (!types.isEmpty()) ListVals->setCurrentCell(current, 0);
}

// The edit and delete commands take 0 as "nothing chosen" and stop. Text that is not a number also
// gives 0, through toInt.
qint32 frmDocMgmt::currentDocId() const
{
    const int r = ListVals->currentRow();
    if (r < 0 || r >= ListVals->rowCount() || !ListVals->item(r, 0)) return 0;
    return ListVals->item(r, 0)->text().toInt();
}

// The counterpart of applyStoredWidths: it saves caption and width in twips, so the values do not
// depend on the screen's resolution. The id column, hidden columns and those without width are
// left out of the list.
void frmDocMgmt::SetListColWidth()
{
    reportingErrors(where("SetListColWidth"), [this] {
        if (ListVals->columnCount() == 0) return;
        QList<ListColumnWidth> widths;
        for (int i = 1; i < ListVals->columnCount(); ++i) {
            if (ListVals->isColumnHidden(i) || ListVals->columnWidth(i) <= 0) continue;
            widths << ListColumnWidth{ListVals->horizontalHeaderItem(i)->text(), pixelsToTwips(ListVals->columnWidth(i))};
        }
        StoreDocListWidths(cnCompany(), widths);
    });
}

void frmDocMgmt::cmdNew_Click()
{
    reportingErrors(where("cmdNew_Click"), [this] {
        // A new type has no id yet, so there is no record to lock as there is in cmdEdit_Click.
        // The reload follows however the editor was left.
        runEditor(0, true);
        SetListData();
    });
}

void frmDocMgmt::cmdEdit_Click()
{
    reportingErrors(where("cmdEdit_Click"), [this] {
        const qint32 id = currentDocId();
        if (id == 0) return;
        // Held while the editor is open: a second user's editor is refused.
        const QString user = modData::GetStstUser().UserName;
        // The lock is a local object and has to keep its name: an unnamed temporary would end at
        // once, before the editor opens. It lasts until the reload below is done.
        const modData::RecordLock lock(user, QStringLiteral("DOCMST"), id);
        if (!lock.held()) return;
        runEditor(id, false);
        SetListData();
    });
}

void frmDocMgmt::cmdDelete_Click()
{
    reportingErrors(where("cmdDelete_Click"), [this] {
        if (currentDocId() == 0) return;
        if (MsgBox(QStringLiteral("This will delete this Item and its dependent records in the Masters.\n"
                                  "Do you want to continue?"),
                   MsgIcon::None, MsgButtons::YesNo) != MsgResult::Yes)
            return;
        // Document types stay: their documents and rights name them.
        MsgBox(QStringLiteral("Document types are not deleted."), MsgIcon::Information);
        TreeItems_NodeClick();
    });
}

void frmDocMgmt::cmdLstProp_Click()
{
    reportingErrors(where("cmdLstProp_Click"), [this] {
        // strMSTName tells the dialog which list is meant. Afterwards the widths are read again
        // and the rows reloaded, so that changed settings show at once.
        shell::WindowRegistry::instance().open(keys::dlgAutoListProps, {{QStringLiteral("strTabName"), strMSTName}});
        applyStoredWidths();
        TreeItems_NodeClick();
    });
}

void frmDocMgmt::cmdClose_Click()
{
    // Inside an MDI frame the frame is closed, and it closes this widget in turn, so closeEvent
    // still runs. Standing alone, the widget closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

// The flag is set before the widths are saved, so a second close event does not store them again,
// even if the first attempt failed. The close is accepted either way.
void frmDocMgmt::closeEvent(QCloseEvent* e)
{
    if (!widthsStored_) {
        widthsStored_ = true;
        SetListColWidth();
    }
    e->accept();
}

bool frmDocMgmt::eventFilter(QObject* watched, QEvent* e)
{
    // The handlers go in as edit, new, delete. They have the same type, so a swapped order would
    // compile and bind the wrong keys.
    if (watched == ListVals && listKeys(e, {[this] { cmdEdit_Click(); }, [this] { cmdNew_Click(); }, [this] { cmdDelete_Click(); }}))
        return true;
    // currentRow is -1 when no cell is current; max turns that into row 0. An empty table is left
    // as it is.
    if (watched == ListVals && e->type() == QEvent::FocusIn) {
        // Off the hidden id column.
        if (ListVals->rowCount() > 0 && ListVals->currentColumn() <= 0)
            ListVals->setCurrentCell(std::max(0, ListVals->currentRow()), 1);
    }
    return QWidget::eventFilter(watched, e);
}
