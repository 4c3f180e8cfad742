#pragma once

#include "ReferencedDocForm.h"

namespace ovik::documents {

// The challan form: four header pages (the party with its reference and
// due date, the consignee, the terms, the custom fields), the price
// category, location and item lines without amounts; Print. No charges,
// postings or total. Its own rules are the line's narration and unit
// lists; the rest is the engine's, by the kind's row.
class ChallanForm : public ReferencedDocForm {
    Q_OBJECT
public:
    explicit ChallanForm(const QString& code, QWidget* parent = nullptr);

    // "Narration": the narration through its group or from one list;
    // "Unit": the units of the line's item. Whatever the cell's lock.
    void IG_AutoListDemanded(int Row, int Col) override;

protected:
    void gatherKindFields() override;
};

// The billable challan issued to a customer.
class frmCBI : public ChallanForm {
    Q_OBJECT
public:
    explicit frmCBI(QWidget* parent = nullptr);
};

// The billable challan received from a supplier.
class frmCBR : public ChallanForm {
    Q_OBJECT
public:
    explicit frmCBR(QWidget* parent = nullptr);
};

// The non-billable challan issued to a supplier.
class frmCNBI : public ChallanForm {
    Q_OBJECT
public:
    explicit frmCNBI(QWidget* parent = nullptr);
};

// The non-billable challan received from a customer.
class frmCNBR : public ChallanForm {
    Q_OBJECT
public:
    explicit frmCNBR(QWidget* parent = nullptr);
};

}  // namespace ovik::documents
