#pragma once

#include "engine/PageDocument.h"

#include <QList>
#include <functional>
#include <QString>

class QPrinter;
class QWidget;

namespace rk {

class PageSettings;

inline constexpr int PrinterError = 482;

// A paper of the printer: its name and Windows paper number.
struct PrinterPaper {
    QString name;
    int number = 0;
};

// Prints a run's pages as laid out: full page, unscaled, from the paper's
// top-left corner (what falls in the printer's margin is cut by it). When
// the setting "Reports/PrintTo" or the environment variable OVIK_PRINT_TO
// names a .pdf file, every print goes to that file instead (no dialog).
// Without a printer and without that file the print dialog offers its PDF
// file output (a file named after the document in the documents folder
// first); a print without the dialog raises "No printer is installed.".
class ReportPrinter {
public:
    // The print dialog every print with a dialog goes through, so that tests
    // can answer it: true when accepted, the printer as the dialog left it.
    using PrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
    static PrintDialog setPrintDialog(PrintDialog dialog);  // returns the one before; null: Qt's own

    ReportPrinter();
    ~ReportPrinter();
    // Duplex and collate come from the report's page settings.
    void setPageSettings(const PageSettings& settings);

    // prompt: the print dialog, starting on the run's paper, copies as
    // chosen there; false when it is cancelled. Else the default printer,
    // one copy, no dialog. Without a printer the dialog starts on a PDF file.
    bool print(const PageDocument& pages, bool prompt, QWidget* parent = nullptr);
    // Printer Setup over the default printer; the paper chosen becomes the
    // paper of reports that ask for the printer's default.
    bool setup(QWidget* parent = nullptr);
    // The job name of the last print.
    const QString& jobName() const { return jobName_; }

    // The default printer's papers; the standard list when there is no printer.
    static QList<PrinterPaper> papers();
    // The file prints go to instead of a printer; empty when none.
    static QString sinkPath();
    // A document's name as a file's (no extension): the characters no file
    // name may hold made "_"; "Report" for none.
    static QString fileNameFor(const QString& docName);

private:
    void configure(QPrinter& printer, const PageDocument& pages) const;
    int duplex_ = -1, collate_ = -1;
    QString jobName_;
};

}  // namespace rk
