/*
 * Lists the slabs by giving SimpleListWindow its query, its dialog key, its lock and id names and
 * its delete function. The column widths are public because the payroll list uses them too.
 */
#include "frmSlabs.h"

#include "Slabs.h"
#include "WindowKeys.h"

#include <cmath>

using namespace ovik;
using namespace ovik::payroll;

namespace {

SimpleListSpec slabList()
{
    SimpleListSpec s;
    s.name = QStringLiteral("frmSlabs");
    s.caption = QStringLiteral("Slabs");
    s.select = &SlabListSelect;
    s.widths = &frmSlabs::columnWidths;
    s.dialogKey = keys::dlgSlab;
    s.lockName = QStringLiteral("Slabs");
    s.idTable = QStringLiteral("SLABMST");
    s.idColumn = QStringLiteral("SlabID");
    s.confirmation = QStringLiteral("This will delete this Slab and its dependents.");
    s.remove = &DeleteSlab;
    return s;
}

}  // namespace

frmSlabs::frmSlabs(QWidget* parent) : SimpleListWindow(parent, slabList()) {}

frmSlabs::~frmSlabs() = default;

QList<int> frmSlabs::columnWidths(int W)
{
    // Dividing by 3.0 avoids whole-number division. A width of 10000 gives 0, 6367, 3333 and 3333.
    const int third = static_cast<int>(std::lround(W / 3.0));
    return {0, static_cast<int>(std::lround(W * 2.0 / 3.0 - 300)), third, third};
}
