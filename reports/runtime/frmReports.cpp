/*
 * Shows a category tree beside a list of reports and turns clicks, double clicks and keys into
 * printing, designing or deleting the chosen report. Form_Load styles the list, fills the tree and
 * selects the first node; TreeItems_NodeClick then reads that category's reports for the current
 * user and module. Print, Edit and Delete take their target from selectedReport, which reads the
 * id back out of a hidden column, so the list itself is the state they share. Handlers run their
 * work inside reportingErrors under their own procedure name. Layout is computed in twips and
 * redone on every resize.
 */
#include "frmReports.h"

#include "Db.h"
#include "FormKit.h"
#include "Messages.h"
#include "ReportCatalogue.h"
#include "RunState.h"
#include "SaveRefused.h"
#include "Session.h"
#include "SingleWindow.h"
#include "TreeListWindow.h"
#include "WindowKeys.h"
#include "dlgGraphViewer.h"
#include "modReport.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>

using namespace ovik;
using namespace ovik::reports;

namespace {

const QString Name = QStringLiteral("frmReports");

QString where(const char* procedure)
{
    return Name + u'.' + QLatin1StringView(procedure);
}

// The hourglass while a handler works.
struct Hourglass {
    // Qt keeps override cursors on a stack, so nested handlers may each hold one, as when
    // cmdDelete_Click refills the list through TreeItems_NodeClick. The destructor undoes the push
    // on early returns and exceptions too.
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
};

// Marks a category node (the list's only kind of node).
constexpr int CategoryRole = Qt::UserRole;
// Holds the category exactly as it was read. The node's visible text can differ from it, so
// queries must use this role and not the text.
constexpr int KeyRole = Qt::UserRole + 1;

// These positions are shared by the fill in TreeItems_NodeClick and the read in selectedReport.
// Change them together with the header labels and the column count of 3.
enum Column { ColID = 0, ColName = 1, ColCaption = 2 };

}  // namespace

frmReports::frmReports(QWidget* parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Reports"));
    // Never smaller than 1500 twips either way outside maximised and minimised.
    setMinimumSize(twipsToPixels(1500), twipsToPixels(1500));

    frMain = new QGroupBox(QStringLiteral("Reports"), this);
    frMain->setObjectName(QStringLiteral("frMain"));
    TreeItems = new QTreeWidget(frMain);
    TreeItems->setObjectName(QStringLiteral("TreeItems"));
    TreeItems->setHeaderHidden(true);
    TreeItems->setRootIsDecorated(false);
    ListVals = new QTableWidget(frMain);
    ListVals->setObjectName(QStringLiteral("ListVals"));
    ListVals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // selectedReport looks at the first selected cell only, which is enough because no more than
    // one row can be selected.
    ListVals->setSelectionMode(QAbstractItemView::SingleSelection);
    ListVals->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListVals->setShowGrid(true);
    ListVals->setAlternatingRowColors(true);
    ListVals->verticalHeader()->hide();
    ListVals->verticalHeader()->setDefaultSectionSize(18);
    ListVals->horizontalHeader()->setSectionsClickable(true);
    ListVals->horizontalHeader()->setStretchLastSection(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    ListVals->setFont(f);

    frControls = new QGroupBox(this);
    frControls->setObjectName(QStringLiteral("frControls"));
    // Each entry holds the address of a member pointer, so the loop both creates the button and
    // stores it in its member. The loop must run before the connects below, which use those
    // members.
    const struct {
        QPushButton** b;
        const char* name;
        const char* text;
        int left;
    } buttons[] = {{&cmdPrint, "cmdPrint", "&Print", 120},   {&cmdNew, "cmdNew", "&New", 1320},
                   {&cmdEdit, "cmdEdit", "&Edit", 2520},     {&cmdDelete, "cmdDelete", "&Delete", 3720},
                   {&cmdClose, "cmdClose", "&Close", 4920},  {&cmdHelp, "cmdHelp", "&Help", 6120}};
    for (const auto& b : buttons)
        *b.b = place(button(frControls, QLatin1StringView(b.name), QLatin1StringView(b.text), false), b.left, 180, 1665, 465);

    connect(TreeItems, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeItems_NodeClick(n); });
    connect(TreeItems, &QTreeWidget::itemDoubleClicked, this, [this] { TreeItems_DblClick(); });
    connect(ListVals, &QTableWidget::cellDoubleClicked, this, [this] { ListVals_DblClick(); });
    connect(ListVals->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ListVals_ColumnClick(c); });
    // Both lists send their events through eventFilter first, which is how Enter and the list keys
    // reach the handlers without subclassing the widgets.
    TreeItems->installEventFilter(this);
    ListVals->installEventFilter(this);
    connect(cmdPrint, &QPushButton::clicked, this, &frmReports::cmdPrint_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmReports::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmReports::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmReports::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmReports::cmdClose_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmReports::cmdHelp_Click);
    resize(twipsToPixels(9000), twipsToPixels(6000));
}

