// The empty reports (R211005, R211012, R211013) are defined in Reports.h:
// they have no code behind and share one layout.
#include "Reports.h"
