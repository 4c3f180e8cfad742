/*
 * Shows a report's page settings on eight stacked pages chosen from a tree, and writes them back
 * on OK. The constructor builds the controls, connects them and calls Form_Load, which makes the
 * paper model and fills the tree and the paper list. SetReport then loads the report's values, so
 * it has to come after construction. Until OK, edits live only in the controls and in printer_,
 * which supplies the dimensions for the chosen paper. SaveReportProperties reads the controls back
 * and converts inches to twips.
 */
#include "frmARReportProperties.h"

#include "DesignerDialog.h"
#include "DialogTable.h"
#include "FormKit.h"
#include "Session.h"
#include "model/Report.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace ovik;
using namespace ovik::reports::designer;

namespace {

const QString Name = QStringLiteral("frmARReportProperties");
// Each tree item carries two values: its key, which node() searches for, and the index of its
// page, which tv_NodeClick passes to ShowPage.
constexpr int KeyRole = Qt::UserRole;
constexpr int TagRole = Qt::UserRole + 1;

// The page settings of txtMargin(0) to (4).
const QStringView Margins[5] = {u"LeftMargin", u"RightMargin", u"TopMargin", u"BottomMargin", u"Gutter"};

// Indexed like picPage, so the order must match the page numbers in FillTree and the blocks of the
// constructor.
const char* const PageTitles[8] = {"  Paper Size", "  Margins", "  Orientation", "  Paper Handling",
                                   "  Document Name", "  Summary", "  Groups", "  Users"};

}  // namespace

