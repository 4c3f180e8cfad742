/*
 * Saves the held document through DocumentSave; without one the answer is false.
 */
#include "DocumentSave.h"
#include "TradeDocForm.h"

namespace ovik::documents {

bool TradeDocForm::saveDocument()
{
    if (!doc_) return false;
    return DocumentSave::save(*doc_, *this, cnCompany()).ok;
}

}  // namespace ovik::documents
