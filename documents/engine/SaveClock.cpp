/*
 * Turns the exception a save's catch block is handling into a refused SaveResult.
 */
#include "SaveClock.h"

#include "Messages.h"
#include "OvikError.h"
#include "SaveRefused.h"

namespace ovik::documents::DocumentSave {

SaveResult failed(const QString& where, const QString& failure, DocumentView* view)
{
    try {
        // Rethrows the exception in flight to sort it by type; with none, the program terminates.
        throw;
    } catch (const SaveRefused& r) {
        MsgBox(r.text, MsgIcon::Critical, MsgButtons::Ok, r.title.isEmpty() ? AppTitle : r.title);
        if (view && !r.box.isEmpty()) view->focusControl(r.box);
        return {false, r.text};
    } catch (...) {
        ErrorIn(where);
        return {false, failure};
    }
}

}  // namespace ovik::documents::DocumentSave