frmARReportProperties::frmARReportProperties(QWidget* parent) : QDialog(parent)
{
    prepareDialog(this, Name, QStringLiteral("Report Properties"));
    const TreePageFrame frame = makeTreePageFrame(this, QStringLiteral("Report Properties"),
                                                  QStringLiteral("Fill in the report settings"), QString());
    picBanner = frame.banner.strip;
    lblTitle = frame.banner.title;
    lblText = frame.banner.text;
    tv = frame.tree;
    btnOK = frame.ok;
    btnCancel = frame.cancel;

    // All eight pages take the same rectangle. They only look like separate pages because
    // Form_Load hides them all and ShowPage shows one at a time.
    for (int i = 0; i < 8; ++i) {
        QWidget* page = new QWidget(this);
        page->setObjectName(QStringLiteral("picPage%1").arg(i));
        placeTwips(page, TreePageFrame::PageLeft, TreePageFrame::PageTop, TreePageFrame::PageWidth, TreePageFrame::PageHeight);
        picPage[size_t(i)] = page;
        lblPageTitle[size_t(i)] = makePageTitle(page, QLatin1StringView(PageTitles[i]), QStringLiteral("lblPageTitle%1").arg(i));
    }
    // Captions sit 45 twips below the top of their box so that the text lines up with the box's
    // contents.
    const auto inches = [](QWidget* page, int top) { caption(page, QStringLiteral("Inches"), 2760, top + 45, 900); };
    const auto box = [](QWidget* page, const QString& name, int top, const QString& text) {
        QLineEdit* e = place(lineEdit(page, name), 1560, top, 1095);
        e->setText(text);
        return e;
    };

    // Paper size.
    QWidget* page = picPage[0];
    caption(page, QStringLiteral("Paper Size:"), 120, 525, 1400);
    cboPaperSizes = place(new QComboBox(page), 1560, 480, 3255);
    cboPaperSizes->setObjectName(QStringLiteral("cboPaperSizes"));
    caption(page, QStringLiteral("Width:"), 120, 945, 1400);
    txtPaperWidth = box(page, QStringLiteral("txtPaperWidth"), 900, QStringLiteral("0"));
    inches(page, 900);
    caption(page, QStringLiteral("Hight:"), 120, 1365, 1400);
    txtPaperHeight = box(page, QStringLiteral("txtPaperHeight"), 1320, QStringLiteral("0"));
    inches(page, 1320);
    // Locked at first; cboPaperSizes_Click unlocks both boxes only when the chosen paper is the
    // custom one.
    txtPaperWidth->setEnabled(false);
    txtPaperHeight->setEnabled(false);

    // Margins.
    page = picPage[1];
    const char* margins[5] = {"Left", "Right", "Top", "Bottom", "Gutter"};
    // Rows are 420 twips apart: Gutter, row 4, starts at 480 + 4 * 420 = 2160, which leaves 2640
    // free for the check box below. The row order must match Margins, since loading and saving
    // pair the two by index.
    for (int i = 0; i < 5; ++i) {
        const int top = 480 + i * 420;
        caption(page, QLatin1StringView(margins[i]), 120, top + 45, 1400);
        txtMargin[size_t(i)] = box(page, QStringLiteral("txtMargin%1").arg(i), top, QStringLiteral("1"));
        inches(page, top);
    }
    chkMirrorMargins = place(checkBox(page, QStringLiteral("chkMirrorMargins"), QStringLiteral("Mirror Margins")), 1560, 2640, 2400);

    // Orientation.
    page = picPage[2];
    orientation_ = new QButtonGroup(this);
    const char* orientations[3] = {"Printer Default", "Portrait", "Landscape"};
    for (int i = 0; i < 3; ++i) {
        auto* o = place(new QRadioButton(QLatin1StringView(orientations[i]), page), 360, 480 + i * 420, 3000);
        o->setObjectName(QStringLiteral("optOrientation%1").arg(i));
        // The group keeps at most one of the three checked; selectOrientation lifts that rule
        // briefly when none applies.
        orientation_->addButton(o, i);
        optOrientation[size_t(i)] = o;
    }
    optOrientation[0]->setChecked(true);

    // Paper handling: lists without entries.
    page = picPage[3];
    const auto list = [page](const char* label, const char* name, int top) {
        caption(page, QLatin1StringView(label), 120, top + 45, 1400);
        auto* c = place(new QComboBox(page), 1560, top, 3255);
        c->setObjectName(QLatin1StringView(name));
        return c;
    };
    cboPaperBin = list("Paper Bin:", "cboPaperBin", 480);
    cboCollate = list("Collate:", "cboCollate", 900);
    cboDuplex = list("Duplex:", "cboDuplex", 1320);

    // Document name.
    page = picPage[4];
    auto* note = new QLabel(QStringLiteral("Report document name as it would appear in the printer job"), page);
    note->setObjectName(QStringLiteral("lblDocumentName"));
    note->setWordWrap(true);
    placeTwips(note, 120, 480, 4695, 495);
    txtDocumentName = place(lineEdit(page, QStringLiteral("txtDocumentName")), 120, 1020, 4695);

    // Summary.
    page = picPage[5];
    const auto summary = [page](const char* label, const char* name, int top) {
        caption(page, QLatin1StringView(label), 120, top + 45, 1400);
        return place(lineEdit(page, QLatin1StringView(name)), 1560, top, 3255);
    };
    txtAuthor = summary("Author: ", "txtAuthor", 480);
    txtCompany = summary("Company:", "txtCompany", 900);
    txtDepartment = summary("Department:", "txtDepartment", 1320);
    txtCategory = summary("Category:", "txtCategory", 1740);
    txtKeywords = summary("Keywords:", "txtKeywords", 2160);

    // A mouse click on a new node raises both signals and the arrow keys only the second. Handling
    // both is harmless because ShowPage ignores a request for the page already shown.
    connect(tv, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { tv_NodeClick(n); });
    connect(tv, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* n) { tv_NodeClick(n); });
    // The tree cannot be folded.
    connect(tv, &QTreeWidget::itemCollapsed, tv, &QTreeWidget::expandItem, Qt::QueuedConnection);
    // Connected before Form_Load fills the list, which is why FillPaperSizes has to block the
    // signal while it works.
    connect(cboPaperSizes, &QComboBox::currentIndexChanged, this, [this] { cboPaperSizes_Click(); });
    connect(btnOK, &QPushButton::clicked, this, &frmARReportProperties::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmARReportProperties::btnCancel_Click);
    // Needs the pages, the tree and the paper list to exist, so it stays at the end.
    Form_Load();
}

frmARReportProperties::~frmARReportProperties() = default;

void frmARReportProperties::open(const DialogRequest& request)
{
    frmARReportProperties dialog(request.parent);
    // Loads the boxes before the dialog runs, so the user starts from the report's own values.
    dialog.SetReport(request.report);
    shell::runDialog(dialog);
}

