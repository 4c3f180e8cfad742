/*
 * Shows the granted document types as a tree and the stored documents of the chosen type as a
 * paged list, and runs the commands on them. A click in the tree goes through TreeItems_NodeClick,
 * which fills the list from the list cache and then sets the buttons from the user's rights.
 * strListName remembers which type the columns on screen belong to, so their widths are stored
 * under that type before another list replaces them. New, Edit and Delete read the rights afresh
 * and work under a record lock, which New and Edit hand over when a form opens. Activating the
 * window drops the cached lists and rights and reads the current list again.
 */
#include "frmTrans.h"

#include "DocumentBrowser.h"
#include "DocumentForm.h"
#include "DocumentPrinter.h"
#include "FormKit.h"
#include "Locks.h"
#include "MDIMain.h"
#include "MasterDialog.h"
#include "Messages.h"
#include "OvikError.h"
#include "RecordStore.h"
#include "RunState.h"
#include "SingleWindow.h"
#include "Session.h"
#include "WindowKeys.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::documents;

namespace {

// The QPointer goes back to null by itself when the window is destroyed, so the next open() sees
// that it has to make a new one.
QPointer<frmTrans>& single()
{
    static QPointer<frmTrans> w;
    return w;
}

// Override cursors stack in Qt, and each instance pops the one it pushed. A handler holding one
// may therefore call another that makes its own, as cmdDelete_Click does with TreeItems_NodeClick,
// and an exception still restores the cursor.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Drawing comes back on however the fill ends.
struct DrawingOff {
    explicit DrawingOff(QWidget* w) : w_(w) { w_->setUpdatesEnabled(false); }
    ~DrawingOff() { w_->setUpdatesEnabled(true); }
    QWidget* w_;
};

// Maps the alignment code of a list column: 1 is right, 2 is centred, and any other value, 0
// included, is left. The model passes 0 wherever it wants the default.
Qt::Alignment alignmentOf(int code)
{
    switch (code) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

const QString kNoRights = QStringLiteral("You do not have the rights to open this window.");

}  // namespace

namespace ovik::documents {

DocumentListModel::DocumentListModel(QObject* parent) : PagedModel(QStringLiteral("frmTrans.ListVals_Scroll"), parent)
{
    // Cached texts are kept by row number, so they mean nothing once the rows are replaced. Tying
    // the clearing to the reset signal covers every reset, whichever method caused it.
    connect(this, &QAbstractItemModel::modelReset, this, [this] { cells_.clear(); });
}

// Columns and scale are put in place before setQuery, so that a view reacting to the reset already
// finds the new captions and alignments.
void DocumentListModel::setList(masters::PagedQuery rows, const QList<DocListColumn>& columns, int amtScale)
{
    QList<Column> shown;
    shown.reserve(columns.size() + 1);
    // The id column comes first and has no tag. The shown column at position n of the list is
    // therefore column n + 1 of the model, an offset that fill() in the window relies on.
    shown.append({QString(), QStringLiteral("ID"), alignmentOf(0)});
    for (const DocListColumn& c : columns) shown.append({c.tag, c.caption, alignmentOf(c.alignment)});
    // The reset comes with the rows; what failed to read leaves all as it was.
    std::swap(columns_, shown);
    // After the swap above, shown holds the former columns, and scale the former number of
    // decimals. Both are put back if the query throws, so headers and rows still on screen keep
    // matching.
    const int scale = std::exchange(scale_, amtScale);
    try {
        setQuery(std::move(rows));
    } catch (...) {
        std::swap(columns_, shown);
        scale_ = scale;
        throw;
    }
}

void DocumentListModel::clear()
{
    columns_.clear();
    setQuery(masters::PagedQuery());
}

// Only the texts depend on the scale, so the made cells are dropped and the view is told to ask
// again. The rows are not read anew, and selection and scroll position survive, which a reset
// would not allow.
void DocumentListModel::setAmountScale(int scale)
{
    if (scale == scale_) return;
    scale_ = scale;
    cells_.clear();
    if (hasRecords()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// The row must be below loadedRows(), as data() checks first, or the resize would not reach it.
// With 100 entries cached and 200 rows loaded, asking for row 120 grows the cache to 200 and makes
// the texts of row 120 alone. The returned reference holds only until the cache is next cleared or
// resized.
const QList<DocumentListModel::Cell>& DocumentListModel::cells(int row) const
{
    if (cells_.size() <= row) cells_.resize(loadedRows());
    QList<Cell>& r = cells_[row];
    if (r.isEmpty()) {
        const int n = columnCount();
        r.reserve(n);
        for (int k = 0; k < n; ++k) {
            const QVariant v = value(row, k);
            const bool null = !v.isValid() || v.isNull();
            // value() gives an empty default for a column past the shown ones, so the sort value
            // is turned into text without a tag instead of reading outside the list.
            r.append({null ? QString() : DocumentCellText(v, columns_.value(k).tag, scale_), null});
        }
    }
    return r;
}

QVariant DocumentListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)) return {};
    // Rows counted but not loaded yet show blank with the default alignment. Asking cells() for
    // them would go past what has been read.
    if (!hasRecords() || index.row() >= loadedRows()) {
        if (role == Qt::DisplayRole) return {};
        return QVariant::fromValue(alignmentOf(0));
    }
    const Cell& c = cells(index.row()).at(index.column());
    if (role == Qt::DisplayRole) return c.text;
    // A NULL cell keeps the default alignment, whatever its column's.
    if (c.null || index.column() >= columns_.size()) return QVariant::fromValue(alignmentOf(0));
    return QVariant::fromValue(columns_[index.column()].alignment);
}

QVariant DocumentListModel::headerData(int section, Qt::Orientation o, int role) const
{
    // Sections past columns_ fall through to the base class. With three shown columns, sections 0
    // to 3 are answered here and the sort value in section 4 is not.
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_[section].caption;
    return PagedModel::headerData(section, o, role);
}

}  // namespace ovik::documents

