#include "Vouchers.h"

namespace ovik::vouchers {

void registerWindows()
{
}

}  // namespace ovik::vouchers
