/*
 * Edits how one list is shown, on four pages: field properties, sort order, selection criteria and
 * column position. The tree chooses the page, and iCurPage_ holds its number, 1 to 4. Choosing a
 * page first stores the one being left, then shows and reads the chosen one; a refused or failed
 * store keeps the user in place. Edits live in the item widgets, in hidden columns and data roles,
 * until storePage gathers them. Pages left earlier are thus already stored, and Cancel drops only
 * the unstored changes on the page in view.
 */
#include "dlgAutoListProps.h"

#include "FormKit.h"
#include "ListProps.h"
#include "MDIMain.h"
#include "Messages.h"
#include "Session.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::masters;

namespace {

// Two pairs share a number: Qt::UserRole + 1 is a caption on a sort entry and a field id on a
// criteria row, and Qt::UserRole + 2 is a direction or a condition. This works because the two
// kinds of item live in different widgets; a sort entry must not be given a criteria role as well.
const int kKey = Qt::UserRole;            // ColName
const int kCaption = Qt::UserRole + 1;    // a sort entry's caption
const int kFldId = Qt::UserRole + 1;      // a criteria row's field
const int kCondition = Qt::UserRole + 2;  // a criteria row's condition as stored
const int kDescending = Qt::UserRole + 2; // a sort entry's direction

QString at(const char* proc)
{
    return QStringLiteral("dlgAutoListProps.") + QLatin1String(proc);
}

// The visible fields stand in alphabetical order whatever the letter case.
class SortedItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    // QListWidget calls this to place items while sorting is on, so "amount" comes before
    // "Balance".
    bool operator<(const QListWidgetItem& o) const override
    {
        return text().compare(o.text(), Qt::CaseInsensitive) < 0;
    }
};

// Makes an entry for either list: a plain one for the sort order, whose sequence is the user's,
// and a self-sorting one for the visible fields. The first shows e.text() and the second the bare
// caption, so the caption is also kept as data, and an entry can go back and forth without its
// text being taken apart. The direction is not set here; callers that need it add it.
QListWidgetItem* sortItem(const SortEntry& e, bool inOrder)
{
    auto* item = inOrder ? new QListWidgetItem(e.text()) : new SortedItem(e.caption);
    item->setData(kKey, e.colName);
    item->setData(kCaption, e.caption);
    return item;
}

QLabel* label(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    return l;
}

// The company rights as they are now: another user may have changed them.
QString freshCompGrant()
{
    const shell::Session& s = shell::Session::instance();
    const DbConn sys = cnSystem();
    if (!sys.isValid()) return s.user().compGrant;
    return shell::ReadUser(sys, s.user().id).compGrant;
}

}  // namespace

