/*
 * Lets the user pick one of six export formats, set its options and write the given pages out. The
 * constructor builds one panel per format, all in the same place, and choosing a format shows its
 * panel and hides the rest. On OK, makeFilter turns the visible panel's boxes into an export
 * filter, which then runs over the pages. One number ties it together: the format's row in the
 * combo is also its index into the panels, filename boxes, browse buttons and file filters, so
 * these must keep the same order.
 */
#include "frmARExport.h"

#include "DesignerDialog.h"
#include "DialogTable.h"
#include "FileChooser.h"
#include "FormKit.h"
#include "Paths.h"
#include "Session.h"
#include "export/HtmlExport.h"
#include "export/PdfExport.h"
#include "export/RtfExport.h"
#include "export/TextExport.h"
#include "export/TiffExport.h"
#include "export/XlsxExport.h"
#include "model/ValueForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <cmath>

using namespace ovik;
using namespace ovik::reports::designer;

namespace {

const QString Name = QStringLiteral("frmARExport");

// The file dialog's filters by format; Excel is written as .xlsx.
const char* const FileFilters[6] = {"Rich Text Format (*.RTF)|*.rtf",
                                    "Portable Document Format (*.pdf)|*.pdf",
                                    "",
                                    "Microsoft Excel Document (*.xlsx)|*.xlsx",
                                    "Tagged Image Format (*.tif)|*.tif",
                                    "Text Document (*.txt)|*.txt"};
// Fills the quality combo and is read back by row, so the two cannot drift apart: row 2 is 75.
const int JpegQualities[4] = {25, 50, 75, 100};
// The filter's version numbers, by row of the version combo. They skip 6, so the row cannot be
// passed on directly: row 4, "Excel 95", gives 7 and row 5, "Excel 97", gives 8.
const int ExcelVersions[6] = {2, 3, 4, 5, 7, 8};

// The options area and its panels, twips.
constexpr int AreaLeft = 120, AreaTop = 1380, AreaWidth = 6735, AreaHeight = 4335;
// A panel's row n starts at 240 + n * RowStep, so row 3 lies at 1410 twips.
constexpr int LabelLeft = 120, BoxLeft = 1800, RowStep = 390;

// "Description (*.X)|*.x" as Qt's file dialog reads it: the description
// with the pattern after "|".
QString qtFilter(const QString& filter)
{
    // "Rich Text Format (*.RTF)|*.rtf" splits into the description and "*.rtf"; cutting the
    // description at " (" and adding the pattern gives "Rich Text Format (*.rtf)". A description
    // without a bracket is kept whole.
    const QString description = filter.section(u'|', 0, 0), pattern = filter.section(u'|', 1);
    const qsizetype open = description.indexOf(QLatin1String(" ("));
    return (open < 0 ? description : description.left(open)) + QStringLiteral(" (") + pattern + u')';
}

// A number box as the filters take it: the number at its start (0 when
// none), halves to the even neighbour.
double wholeNumber(const QString& text)
{
    // nearbyint follows the current rounding mode, by default to the even neighbour: "2.5" gives 2
    // and "3.5" gives 4.
    return std::nearbyint(rk::ValueForms::numericReading(text));
}

QLabel* label(QWidget* parent, const QString& text, int row)
{
    // The 45 twips lower the text to sit level with the box beside it: in row 1 the box starts at
    // 630 and the label at 675. The width, 1620, ends 60 short of the boxes.
    return caption(parent, text, LabelLeft, 240 + row * RowStep + 45, BoxLeft - LabelLeft - 60);
}

}  // namespace