frmReports::~frmReports() = default;

frmReports* frmReports::open(const QVariantMap& args)
{
    return shell::OneWindow<frmReports>::open(args);
}

frmReports* frmReports::current()
{
    return shell::OneWindow<frmReports>::current();
}

// A null node gives the same empty string as the node for reports without a category, so a caller
// that must tell them apart has to test the node itself, as TreeItems_NodeClick does.
QString frmReports::nodeKey(const QTreeWidgetItem* Node)
{
    return Node ? Node->data(0, KeyRole).toString() : QString();
}

void frmReports::Form_Load()
{
    reportingErrors(where("Form_Load"), [this] {
        SetLists();
        Form_Load2();
        if (TreeItems->topLevelItemCount() > 0) {
            QTreeWidgetItem* first = TreeItems->topLevelItem(0);
            // Making a node current does not emit itemClicked, so the list has to be filled by the
            // direct call that follows.
            TreeItems->setCurrentItem(first);
            TreeItems_NodeClick(first);
        }
    });
}

// Rebuilds the tree from the categories open to the current user and module. Clearing first
// deletes the old nodes, so no pointer to a node may be kept across this call. The new nodes
// belong to the tree.
void frmReports::Form_Load2()
{
    reportingErrors(where("Form_Load2"), [this] {
        Hourglass busy;
        TreeItems->clear();
        const qint32 user = modData::GetStstUser().UserID;
        const qint32 mod = modData::GetStstModule().ModID;
        const QIcon mark = style()->standardIcon(QStyle::SP_DirIcon);
        for (const QString& category : ReadCategories(cnCompany(), user, mod)) {
            auto* node = new QTreeWidgetItem(TreeItems);
            // An empty category is shown as NoCategoryText, but its key stays empty, and that
            // empty key is what ReadCategoryReports later receives.
            node->setText(0, category.isEmpty() ? NoCategoryText : category);
            node->setData(0, KeyRole, category);
            node->setData(0, CategoryRole, true);
            node->setIcon(0, mark);
            QFont bold = node->font(0);
            bold.setBold(true);
            node->setFont(0, bold);
        }
    });
}

// Clearing a table widget drops cells and headers but keeps its dimensions, so both counts are set
// to zero as well. With no columns left, selectedReport answers false until the next fill.
void frmReports::clearList()
{
    ListVals->clear();
    ListVals->setRowCount(0);
    ListVals->setColumnCount(0);
}

void frmReports::SetLists()
{
    reportingErrors(where("SetLists"), [this] {
        clearList();
        // Grid lines and the header in light grey, text and ground as the
        // system has them; every other row tinted.
        QPalette p = ListVals->palette();
        // The palette is set on the list alone, so the tinted alternate rows do not spread to
        // other widgets.
        p.setColor(QPalette::Text, QApplication::palette().color(QPalette::WindowText));
        p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
        p.setColor(QPalette::AlternateBase, QColor(253, 252, 225));
        ListVals->setPalette(p);
        ListVals->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: rgb(230, 230, 230); } "
                                               "QHeaderView::section { background-color: rgb(230, 230, 230); }"));
    });
}