// Builds the tree, the pages and the buttons and makes the connections last, so that filling the
// boxes here runs no handler. The window flags ask for a title bar without a close button, which
// leaves Save, Cancel and the Escape key as ways out.
dlgAutoListProps::dlgAutoListProps(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("dlgAutoListProps"));
    setWindowTitle(QStringLiteral("List Properties"));
    setFixedSize(twipsToPixels(8100), twipsToPixels(5415));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("frMain"));
    frame->setGeometry(twipsToPixels(465), twipsToPixels(45), twipsToPixels(7545), twipsToPixels(4875));
    trOptions = new QTreeWidget(frame);
    trOptions->setObjectName(QStringLiteral("trOptions"));
    trOptions->setHeaderHidden(true);
    trOptions->setRootIsDecorated(false);
    trOptions->setGeometry(twipsToPixels(120), twipsToPixels(210), twipsToPixels(2355), twipsToPixels(4515));
    // Icons, entries and frOption are matched by position, so entry i opens page i + 1. A
    // reordering has to cover all three and the page numbers in loadPage and storePage.
    const QStyle::StandardPixmap icons[4] = {QStyle::SP_FileDialogDetailedView, QStyle::SP_ArrowDown,
                                             QStyle::SP_FileDialogContentsView, QStyle::SP_ArrowRight};
    const QStringList entries = {QStringLiteral("Field Properties"), QStringLiteral("List Sort Order"),
                                 QStringLiteral("Selection Criteria"), QStringLiteral("Column Position")};
    for (int i = 0; i < 4; ++i) {
        auto* node = new QTreeWidgetItem(trOptions, {entries[i]});
        node->setIcon(0, style()->standardIcon(icons[i]));
    }

    pages = new QStackedWidget(frame);
    pages->setGeometry(twipsToPixels(2550), twipsToPixels(120), twipsToPixels(4875), twipsToPixels(4635));
    for (int i = 0; i < 4; ++i) {
        frOption[i] = new QFrame(pages);
        frOption[i]->setObjectName(QStringLiteral("frOption") + QString::number(i));
        pages->addWidget(frOption[i]);
    }

    // Field Properties
    {
        auto* g = new QGridLayout(frOption[0]);
        lvFields = new QTreeWidget(frOption[0]);
        lvFields->setObjectName(QStringLiteral("lvFields"));
        lvFields->setColumnCount(4);
        lvFields->setHeaderHidden(true);
        lvFields->setRootIsDecorated(false);
        // Only the caption is seen; the heading, width and alignment ride along.
        for (int c = 1; c < 4; ++c) lvFields->setColumnHidden(c, true);
        txtHeading = lineEdit(frOption[0], QStringLiteral("txtHeading"), 100);
        txtWidth = lineEdit(frOption[0], QStringLiteral("txtWidth"));
        cmbAlign = new QComboBox(frOption[0]);
        cmbAlign->setObjectName(QStringLiteral("cmbAlign"));
        cmbAlign->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")});
        // An empty combo box selects its first item when items are added, so the selection is
        // taken away again to show no alignment until a field is chosen.
        cmbAlign->setCurrentIndex(-1);
        g->addWidget(label(frOption[0], QStringLiteral("List of available fields")), 0, 0, 1, 2);
        g->addWidget(lvFields, 1, 0, 1, 2);
        g->addWidget(label(frOption[0], QStringLiteral("Heading")), 2, 0);
        g->addWidget(txtHeading, 2, 1);
        g->addWidget(label(frOption[0], QStringLiteral("Width")), 3, 0);
        g->addWidget(txtWidth, 3, 1);
        g->addWidget(label(frOption[0], QStringLiteral("Alignment")), 4, 0);
        g->addWidget(cmbAlign, 4, 1);
    }
    // List Sort Order
    {
        auto* g = new QGridLayout(frOption[1]);
        lstVisibleFlds = listBox(frOption[1], QStringLiteral("lstVisibleFlds"));
        lstVisibleFlds->setSortingEnabled(true);
        lstOrder = listBox(frOption[1], QStringLiteral("lstOrder"));
        cmdAddAsc = button(frOption[1], QStringLiteral("cmdAddAsc"), QStringLiteral("Add Ascending"));
        cmdAddDsc = button(frOption[1], QStringLiteral("cmdAddDsc"), QStringLiteral("Add Desending"));
        cmdRemove = button(frOption[1], QStringLiteral("cmdRemove"), QStringLiteral("Remove"));
        auto* b = new QVBoxLayout;
        b->addStretch();
        for (QPushButton* p : {cmdAddAsc, cmdAddDsc, cmdRemove}) b->addWidget(p);
        b->addStretch();
        g->addWidget(label(frOption[1], QStringLiteral("Visible Fields")), 0, 0);
        g->addWidget(label(frOption[1], QStringLiteral("Sort Order")), 0, 2);
        g->addWidget(lstVisibleFlds, 1, 0);
        g->addLayout(b, 1, 1);
        g->addWidget(lstOrder, 1, 2);
    }
    // Selection Criteria
    {
        auto* g = new QGridLayout(frOption[2]);
        lvSelCriteria = new QTreeWidget(frOption[2]);
        lvSelCriteria->setObjectName(QStringLiteral("lvSelCriteria"));
        lvSelCriteria->setHeaderLabels({QStringLiteral("Field Name"), QStringLiteral("Type"), QStringLiteral("Condition")});
        lvSelCriteria->setRootIsDecorated(false);
        lvSelCriteria->setColumnWidth(0, twipsToPixels(1850));
        lblFldName = label(frOption[2], QString());
        lblFldName->setObjectName(QStringLiteral("lblFldName"));
        cmbSelCriteria = new QComboBox(frOption[2]);
        cmbSelCriteria->setObjectName(QStringLiteral("cmbSelCriteria"));
        // CriterionNames() has to follow the order of Criterion, since the handlers below cast the
        // combo's index to that type and back.
        cmbSelCriteria->addItems(CriterionNames());
        cmbSelCriteria->setCurrentIndex(-1);
        txtVal1 = lineEdit(frOption[2], QStringLiteral("txtVal1"));
        txtVal2 = lineEdit(frOption[2], QStringLiteral("txtVal2"));
        cmdSet = button(frOption[2], QStringLiteral("cmdSet"), QStringLiteral("&Set"));
        lstDirection = new QComboBox(frOption[2]);
        lstDirection->setObjectName(QStringLiteral("lstDirection"));
        txtRecNos = lineEdit(frOption[2], QStringLiteral("txtRecNos"));
        // From here on eventFilter can run, and it reads trOptions on each call, so the tree must
        // exist before this line.
        txtRecNos->installEventFilter(this);
        auto* values = new QHBoxLayout;
        values->addWidget(txtVal1);
        values->addWidget(txtVal2);
        values->addWidget(cmdSet);
        auto* limit = new QHBoxLayout;
        limit->addWidget(label(frOption[2], QStringLiteral("Display")));
        limit->addWidget(lstDirection);
        limit->addWidget(txtRecNos);
        limit->addWidget(label(frOption[2], QStringLiteral("Records")));
        limit->addStretch();
        g->addWidget(lvSelCriteria, 0, 0, 1, 2);
        g->addWidget(lblFldName, 1, 0);
        g->addWidget(cmbSelCriteria, 1, 1);
        g->addLayout(values, 2, 0, 1, 2);
        g->addLayout(limit, 3, 0, 1, 2);
    }
    // Column Position
    {
        auto* g = new QGridLayout(frOption[3]);
        lstColPos = listBox(frOption[3], QStringLiteral("lstColPos"));
        cmdUp = button(frOption[3], QStringLiteral("cmdUp"), QStringLiteral("Move &Up"));
        cmdDown = button(frOption[3], QStringLiteral("cmdDown"), QStringLiteral("Move &Down"));
        auto* b = new QVBoxLayout;
        b->addStretch();
        b->addWidget(cmdUp);
        b->addWidget(cmdDown);
        b->addStretch();
        g->addWidget(label(frOption[3], QStringLiteral("Columns in list will be shown in following order.")), 0, 0, 1, 2);
        g->addWidget(lstColPos, 1, 0);
        g->addLayout(b, 1, 1);
    }

    cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdSave->setGeometry(twipsToPixels(465), twipsToPixels(4980), twipsToPixels(1080), twipsToPixels(375));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdCancel->setGeometry(twipsToPixels(6930), twipsToPixels(4980), twipsToPixels(1080), twipsToPixels(375));

    // A click on the page shown chooses it again: it is written and reloaded.
    trOptions->viewport()->installEventFilter(this);
    connect(trOptions, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* cur) {
        // The tree counts from 0 and the pages from 1. The comparison passes over a change that
        // only brings the selection back to the page in view.
        if (cur && trOptions->indexOfTopLevelItem(cur) + 1 != iCurPage_) trOptions_NodeClick(trOptions->indexOfTopLevelItem(cur) + 1);
    });
    // itemClicked also follows a click that has just changed the page, and acting on it then would
    // store and load the new page a second time. pressedCurrent_, set at the press, tells the two
    // cases apart and is used up by one click.
    connect(trOptions, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const bool again = pressedCurrent_;
        pressedCurrent_ = false;
        if (again && trOptions->indexOfTopLevelItem(item) + 1 == iCurPage_) trOptions_NodeClick(iCurPage_);
    });

    connect(lvFields, &QTreeWidget::currentItemChanged, this, [this] {
        reportingErrors(at("lvFields_ItemClick"), [this] { lvFields_Click(); });
    });
    // Typing goes straight into the current row's hidden column, where storePage finds it. When
    // lvFields_Click fills the box, the same text is written back to the row it came from, since
    // the current item has already moved by then.
    connect(txtHeading, &QLineEdit::textChanged, this, [this](const QString& t) {
        reportingErrors(at("txtHeading_Change"), [&] {
            if (QTreeWidgetItem* r = lvFields->currentItem()) r->setText(1, t);
        });
    });
    connect(txtWidth, &QLineEdit::textChanged, this, [this](const QString& t) {
        reportingErrors(at("txtWidth_Change"), [&] {
            if (QTreeWidgetItem* r = lvFields->currentItem()) r->setText(2, t);
        });
    });
    // Done only on leaving, as a 0 put in during typing would get in the way of clearing the box
    // to enter another width. The setText passes through the handler above, so the row gets the 0
    // too.
    connect(txtWidth, &QLineEdit::editingFinished, this, [this] {
        reportingErrors(at("txtWidth_LostFocus"), [this] {
            if (txtWidth->text().trimmed().isEmpty()) txtWidth->setText(QStringLiteral("0"));
        });
    });
    // The alignment is kept as the combo's index, so the order Left 0, Right 1, Center 2 is part
    // of the data and must not change.
    connect(cmbAlign, &QComboBox::currentIndexChanged, this, [this](int i) {
        reportingErrors(at("cmbAlign_Click"), [&] {
            if (QTreeWidgetItem* r = lvFields->currentItem(); r && i >= 0) r->setText(3, QString::number(i));
        });
    });

    connect(cmdAddAsc, &QPushButton::clicked, this, &dlgAutoListProps::cmdAddAsc_Click);
    connect(lstVisibleFlds, &QListWidget::itemDoubleClicked, this, &dlgAutoListProps::cmdAddAsc_Click);
    connect(cmdAddDsc, &QPushButton::clicked, this, &dlgAutoListProps::cmdAddDsc_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &dlgAutoListProps::cmdRemove_Click);
    connect(lstOrder, &QListWidget::itemDoubleClicked, this, &dlgAutoListProps::cmdRemove_Click);

    connect(lvSelCriteria, &QTreeWidget::currentItemChanged, this, [this] {
        reportingErrors(at("lvSelCriteria_ItemClick"), [this] { lvSelCriteria_Click(); });
    });
    // activated reports only the user's own choice. With currentIndexChanged, the index set by
    // lvSelCriteria_Click would also run the rule, which can clear and open or close the value
    // boxes.
    connect(cmbSelCriteria, &QComboBox::activated, this, &dlgAutoListProps::cmbSelCriteria_Click);
    connect(cmdSet, &QPushButton::clicked, this, &dlgAutoListProps::cmdSet_Click);

    connect(cmdUp, &QPushButton::clicked, this, &dlgAutoListProps::cmdUp_Click);
    connect(cmdDown, &QPushButton::clicked, this, &dlgAutoListProps::cmdDown_Click);
    connect(cmdSave, &QPushButton::clicked, this, &dlgAutoListProps::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgAutoListProps::cmdCancel_Click);
}

