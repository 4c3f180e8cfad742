#pragma once

#include <QString>
#include <QStringList>

class QWidget;
namespace rk {
class PageDocument;
}

// The destination "File" of a designed or compiled report: the user names
// a file, its extension picks the export filter (PDF first), the pages are
// written to it.
namespace ovik::reports {

// The save dialog's filters, PDF first.
const QStringList& reportFileFilters();
// Writes the pages to path by its extension (.pdf, .rtf, .xls/.xlsx,
// .tif/.tiff, .txt); raises the filter's error. A path with no extension
// of these is written as PDF with ".pdf" added. The path written.
QString writeReportFile(const rk::PageDocument& pages, const QString& path);
// Asks for the file (a name after the document offered) and writes it;
// the path written, or an empty text when the user cancelled.
QString SaveReportToFile(const rk::PageDocument& pages, QWidget* parent = nullptr);

}  // namespace ovik::reports