frmARExport::frmARExport(QWidget* parent) : QDialog(parent)
{
    prepareDialog(this, Name, QStringLiteral("Export"));
    // Fixed, because everything is placed by absolute twips. The options area ends at 6855 across,
    // leaving the same 120 margin as on the left, and at 5715 down, above the buttons at 5880.
    setFixedSize(twipsToPixels(6975), twipsToPixels(6450));
    const Banner banner = makeBanner(this, palette().color(QPalette::Base), QStringLiteral("Export"),
                                     QStringLiteral("Select the export file format options"), QStringLiteral("lblText"));
    picBanner = banner.strip;
    lblTitle = banner.title;
    lblText = banner.text;
    placeTwips(picBanner, 0, 0, 6975, 855);

    caption(this, QStringLiteral("Export Format"), 120, 975, 1600);
    cboExportFormat = place(new QComboBox(this), 1800, 930, 5055);
    cboExportFormat->setObjectName(QStringLiteral("cboExportFormat"));
    cboExportFormat->addItems({QStringLiteral("Rich Text Format"), QStringLiteral("PDF"), QStringLiteral("HTML"),
                               QStringLiteral("Microsoft Excel"), QStringLiteral("TIFF"), QStringLiteral("Text")});
    // Must exist before the build calls below, since each panel is created as its child.
    fraOptions = new QGroupBox(QStringLiteral("Export Options"), this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    placeTwips(fraOptions, AreaLeft, AreaTop, AreaWidth, AreaHeight);
    buildRtf();
    buildPdf();
    buildHtml();
    buildExcel();
    buildTiff();
    buildText();

    btnOK = place(button(this, QStringLiteral("btnOK"), QStringLiteral("&OK")), 4320, 5880, 1200, 375);
    btnOK->setDefault(true);
    btnCancel = place(button(this, QStringLiteral("btnCancel"), QStringLiteral("&Cancel")), 5655, 5880, 1200, 375);

    // The signal's row argument is dropped; the handler reads the combo itself. The connection is
    // made after the items were added, so filling the combo does not run the handler.
    connect(cboExportFormat, &QComboBox::currentIndexChanged, this, [this] { cboExportFormat_Click(); });
    // The HTML panel asks for a prefix and has no browse button, so its entry is skipped. The
    // index is captured by value because each button needs its own.
    for (int i = 0; i < 6; ++i)
        if (btnBrowse[size_t(i)]) connect(btnBrowse[size_t(i)], &QPushButton::clicked, this, [this, i] { btnBrowse_Click(i); });
    connect(btnHTMLFolder, &QPushButton::clicked, this, &frmARExport::btnHTMLFolder_Click);
    connect(btnAuxFolder, &QPushButton::clicked, this, &frmARExport::btnAuxFolder_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmARExport::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmARExport::btnCancel_Click);
    // Comes last, as it sets starting values in combos and a list that the build calls create.
    Form_Load();
}

frmARExport::~frmARExport() = default;

void frmARExport::open(const DialogRequest& request)
{
    frmARExport dialog(request.parent);
    // Set after construction and before the dialog runs. The pages stay the caller's and must live
    // until the dialog closes; without them OK does nothing.
    dialog.Pages = request.pages;
    shell::runDialog(dialog);
}

// Creates a format's panel, hidden, and records it under its index. It has to run before fileRow
// for the same index, which looks the panel up there.
QWidget* frmARExport::optionsPanel(int index)
{
    auto* p = new QWidget(fraOptions);
    p->setObjectName(QStringLiteral("picOptions%1").arg(index));
    placeTwips(p, 60, 180, AreaWidth - 120, AreaHeight - 240);
    p->hide();
    picOptions[size_t(index)] = p;
    return p;
}

// Row 0 of each panel: the box that btnOK_Click requires to be filled. For HTML it holds the
// prefix of the file names and comes without a browse button.
void frmARExport::fileRow(int index, const QString& text, bool browse)
{
    QWidget* p = picOptions[size_t(index)];
    label(p, text, 0);
    txtFilename[size_t(index)] = place(lineEdit(p, QStringLiteral("txtFilename%1").arg(index)), BoxLeft, 240, 4095);
    if (browse)
        btnBrowse[size_t(index)] =
            place(button(p, QStringLiteral("btnBrowse%1").arg(index), QStringLiteral("..."), false), BoxLeft + 4155, 240, 435);
}

void frmARExport::buildRtf()
{
    optionsPanel(Rtf);
    fileRow(Rtf, QStringLiteral("Filename"), true);
}

void frmARExport::buildPdf()
{
    QWidget* p = optionsPanel(Pdf);
    fileRow(Pdf, QStringLiteral("Filename:"), true);
    label(p, QStringLiteral("Acrobat Version:"), 1);
    cboAcrobatVersion = place(new QComboBox(p), BoxLeft, 240 + RowStep, 2400);
    cboAcrobatVersion->setObjectName(QStringLiteral("cboAcrobatVersion"));
    // Positions as the filter takes them: 0 PDF 1.4, 1 PDF 1.6, 2 PDF/A-1b.
    cboAcrobatVersion->addItems({QStringLiteral("Acrobat 5 (PDF 1.4)"), QStringLiteral("Acrobat 7 (PDF 1.6)"),
                                 QStringLiteral("PDF/A-1b")});
    label(p, QStringLiteral("JPG Quality:"), 2);
    cboPDFJPGQuality = place(new QComboBox(p), BoxLeft, 240 + 2 * RowStep, 2400);
    cboPDFJPGQuality->setObjectName(QStringLiteral("cboPDFJPGQuality"));
    for (int q : JpegQualities) cboPDFJPGQuality->addItem(QString::number(q));
    label(p, QStringLiteral("No Embedding Fonts:"), 3);
    lstPDFFonts = listBox(p, QStringLiteral("lstPDFFonts"));
    // Each click switches one font on or off, so several can be picked without holding a key. The
    // picked ones are those left out of the file.
    lstPDFFonts->setSelectionMode(QAbstractItemView::MultiSelection);
    placeTwips(lstPDFFonts, BoxLeft, 240 + 3 * RowStep, 4590, 2100);
}

void frmARExport::buildHtml()
{
    QWidget* p = optionsPanel(Html);
    fileRow(Html, QStringLiteral("File Prefix:"), false);
    // Builds a label, a box and a browse button in one row. The last two parameters are references
    // to pointers, so the call fills the dialog's own members.
    const auto folder = [&](int row, const QString& text, const char* box, const char* browse, QLineEdit*& edit,
                            QPushButton*& button) {
        label(p, text, row);
        edit = place(lineEdit(p, QLatin1StringView(box)), BoxLeft, 240 + row * RowStep, 4095);
        // The namespace is spelled out because the parameter named button hides the helper
        // function of that name.
        button = place(ovik::button(p, QLatin1StringView(browse), QStringLiteral("..."), false), BoxLeft + 4155,
                       240 + row * RowStep, 435);
    };
    folder(1, QStringLiteral("HTML Folder:"), "txtHTMLFolder", "btnHTMLFolder", txtHTMLFolder, btnHTMLFolder);
    folder(2, QStringLiteral("Images Folder:"), "txtAuxFolder", "btnAuxFolder", txtAuxFolder, btnAuxFolder);
    label(p, QStringLiteral("Charset:"), 3);
    txtHTMLCharset = place(lineEdit(p, QStringLiteral("txtHTMLCharset")), BoxLeft, 240 + 3 * RowStep, 2400);
    label(p, QStringLiteral("Title:"), 4);
    txtHTMLTitle = place(lineEdit(p, QStringLiteral("txtHTMLTitle")), BoxLeft, 240 + 4 * RowStep, 4590);
    label(p, QStringLiteral("HTML Format:"), 5);
    cboHTMLVersion = place(new QComboBox(p), BoxLeft, 240 + 5 * RowStep, 2400);
    cboHTMLVersion->setObjectName(QStringLiteral("cboHTMLVersion"));
    cboHTMLVersion->addItems({QStringLiteral("HTML 4.01"), QStringLiteral("HTML5")});
    label(p, QStringLiteral("TOC Format:"), 6);
    cboTOCFormat = place(new QComboBox(p), BoxLeft, 240 + 6 * RowStep, 2400);
    cboTOCFormat->setObjectName(QStringLiteral("cboTOCFormat"));
    cboTOCFormat->addItems({QStringLiteral("List of links"), QStringLiteral("Nested lists")});
    const auto check = [&](const char* name, const QString& text, int x, int y) {
        return place(checkBox(p, QLatin1StringView(name), text), x, y, 2200);
    };
    chkCreateCSS = check("chkCreateCSS", QStringLiteral("Create CSS"), LabelLeft, 240 + 7 * RowStep);
    chkCreateFrameset = check("chkCreateFrameset", QStringLiteral("Create Frames"), 3300, 240 + 7 * RowStep);
    chkMHTArchive = check("chkMHTArchive", QStringLiteral("Create MIME Archive"), LabelLeft, 240 + 8 * RowStep);
    chkSinglePage = check("chkSinglePage", QStringLiteral("Single Page Output"), 3300, 240 + 8 * RowStep);
}

void frmARExport::buildExcel()
{
    QWidget* p = optionsPanel(Excel);
    fileRow(Excel, QStringLiteral("Filename:"), true);
    label(p, QStringLiteral("Version:"), 1);
    cboXLSVersion = place(new QComboBox(p), BoxLeft, 240 + RowStep, 2400);
    cboXLSVersion->setObjectName(QStringLiteral("cboXLSVersion"));
    // Kept for their positions: the workbook is .xlsx whatever is chosen.
    cboXLSVersion->addItems({QStringLiteral("Excel 2.1"), QStringLiteral("Excel 3.0"), QStringLiteral("Excel 4.0"),
                             QStringLiteral("Excel 5.0"), QStringLiteral("Excel 95"), QStringLiteral("Excel 97")});
    // A labelled number box with its unit behind it. The value is only a starting text: nothing
    // here restricts what is typed, and makeFilter reads the number from it later.
    const auto twipsBox = [&](int row, const QString& text, const char* name, const QString& value) {
        label(p, text, row);
        QLineEdit* e = place(lineEdit(p, QLatin1StringView(name)), BoxLeft, 240 + row * RowStep, 1095);
        e->setText(value);
        caption(p, QStringLiteral("Twips"), BoxLeft + 1155, 240 + row * RowStep + 45, 900);
        return e;
    };
    txtXLSBorderSpace = twipsBox(2, QStringLiteral("Border Space:"), "txtXLSBorderSpace", QStringLiteral("59"));
    txtXLSMinColWidth = twipsBox(3, QStringLiteral("Min. col. width:"), "txtXLSMinColWidth", QStringLiteral("1011"));
    txtXLSMinRowHeight = twipsBox(4, QStringLiteral("Min. row height:"), "txtXLSMinRowHeight", QStringLiteral("128"));
    const auto check = [&](const char* name, const QString& text, int x, int row) {
        QCheckBox* c = place(checkBox(p, QLatin1StringView(name), text), x, 240 + row * RowStep, 2600);
        // All the Excel switches start on, unlike the HTML and text ones, which are left as
        // created.
        c->setChecked(true);
        return c;
    };
    chkXLSAutoRowHeight = check("chkXLSAutoRowHeight", QStringLiteral("Auto Row Height"), LabelLeft, 5);
    chkXLSDoubleBoundaries = check("chkXLSDoubleBoundaries", QStringLiteral("Double Boundaries"), 3300, 5);
    chkXLSGenPageBreaks = check("chkXLSGenPageBreaks", QStringLiteral("Generate Page Breaks"), LabelLeft, 6);
    chkXLSMultisheet = check("chkXLSMultisheet", QStringLiteral("Generate Multiple Sheets"), 3300, 6);
    chkXLSShowMarginSpace = check("chkXLSShowMarginSpace", QStringLiteral("Show Margin Space"), LabelLeft, 7);
    chkXLSTrimEmptySpace = check("chkXLSTrimEmptySpace", QStringLiteral("Trim Empty Space"), 3300, 7);
}

void frmARExport::buildTiff()
{
    optionsPanel(Tiff);
    fileRow(Tiff, QStringLiteral("Filename"), true);
}

void frmARExport::buildText()
{
    QWidget* p = optionsPanel(Text);
    fileRow(Text, QStringLiteral("Filename"), true);
    label(p, QStringLiteral("Text Delimiter:"), 1);
    txtTXTTextDelimiter = place(lineEdit(p, QStringLiteral("txtTXTTextDelimiter")), BoxLeft, 240 + RowStep, 1095);
    // Starts as a comma; the user may change or empty it.
    txtTXTTextDelimiter->setText(QStringLiteral(","));
    chkTXTSupressEmptyLines = place(checkBox(p, QStringLiteral("chkTXTSupressEmptyLines"), QStringLiteral("Supress Empty Lines")),
                                    LabelLeft, 240 + 2 * RowStep, 3000);
    chkTXTUnicode = place(checkBox(p, QStringLiteral("chkTXTUnicode"), QStringLiteral("Unicode")), LabelLeft,
                          240 + 3 * RowStep, 3000);
}

// Sets the starting choices by position, so they depend on the order in which the build methods
// added the items.
void frmARExport::Form_Load()
{
    lstPDFFonts->clear();
    // Offers the font families installed on this machine.
    lstPDFFonts->addItems(QFontDatabase::families());
    // Row 1 is PDF 1.6.
    cboAcrobatVersion->setCurrentIndex(1);
    cboHTMLVersion->setCurrentIndex(1);
    // Row 2 is a quality of 75.
    cboPDFJPGQuality->setCurrentIndex(2);
    cboTOCFormat->setCurrentIndex(0);
    // Row 5 is "Excel 97", which makeFilter passes on as 8.
    cboXLSVersion->setCurrentIndex(5);
    // No format yet, so no panel.
    const QSignalBlocker quiet(cboExportFormat);
    // Adding the items had selected row 0, so the choice is taken back here. Signals stay blocked
    // until the function returns, so the change does not call the handler.
    cboExportFormat->setCurrentIndex(-1);
}

QString frmARExport::fileFilter(int index)
{
    // Any index outside 0 to 5 gives empty text instead of reading past the table. The HTML entry
    // is empty too, but no browse button asks for it.
    return index >= 0 && index < 6 ? QString::fromLatin1(FileFilters[index]) : QString();
}

void frmARExport::cboExportFormat_Click()
{
    boxingErrors(QStringLiteral("Error ExportFormat_Click"), [this] {
        const int index = cboExportFormat->currentIndex();
        // With nothing chosen the row is -1, which would turn into a huge array index below.
        if (index < 0) return;
        // The panels share one rectangle, so all are hidden first and the previous one cannot
        // cover the new one.
        for (QWidget* p : picOptions) p->hide();
        picOptions[size_t(index)]->show();
    });
}

void frmARExport::btnBrowse_Click(int index)
{
    boxingErrors(QStringLiteral("Error browsing for filename"), [&] {
        shell::FileRequest r;
        r.parent = this;
        r.filters = {qtFilter(fileFilter(index))};
        // The save dialog asks before it replaces a file.
        const QString name = shell::chooseSaveFile(r);
        // An empty answer leaves the name already in the box alone. The two folder buttons below
        // follow the same rule.
        if (!name.isEmpty()) txtFilename[size_t(index)]->setText(name);
    });
}

void frmARExport::btnHTMLFolder_Click()
{
    boxingErrors(QStringLiteral("HTML Folder Select Error"), [this] {
        const QString folder = shell::chooseFolder({.parent = this,
                                                    .title = QStringLiteral("Select the HTML pages folder"),
                                                    .folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)});
        if (!folder.isEmpty()) txtHTMLFolder->setText(folder);
    });
}

