/*
 * Lets the user pick a template or a stored report and writes the choice into the designer's
 * document. The opener sets lOpenType and the connection, then calls Form_Load, which creates the
 * tabs and runs TabHead_Click. That rebuilds the tree through FillLV and lets the page's own
 * method add its categories; a node that becomes current fills the list through tv_NodeClick.
 * Nodes and items carry their meaning in data roles, and cmdOK_Click takes the chosen item's key
 * apart to fill the document's fields.
 */
#include "frmARNew.h"

#include "DesignerDialog.h"
#include "DesignerDocument.h"
#include "DesignerStore.h"
#include "FormKit.h"
#include "MDIMain.h"
#include "ReportChoices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::reports;
using namespace ovik::reports::designer;

namespace {

const QString Name = QStringLiteral("frmARNew");

QString where(const char* procedure)
{
    return Name + u'.' + QLatin1StringView(procedure);
}

constexpr int KeyRole = Qt::UserRole;
constexpr int TagRole = Qt::UserRole + 1;
// Set on the roots, heads and forms, but not on categories. An unset role reads as false, which is
// how tv_NodeClick recognises a category.
constexpr int HasKeyRole = Qt::UserRole + 2;

// The main window's shared pictures, by their number from 1.
QIcon sharedIcon(int number)
{
    // Picture 1 is at position 0, hence the subtraction. Without a main window the result is an
    // empty icon.
    MDIMain* main = MDIMain::instance();
    return main ? main->ilsIcons().value(number - 1) : QIcon();
}

// These texts are also the identity of the pages: TabHead_Click and tv_NodeClick compare the
// current tab's text with them, not its index, which differs with lOpenType.
const QString PageNew = QStringLiteral("New");
const QString PageOpen = QStringLiteral("Open");
const QString PageRecent = QStringLiteral("Recent");

}  // namespace