frmTrans::frmTrans(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTrans"));
    setWindowTitle(QStringLiteral("Transactions"));
    setMinimumSize(twipsToPixels(1500), twipsToPixels(1500));

    auto* v = new QVBoxLayout(this);
    cmdLstProp = button(this, QStringLiteral("cmdLstProp"), QStringLiteral("&List Properties"));
    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(cmdLstProp);
    v->addLayout(top);

    frMain = new QGroupBox(QStringLiteral("Transactions"), this);
    frMain->setObjectName(QStringLiteral("frMain"));
    auto* inner = new QHBoxLayout(frMain);
    inner->setSpacing(0);
    TreeItems = new QTreeWidget(frMain);
    TreeItems->setObjectName(QStringLiteral("TreeItems"));
    TreeItems->setHeaderHidden(true);
    ListVals = new QTableView(frMain);
    ListVals->setObjectName(QStringLiteral("ListVals"));
    ListVals->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListVals->setSelectionMode(QAbstractItemView::SingleSelection);
    ListVals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListVals->setShowGrid(true);
    ListVals->setAlternatingRowColors(true);
    ListVals->verticalHeader()->hide();
    ListVals->verticalHeader()->setDefaultSectionSize(18);
    // Lets the user, or a stored width, make a column almost vanish. The style's own minimum would
    // widen narrow columns again.
    ListVals->horizontalHeader()->setMinimumSectionSize(1);
    ListVals->horizontalHeader()->setSectionsClickable(true);
    model_ = new DocumentListModel(this);
    ListVals->setModel(model_);
    inner->addWidget(TreeItems, 1);
    inner->addWidget(ListVals, 2);
    v->addWidget(frMain, 1);

    frControls = new QGroupBox(this);
    frControls->setObjectName(QStringLiteral("frControls"));
    auto* bl = new QHBoxLayout(frControls);
    cmdNew = button(frControls, QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdEdit = button(frControls, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    cmdDelete = button(frControls, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdPrint = button(frControls, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    cmdClose = button(frControls, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    cmdHelp = button(frControls, QStringLiteral("cmdHelp"), QStringLiteral("&Help"));
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdPrint, cmdClose, cmdHelp}) bl->addWidget(b);
    bl->addStretch();
    v->addWidget(frControls);

    QWidget* order[] = {TreeItems, ListVals, cmdNew, cmdEdit, cmdDelete, cmdPrint, cmdClose, cmdHelp, cmdLstProp};
    // setTabOrder links one pair at a time, so the pairs must be chained in this order. The
    // properties button comes last although it stands at the top of the window.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    // These three stay off until SetRights has found a type node and its rights.
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete}) b->setEnabled(false);

    connect(cmdNew, &QPushButton::clicked, this, &frmTrans::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmTrans::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTrans::cmdDelete_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmTrans::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmTrans::cmdClose_Click);
    connect(cmdLstProp, &QPushButton::clicked, this, &frmTrans::cmdLstProp_Click);
    // TreeItems_NodeClick lets exceptions out, because other methods call it inside their own
    // reportingErrors. A slot called by Qt must not throw, so the wrapper is added here and for
    // the header click below, while the command handlers carry their own.
    connect(TreeItems, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) {
        reportingErrors(QStringLiteral("frmTrans.TreeItems_NodeClick"), [&] { TreeItems_NodeClick(n); });
    });
    connect(TreeItems, &QTreeWidget::itemDoubleClicked, this, [this] { cmdNew_Click(); });
    connect(ListVals, &QTableView::doubleClicked, this, [this] { cmdEdit_Click(); });
    connect(ListVals->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int k) {
        reportingErrors(QStringLiteral("frmTrans.ListVals_ColumnClick"), [&] { ListVals_ColumnClick(k); });
    });
    TreeItems->installEventFilter(this);
    ListVals->installEventFilter(this);
}

