/*
 * Edits one user's name, password, general rights, and access to years, modules and menus.
 * Form_Load fills the tree of years and modules; the tree's current module and the current tab
 * decide which rights SetRoles puts in the grid, read through the one year connection that
 * pointYear keeps. Toggled grids wait in edits_ until cmdUpdate_Click gathers, checks and stores
 * everything, or cmdReset_Click drops them. strMSTSrNo and flgAdd must be set before the dialog is
 * shown, since the first show loads by them.
 */
#include "dlgUserGrants.h"

#include "FormKit.h"
#include "MDIMain.h"
#include "Messages.h"
#include "RunState.h"
#include "Session.h"
#include "WindowKeys.h"
#include "UsersUi.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>
#include <vector>

using namespace ovik;
using namespace ovik::companies;

namespace {

constexpr int kKeyRole = Qt::UserRole;

// Null gives an empty key, which makes isModuleNode false and yearIdOf 0, so callers may pass the
// current item of an empty tree.
QString keyOf(const QTreeWidgetItem* n)
{
    return n ? n->data(0, kKeyRole).toString() : QString();
}

bool isModuleNode(const QTreeWidgetItem* n)
{
    return keyOf(n).startsWith(u'M');
}

// A year's key is the letter A and its id: A5 gives 5.
qint32 yearIdOf(const QTreeWidgetItem* yearNode)
{
    return keyOf(yearNode).mid(1).toInt();
}

// A module's key ends with its year's key, which keeps it unique across years. M12A5 under A5
// loses its last two characters, then the M, and gives 12.
qint32 moduleIdOf(const QTreeWidgetItem* moduleNode)
{
    QString k = keyOf(moduleNode);
    k.chop(keyOf(moduleNode->parent()).size());
    return k.mid(1).toInt();
}

}  // namespace