void frmARExport::btnAuxFolder_Click()
{
    boxingErrors(QStringLiteral("Images Folder Select Error"), [this] {
        const QString folder = shell::chooseFolder({.parent = this,
                                                    .title = QStringLiteral("Select the HTML images folder"),
                                                    .folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)});
        if (!folder.isEmpty()) txtAuxFolder->setText(folder);
    });
}

// Builds the filter for the chosen format from that format's panel only; what was typed in other
// panels is ignored. It just reads the widgets, so it can be called again after a failed export.
// The caller owns the result, which is null when no format is chosen.
std::unique_ptr<rk::ExportFilter> frmARExport::makeFilter() const
{
    switch (cboExportFormat->currentIndex()) {
    case Rtf: {
        auto f = std::make_unique<rk::RtfExport>();
        f->fileName = txtFilename[Rtf]->text();
        return f;
    }
    case Pdf: {
        auto f = std::make_unique<rk::PdfExport>();
        f->fileName = txtFilename[Pdf]->text();
        // The bare position is what the filter takes, so the combo's items must not be reordered.
        f->acrobatVersion = cboAcrobatVersion->currentIndex();
        // With no row chosen the filter keeps its own quality.
        if (cboPDFJPGQuality->currentIndex() >= 0) f->jpegQuality = JpegQualities[cboPDFJPGQuality->currentIndex()];
        QString fonts;
        // Each picked name is followed by a semicolon, the last one too: Arial and Verdana give
        // "Arial;Verdana;". With none picked the text is empty.
        for (int i = 0; i < lstPDFFonts->count(); ++i)
            if (lstPDFFonts->item(i)->isSelected()) fonts += lstPDFFonts->item(i)->text() + u';';
        f->fontsNotEmbedded = fonts;
        return f;
    }
    case Html: {
        auto f = std::make_unique<rk::HtmlExport>();
        f->fileNamePrefix = txtFilename[Html]->text();
        // An empty folder is the program's folder (a writable one).
        f->outputFolder = txtHTMLFolder->text().isEmpty() ? Paths::programFolder() : txtHTMLFolder->text();
        // Chosen separately from the pages' folder: leaving only this box empty sends the images
        // to the program's folder, not next to the pages.
        f->imagesFolder = txtAuxFolder->text().isEmpty() ? Paths::programFolder() : txtAuxFolder->text();
        // An empty box leaves the filter's own charset in place, whereas an empty title is passed
        // on as it is.
        if (!txtHTMLCharset->text().isEmpty()) f->charSet = txtHTMLCharset->text();
        f->title = txtHTMLTitle->text();
        // Position again: 0 is HTML 4.01 and 1 is HTML5.
        f->htmlVersion = cboHTMLVersion->currentIndex();
        f->tocFormat = cboTOCFormat->currentIndex();
        f->createCss = chkCreateCSS->isChecked();
        f->createFrameset = chkCreateFrameset->isChecked();
        f->createMimeArchive = chkMHTArchive->isChecked();
        // Turned round: the box asks for a single page, the filter for several.
        f->multiPage = !chkSinglePage->isChecked();
        return f;
    }
    case Excel: {
        auto f = std::make_unique<rk::XlsxExport>();
        f->fileName = txtFilename[Excel]->text();
        // Goes through the table because rows and version numbers differ; with no row chosen the
        // filter's own version stays.
        if (cboXLSVersion->currentIndex() >= 0) f->fileVersion = ExcelVersions[cboXLSVersion->currentIndex()];
        f->autoRowHeight = chkXLSAutoRowHeight->isChecked();
        // Text without a number at its start counts as 0, so clearing one of these three boxes
        // means 0 and not the starting value.
        f->borderSpace = wholeNumber(txtXLSBorderSpace->text());
        f->doubleBoundaries = chkXLSDoubleBoundaries->isChecked();
        f->pageBreaks = chkXLSGenPageBreaks->isChecked();
        f->minColumnWidth = wholeNumber(txtXLSMinColWidth->text());
        f->minRowHeight = wholeNumber(txtXLSMinRowHeight->text());
        f->multipleSheets = chkXLSMultisheet->isChecked();
        f->showMarginSpace = chkXLSShowMarginSpace->isChecked();
        f->trimEmptySpace = chkXLSTrimEmptySpace->isChecked();
        return f;
    }
    case Tiff: {
        auto f = std::make_unique<rk::TiffExport>();
        f->fileName = txtFilename[Tiff]->text();
        return f;
    }
    case Text: {
        auto f = std::make_unique<rk::TextExport>();
        f->fileName = txtFilename[Text]->text();
        // Passed on exactly as typed, whether empty or longer than one character.
        f->textDelimiter = txtTXTTextDelimiter->text();
        f->suppressEmptyLines = chkTXTSupressEmptyLines->isChecked();
        f->unicode = chkTXTUnicode->isChecked();
        return f;
    }
    // Reached when no format is chosen, at row -1. btnOK_Click uses the result without a null test
    // and so rules this case out first.
    default: return nullptr;
    }
}

// Runs the export and closes the dialog only if it succeeded. The filter is built inside the boxed
// call, so an error while reading the options is handled like one while writing, and it is
// destroyed when the call ends.
void frmARExport::btnOK_Click()
{
    const int index = cboExportFormat->currentIndex();
    // The order counts: the row is tested before it is used as an index into the filename boxes.
    // For HTML this means a file prefix is required, while both folders may stay empty.
    if (!Pages || index < 0 || txtFilename[size_t(index)]->text().isEmpty()) return;
    // A failed export keeps the dialog and its values for another try.
    const bool done = boxingErrors(QStringLiteral("Error Exporting Document"), [this] { makeFilter()->exportPages(*Pages); });
    if (done) accept();
}

void frmARExport::btnCancel_Click()
{
    reject();
}