frmTrans::~frmTrans() = default;

// Null before the first open() and again after the window has been destroyed.
frmTrans* frmTrans::current()
{
    return single();
}

frmTrans* frmTrans::open(const QVariantMap& args)
{
    // Must be read before showSingle, which fills the pointer. The activation handler is then
    // connected once per window and not again at each later open().
    const bool fresh = !single();
    frmTrans* w = masters::showSingle(single());
    if (fresh) {
        // Back to the window: its list is read again.
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        // The window w is the context object of the connection, so Qt drops the connection when w
        // is destroyed and the handler cannot run on a dead window.
        if (sub && sub->mdiArea())
            connect(sub->mdiArea(), &QMdiArea::subWindowActivated, w, [w, sub](QMdiSubWindow* now) {
                if (now == sub) w->Form_Activate();
            });
    }
    // Comes after showSingle so that the tree is already filled and can be searched.
    if (args.contains(QStringLiteral("DocID"))) w->selectType(args.value(QStringLiteral("DocID")).toInt());
    w->TreeItems->setFocus();
    return w;
}

// The list settings come before the tree, and the first category is then chosen like a click.
// Being a category and not a type, it leaves the list empty and New, Edit and Delete disabled.
void frmTrans::Form_Load()
{
    reportingErrors(QStringLiteral("frmTrans.Form_Load"), [this] {
        SetLists();
        Form_Load2();
        if (TreeItems->topLevelItemCount() > 0) {
            TreeItems->setCurrentItem(TreeItems->topLevelItem(0));
            TreeItems_NodeClick(TreeItems->topLevelItem(0));
        }
    });
}

void frmTrans::SetLists()
{
    clearList();
    QPalette p = ListVals->palette();
    p.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    ListVals->setPalette(p);
    model_->setAmountScale(rs().opt.op_var_AmtScale);
}

// Builds the tree in two passes: the categories first, kept by short name in heads, then the
// types, each hung under the category its txnType names. Clearing the tree deletes its nodes, so
// no node pointer may be kept across this call.
void frmTrans::Form_Load2()
{
    BusyCursor busy;
    TreeItems->clear();
    const DbConn conn = cnCompany();
    const qint32 userId = modData::GetStstUser().UserID;
    const qint32 modId = modData::GetStstModule().ModID;
    QHash<QString, QTreeWidgetItem*> heads;
    const QIcon typeIcon = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon headIcon = style()->standardIcon(QStyle::SP_DirIcon);
    for (const DocHead& h : GrantedHeads(conn, userId, modId)) {
        // Keys are unique: a second category of one short name is left out.
        if (heads.contains(h.sname)) continue;
        auto* n = new QTreeWidgetItem(TreeItems);
        n->setText(0, h.name);
        n->setData(0, KeyRole, h.sname);
        n->setData(0, TypeNodeRole, false);
        n->setIcon(0, headIcon);
        QFont f = n->font(0);
        f.setBold(true);
        n->setFont(0, f);
        n->setExpanded(true);
        heads.insert(h.sname, n);
    }
    QSet<QString> types;
    for (const DocTypeNode& t : GrantedTypes(conn, userId, modId)) {
        QTreeWidgetItem* parent = heads.value(t.txnType);
        // A type whose category was not granted has no place in the tree and is left out, and so
        // is a second type of the same short name. The name is noted only after this test, so an
        // entry without a category does not block a later one that has it.
        if (!parent || types.contains(t.sname)) continue;
        types.insert(t.sname);
        auto* n = new QTreeWidgetItem(parent);
        n->setText(0, t.name);
        n->setData(0, KeyRole, t.sname);
        n->setData(0, TypeNodeRole, true);
        n->setData(0, TagRole, t.formType);
        n->setData(0, DocIdRole, t.docId);
        n->setIcon(0, typeIcon);
    }
    // Expansion needs children to act on, so it is done once the types are in place.
    TreeItems->expandAll();
    TreeItems->setVisible(true);
}