dlgAutoListProps::~dlgAutoListProps() = default;

// strTabName comes first because Form_Load reads the first page for it at once.
void dlgAutoListProps::open(const QVariantMap& args)
{
    dlgAutoListProps d(MDIMain::instance());
    d.strTabName = args.value(QStringLiteral("strTabName")).toString();
    d.Form_Load();
    shell::runDialog(d);
}

// Goes through trOptions_NodeClick like any other page change. Its store step finds page 1 still
// empty, and storePage takes an empty page as done, so nothing is written before the first read.
void dlgAutoListProps::Form_Load()
{
    reportingErrors(at("Form_Load"), [this] {
        iCurPage_ = 1;
        {
            const QSignalBlocker block(trOptions);
            trOptions->setCurrentItem(trOptions->topLevelItem(0));
        }
        trOptions_NodeClick(1);
    });
}

// Stores, then switches, then loads. Going from page 2 to page 3 stores 2, sets iCurPage_ to 3 and
// reads 3. With n equal to the page in view, the same page is stored and read again, and there
// loading first would wipe the edits that are to be stored.
void dlgAutoListProps::trOptions_NodeClick(int n)
{
    reportingErrors(at("trOptions_NodeClick"), [&] {
        if (n < 1 || n > 4) return;
        if (!SaveProps(iCurPage_)) {
            // The page that could not be written stays, with what was typed.
            const QSignalBlocker block(trOptions);
            trOptions->setCurrentItem(trOptions->topLevelItem(iCurPage_ - 1));
            return;
        }
        pages->setCurrentIndex(n - 1);
        iCurPage_ = n;
        {
            const QSignalBlocker block(trOptions);
            trOptions->setCurrentItem(trOptions->topLevelItem(n - 1));
        }
        loadPage(n);
    });
}

