#pragma once

#include <QList>
#include <QString>

namespace ovik::documents {

// Prints or shows a document in its type's print format. The report
// runtime installs one; with none installed nothing is printed.
class DocumentPrinter {
public:
    virtual ~DocumentPrinter() = default;
    // destination 1: on screen, 2: the printer.
    virtual void PrintOvikDocument(const QString& formName, const QString& DocSName, int destination, qint32 rptId,
                                   const QString& selection, const QList<qint32>& ids, const QString& caption) = 0;
};

// The installed printer (not owned); nullptr when none.
DocumentPrinter* documentPrinter();
DocumentPrinter* setDocumentPrinter(DocumentPrinter* printer);  // returns the previous one

}  // namespace ovik::documents