void frmARReportProperties::Form_Load()
{
    // Has to exist before a paper is selected, because cboPaperSizes_Click uses it without a
    // check, and printer() dereferences it as well.
    printer_ = std::make_unique<PaperPrinter>();
    for (QWidget* p : picPage) p->hide();
    // With -1 no page counts as shown, so the next ShowPage has nothing to hide and does not take
    // its target for the current page.
    currentPage_ = -1;
    FillTree();
    FillPaperSizes();
}

void frmARReportProperties::FillTree()
{
    // Keeps clearing and refilling from raising currentItemChanged, which would switch pages while
    // the tree is half built.
    const QSignalBlocker quiet(tv);
    tv->clear();
    // Rows marked top are bold headings, and the rows after one become its children until the next
    // heading. A heading opens the same page as its first child: "Report Options" and "Document
    // Name" both lead to page 4.
    const struct {
        const char* key;
        const char* text;
        int page;
        bool top;
    } nodes[] = {{"RS_PRT", "Print Options", 0, true},  {"RP1", "Paper Size", 0, false},  {"RP2", "Margins", 1, false},
                 {"RP3", "Orientation", 2, false},      {"RP4", "Paper Handling", 3, false}, {"RS_RPT", "Report Options", 4, true},
                 {"RP5", "Document Name", 4, false},    {"RP6", "Summary", 5, false},     {"RS_SEC", "Security", 6, true},
                 {"RP8", "Groups", 6, false},           {"RP9", "Users", 7, false}};
    // The first row must be a heading; a child before it would get a null parent and never appear
    // in the tree.
    QTreeWidgetItem* top = nullptr;
    for (const auto& n : nodes) {
        QTreeWidgetItem* item = n.top ? new QTreeWidgetItem(tv, {QLatin1StringView(n.text)})
                                      : new QTreeWidgetItem(top, {QLatin1StringView(n.text)});
        item->setData(0, KeyRole, QLatin1StringView(n.key).toString());
        item->setData(0, TagRole, n.page);
        if (n.top) {
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
            top = item;
        }
    }
    tv->expandAll();
}

// Every entry keeps its paper number as item data, so loading and saving work by number and not by
// row. The order is Default, the papers from PaperPrinter, then Custom.
void frmARReportProperties::FillPaperSizes()
{
    // Adding the first entry to an empty combo box selects it, which would otherwise run
    // cboPaperSizes_Click.
    const QSignalBlocker quiet(cboPaperSizes);
    cboPaperSizes->clear();
    cboPaperSizes->addItem(QStringLiteral("Default"), int(rk::PaperPrinterDefault));
    for (const rk::PrinterPaper& p : PaperPrinter::papers()) cboPaperSizes->addItem(p.name, p.number);
    cboPaperSizes->addItem(QStringLiteral("Custom"), int(rk::PaperCustom));
    // Leaves nothing selected, so choosing any paper afterwards, even the first row, counts as a
    // change and fills the size boxes.
    cboPaperSizes->setCurrentIndex(-1);
}

QTreeWidgetItem* frmARReportProperties::node(const QString& key) const
{
    // Walks the whole tree, headings and children alike, and returns the first item whose key
    // matches exactly, case included.
    for (QTreeWidgetItemIterator it(tv); *it; ++it)
        if ((*it)->data(0, KeyRole).toString() == key) return *it;
    return nullptr;
}

void frmARReportProperties::ShowPage(int index)
{
    // An index outside 0 to 7 is ignored, and so is the current page, which makes repeated calls
    // harmless.
    if (index < 0 || index >= int(picPage.size()) || index == currentPage_) return;
    if (currentPage_ >= 0) picPage[size_t(currentPage_)]->hide();
    picPage[size_t(index)]->show();
    currentPage_ = index;
}

void frmARReportProperties::tv_NodeClick(QTreeWidgetItem* n)
{
    // The item is null when the tree loses its current item; the page then stays as it is.
    if (n) ShowPage(n->data(0, TagRole).toInt());
}