bool frmTrans::isTypeNode(const QTreeWidgetItem* node) const
{
    return node && node->data(0, TypeNodeRole).toBool();
}

// The current node if it is a type, null for a category or for no node at all. The command
// handlers begin with this and do nothing on null.
QTreeWidgetItem* frmTrans::typeNode() const
{
    QTreeWidgetItem* n = TreeItems->currentItem();
    return isTypeNode(n) ? n : nullptr;
}

void frmTrans::clearList()
{
    model_->clear();
}

// The full path of choosing a node: make it current, fill or empty the list, then set the buttons.
// It is also called from code to refresh, so it sets the current item itself; fill() and
// SetRights() read the current item and not the argument.
void frmTrans::TreeItems_NodeClick(QTreeWidgetItem* node)
{
    BusyCursor busy;
    if (node && TreeItems->currentItem() != node) TreeItems->setCurrentItem(node);
    sortColumn_ = 0;
    if (isTypeNode(node)) {
        SetListData();
    } else {
        clearList();
    }
    SetRights();
}

void frmTrans::SetListData()
{
    fill(0, true);
}

// Shows the documents of the current type sorted by the given model column, 0 being the type's own
// order at first display. With storeWidths set, the widths on screen are saved first.
void frmTrans::fill(int sortColumn, bool storeWidths)
{
    // Must run before strListName changes below: the columns still on screen belong to the type
    // shown last, and their widths would otherwise be stored under the new one.
    if (storeWidths) SetListColWidth();
    const QTreeWidgetItem* node = typeNode();
    if (!node) return;
    strListName = node->data(0, KeyRole).toString();
    // Hiding and sizing the columns one by one would repaint the table each time. Painting resumes
    // on the early return and on an exception as well.
    DrawingOff off(ListVals);
    DocumentList list;
    try {
        list = lists_.list(cnCompany(), strListName, sortColumn);
        if (list.rows.isValid()) model_->setList(list.rows, list.columns, rs().opt.op_var_AmtScale);
    } catch (...) {
        // Not the rows of the node left: nothing under the node chosen.
        clearList();
        throw;
    }
    // No query came back for this type, so the list is emptied instead of leaving the former
    // type's rows under the new node.
    if (!list.rows.isValid()) {
        clearList();
        return;
    }
    // The id stays in the model for selectedId() but is not shown.
    ListVals->setColumnHidden(0, true);
    const int defaultWidth = ListVals->horizontalHeader()->defaultSectionSize();
    // Column k of the model is entry k - 1 of list.columns. With three shown columns and five in
    // the model, columns 1 to 3 are shown and 4 is hidden, since 3 < 3 fails.
    for (int k = 1; k < model_->columnCount(); ++k) {
        // The sort value travels along, unseen.
        const bool shown = k - 1 < list.columns.size();
        ListVals->setColumnHidden(k, !shown);
        if (shown) {
            const int width = list.columns[k - 1].width;
            // A width of 0 or more is used as it stands; a negative one means that none is set and
            // takes the header's default.
            ListVals->setColumnWidth(k, width >= 0 ? width : defaultWidth);
        }
    }
    sortColumn_ = sortColumn;
    // Column 1 is the first visible one, as column 0 is hidden. The current cell matters, because
    // Edit asks for one that holds text.
    if (model_->hasRecords()) ListVals->setCurrentIndex(model_->index(0, 1));
}