// Refills the list for one node. The old rows go first, so a null node or one without the category
// mark leaves an empty list rather than the previous category's reports.
void frmReports::TreeItems_NodeClick(QTreeWidgetItem* Node)
{
    reportingErrors(where("TreeItems_NodeClick"), [this, Node] {
        Hourglass busy;
        clearList();
        if (!Node || !Node->data(0, CategoryRole).toBool()) return;
        ListVals->setSelectionBehavior(QAbstractItemView::SelectRows);
        ListVals->setColumnCount(3);
        ListVals->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Report Name"), QStringLiteral("Report Caption")});
        // Hidden columns still hold their cells: the id stays readable for selectedReport while
        // the user sees only the caption. The hiding is repeated on each fill because clearList
        // has removed the columns, and it must come after setColumnCount, since a column that does
        // not exist cannot be hidden.
        ListVals->setColumnHidden(ColID, true);
        ListVals->setColumnHidden(ColName, true);
        const qint32 user = modData::GetStstUser().UserID;
        const qint32 mod = modData::GetStstModule().ModID;
        const QList<CatalogueReport> reports = ReadCategoryReports(cnCompany(), nodeKey(Node), user, mod);
        for (const CatalogueReport& r : reports) {
            const int row = ListVals->rowCount();
            ListVals->insertRow(row);
            ListVals->setItem(row, ColID, new QTableWidgetItem(QString::number(r.RPTID)));
            ListVals->setItem(row, ColName, new QTableWidgetItem(r.RPTName));
            auto* caption = new QTableWidgetItem(r.RptCaption);
            caption->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            ListVals->setItem(row, ColCaption, caption);
        }
        // Selecting the first row lets Print, Edit and Delete work straight after a category is
        // opened.
        if (ListVals->rowCount() > 0) ListVals->selectRow(0);
    });
}

void frmReports::TreeItems_DblClick()
{
    reportingErrors(where("TreeItems_DblClick"), [this] { cmdNew_Click(); });
}

void frmReports::ListVals_DblClick()
{
    reportingErrors(where("ListVals_DblClick"), [this] { cmdPrint_Click(); });
}

// Cells hold strings, so the order is textual: "10" comes before "9". The sort is done once and
// automatic sorting stays off, so the next fill shows the rows in the order they were read.
void frmReports::ListVals_ColumnClick(int Column)
{
    reportingErrors(where("ListVals_ColumnClick"), [this, Column] {
        Hourglass busy;
        // Always ascending, as text; a second click does not turn it round.
        ListVals->sortItems(Column, Qt::AscendingOrder);
        ListVals->horizontalHeader()->setSortIndicator(Column, Qt::AscendingOrder);
    });
}