void frmARReportProperties::cboPaperSizes_Click()
{
    // No selection means no paper number to read, so the printer and the size boxes keep what they
    // have.
    if (cboPaperSizes->currentIndex() < 0) return;
    printer_->setPaperSize(cboPaperSizes->currentData().toInt());
    // Asks the printer which paper it now holds, so the boxes open according to the size in force
    // and not the row picked.
    const bool custom = printer_->paperSize() == rk::PaperCustom;
    txtPaperWidth->setEnabled(custom);
    txtPaperHeight->setEnabled(custom);
    txtPaperWidth->setText(inchesTwoDecimals(printer_->paperWidth()));
    txtPaperHeight->setText(inchesPlain(printer_->paperHeight()));
}

void frmARReportProperties::SetReport(rk::Report* report)
{
    report_ = report;
    SetReportProperties();
}

void frmARReportProperties::selectOrientation(int value)
{
    // Maps the stored value to a button. Landscape gives 2; a value that is none of the three
    // gives -1, which leaves every button unchecked.
    const int index = value == rk::OrientationDefault ? 0 : value == rk::Portrait ? 1 : value == rk::Landscape ? 2 : -1;
    // None checked takes the group out of its one-of rule for a moment.
    orientation_->setExclusive(false);
    for (int i = 0; i < 3; ++i) optOrientation[size_t(i)]->setChecked(i == index);
    orientation_->setExclusive(true);
}

void frmARReportProperties::SetReportProperties()
{
    boxingErrors(QStringLiteral("Error: SetReportProperties"), [this] {
        if (!report_) return;
        const rk::PageSettings& ps = report_->pageSettings();
        const int paper = ps.get(u"PaperSize").toInt();
        // Changing the row raises the signal that fills the width and height. A stored number that
        // is not in the list gives row -1, and SaveReportProperties then keeps that number.
        cboPaperSizes->setCurrentIndex(cboPaperSizes->findData(paper));
        // Converts to inches for display; SaveReportProperties makes the opposite conversion, so a
        // box reading 1 stands for 1440 twips.
        for (int i = 0; i < 5; ++i) txtMargin[size_t(i)]->setText(inchesPlain(ps.get(Margins[i]).toDouble()));
        chkMirrorMargins->setChecked(ps.get(u"MirrorMargins").toBool());
        selectOrientation(ps.get(u"Orientation").toInt());
        txtDocumentName->setText(report_->get(u"DocumentName").toString());
    });
}

void frmARReportProperties::SaveReportProperties()
{
    boxingErrors(QStringLiteral("Error: SaveReportProperties"), [this] {
        if (!report_) return;
        rk::PageSettings& ps = report_->pageSettings();
        // With no row selected the stored paper size stays, so a paper the list does not know
        // survives OK.
        if (cboPaperSizes->currentIndex() >= 0) ps.set(u"PaperSize", cboPaperSizes->currentData().toInt());
        // A user-defined size reads back 255, a custom one 256: both take the boxes.
        const int paper = ps.get(u"PaperSize").toInt();
        // The dimensions are written only for these two sizes; with any other paper the report's
        // PaperWidth and PaperHeight are not touched here.
        if (paper == rk::PaperUserDefined || paper == rk::PaperCustom) {
            ps.set(u"PaperWidth", inchesToTwips(txtPaperWidth->text()));
            ps.set(u"PaperHeight", inchesToTwips(txtPaperHeight->text()));
        }
        for (int i = 0; i < 5; ++i) ps.set(Margins[i], inchesToTwips(txtMargin[size_t(i)]->text()));
        ps.set(u"MirrorMargins", chkMirrorMargins->isChecked());
        // When no button is checked, as after an unknown stored value, none of the branches runs
        // and the orientation stays as it was.
        if (optOrientation[0]->isChecked()) ps.set(u"Orientation", int(rk::OrientationDefault));
        else if (optOrientation[1]->isChecked()) ps.set(u"Orientation", int(rk::Portrait));
        else if (optOrientation[2]->isChecked()) ps.set(u"Orientation", int(rk::Landscape));
        report_->set(u"DocumentName", txtDocumentName->text());
    });
}

void frmARReportProperties::btnOK_Click()
{
    // Without a report OK does nothing and the dialog stays open.
    if (!report_) return;
    SaveReportProperties();
    accept();
}

void frmARReportProperties::btnCancel_Click()
{
    reject();
}