// A page is read anew whenever it is chosen, so it shows what is stored now and not what it held
// on the last visit.
void dlgAutoListProps::loadPage(int n)
{
    const DbConn conn = cnCompany();
    switch (n) {
    case 1: {
        lvFields->clear();
        for (const FieldPropRow& r : ReadFieldProps(conn, strTabName)) {
            auto* item = new QTreeWidgetItem(lvFields, {r.caption, r.heading, r.width, r.alignment});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, r.visible ? Qt::Checked : Qt::Unchecked);
            item->setData(0, kKey, r.colName);
        }
        if (lvFields->topLevelItemCount() > 0) lvFields->setCurrentItem(lvFields->topLevelItem(0));
        break;
    }
    case 2: {
        lstVisibleFlds->clear();
        lstOrder->clear();
        const SortPage page = ReadSortOrder(conn, strTabName);
        for (const SortEntry& e : page.unsorted) lstVisibleFlds->addItem(sortItem(e, false));
        for (const SortEntry& e : page.order) {
            QListWidgetItem* item = sortItem(e, true);
            item->setData(kDescending, e.descending);
            lstOrder->addItem(item);
        }
        break;
    }
    case 3: {
        lvSelCriteria->clear();
        lvSelCriteria->setColumnWidth(0, twipsToPixels(1850));
        const CriteriaPage page = ReadCriteria(conn, strTabName);
        for (const CriteriaRow& r : page.rows) {
            auto* item = new QTreeWidgetItem(lvSelCriteria, {r.caption, r.type, ShownCondition(r.condition, r.type)});
            item->setData(0, kKey, r.colName);
            item->setData(0, kFldId, r.fldId);
            item->setData(0, kCondition, r.condition);
        }
        if (lvSelCriteria->topLevelItemCount() > 0) {
            // Blocked so that the handler runs just once, by the direct call, and not a second
            // time through the selection signal.
            const QSignalBlocker block(lvSelCriteria);
            lvSelCriteria->setCurrentItem(lvSelCriteria->topLevelItem(0));
            lvSelCriteria_Click();
        }
        lstDirection->clear();
        lstDirection->addItems({QStringLiteral("First"), QStringLiteral("Last")});
        // Adding to the emptied combo selects "First", and storePage would then send
        // Direction::First for a list without a limit; -1 stands for no direction.
        lstDirection->setCurrentIndex(-1);
        if (page.hasLimit) {
            lstDirection->setCurrentIndex(page.direction == Direction::Last ? 1 : 0);
            txtRecNos->setText(QString::number(page.count));
        }
        break;
    }
    case 4:
        lstColPos->clear();
        for (const ColumnEntry& e : ReadColumnPositions(conn, strTabName)) {
            auto* item = new QListWidgetItem(e.caption, lstColPos);
            item->setData(kKey, e.colName);
        }
        break;
    }
}