dlgUserGrants::dlgUserGrants(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgUserGrants"));
    setWindowTitle(QStringLiteral("User Roles"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QStyle* st = style();
    // By position: 0 marks a granted right, 1 a refused one, 2 a year and 3 a module.
    ImageList1 = {st->standardIcon(QStyle::SP_DialogApplyButton), st->standardIcon(QStyle::SP_DialogCancelButton),
                  st->standardIcon(QStyle::SP_DirHomeIcon), st->standardIcon(QStyle::SP_FileDialogListView)};

    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* frUser = new QGroupBox(this);
    frUser->setObjectName(QStringLiteral("frUser"));
    auto* ul = new QGridLayout(frUser);
    txtUserName = new QLineEdit(frUser);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setMaxLength(50);
    txtPassword = new QLineEdit(frUser);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    auto* lblUserName = new QLabel(QStringLiteral("User Name"), frUser);
    lblUserName->setBuddy(txtUserName);
    auto* lblPassword = new QLabel(QStringLiteral("Password"), frUser);
    lblPassword->setBuddy(txtPassword);
    ul->addWidget(lblUserName, 0, 0);
    ul->addWidget(txtUserName, 0, 1);
    ul->addWidget(lblPassword, 1, 0);
    ul->addWidget(txtPassword, 1, 1);
    top->addWidget(frUser);

    auto* frRights = new QGroupBox(this);
    frRights->setObjectName(QStringLiteral("frCompRights"));
    auto* rl = new QGridLayout(frRights);
    chkNew = checkBox(frRights, "chkNew", QStringLiteral("New Company"));
    chkModify = checkBox(frRights, "chkModify", QStringLiteral("Modify Company"));
    chkDelete = checkBox(frRights, "chkDelete", QStringLiteral("Delete Company"));
    chkUserRoles = checkBox(frRights, "chkUserRoles", QStringLiteral("User Roles"));
    chkBackup = checkBox(frRights, "chkBackup", QStringLiteral("Backup Company"));
    chkRestore = checkBox(frRights, "chkRestore", QStringLiteral("Restore Company"));
    chkUpdate = checkBox(frRights, "chkUpdate", QStringLiteral("Update Ovik"));
    chkImport = checkBox(frRights, "chkImport", QStringLiteral("Import"));
    chkExport = checkBox(frRights, "chkExport", QStringLiteral("Repair"));
    // Places on screen only. The order in which the rights are stored is that of rightBoxes, so
    // this table can be rearranged freely.
    const QCheckBox* const grid[3][3] = {{chkNew, chkBackup, chkImport},
                                         {chkModify, chkRestore, chkExport},
                                         {chkDelete, chkUserRoles, chkUpdate}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) rl->addWidget(const_cast<QCheckBox*>(grid[r][c]), r, c);
    top->addWidget(frRights);
    v->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    lblComps = new QLabel(QStringLiteral("List of Companies & Modules"), this);
    lblComps->setObjectName(QStringLiteral("lblComps"));
    TreeComps = new QTreeWidget(this);
    TreeComps->setObjectName(QStringLiteral("TreeComps"));
    TreeComps->setHeaderHidden(true);
    TreeComps->setColumnCount(1);
    left->addWidget(lblComps);
    left->addWidget(TreeComps);
    middle->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    TabStrip = new QTabBar(this);
    TabStrip->setObjectName(QStringLiteral("TabStrip"));
    // Each tab carries its menu type plus one, so 2 to 6 here stand for the types 1 to 5 that
    // menuTypeOnScreen returns.
    const QPair<const char*, int> tabs[] = {
        {"&Administration", 2}, {"&Masters", 3}, {"&System", 4}, {"&Documents", 5}, {"&Reports", 6}};
    for (const auto& [caption, tag] : tabs) TabStrip->setTabData(TabStrip->addTab(QString::fromLatin1(caption)), tag);
    TabStrip->setCurrentIndex(0);
    mshRoles = new QTableWidget(1, 5, this);
    mshRoles->setObjectName(QStringLiteral("mshRoles"));
    mshRoles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshRoles->setSelectionMode(QAbstractItemView::SingleSelection);
    mshRoles->verticalHeader()->hide();
    // Column 0 holds the item id that gridItems reads back; the user does not see it.
    mshRoles->setColumnHidden(0, true);
    mshRoles->installEventFilter(this);
    right->addWidget(TabStrip);
    right->addWidget(mshRoles);
    auto* gridButtons = new QHBoxLayout;
    cmdUpdate = button(this, "cmdUpdate", QStringLiteral("&Update"), false);
    cmdReset = button(this, "cmdReset", QStringLiteral("&Reset"), false);
    gridButtons->addStretch();
    gridButtons->addWidget(cmdUpdate);
    gridButtons->addWidget(cmdReset);
    right->addLayout(gridButtons);
    middle->addLayout(right, 3);
    v->addLayout(middle);

    auto* bottom = new QHBoxLayout;
    cmdClose = button(this, "cmdClose", QStringLiteral("&Close"), false);
    bottom->addStretch();
    bottom->addWidget(cmdClose);
    v->addLayout(bottom);

    // Connected after the widgets are built: adding the first tab already emits currentChanged,
    // which would otherwise call SetRoles before the grid exists.
    connect(TreeComps, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { TreeComps_NodeClick(current); });
    connect(TabStrip, &QTabBar::currentChanged, this, &dlgUserGrants::TabStrip_Click);
    connect(mshRoles, &QTableWidget::cellClicked, this, &dlgUserGrants::mshRoles_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &dlgUserGrants::cmdUpdate_Click);
    connect(cmdReset, &QPushButton::clicked, this, &dlgUserGrants::cmdReset_Click);
    connect(cmdClose, &QPushButton::clicked, this, &dlgUserGrants::cmdClose_Click);
    resize(820, 560);
}

dlgUserGrants::~dlgUserGrants() = default;

void dlgUserGrants::open(const QVariantMap& args)
{
    QWidget* owner = MDIMain::instance() ? static_cast<QWidget*>(MDIMain::instance()) : QApplication::activeWindow();
    dlgUserGrants dlg(owner);
    // Set before runDialog, because showEvent loads by them. A missing argument gives false or 0.
    dlg.flgAdd = args.value(QStringLiteral("flgAdd")).toBool();
    dlg.strMSTSrNo = args.value(QStringLiteral("strMSTSrNo")).toInt();
    shell::runDialog(dlg);
}

void dlgUserGrants::showEvent(QShowEvent* e)
{
    if (!loaded_) {
        loaded_ = true;
        reportingErrors("dlgUserGrants.Form_Load", [this] { Form_Load(); });
    }
    QDialog::showEvent(e);
}

bool dlgUserGrants::eventFilter(QObject* watched, QEvent* e)
{
    // Space toggles the current cell as a click does, and is swallowed so that the table does not
    // also handle it.
    if (watched == mshRoles && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        mshRoles_Click();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

// The order carries meaning: Form_Load pairs the boxes with CompGrantFlags by position, and gather
// hands them to CompGrantText the same way. Moving one would give its right the meaning of
// another.
QList<QCheckBox*> dlgUserGrants::rightBoxes() const
{
    return {chkNew, chkModify, chkDelete, chkUserRoles, chkBackup, chkRestore, chkUpdate, chkImport, chkExport};
}

int dlgUserGrants::menuTypeOnScreen() const
{
    return TabStrip->tabData(TabStrip->currentIndex()).toInt() - 1;
}

QString dlgUserGrants::yearDatabase() const
{
    return year_ ? QStringLiteral("DB") + QString::number(yearId_) : QString();
}

QTreeWidgetItem* dlgUserGrants::node(const QString& key) const
{
    for (int i = 0; i < TreeComps->topLevelItemCount(); ++i) {
        QTreeWidgetItem* y = TreeComps->topLevelItem(i);
        if (keyOf(y) == key) return y;
        for (int j = 0; j < y->childCount(); ++j)
            if (keyOf(y->child(j)) == key) return y->child(j);
    }
    return nullptr;
}

// A module counts as its year, so the result is a year node or, with nothing selected, null.
QTreeWidgetItem* dlgUserGrants::yearInFocus() const
{
    QTreeWidgetItem* n = TreeComps->currentItem();
    return n && isModuleNode(n) ? n->parent() : n;
}

bool dlgUserGrants::moduleSelected() const
{
    return isModuleNode(TreeComps->currentItem());
}

// Holds at most one year connection and keeps it while the year is the same. The old one is
// dropped and yearId_ set to 0 before the new one is opened, so if YearConnection throws, no stale
// id remains and the next call tries again.
void dlgUserGrants::pointYear(qint32 fyid)
{
    if (year_ && yearId_ == fyid) return;
    year_.reset();
    yearId_ = 0;
    year_ = std::make_unique<ScopedConnection>(YearConnection(cnSystem(), fyid));
    yearId_ = fyid;
}

void dlgUserGrants::Form_Load()
{
    BusyPointer busy;
    SetLists();
    const DbConn sys = cnSystem();
    if (!flgAdd) {
        if (const auto u = ReadUserRow(sys, strMSTSrNo)) txtUserName->setText(u->name);
    }
    txtPassword->clear();
    const QList<bool> flags = CompGrantFlags(ReadCompGrant(sys, strMSTSrNo));
    const QList<QCheckBox*> boxes = rightBoxes();
    for (int n = 0; n < boxes.size(); ++n) boxes[n]->setChecked(flags[n]);

    {
        // Keeps a change of the current item during clearing and filling from running
        // TreeComps_NodeClick on a half-built tree.
        const QSignalBlocker block(TreeComps);
        TreeComps->clear();
        QFont bold = TreeComps->font();
        bold.setBold(true);
        for (const RightsYear& y : RightsYears(sys, strMSTSrNo)) {
            auto* n = new QTreeWidgetItem(TreeComps, QStringList{y.text()});
            n->setData(0, kKeyRole, QStringLiteral("A") + QString::number(y.fyid));
            n->setIcon(0, ImageList1[2]);
            n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
            n->setCheckState(0, y.access ? Qt::Checked : Qt::Unchecked);
            n->setFont(0, bold);
            n->setForeground(0, QBrush(Qt::blue));
            reportingErrors("dlgUserGrants.LoadCompMods", [&] { LoadCompMods(n); });
            n->setExpanded(true);
        }
    }
    TabStrip->setCurrentIndex(0);
    if (TreeComps->topLevelItemCount() > 0) {
        // Blocked here too, so the first year is handled once, by the direct call, and not a
        // second time through the signal.
        const QSignalBlocker block(TreeComps);
        TreeComps->setCurrentItem(TreeComps->topLevelItem(0));
        TreeComps_NodeClick(TreeComps->topLevelItem(0));
    }
}

// Leaves the connection on yearNode's year. After Form_Load's loop that is the last year listed,
// until TreeComps_NodeClick points it at the selected one.
void dlgUserGrants::LoadCompMods(QTreeWidgetItem* yearNode)
{
    pointYear(yearIdOf(yearNode));
    for (const RightsModule& m : RightsModules(year_->conn(), strMSTSrNo)) {
        auto* n = new QTreeWidgetItem(yearNode, QStringList{m.name});
        n->setData(0, kKeyRole, QStringLiteral("M") + QString::number(m.id) + keyOf(yearNode));
        n->setIcon(0, ImageList1[3]);
        n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
        n->setCheckState(0, m.granted ? Qt::Checked : Qt::Unchecked);
    }
}

// A year node blanks the grid with its headings, and SetRoles then stops at once, as it needs a
// module. For a module node SetLists puts the headings back. Null comes when the tree loses its
// current item.
void dlgUserGrants::TreeComps_NodeClick(QTreeWidgetItem* node)
{
    reportingErrors("dlgUserGrants.TreeComps_NodeClick", [&] {
        if (!node) return;
        QTreeWidgetItem* year = isModuleNode(node) ? node->parent() : node;
        if (!isModuleNode(node)) clearGrid(true);
        pointYear(yearIdOf(year));
        SetRoles(menuTypeOnScreen());
    });
}

void dlgUserGrants::TabStrip_Click()
{
    reportingErrors("dlgUserGrants.TabStrip_Click", [this] { SetRoles(menuTypeOnScreen()); });
}

// Empties the cells but keeps the rows. An empty id in column 0 marks a row as unused, and
// gridItems skips it, so blanked rows are never gathered.
void dlgUserGrants::clearGrid(bool headerToo)
{
    for (int r = 0; r < mshRoles->rowCount(); ++r)
        for (int c = 0; c < mshRoles->columnCount(); ++c)
            if (QTableWidgetItem* it = mshRoles->item(r, c)) {
                it->setText(QString());
                it->setIcon(QIcon());
            }
    if (headerToo) mshRoles->setHorizontalHeaderLabels(QStringList(mshRoles->columnCount(), QString()));
}

void dlgUserGrants::SetLists()
{
    const int w = mshRoles->viewport()->width();
    mshRoles->setColumnWidth(0, 0);
    mshRoles->setColumnWidth(1, std::max(40, w / 2 - twipsToPixels(400)));
    for (int c = 2; c <= 4; ++c) mshRoles->setColumnWidth(c, std::max(30, w / 6));
    mshRoles->verticalHeader()->setMinimumSectionSize(twipsToPixels(275));
    mshRoles->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Menu Name"), QStringLiteral("New"), QStringLiteral("Edit"), QStringLiteral("Delete")});
    mshRoles->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (mshRoles->rowCount() > 0) mshRoles->setCurrentCell(0, 1);
}

// Shows the rights of the selected module for one menu type. Once a module is known to be selected
// the grid is blanked, so a user or module id of 0, or an empty list of items, leaves nothing of
// the previous module on it.
void dlgUserGrants::SetRoles(int menuType)
{
    QTreeWidgetItem* n = TreeComps->currentItem();
    if (!isModuleNode(n)) return;
    clearGrid(false);
    SetLists();
    const qint32 modId = moduleIdOf(n);
    if (strMSTSrNo == 0 || modId == 0) return;
    const qint32 fyid = yearIdOf(n->parent());
    // Kept edits win over the database, so unsaved toggles survive a change of tab, module or
    // year.
    const auto kept = edits_.find({fyid, modId, menuType});
    if (kept != edits_.end()) {
        fillGrid(kept->second);
    } else {
        pointYear(fyid);
        fillGrid(RightsItems(year_->conn(), strMSTSrNo, modId, menuType));
    }
    // Filling moves the current cell through the columns of rights. Back on the caption, a stray
    // Space toggles nothing, as mshRoles_Click ignores columns below 2.
    if (mshRoles->rowCount() > 0) mshRoles->setCurrentCell(0, 1);
}

void dlgUserGrants::fillGrid(const QList<RightsItem>& items)
{
    if (items.isEmpty()) return;
    mshRoles->setRowCount(static_cast<int>(items.size()));
    for (int r = 0; r < items.size(); ++r) {
        const RightsItem& it = items[r];
        const QString cells[2] = {QString::number(it.id), it.caption};
        for (int c = 0; c < 2; ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            mshRoles->setItem(r, c, cell);
        }
        for (int i = 0; i < 3; ++i) {
            // Position 0 is New, 1 Edit, 2 Delete. The code 101 ticks New and Delete and crosses
            // Edit; a missing position counts as 0, so a code of 1 grants New alone.
            const int value = i < it.grantCode.size() ? it.grantCode[i].digitValue() : 0;
            SetMshPic(it.grantCode.isEmpty() ? 0 : value, r, i + 2);
        }
    }
}

// The reverse of fillGrid: a cell with text is 1, an empty or absent one 0, giving three digits
// for each row that has an id.
QList<RightsItem> dlgUserGrants::gridItems() const
{
    QList<RightsItem> out;
    for (int r = 0; r < mshRoles->rowCount(); ++r) {
        const QTableWidgetItem* id = mshRoles->item(r, 0);
        if (!id || id->text().isEmpty()) continue;
        const QTableWidgetItem* caption = mshRoles->item(r, 1);
        QString code;
        for (int c = 2; c <= 4; ++c) {
            const QTableWidgetItem* cell = mshRoles->item(r, c);
            code += cell && !cell->text().isEmpty() ? u'1' : u'0';
        }
        out << RightsItem{id->text().toInt(), caption ? caption->text() : QString(), code};
    }
    return out;
}

// The icon is for the user and the text is the state: a single space means granted, an empty text
// refused. gridItems and mshRoles_Click read the text, so both must be set together. Values other
// than 0 and 1 leave the cell untouched.
void dlgUserGrants::SetMshPic(int value, int row, int column)
{
    if (value != 0 && value != 1) return;
    mshRoles->setCurrentCell(row, column);
    QTableWidgetItem* cell = mshRoles->item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        cell->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        mshRoles->setItem(row, column, cell);
    }
    cell->setIcon(ImageList1[value == 1 ? 0 : 1]);
    cell->setText(value == 1 ? QStringLiteral(" ") : QString());
}

void dlgUserGrants::mshRoles_Click()
{
    reportingErrors("dlgUserGrants.mshRoles_Click", [this] {
        if (!moduleSelected()) return;
        const int row = mshRoles->currentRow(), col = mshRoles->currentColumn();
        if (row < 0 || col < 2) return;
        const QTableWidgetItem* cell = mshRoles->item(row, col);
        SetMshPic(cell && !cell->text().isEmpty() ? 0 : 1, row, col);
        QTreeWidgetItem* n = TreeComps->currentItem();
        const qint32 modId = moduleIdOf(n);
        // Keeps the whole grid and not just the toggled cell, under year, module and menu type, so
        // SetRoles can restore it in place of the stored rights.
        if (strMSTSrNo != 0 && modId != 0) edits_[{yearIdOf(n->parent()), modId, menuTypeOnScreen()}] = gridItems();
    });
}

// Only the year in focus gives its check mark and its modules' marks, while the groups of menu
// rights may come from several years. With no year in focus the result holds just the user's own
// fields, and with a user number of 0 it has no groups.
UserUpdate dlgUserGrants::gather() const
{
    UserUpdate u;
    u.userId = strMSTSrNo;
    u.isNew = flgAdd;
    u.name = txtUserName->text();
    u.password = txtPassword->text();
    QList<bool> flags;
    for (const QCheckBox* c : rightBoxes()) flags << c->isChecked();
    u.compGrant = CompGrantText(flags);
    QTreeWidgetItem* year = yearInFocus();
    if (!year) return u;
    u.fyid = yearIdOf(year);
    u.yearChecked = year->checkState(0) == Qt::Checked;
    for (int i = 0; i < year->childCount(); ++i)
        u.modules.append({moduleIdOf(year->child(i)), year->child(i)->checkState(0) == Qt::Checked});
    if (strMSTSrNo == 0) return u;
    auto group = [](qint32 fyid, qint32 modId, int menuType, const QList<RightsItem>& items) {
        RightsGroup g{fyid, modId, menuType, {}};
        for (const RightsItem& it : items) g.items.append({it.id, it.grantCode});
        return g;
    };
    // The grid on screen is stored as it stands, toggled or not.
    std::optional<std::tuple<qint32, qint32, int>> onScreen;
    if (moduleSelected()) {
        onScreen.emplace(u.fyid, moduleIdOf(TreeComps->currentItem()), menuTypeOnScreen());
        u.groups.append(group(u.fyid, std::get<1>(*onScreen), std::get<2>(*onScreen), gridItems()));
    }
    // The grid on screen has been added above, so its kept copy is skipped. With 5, 12, 1 on
    // screen and both 5, 12, 1 and 5, 12, 2 in edits_, just the second is added here. An empty
    // onScreen equals no key, so then all are added.
    for (const auto& [key, items] : edits_)
        if (key != onScreen) u.groups.append(group(std::get<0>(key), std::get<1>(key), std::get<2>(key), items));
    return u;
}

void dlgUserGrants::cmdUpdate_Click()
{
    reportingErrors("dlgUserGrants.cmdUpdate_Click", [this] {
        auto& reg = shell::WindowRegistry::instance();
        if (!shell::Session::instance().allows(reg.requirement(keys::dlgUserGrants))) {
            MsgBox(QStringLiteral("You do not have the rights to open this window."), MsgIcon::Exclamation);
            return;
        }
        const UserUpdate u = gather();
        const DbConn sys = cnSystem();
        auto refuse = [](const Refusal& r) { MsgBox(r.text, MsgIcon::Critical, MsgButtons::Ok, r.title); };
        // A refusal returns before anything is reset, so the edits stay for another try.
        if (const auto r = CheckUserUpdate(sys, u)) return refuse(*r);
        // Every year written is reached before anything is stored.
        if (u.fyid > 0) pointYear(u.fyid);
        QHash<qint32, DbConn> years;
        // Owns the connections opened below and must outlive StoreUserUpdate, which is given them
        // through years.
        std::vector<std::unique_ptr<ScopedConnection>> others;
        for (qint32 fy : u.yearsWritten()) {
            if (year_ && fy == yearId_) {
                years.insert(fy, year_->conn());
                continue;
            }
            others.push_back(std::make_unique<ScopedConnection>(YearConnection(sys, fy)));
            years.insert(fy, others.back()->conn());
        }
        if (const auto r = StoreUserUpdate(sys, years, u)) return refuse(*r);
        edits_.clear();
        // Reached only when storing was not refused. The user is no longer new, so a further
        // Update must not gather it as one.
        flgAdd = false;
        txtPassword->clear();
        if (strMSTSrNo == modData::GetStstUser().UserID) modAPI::LoadCompMenu();
        if (!u.groups.isEmpty()) MsgBox(QStringLiteral("User Roles Updated"), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("User Roles."));
    });
}

// Drops the kept edits of all modules and years, then shows the stored rights of the module on
// screen again. Check marks in the tree, the boxes, the name and the password keep what the user
// entered.
void dlgUserGrants::cmdReset_Click()
{
    reportingErrors("dlgUserGrants.cmdReset_Click", [this] {
        edits_.clear();
        SetRoles(menuTypeOnScreen());
    });
}

void dlgUserGrants::cmdClose_Click()
{
    reject();
}
