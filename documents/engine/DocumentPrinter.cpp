/*
 * Keeps one process-wide printer pointer, null until set; setting another hands back the old one,
 * so a caller can restore it.
 */
#include "DocumentPrinter.h"

namespace ovik::documents {

namespace {
DocumentPrinter*& installed()
{
    static DocumentPrinter* p = nullptr;
    return p;
}
}  // namespace

DocumentPrinter* documentPrinter()
{
    return installed();
}

DocumentPrinter* setDocumentPrinter(DocumentPrinter* printer)
{
    DocumentPrinter* old = installed();
    installed() = printer;
    return old;
}

}  // namespace ovik::documents