// Stores the widths by caption under strListName, the type shown last, which need not be the node
// chosen now. Nothing is written before a first list has been shown or while the model has no
// columns.
void frmTrans::SetListColWidth()
{
    if (model_->columnCount() == 0 || strListName.isEmpty()) return;
    QList<QPair<QString, int>> widths;
    for (int k = 1; k < model_->columnCount(); ++k) {
        // Qt reports a width of 0 for a hidden column, which must not be stored as if the user had
        // chosen it.
        if (ListVals->isColumnHidden(k)) continue;
        widths << qMakePair(model_->headerData(k, Qt::Horizontal).toString(), ListVals->columnWidth(k));
    }
    if (!widths.isEmpty()) lists_.storeWidths(cnCompany(), strListName, widths);
}

// Sorts by the clicked column. The id column, hidden columns and a list without a type node are
// ignored.
void frmTrans::ListVals_ColumnClick(int column)
{
    if (column < 1 || !typeNode() || ListVals->isColumnHidden(column)) return;
    BusyCursor busy;
    // The widths stay as the user left them.
    QList<int> widths;
    // Read before fill(), which sets the columns back to the widths that came with the list. Index
    // 0 is kept in the copy so that positions equal the model's column numbers.
    for (int k = 0; k < model_->columnCount(); ++k) widths << ListVals->columnWidth(k);
    fill(column, false);
    for (int k = 1; k < widths.size() && k < model_->columnCount(); ++k)
        if (!ListVals->isColumnHidden(k)) ListVals->setColumnWidth(k, widths[k]);
}

// Both caches are emptied before the current node is chosen again, so its list and its rights come
// from the database. The tree is not rebuilt, so a handler may go on using its node after a
// message box has brought activation back.
void frmTrans::Form_Activate()
{
    // Activation comes back after every message box: quiet while the server is away.
    QuietWhileServerAway quiet;
    reportingErrors(QStringLiteral("frmTrans.Form_GotFocus"), [this] {
        // Back from elsewhere: the definitions may have changed too.
        lists_.clear();
        rights_.clear();
        if (TreeItems->topLevelItemCount() == 0) return;
        if (QTreeWidgetItem* n = TreeItems->currentItem()) TreeItems_NodeClick(n);
    });
}

// Ends at the first match. When the type has no node, for instance because it is not granted,
// selection and list stay as they are.
void frmTrans::selectType(qint32 docId)
{
    reportingErrors(QStringLiteral("frmTrans.TreeItems_NodeClick"), [&] {
        for (QTreeWidgetItemIterator it(TreeItems); *it; ++it) {
            if (isTypeNode(*it) && (*it)->data(0, DocIdRole).toInt() == docId) {
                TreeItems->setCurrentItem(*it);
                TreeItems_NodeClick(*it);
                return;
            }
        }
    });
}

// Sets the three buttons for the current node, reading the rights of a type once and then taking
// them from rights_. The flags start as false, so a category or no node disables all three.
void frmTrans::SetRights()
{
    canNew_ = canEdit_ = canDelete_ = false;
    if (const QTreeWidgetItem* n = typeNode()) {
        const QString sname = n->data(0, KeyRole).toString();
        auto known = rights_.constFind(sname);
        if (known == rights_.cend())
            known = rights_.insert(sname, shell::DocTypeGrant(cnCompany(), modData::GetStstUser().UserID,
                                                              modData::GetStstModule().ModID, sname));
        const shell::DocTypeRights& r = *known;
        canNew_ = r.canNew();
        canEdit_ = r.canEdit();
        canDelete_ = r.canDelete();
    }
    cmdNew->setEnabled(canNew_);
    cmdEdit->setEnabled(canEdit_);
    cmdDelete->setEnabled(canDelete_);
}

// Reads the id from the hidden column 0 of the current row, whichever cell is current. With
// needCell, a row whose current cell is empty counts as not selected and gives 0.
qint64 frmTrans::selectedId(bool needCell) const
{
    const QModelIndex at = ListVals->currentIndex();
    if (!model_->hasRecords() || !at.isValid()) return 0;
    if (needCell && model_->text(at.row(), at.column()).isEmpty()) return 0;
    return IdCellNumber(model_->text(at.row(), 0));
}

