#pragma once

#include "ReferencedDocForm.h"

class QCheckBox;

namespace ovik::documents {

// The return form: the customer page with the address, the reference, its
// date and the due date (each date with its check box: unchecked stores
// none), the consignee, other details and custom fields on the next three
// pages, the price category, location and item lines. No charges, header
// account, credit days, total or print. Its own rules are the line's item
// and narration lists and what an item pick brings; the rest is the
// engine's, by the kind's row.
class ReturnForm : public ReferencedDocForm {
    Q_OBJECT
public:
    explicit ReturnForm(const QString& code, QWidget* parent = nullptr);

    QCheckBox* chkDueDate = nullptr;
    QCheckBox* chkRefDate = nullptr;

    // "Narration" only: the narration through its group or from one list.
    void IG_AutoListDemanded(int Row, int Col) override;
    // "Narration" with a key: the item's account of the side, and with a
    // price category its default unit and rate.
    void IG_AfterAutoListShow(int Row, int Col) override;
    // The tab keys give the tab strip the focus.
    void Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift) override;

protected:
    void showKindFields() override;
    void gatherKindFields() override;
};

// The sales return: goods a customer sends back.
class frmSR : public ReturnForm {
    Q_OBJECT
public:
    explicit frmSR(QWidget* parent = nullptr);
};

// The purchase return: goods sent back to a supplier.
class frmPR : public ReturnForm {
    Q_OBJECT
public:
    explicit frmPR(QWidget* parent = nullptr);
};

}  // namespace ovik::documents
