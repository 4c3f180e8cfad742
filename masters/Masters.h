#pragma once

#include <QString>

// The master framework: the master list window, the pick-list window and
// the category dialog.
namespace ovik::masters {

// Installs the pick-list window and registers the master windows.
void registerWindows();

// The "new" buttons of documents and vouchers, by key: the account dialog
// under a reserved id (no lock), the vehicle dialog under a reserved and
// locked id with the number preset. False when nothing opened.
bool NewAccountFromForm();
bool NewVehicleFromForm(const QString& number);

// The analysis categories button of a document or voucher form and the
// openers' prompt: the document's values of the categories its
// transaction code has, written at once under its id. False when nothing
// opened. DeleteDocAnalysis (DocAnalysis.h) removes them again.
bool FlyAnCat(qint64 docId, const QString& txnType);

}  // namespace ovik::masters