// Returning true keeps the key from the watched widget; everything else goes on to the base class.
bool frmReports::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ListVals) {
        // The list's edit key prints the report, just as a double click on a row does; it does not
        // open the designer. The add and delete keys match their buttons.
        if (listKeys(e, {.edit = [this] { reportingErrors(where("ListVals_KeyDown"), [this] { cmdPrint_Click(); }); },
                         .add = [this] { reportingErrors(where("ListVals_KeyDown"), [this] { cmdNew_Click(); }); },
                         .del = [this] { reportingErrors(where("ListVals_KeyDown"), [this] { cmdDelete_Click(); }); }}))
            return true;
    } else if (watched == TreeItems && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Return is the main key and Enter the one on the keypad; both do what a double click on a
        // node does.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            reportingErrors(where("TreeItems_KeyPress"), [this] { cmdNew_Click(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// Finds the row from whichever cell is selected, then reads id and caption from their fixed
// columns of that row. On false neither output has been touched, so callers must test the result
// before using them.
bool frmReports::selectedReport(qint32& id, QString& caption) const
{
    const QList<QTableWidgetItem*> selected = ListVals->selectedItems();
    if (selected.isEmpty() || ListVals->columnCount() < 3) return false;
    const int row = selected.first()->row();
    const QTableWidgetItem* idCell = ListVals->item(row, ColID);
    const QTableWidgetItem* captionCell = ListVals->item(row, ColCaption);
    if (!idCell) return false;
    id = idCell->text().toInt();
    // A missing caption cell is not a failure: the report is still found and its caption is empty.
    caption = captionCell ? captionCell->text() : QString();
    return true;
}

void frmReports::cmdPrint_Click()
{
    reportingErrors(where("cmdPrint_Click"), [this] {
        qint32 id = 0;
        QString caption;
        // An empty list has no report to run.
        if (!selectedReport(id, caption)) return;
        Hourglass busy;
        // Reports are looked up by form name and link text, so report 42 is asked for as
        // "frmReports" and "Rpt42". The 1 is ShowParams: the parameters dialog opens first,
        // instead of the report running directly.
        modReport::PrintOvikReport(Name, QStringLiteral("Rpt") + QString::number(id), 1, caption, QString(), QString());
    });
}

void frmReports::cmdNew_Click()
{
    reportingErrors(where("cmdNew_Click"), [] {
        Hourglass busy;
        shell::WindowRegistry::instance().open(keys::frmRptDesignerAR);
    });
}

void frmReports::cmdEdit_Click()
{
    reportingErrors(where("cmdEdit_Click"), [this] {
        qint32 id = 0;
        QString caption;
        // Only the designer's own reports open in it.
        if (!selectedReport(id, caption) || !IsDesignedReport(cnCompany(), id)) return;
        Hourglass busy;
        // The designer learns which report to open from this argument: for report 42 it is "2-42".
        // cmdNew_Click opens the same window without it.
        shell::WindowRegistry::instance().open(keys::frmRptDesignerAR,
                                               {{keys::designerFileOpen, QStringLiteral("2-") + QString::number(id)}});
    });
}

// Goes from selection to question to refusal check to deletion, and each step can end it with
// nothing deleted. The wait cursor starts only after the user has answered the question.
void frmReports::cmdDelete_Click()
{
    reportingErrors(where("cmdDelete_Click"), [this] {
        qint32 id = 0;
        QString caption;
        if (!selectedReport(id, caption)) return;
        if (MsgBox(QStringLiteral("This will delete this Item and its dependent records in the Masters.") + u'\n' +
                       QStringLiteral("Do you want to continue?"),
                   MsgIcon::None, MsgButtons::YesNo, QStringLiteral("Delete.")) != MsgResult::Yes)
            return;
        Hourglass busy;
        const DbConn conn = cnCompany();
        const QString refusal =
            DeleteRefusal(conn, id, modData::GetStstUser().UserID, modData::GetStstModule().ModID);
        if (!refusal.isEmpty()) {
            MsgBox(refusal, MsgIcon::Exclamation);
            return;
        }
        // A SaveRefused carries its own text and title for the user, so it is shown here as a
        // message. Other exceptions pass on to reportingErrors.
        try {
            DeleteDesignedReport(conn, id);
        } catch (const SaveRefused& r) {
            MsgBox(r.text, MsgIcon::Exclamation, MsgButtons::Ok, r.title);
            return;
        }
        // Reads the current category again, so the deleted row disappears and the first remaining
        // one is selected. The tree is not rebuilt, so a category that has just lost its last
        // report keeps its node.
        if (TreeItems->topLevelItemCount() > 0) TreeItems_NodeClick(TreeItems->currentItem());
    });
}

void frmReports::cmdClose_Click()
{
    reportingErrors(where("cmdClose_Click"), [this] {
        // Inside an MDI area the frame around the form is what has to close; without one the form
        // closes itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
    });
}

void frmReports::cmdHelp_Click()
{
    reportingErrors(where("cmdHelp_Click"), [] { dlgGraphViewer::open({}); });
}

void frmReports::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// Works in twips from the current size. At 9000 by 6000 the main frame is 8350 by 4500, the tree
// 2658 wide, the list starts at 2783 and is 5441 wide, and the button frame sits at 4800. The
// limits at zero matter for small windows: a height of 1500 leaves the main frame no height, and
// less would turn negative.
void frmReports::Form_Resize()
{
    reportingErrors(where("Form_Resize"), [this] {
        const int W = pixelsToTwips(width());
        const int H = pixelsToTwips(height());
        const int mainWidth = std::max(0, W - 650);
        const int mainHeight = std::max(0, H - 1500);
        const int listsHeight = std::max(0, mainHeight - 450);
        place(frMain, 250, 250, mainWidth, mainHeight);
        const int treeWidth = std::max(0, mainWidth / 3 - 125);
        place(TreeItems, 125, 325, treeWidth, listsHeight);
        place(ListVals, 125 + treeWidth, 325, std::max(0, mainWidth * 2 / 3 - 125), listsHeight);
        place(frControls, 250, 250 + mainHeight + 50, mainWidth, 735);
    });
}
