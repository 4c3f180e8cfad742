#pragma once

#include <QString>

// Documents: the browser and the document forms.
namespace ovik::documents {

// Registers the document windows in the window registry.
void registerWindows();

// Opens the document in a new form of its kind with the browser's caption
// ("Adding record to " or "Editing record to " + DocName + " ...", a kind
// that captions itself its own) for user, who already holds its lock.
// False when the kind's form refused to open.
bool OpenDocumentForm(const QString& kind, const QString& DocSName, const QString& DocName, qint64 id, bool add,
                      const QString& user);
// A stored document opened for editing where no browser opens it (the
// report catalogue's Edit): the lock on (DocSName, id) first, then a new
// form of its kind, which keeps the lock until it closes. Every opening
// makes its own form, so one already open keeps its unsaved entries.
// False when the lock or the form is refused.
bool EditDocument(const QString& kind, const QString& DocSName, const QString& DocName, qint64 id,
                  const QString& user);

}  // namespace ovik::documents
