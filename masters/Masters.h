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

}  // namespace ovik::masters
