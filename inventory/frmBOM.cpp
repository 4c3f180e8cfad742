#include "frmBOM.h"

#include "BomStore.h"
#include "WindowKeys.h"

#include <cmath>

using namespace ovik;
using namespace ovik::inventory;

namespace {

SimpleListSpec bomList()
{
    SimpleListSpec s;
    s.name = QStringLiteral("frmBOM");
    s.caption = QStringLiteral("Bill of Material");
    s.select = &BomListSelect;
    s.widths = &frmBOM::columnWidths;
    s.dialogKey = keys::dlgBOM2;
    s.lockName = QStringLiteral("BOM");
    s.idTable = QStringLiteral("TAB_BOMMST");
    // Lines a bill given up left under the id (a run that ended meanwhile)
    // are not the new bill's.
    s.beforeNew = &RemoveBomLines;
    s.confirmation = QStringLiteral("This will delete this Bill of Material and its dependents.");
    s.remove = &DeleteBom;
    return s;
}

}  // namespace

frmBOM::frmBOM(QWidget* parent) : SimpleListWindow(parent, bomList()) {}

frmBOM::~frmBOM() = default;

QList<int> frmBOM::columnWidths(int W)
{
    const int sixth = static_cast<int>(std::lround(W / 6.0));
    return {0, static_cast<int>(std::lround(W * 2.0 / 3.0 - 300)), sixth, sixth};
}
