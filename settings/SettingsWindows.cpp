#include "SettingsWindows.h"

namespace ovik::settings {

void registerWindows()
{
}

}  // namespace ovik::settings