// Turns a raised error into false, so callers see a refusal and a failure alike as not stored.
bool dlgAutoListProps::SaveProps(int n)
{
    return reportingErrors(at("SaveProps"), [&] { return storePage(n); }, false);
}

// Gathers page n from its widgets and hands it to the matching store function, with the company
// rights read at that moment. A refusal comes back as a value and is shown here, while an error
// goes up to SaveProps. An empty page returns true without a store: Form_Load depends on this, and
// it keeps an unfilled page from replacing stored settings with nothing.
bool dlgAutoListProps::storePage(int n)
{
    const DbConn conn = cnCompany();
    std::optional<StoreRefusal> refused;
    switch (n) {
    case 1: {
        QList<FieldPropRow> rows;
        for (int i = 0; i < lvFields->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* r = lvFields->topLevelItem(i);
            rows << FieldPropRow{r->data(0, kKey).toString(), r->text(0), r->checkState(0) == Qt::Checked, r->text(1),
                                 r->text(2), r->text(3)};
        }
        if (rows.isEmpty()) return true;
        refused = StoreFieldProps(conn, strTabName, rows, freshCompGrant());
        // Takes the user to the refused row. Choosing it fills the boxes, so the heading gets the
        // focus with that row's text in it. A negative row means the refusal points at no single
        // field.
        if (refused && refused->row >= 0) {
            lvFields->setCurrentItem(lvFields->topLevelItem(refused->row));
            txtHeading->setFocus();
        }
        break;
    }
    case 2: {
        SortPage page;
        for (int i = 0; i < lstVisibleFlds->count(); ++i)
            page.unsorted << SortEntry{lstVisibleFlds->item(i)->data(kKey).toString(),
                                       lstVisibleFlds->item(i)->data(kCaption).toString(), false};
        for (int i = 0; i < lstOrder->count(); ++i) {
            const QListWidgetItem* e = lstOrder->item(i);
            page.order << SortEntry{e->data(kKey).toString(), e->data(kCaption).toString(), e->data(kDescending).toBool()};
        }
        if (page.unsorted.isEmpty() && page.order.isEmpty()) return true;
        refused = StoreSortOrder(conn, strTabName, page, freshCompGrant());
        break;
    }
    case 3: {
        QList<CriteriaRow> rows;
        for (int i = 0; i < lvSelCriteria->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* r = lvSelCriteria->topLevelItem(i);
            rows << CriteriaRow{r->data(0, kKey).toString(), r->data(0, kFldId).toInt(), r->text(0), r->text(1),
                                r->data(0, kCondition).toString()};
        }
        if (rows.isEmpty()) return true;
        const Direction dir = lstDirection->currentIndex() == 0   ? Direction::First
                              : lstDirection->currentIndex() == 1 ? Direction::Last
                                                                  : Direction::None;
        refused = StoreCriteria(conn, strTabName, rows, dir, txtRecNos->text(), freshCompGrant());
        break;
    }
    case 4: {
        QList<ColumnEntry> order;
        for (int i = 0; i < lstColPos->count(); ++i)
            order << ColumnEntry{lstColPos->item(i)->data(kKey).toString(), lstColPos->item(i)->text()};
        if (order.isEmpty()) return true;
        refused = StoreColumnPositions(conn, strTabName, order, freshCompGrant());
        break;
    }
    default:
        return true;
    }
    if (refused) MsgBox(refused->text, MsgIcon::Critical, MsgButtons::Ok, refused->title);
    return !refused;
}