// The three actions given to listKeys are, in order, Enter, insert and delete as this window uses
// them; the tree takes the first alone. Returning true keeps the key from the widget, which would
// otherwise act on it too.
bool frmTrans::eventFilter(QObject* watched, QEvent* e)
{
    // Enter on the tree of types adds one of the type.
    if (watched == TreeItems && listKeys(e, {[this] { cmdNew_Click(); }, {}, {}})) return true;
    if (watched == ListVals && listKeys(e, {[this] { cmdEdit_Click(); }, [this] { cmdNew_Click(); }, [this] { cmdDelete_Click(); }}))
        return true;
    return QWidget::eventFilter(watched, e);
}

// Chooses by form kind. The result tells the caller who needs the lock from then on: a form stays
// open after this returns, while the dialog has already closed.
frmTrans::Opened frmTrans::openDocument(const QString& kind, const QString& sname, const QString& name, qint64 id,
                                        bool add)
{
    auto& registry = shell::WindowRegistry::instance();
    if (IsDocumentKind(kind))
        return OpenDocumentForm(kind, sname, name, id, add, modData::GetStstUser().UserName) ? Opened::Form
                                                                                               : Opened::Nothing;
    QVariantMap args{{masters::args::strMSTSrNo, id},
                     {masters::args::strTabName, sname},
                     {masters::args::flgAdd, add},
                     {QStringLiteral("strDocName"), sname}};
    // Only editing gives a caption of its own; for a new record the argument is left out.
    if (!add) args.insert(masters::args::Caption, QStringLiteral("Editing record from ") + sname + QStringLiteral("..."));
    return registry.open(keys::dlgMaster, args) ? Opened::Dialog : Opened::Nothing;
}

void frmTrans::cmdNew_Click()
{
    reportingErrors(QStringLiteral("frmTrans.cmdNew_Click"), [this] {
        const QTreeWidgetItem* node = typeNode();
        if (!node) return;
        BusyCursor busy;
        const QString sname = node->data(0, KeyRole).toString();
        const DbConn conn = cnCompany();
        const QString user = modData::GetStstUser().UserName;
        // The button's state comes from rights_, which may be older than the grant in the
        // database, and Enter or a double click arrives here without the button.
        if (!shell::DocTypeGrant(conn, modData::GetStstUser().UserID, modData::GetStstModule().ModID, sname).canNew()) {
            MsgBox(kNoRights, MsgIcon::Exclamation);
            return;
        }
        // Reserved, not the largest id plus one: two new documents open at
        // once never share an id.
        Opened opened = Opened::Nothing;
        qint64 docId = 0;
        {
            // The id is reserved before the lock because the lock is taken on that id. The inner
            // block ends both before PromptAnCats runs, unless a form has taken them over.
            modData::ReservedId id(conn, kDocHeaderTable, user);
            docId = id.id();
            modData::RecordLock lock(user, sname, docId);
            if (lock.held()) {
                // Done under the lock and before the window opens, so that what is entered there
                // is not mixed with rows already stored under this id.
                ClearLeftovers(conn, docId);
                opened = openDocument(node->data(0, TagRole).toString(), sname, node->text(0), docId, true);
            }
            // A form holds what it was given until it closes; a dialog is done.
            if (opened == Opened::Form) {
                lock.handOver();
                id.handOver();
            }
        }
        if (opened != Opened::Nothing) PromptAnCats(sname, docId);
    });
}

void frmTrans::cmdEdit_Click()
{
    reportingErrors(QStringLiteral("frmTrans.cmdEdit_Click"), [this] {
        const QTreeWidgetItem* node = typeNode();
        if (!node) return;
        BusyCursor busy;
        const QString sname = node->data(0, KeyRole).toString();
        const qint64 id = selectedId(true);
        if (id <= 0) return;
        const QString user = modData::GetStstUser().UserName;
        if (!shell::DocTypeGrant(cnCompany(), modData::GetStstUser().UserID, modData::GetStstModule().ModID, sname)
                 .canEdit()) {
            MsgBox(kNoRights, MsgIcon::Exclamation);
            return;
        }
        Opened opened = Opened::Nothing;
        {
            // Without the lock nothing opens. The block gives the lock back before the prompt when
            // the dialog was used or nothing opened, while an open form keeps it.
            modData::RecordLock lock(user, sname, id);
            if (!lock.held()) return;
            opened = openDocument(node->data(0, TagRole).toString(), sname, node->text(0), id, false);
            if (opened == Opened::Form) lock.handOver();
        }
        if (opened != Opened::Nothing) PromptAnCats(sname, id);
    });
}

