/*
 * Describes the list of costings in a SimpleListSpec for the base window to work from, and sets
 * the fonts of the frame and the list.
 */
#include "frmCosting.h"

#include "Costings.h"
#include "WindowKeys.h"

#include <QGroupBox>
#include <QTableView>
#include <cmath>

using namespace ovik;
using namespace ovik::inventory;

namespace {

SimpleListSpec costingList()
{
    SimpleListSpec s;
    s.name = QStringLiteral("frmCosting");
    s.caption = QStringLiteral("Costing");
    s.select = &CostingListSelect;
    // Twips for a list W wide: the first column gets 0 and the second two thirds less 300, so W =
    // 9000 gives 5700.
    s.widths = [](int W) { return QList<int>{0, static_cast<int>(std::lround(W * 2.0 / 3.0 - 300))}; };
    s.dialogKey = keys::dlgCosting;
    s.editDialogKey = keys::frmCostingPrcCats;
    s.lockName = QStringLiteral("COST");
    s.idTable = QStringLiteral("COSTMST");
    s.idColumn = QStringLiteral("CostID");
    s.confirmation = QStringLiteral("This will delete this costing.");
    s.remove = &DeleteCosting;
    s.help = false;
    return s;
}

}  // namespace

frmCosting::frmCosting(QWidget* parent) : SimpleListWindow(parent, costingList())
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(11.25);
    f.setBold(true);
    f.setUnderline(true);
    frMain->setFont(f);
    // The list keeps the window's own font.
    ListVals->setFont(font());
}

frmCosting::~frmCosting() = default;