void dlgAutoListProps::lvFields_Click()
{
    QTreeWidgetItem* r = lvFields->currentItem();
    if (!r) return;
    txtHeading->setText(r->text(1));
    txtWidth->setText(r->text(2));
    const QString code = r->text(3);
    if (code == u"0" || code == u"1" || code == u"2") cmbAlign->setCurrentIndex(code.toInt());
}

// Moves the chosen visible field to the end of the sort order. The selection is tested as well,
// because a list can have a current item that is not selected. The entry is rebuilt and not moved,
// as the two lists use different item types and texts.
void dlgAutoListProps::addSort(bool descending)
{
    QListWidgetItem* e = lstVisibleFlds->currentItem();
    if (!e || !e->isSelected()) return;
    const SortEntry entry{e->data(kKey).toString(), e->data(kCaption).toString(), descending};
    QListWidgetItem* item = sortItem(entry, true);
    item->setData(kDescending, descending);
    lstOrder->addItem(item);
    // takeItem gives up ownership, so the item has to be deleted here. Its data was copied into
    // the new entry first, and e must not be used after this.
    delete lstVisibleFlds->takeItem(lstVisibleFlds->row(e));
}

void dlgAutoListProps::cmdAddAsc_Click()
{
    reportingErrors(at("cmdAddAsc_Click"), [this] { addSort(false); });
}

void dlgAutoListProps::cmdAddDsc_Click()
{
    reportingErrors(at("cmdAddDsc_Click"), [this] { addSort(true); });
}

// The reverse of addSort: the direction is dropped, and the field returns to its alphabetical
// place among the visible ones.
void dlgAutoListProps::cmdRemove_Click()
{
    reportingErrors(at("cmdRemove_Click"), [this] {
        QListWidgetItem* e = lstOrder->currentItem();
        if (!e || !e->isSelected()) return;
        lstVisibleFlds->addItem(sortItem(SortEntry{e->data(kKey).toString(), e->data(kCaption).toString(), false}, false));
        delete lstOrder->takeItem(lstOrder->row(e));
    });
}

// Takes the row's stored condition apart and shows it in the boxes below the list. The second
// value is open only for Between and NotBetween, and the first is closed for AnyValue, which needs
// no value.
void dlgAutoListProps::lvSelCriteria_Click()
{
    QTreeWidgetItem* r = lvSelCriteria->currentItem();
    if (!r) return;
    lblFldName->setText(r->text(0) + QStringLiteral(" is"));
    const ParsedCondition p = ParseCondition(r->data(0, kCondition).toString(), r->text(1));
    if (!p.criterion) return;
    cmbSelCriteria->setCurrentIndex(static_cast<int>(*p.criterion));
    const bool two = *p.criterion == Criterion::Between || *p.criterion == Criterion::NotBetween;
    txtVal1->setText(p.value1);
    txtVal2->setText(p.value2);
    txtVal1->setEnabled(*p.criterion != Criterion::AnyValue);
    txtVal2->setEnabled(two);
}

