/*
 * Edits one slab: two names in line edits and a grid whose rows pair a condition with a value.
 * SetLists shapes the grid and names its columns, Form_Load2 puts an existing slab's rows in front
 * of the empty ones, and saveRecord reads the grid back into a SlabDetails. Loading and saving
 * find the columns by name, so SetLists has to run before either of them. The slab's id comes from
 * strMSTSrNo, and flgAdd tells a new slab from a stored one.
 */
#include "dlgSlab.h"

#include "BoxRules.h"
#include "Conversions.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "RunState.h"
#include "Session.h"
#include "Slabs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::payroll;

namespace {

constexpr int kEmptyRows = 10;
const QString kCondition = QStringLiteral("Condition");
const QString kValue = QStringLiteral("RValue");

}  // namespace

dlgSlab::dlgSlab(QWidget* parent) : MasterDialogBase(parent, QStringLiteral("dlgSlab"), QString())
{
    // Esc cancels; no control box.
    setOptions(OnePage | NoStatus | NoControlBox);
    setWindowTitle(QStringLiteral("Slab Details"));
    setFixedSize(twipsToPixels(7005), twipsToPixels(5895));

    auto* boxes = new QWidget(this);
    txtSlabName = lineEdit(boxes, QStringLiteral("txtSlabName"));
    txtSName = lineEdit(boxes, QStringLiteral("txtSName"));
    auto* form = new QFormLayout(boxes);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Slab Name"), txtSlabName);
    form->addRow(QStringLiteral("Short Name"), txtSName);

    auto* rates = new QGroupBox(QStringLiteral("Rates"), this);
    IG = new ItemGrid(rates);
    IG->setObjectName(QStringLiteral("IG"));
    IG->setHostForm(this);
    (new QVBoxLayout(rates))->addWidget(IG);

    auto* body = new QVBoxLayout;
    body->addWidget(boxes);
    body->addWidget(rates, 1);
    finishOnePage(body);
    // Tab order is set in pairs, so the second call continues from the box where the first one
    // ended.
    setTabOrder(txtSlabName, txtSName);
    setTabOrder(txtSName, IG);

    rules->apply({
        {txtSlabName, BoxKind::Plain, OnLeave::Trim, 50},
        {txtSName, BoxKind::Plain, OnLeave::Trim, 50},
    });
}

dlgSlab::~dlgSlab() = default;

void dlgSlab::SetLists()
{
    IG->setCols(2);
    IG->setAutoNumbering(true);
    IG->setListKey(QString::number(rs().opt.op_var_ListKey));
    IG->setListTag(QStringLiteral("IG"));
    IG->setVerifyLockeBeforeDelete(true);
    IG->setTraverseAllCells(false);
    IG->setRowHeightMin(300);
    IG->setRowHeight(0, 450);
    IG->setTextMatrix(0, 0, QStringLiteral("Sr. No"));
    IG->setColWidth(0, 500);
    IG->setColAlignment(0, 0);
    IG->setTextMatrix(0, 1, QStringLiteral("Condition"));
    // The column name is the key that ColPos looks up later; the heading above the column is
    // separate text and can change without touching load or save.
    IG->setColName(1, kCondition);
    IG->setColDataType(1, QStringLiteral("TEXT"));
    IG->setColDataLength(1, 255);
    IG->setColWidth(1, 4400);
    IG->setColAlignment(1, 0);
    IG->setTextMatrix(0, 2, QStringLiteral("Value"));
    IG->setColName(2, kValue);
    IG->setColDataType(2, QStringLiteral("DECIMAL"));
    IG->setColDataLength(2, 15);
    IG->setColDataPrecision(2, 2);
    IG->setColWidth(2, 1200);
    IG->setColAlignment(2, 6);
    // Ten empty rows: the grid's own and nine more.
    for (int i = 1; i < kEmptyRows; ++i) IG->AddRow(1);
}

void dlgSlab::Form_Load2()
{
    if (flgAdd) return;
    // A slab that can't be read leaves both names blank and the grid with its empty rows.
    const auto slab = ReadSlab(cnCompany(), strMSTSrNo);
    if (!slab) return;
    txtSlabName->setText(slab->name);
    txtSName->setText(slab->shortName);
    const int condition = IG->ColPos(kCondition), value = IG->ColPos(kValue);
    // The stored rows in their order, the empty rows after them.
    for (int k = 1; k <= slab->rows.size(); ++k) {
        const SlabRow& r = slab->rows.at(k - 1);
        // Inserting at k pushes the empty rows down: three stored rows end up as rows 1 to 3, with
        // ten empty ones as rows 4 to 13.
        IG->AddRow(k);
        IG->setTextMatrix(k, condition, r.condition);
        IG->setTextMatrix(k, value, r.value.toString());
    }
}

bool dlgSlab::IsDuplicate()
{
    // The short name is what is compared; the slab name isn't passed. The id goes along with it to
    // say which slab is being edited.
    if (!IsDuplicateSlab(cnCompany(), strMSTSrNo, txtSName->text())) return false;
    return refuseDuplicate(kSlabExists, txtSName);
}

bool dlgSlab::IsValidate()
{
    // The order of this list decides which box is reported when both are blank, since the first
    // one ends the check. A box holding nothing but spaces counts as empty.
    for (QLineEdit* box : {txtSlabName, txtSName})
        if (box->text().trimmed().isEmpty()) {
            refuse(QStringLiteral("This field can not be empty."), QString(), box);
            return false;
        }
    return true;
}

void dlgSlab::saveRecord()
{
    SlabDetails s;
    s.id = strMSTSrNo;
    s.name = txtSlabName->text();
    s.shortName = txtSName->text();
    const int condition = IG->ColPos(kCondition), value = IG->ColPos(kValue);
    for (int r = 1; r <= IG->Rows(); ++r) {
        const QString c = IG->TextMatrix(r, condition);
        // A row without a condition is no row; a gap closes.
        if (c.trimmed().isEmpty()) continue;
        // The grid row r is kept with each entry because its place in the list can differ: with
        // rows 1 and 3 filled, the second entry still carries 3, which is what a refusal needs to
        // point at the right row.
        s.rows.append({c, modData::ToDBAmt(IG->TextMatrix(r, value)), r});
    }
    const DbConn conn = cnCompany();
    if (const auto refused = CheckSlabConditions(conn, s)) {
        IG->SetActiveCell(refused->gridRow, condition);
        Refuse(refused->text, QString(), QStringLiteral("IG"));
    }
    SaveSlab(conn, s, flgAdd);
}