// Only builds the widgets; tabs, tree and list stay empty until Form_Load. The document is held by
// reference and so has to outlive the dialog.
frmARNew::frmARNew(DesignerDocument& designer, QWidget* parent) : QDialog(parent), designer_(designer)
{
    prepareDialog(this, Name, QStringLiteral("Add Report"));
    const Banner banner = makeBanner(this, palette().color(QPalette::Base), QStringLiteral("Add Report"),
                                     QStringLiteral("Create New report or Open the existing report. Select your report type."),
                                     QStringLiteral("lblText"));
    picBanner = banner.strip;
    lblTitle = banner.title;
    lblText = banner.text;

    TabHead = new QTabBar(this);
    TabHead->setObjectName(QStringLiteral("TabHead"));
    tv = new QTreeWidget(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHeaderHidden(true);
    lblPageTitle = new QLabel(this);
    lblPageTitle->setObjectName(QStringLiteral("lblPageTitle"));
    lv = new QListWidget(this);
    lv->setObjectName(QStringLiteral("lv"));
    lv->setViewMode(QListView::IconMode);
    lv->setResizeMode(QListView::Adjust);
    // Icon mode would otherwise let the user drag the items around.
    lv->setMovement(QListView::Static);
    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto* right = new QVBoxLayout;
    right->addWidget(lblPageTitle);
    right->addWidget(lv, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(tv, 2);
    middle->addLayout(right, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(picBanner);
    all->addWidget(TabHead);
    all->addLayout(middle, 1);
    all->addLayout(buttons);
    resize(twipsToPixels(8400), twipsToPixels(6000));

    connect(TabHead, &QTabBar::currentChanged, this, [this] { TabHead_Click(); });
    // A click or the arrow keys: the node that becomes current lists its items.
    connect(tv, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* n) {
        // The current node becomes null when the tree is emptied, and tv_NodeClick uses its node
        // without a check.
        if (n) tv_NodeClick(n);
    });
    connect(lv, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmARNew::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmARNew::cmdCancel_Click);
}

// Needed before Form_Load when the "New" page is shown, because FillNew and tv_NodeClick read the
// templates through conTmp_.
void frmARNew::SetReport(rk::Report* rpt, const DbConn& conTmp)
{
    rpt_ = rpt;
    conTmp_ = conTmp;
}

QString frmARNew::nodeKey(const QTreeWidgetItem* node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

QString frmARNew::nodeTag(const QTreeWidgetItem* node)
{
    return node ? node->data(0, TagRole).toString() : QString();
}

QString frmARNew::itemKey(const QListWidgetItem* item)
{
    return item ? item->data(KeyRole).toString() : QString();
}

QString frmARNew::itemTag(const QListWidgetItem* item)
{
    return item ? item->data(TagRole).toString() : QString();
}

void frmARNew::Form_Load()
{
    reportingErrors(where("Form_Load"), [this] {
        // Adding and selecting tabs would emit currentChanged and fill the page early. With the
        // signal held back, the page is filled once, by the call at the end.
        const QSignalBlocker quiet(TabHead);
        while (TabHead->count() > 0) TabHead->removeTab(0);
        if (lOpenType == 1) {
            TabHead->addTab(sharedIcon(13), PageNew);
        } else {
            TabHead->addTab(sharedIcon(14), PageOpen);
            TabHead->addTab(sharedIcon(3), PageRecent);
        }
        // Type 2 selects tab 0 and type 3 tab 1; other values are bounded to these two, so 0 also
        // gives tab 0.
        TabHead->setCurrentIndex(lOpenType == 1 ? 0 : qBound(0, lOpenType - 2, TabHead->count() - 1));
    });
    TabHead_Click();
}

void frmARNew::TabHead_Click()
{
    reportingErrors(where("TabHead_Click"), [this] {
        lv->clear();
        // Has to run before the page's own method: it clears the tree and creates the "R" root
        // under which FillNew and FillOpen put their categories.
        FillLV();
        const QString page = TabHead->tabText(TabHead->currentIndex());
        if (page == PageNew) {
            lblPageTitle->setText(QStringLiteral("  New"));
            FillNew();
        } else if (page == PageOpen) {
            lblPageTitle->setText(QStringLiteral("  Open"));
            FillOpen();
        } else if (page == PageRecent) {
            lblPageTitle->setText(QStringLiteral("  Recent"));
            FillRecent();
        }
    });
}

void frmARNew::FillLV()
{
    const QSignalBlocker quiet(tv);
    tv->clear();
    const auto root = [this](const QString& key, const QString& text) {
        auto* n = new QTreeWidgetItem(tv, {text});
        n->setData(0, KeyRole, key);
        n->setData(0, HasKeyRole, true);
        n->setIcon(0, sharedIcon(1));
        QFont f = n->font(0);
        // Bold is more than looks: on the "Open" page tv_NodeClick takes a bold node for a heading
        // and lists nothing. Forms and categories must therefore stay in normal weight.
        f.setBold(true);
        n->setFont(0, f);
        n->setExpanded(true);
        return n;
    };
    QTreeWidgetItem* documents = root(QStringLiteral("D"), QStringLiteral("Documents"));
    root(QStringLiteral("R"), QStringLiteral("Reports"));
    QHash<QString, QTreeWidgetItem*> heads;
    int image = 0;
    for (const DocHead& h : docHeads(cnCompany())) {
        auto* n = new QTreeWidgetItem(documents, {h.Name});
        n->setData(0, KeyRole, h.SName);
        // ImageID counts from 0 and sharedIcon from 1, so an ImageID of 4 becomes picture 5.
        n->setData(0, HasKeyRole, true);
        // A head without a picture of its own takes the one before it.
        if (!h.ImageID.isNull()) image = h.ImageID.toInt() + 1;
        n->setIcon(0, sharedIcon(image));
        QFont f = n->font(0);
        f.setBold(true);
        n->setFont(0, f);
        // When several heads share an SName, the first one gets the forms.
        if (!heads.contains(h.SName)) heads.insert(h.SName, n);
    }
    for (const FormKind& k : formKinds(cnCompany())) {
        // A form whose category names no head still gets a node.
        QTreeWidgetItem* parent = heads.value(k.TXNType, documents);
        auto* n = new QTreeWidgetItem(parent, {u' ' + k.Name});
        // The first two characters, "D-", later become the prefix of the list items' keys, while
        // the tag holds the bare SName for the queries.
        n->setData(0, KeyRole, QStringLiteral("D-") + k.SName);
        n->setData(0, HasKeyRole, true);
        n->setData(0, TagRole, k.SName);
        n->setIcon(0, sharedIcon(2));
    }
}

QTreeWidgetItem* frmARNew::reportsRoot() const
{
    for (int i = 0; i < tv->topLevelItemCount(); ++i)
        if (nodeKey(tv->topLevelItem(i)) == u"R") return tv->topLevelItem(i);
    return nullptr;
}

void frmARNew::FillNew()
{
    QTreeWidgetItem* reports = reportsRoot();
    const QSignalBlocker quiet(tv);
    for (const QString& category : DesignerStore::templateCategories(conTmp_)) {
        auto* n = new QTreeWidgetItem(reports, {category});
        // No key and no HasKeyRole, which is what marks the node as a category.
        n->setData(0, TagRole, category);
        n->setIcon(0, sharedIcon(1));
    }
}

void frmARNew::FillOpen()
{
    QTreeWidgetItem* reports = reportsRoot();
    const QSignalBlocker quiet(tv);
    for (const QString& category : storedCategories(cnCompany())) {
        // The node's text has to stay the exact category name, because tv_NodeClick passes the
        // text, not the tag, to storedReportsOf.
        auto* n = new QTreeWidgetItem(reports, {category});
        n->setData(0, TagRole, category);
        n->setIcon(0, sharedIcon(1));
    }
}

void frmARNew::FillRecent()
{
    // No recent reports are kept: the page lists nothing.
}

void frmARNew::addItem(const QString& key, const QString& text, const QString& tag)
{
    auto* item = new QListWidgetItem(sharedIcon(1), text, lv);
    item->setData(KeyRole, key);
    item->setData(TagRole, tag);
}

void frmARNew::tv_NodeClick(QTreeWidgetItem* Node)
{
    reportingErrors(where("tv_NodeClick"), [this, Node] {
        lv->clear();
        const QString page = TabHead->tabText(TabHead->currentIndex());
        const bool category = !Node->data(0, HasKeyRole).toBool();
        const QString tag = nodeTag(Node);
        if (page == PageNew) {
            // A category lists its own templates, so a report is filed under
            // the category it was made for.
            const QString prefix = category ? QStringLiteral("R") : nodeKey(Node).left(2);
            // Builds the key that cmdOK_Click takes apart: template 17 becomes "R17" under a
            // category and "D-17" under a form.
            for (const DesignerStore::TemplateName& t : DesignerStore::templatesOf(conTmp_, tag))
                addItem(prefix + QString::number(t.id), t.name, tag);
        } else if (page == PageOpen) {
            // The list is already cleared here, so a root or head shows an empty list.
            if (Node->font(0).bold()) return;
            if (category) {
                for (const StoredReport& r : storedReportsOf(cnCompany(), Node->text(0)))
                    addItem(QStringLiteral("R") + QString::number(r.id), r.caption, tag);
            } else {
                for (const StoredReport& r : formReportsOf(cnCompany(), tag))
                    addItem(nodeKey(Node).left(2) + QString::number(r.id), r.caption, tag);
            }
        }
    });
}

void frmARNew::cmdOK_Click()
{
    reportingErrors(where("cmdOK_Click"), [this] {
        // An empty list closes the dialog as rejected and leaves every field of designer_
        // untouched.
        if (lv->count() == 0) {
            reject();
            return;
        }
        // Items but none chosen: the first.
        const QList<QListWidgetItem*> chosen = lv->selectedItems();
        const QListWidgetItem* item = chosen.isEmpty() ? lv->item(0) : chosen.first();
        const QString key = itemKey(item);
        designer_.lAction = 1;
        // The first letter is the type, the rest the number. For "D-17" the rest reads as -17, and
        // qAbs drops the sign that comes from the hyphen; "R17" gives 17 directly. With lOpenType
        // 2 both end up as "2-17" in mRPTID.
        designer_.sReportType = key.left(1);
        designer_.sReportCategory = itemTag(item);
        designer_.mRPTID = QString::number(lOpenType) + u'-' + QString::number(qAbs(key.mid(1).toLongLong()));
        accept();
    });
}

void frmARNew::cmdCancel_Click()
{
    // Replaces the 1 that cmdOK_Click sets for a choice; the other fields keep their values.
    designer_.lAction = 0;
    reject();
}
