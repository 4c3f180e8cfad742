#pragma once

#include "MasterDialogBase.h"

#include <QList>

class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class PickBox;
namespace ovik {
struct BoxSpec;
class DbConn;
namespace masters {
struct NarrRow;
}
}  // namespace ovik

// What the item and the narration dialogs both hold: code, name,
// description and group on the General page, and an account with its
// register column for sales and for purchase. Each dialog builds its own
// boxes around these, in its own order.
class ItemBoxesDialog : public MasterDialogBase {
    Q_OBJECT
public:
    using MasterDialogBase::MasterDialogBase;

    QLineEdit* txtItemCode = nullptr;
    QLineEdit* txtItemName = nullptr;
    QPlainTextEdit* txtItemDesc = nullptr;
    PickBox* txtItemCat = nullptr;
    QPushButton* cmdNewGroup = nullptr;
    PickBox* txtSalesAcc = nullptr;
    PickBox* txtSTaxColumn = nullptr;
    PickBox* txtPurchaseAcc = nullptr;
    PickBox* txtPTaxColumn = nullptr;

    virtual void txtItemCode_Validate() = 0;
    virtual void txtItemName_Validate() = 0;

protected:
    // Code, name, description and group; then, apart, the two accounts
    // (cleared by Ctrl+Delete, no account at first) and register columns.
    void makeGeneralBoxes();
    void makeAccountBoxes();
    // The General page's rows, the group with cmdNewGroup beside it.
    QFormLayout* generalRows() const;
    // "Sales Account" or "Purchase Account" and its "Register Column".
    QFormLayout* accountRows(bool sales) const;
    QList<ovik::BoxSpec> generalRules();
    QList<ovik::BoxSpec> accountRules();
    // The shared boxes empty, the accounts back to none.
    void clearItemBoxes();
    // A record's shared fields shown (its active flag aside), each account
    // by its name. An id that names no account empties the box's text, or
    // keeps it (keepTextOfUnknownAccount), as each dialog always did.
    void showItemRow(const ovik::DbConn& conn, const ovik::masters::NarrRow& row, bool keepTextOfUnknownAccount);
    // The shared fields as the boxes hold them, the active flag with them.
    void gatherItemRow(ovik::masters::NarrRow& row) const;
};
