#include "Documents.h"

namespace ovik::documents {

void registerWindows()
{
}

}  // namespace ovik::documents
