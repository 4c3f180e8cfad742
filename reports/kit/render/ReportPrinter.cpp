/*
 * Sends a laid-out document to a QPrinter, which may stand for a real printer or a PDF file. A
 * print first picks the target (sink file, default printer or offered PDF), then takes paper and
 * options from the document and the page settings, shows the dialog if asked, and last opens a
 * painter and hands the pages to paintPages. The dialog hook is one static shared by all
 * instances. Errors leave as KitError; a cancelled dialog is a plain false.
 */
#include "render/ReportPrinter.h"

#include "engine/Paginator.h"
#include "model/KitError.h"
#include "model/Report.h"
#include "model/enums.h"
#include "render/PagePainter.h"

#include <QDir>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QStandardPaths>

namespace rk {

namespace {

KitError noPrinter() { return KitError(PrinterError, QStringLiteral("No printer is installed.")); }

bool hasPrinter() { return !QPrinterInfo::defaultPrinter().isNull(); }

// Built on first use and returned by reference, so setPrintDialog can swap it in place.
ReportPrinter::PrintDialog& printDialog()
{
    static ReportPrinter::PrintDialog d;
    return d;
}

// The printer comes by reference: the paper, copies or file chosen in the dialog must reach the
// caller's object.
bool runDialog(QPrinter& printer, QWidget* parent)
{
    if (const ReportPrinter::PrintDialog& d = printDialog()) return d(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Where a print without a printer offers to keep it: the document's name
// as a file of the documents folder.
QString offeredPdf(const QString& docName)
{
    // The location can be empty on a system without such a folder; the home folder then stands in.
    // A document named "Sales 3/4" is offered as "Sales 3_4.pdf".
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder.isEmpty() ? QDir::homePath() : folder)
        .filePath(ReportPrinter::fileNameFor(docName) + QStringLiteral(".pdf"));
}

}  // namespace

QString ReportPrinter::fileNameFor(const QString& docName)
{
    QString name = docName.trimmed();
    // Characters are replaced one for one, control characters too, so the length stays. A name of
    // blanks is trimmed to nothing and ends as "Report", while "?" ends as "_".
    for (QChar& c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 0x20) c = u'_';
    return name.isEmpty() ? QStringLiteral("Report") : name;
}

ReportPrinter::PrintDialog ReportPrinter::setPrintDialog(PrintDialog dialog)
{
    // The old hook is moved out before the new one is assigned; the moved-from object is
    // overwritten at once.
    PrintDialog before = std::move(printDialog());
    printDialog() = std::move(dialog);
    return before;
}

ReportPrinter::ReportPrinter() = default;
ReportPrinter::~ReportPrinter() = default;

void ReportPrinter::setPageSettings(const PageSettings& settings)
{
    duplex_ = settings.value(PropId::Duplex).toInt();
    collate_ = settings.value(PropId::Collate).toInt();
}

QString ReportPrinter::sinkPath()
{
    QString path = qEnvironmentVariable("OVIK_PRINT_TO");
    // The setting is read when the variable is empty. A variable that holds something other than a
    // .pdf name still hides the setting, and the result is then empty.
    if (path.isEmpty()) path = QSettings().value(QStringLiteral("Reports/PrintTo")).toString();
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : QString();
}

void ReportPrinter::configure(QPrinter& printer, const PageDocument& pages) const
{
    printer.setFullPage(true);
    // The first page's layout has to be in place before a painter begins on the printer. A
    // document without pages has just its own paper to go by.
    if (pages.pageCount() > 0) printer.setPageLayout(pageLayout(pages.page(0)));
    else printer.setPageLayout(QPageLayout(pages.paper(), pages.orientation(), QMarginsF(0, 0, 0, 0)));
    printer.setDocName(pages.name());
    printer.setCreator(QStringLiteral("Ovik 2.0"));
    printer.setCopyCount(1);
    // A value that matches none of the three, such as the initial -1, leaves the printer's own
    // duplex setting alone; collate works the same way.
    if (duplex_ == DuplexSimplex) printer.setDuplex(QPrinter::DuplexNone);
    else if (duplex_ == DuplexVertical) printer.setDuplex(QPrinter::DuplexLongSide);
    else if (duplex_ == DuplexHorizontal) printer.setDuplex(QPrinter::DuplexShortSide);
    if (collate_ == CollateOn || collate_ == CollateOff) printer.setCollateCopies(collate_ == CollateOn);
}

bool ReportPrinter::print(const PageDocument& pages, bool prompt, QWidget* parent)
{
    const QString sink = sinkPath();
    const bool printerThere = hasPrinter();
    // With a prompt a missing printer is no error yet, since the dialog can still write a file.
    if (sink.isEmpty() && !printerThere && !prompt) throw noPrinter();
    QPrinter printer(QPrinter::HighResolution);
    if (!sink.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(sink);
    } else if (printerThere) {
        printer.setPrinterName(QPrinterInfo::defaultPrinter().printerName());
    } else {
        // No printer: the dialog's file output keeps the pages as a PDF.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(offeredPdf(pages.name()));
    }
    configure(printer, pages);
    // Taken after configure and before the dialog, so that comparing with it later shows whether
    // the user chose another paper.
    const QPageLayout runLayout = printer.pageLayout();
    if (prompt && sink.isEmpty()) {
        if (!runDialog(printer, parent)) return false;
        // Without a printer the file is the one target left; if the dialog cleared its name,
        // nothing can take the pages.
        if (!printerThere && printer.outputFileName().isEmpty()) throw noPrinter();
    }
    // Read back after the dialog, and set even for an empty document, which succeeds without
    // starting a job.
    jobName_ = printer.docName();
    if (pages.pageCount() == 0) return true;
    // A paper chosen in the dialog holds for every page; the pages are not laid out again.
    const bool ownPaper = printer.pageLayout().isEquivalentTo(runLayout);
    QPainter painter;
    if (!painter.begin(&printer))
        throw KitError(PrinterError, printer.outputFormat() != QPrinter::PdfFormat
                                         ? QStringLiteral("The printer could not be opened.")
                                         : QStringLiteral("Path/File access error: %1").arg(printer.outputFileName()));
    paintPages(painter, printer, pages, 0, pages.pageCount() - 1, printer.resolution(), ownPaper);
    // Ending the painter completes the job, so a failure here is an error although all pages were
    // painted.
    if (!painter.end()) throw KitError(PrinterError, QStringLiteral("The printer could not be written to."));
    return true;
}

bool ReportPrinter::setup(QWidget* parent)
{
    if (!hasPrinter()) throw noPrinter();
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setPageSize(defaultPaper());
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    setDefaultPaper(printer.pageLayout().pageSize());
    return true;
}

QList<PrinterPaper> ReportPrinter::papers()
{
    QList<PrinterPaper> out;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    QList<QPageSize> sizes = info.isNull() ? QList<QPageSize>() : info.supportedPageSizes();
    // Also taken when a printer exists but reports no sizes.
    if (sizes.isEmpty())
        for (QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::Letter, QPageSize::Legal,
                                         QPageSize::Executive, QPageSize::B5, QPageSize::Envelope10, QPageSize::EnvelopeDL})
            sizes << QPageSize(id);
    for (const QPageSize& s : sizes) out.push_back({s.name(), s.windowsId()});
    return out;
}

}  // namespace rk