void frmTrans::PromptAnCats(const QString& DocSName, qint64 DocID)
{
    // The full qualification is needed: a plain PromptAnCats would find this member and call
    // itself without end. Having its own reportingErrors, a failure here is reported by itself and
    // does not reach the handler that opened the document.
    reportingErrors(QStringLiteral("frmTrans.PromptAnCats"), [&] { ovik::documents::PromptAnCats(DocSName, DocID); });
}

void frmTrans::cmdDelete_Click()
{
    reportingErrors(QStringLiteral("frmTrans.cmdDelete_Click"), [this] {
        QTreeWidgetItem* node = typeNode();
        if (!node) return;
        // Taken before the question is asked. The message box brings activation back, which reads
        // the list again and may move the current row, yet the document confirmed is the one
        // deleted.
        const qint64 id = selectedId(false);
        if (id <= 0) return;
        const QString sname = node->data(0, KeyRole).toString();
        const DbConn conn = cnCompany();
        if (!shell::DocTypeGrant(conn, modData::GetStstUser().UserID, modData::GetStstModule().ModID, sname).canDelete()) {
            MsgBox(QStringLiteral("You do not have the rights to delete this document."), MsgIcon::Exclamation);
            return;
        }
        const QString user = modData::GetStstUser().UserName;
        // A document open in a form stays whole: refused before anything is asked.
        const modData::RecordLock lock(user, sname, id);
        if (!lock.held()) return;
        if (MsgBox(QStringLiteral("This will delete this document with its lines, charges and postings.\n"
                                  "Do you want to continue?"),
                   MsgIcon::Critical, MsgButtons::YesNo, AppTitle) != MsgResult::Yes)
            return;
        // Starts after the answer, so no wait cursor stands over the question.
        BusyCursor busy;
        DeleteDocument(conn, id, node->data(0, TagRole).toString());
        if (TreeItems->topLevelItemCount() > 0) TreeItems_NodeClick(node);
    });
}

void frmTrans::cmdPrint_Click()
{
    reportingErrors(QStringLiteral("frmTrans.cmdPrint_Click"), [this] {
        BusyCursor busy;
        const QTreeWidgetItem* node = typeNode();
        if (!node || !model_->hasRecords() || !ListVals->currentIndex().isValid()) return;
        const qint32 id = static_cast<qint32>(selectedId(false));
        const QString sname = node->data(0, KeyRole).toString();
        const DocumentPrintArgs p = DocumentPrintRequest(cnCompany(), sname, id);
        // As a form's Print says it: else the user waits for a viewer that never comes.
        if (p.rptId == 0) {
            MsgBox(QStringLiteral("No print format is set for this document type."), MsgIcon::Information);
            return;
        }
        // Without a printer object the request ends here without printing.
        if (DocumentPrinter* printer = documentPrinter())
            printer->PrintOvikDocument(QStringLiteral("frmTrans"), sname, 1, p.rptId, p.selection, {id}, p.caption);
    });
}

void frmTrans::cmdLstProp_Click()
{
    reportingErrors(QStringLiteral("frmTrans.cmdLstProp_Click"), [this] {
        QTreeWidgetItem* node = typeNode();
        if (!node) return;
        // Written now: the dialog may set a width of its own.
        SetListColWidth();
        shell::WindowRegistry::instance().open(keys::dlgAutoListProps, {{QStringLiteral("strTabName"), strListName}});
        // The dialog may have changed the list's definition, so the cached one is dropped before
        // the list is filled again.
        lists_.clear();
        sortColumn_ = 0;
        // Passes false so that the widths still on screen do not overwrite what the dialog has
        // just stored.
        fill(0, false);
        SetRights();
    });
}

// Inside an MDI area the parent is the subwindow that frames this widget, and that is what has to
// close; standing alone, the widget closes itself.
void frmTrans::cmdClose_Click()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}
