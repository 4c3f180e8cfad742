#pragma once

#include "DocumentBase.h"
#include "OvikError.h"

#include <utility>

namespace ovik::documents {

// Runs the steps of a load and leaves the document unmodified. A failure is
// reported under the form's Form_Load2 and gives false; it leaves a saved
// document read-only (a re-save would write what the load had not reached
// yet), a new one editable.
template <class Steps>
bool runLoad(DocumentBase& doc, bool saved, Steps&& steps)
{
    try {
        std::forward<Steps>(steps)();
        doc.setModified(false);
        return true;
    } catch (...) {
        ErrorIn(doc.where("Form_Load2"));
        if (saved) doc.setReadOnly(true);
        doc.setModified(false);
        return false;
    }
}

}  // namespace ovik::documents