// Fits the value boxes to the criterion just chosen, with RuleFor deciding by the field's type.
// The row itself does not change until Set is pressed.
void dlgAutoListProps::cmbSelCriteria_Click()
{
    reportingErrors(at("cmbSelCriteria_Click"), [this] {
        QTreeWidgetItem* r = lvSelCriteria->currentItem();
        const int i = cmbSelCriteria->currentIndex();
        if (!r || i < 0) return;
        const CriterionRule rule = RuleFor(r->text(1), static_cast<Criterion>(i));
        if (!rule.changes) return;
        if (rule.refused) {
            MsgBox(kTextOnlyMessage, MsgIcon::Critical);
            cmbSelCriteria->setCurrentIndex(static_cast<int>(Criterion::AnyValue));
        }
        txtVal1->setEnabled(true);
        if (!rule.secondValue) txtVal2->clear();
        txtVal2->setEnabled(rule.secondValue);
    });
}

// Builds the condition from the boxes and keeps it on the row in two forms: as stored in the role,
// as shown in column 2. A refusal leaves the row as it was. This is the one place where typed
// values reach the row, so storePage sees nothing that was not set.
void dlgAutoListProps::cmdSet_Click()
{
    reportingErrors(at("cmdSet_Click"), [this] {
        QTreeWidgetItem* r = lvSelCriteria->currentItem();
        const int i = cmbSelCriteria->currentIndex();
        if (!r || i < 0) return;
        const QString type = r->text(1);
        const BuiltCondition b = BuildCondition(static_cast<Criterion>(i), type, txtVal1->text(), txtVal2->text());
        if (!b.refusal.isEmpty()) {
            MsgBox(b.refusal, MsgIcon::Critical);
            txtVal1->setFocus();
            return;
        }
        r->setData(0, kCondition, b.condition);
        r->setText(2, ShownCondition(b.condition, type));
    });
}

// Moves the chosen column and makes it current again, so the same button can be pressed
// repeatedly. With by = -1 on row 2, to is 1: the item is taken out and put in at 1, and the
// former row 1 becomes row 2. A move past either end does nothing.
void dlgAutoListProps::moveColumn(int by)
{
    QListWidgetItem* e = lstColPos->currentItem();
    if (!e || !e->isSelected()) return;
    const int from = lstColPos->row(e);
    const int to = from + by;
    if (to < 0 || to >= lstColPos->count()) return;
    lstColPos->takeItem(from);
    lstColPos->insertItem(to, e);
    lstColPos->setCurrentItem(e);
}

void dlgAutoListProps::cmdUp_Click()
{
    reportingErrors(at("cmdUp_Click"), [this] { moveColumn(-1); });
}

void dlgAutoListProps::cmdDown_Click()
{
    reportingErrors(at("cmdDown_Click"), [this] { moveColumn(1); });
}

// Storing the page in view is enough, since the others were stored when they were left. A refusal
// keeps the dialog open.
void dlgAutoListProps::cmdSave_Click()
{
    reportingErrors(at("cmdSave_Click"), [this] {
        if (SaveProps(iCurPage_)) accept();
    });
}

void dlgAutoListProps::cmdCancel_Click()
{
    reportingErrors(at("cmdCancel_Click"), [this] { reject(); });
}

bool dlgAutoListProps::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == trOptions->viewport() && e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        QTreeWidgetItem* item = trOptions->itemAt(m->position().toPoint());
        // The filter runs before the tree handles the press, while currentItem is still the old
        // one. Pressing another entry therefore gives false, and pressing the one in view gives
        // true.
        pressedCurrent_ = item && item == trOptions->currentItem();
    }
    if (watched == txtRecNos && e->type() == QEvent::KeyPress) {
        // Digits, the full stop and backspace; any other typed key is dropped.
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Keys without text, such as the arrows, and Tab, Backtab and Escape pass, so the focus
        // can leave the box and Escape still closes the dialog.
        const bool navigation = t.isEmpty() || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab ||
                                k->key() == Qt::Key_Escape;
        const bool accepted = t.size() == 1 && ((t[0] >= u'0' && t[0] <= u'9') || t[0] == u'.' || t[0] == u'\b');
        if (!navigation && !accepted) return true;
    }
    return QDialog::eventFilter(watched, e);
}
