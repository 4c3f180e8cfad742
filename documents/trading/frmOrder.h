#pragma once

#include "ReferencedDocForm.h"

namespace ovik::documents {

// The purchase order form: four header pages (the party with its
// reference and due date, the consignee, the delivery and payment terms,
// the custom fields), the item lines with their amounts computed by the
// line formulas, Print. No charges or postings.
class OrderForm : public ReferencedDocForm {
    Q_OBJECT
public:
    explicit OrderForm(const QString& code, QWidget* parent = nullptr);

    // The line formulas of line Row, of every line for 0.
    void SetIGTotal(int Row);
};

// The order issued to a supplier.
class frmPOI : public OrderForm {
    Q_OBJECT
public:
    explicit frmPOI(QWidget* parent = nullptr);
};

// The order received from a customer.
class frmPOR : public OrderForm {
    Q_OBJECT
public:
    explicit frmPOR(QWidget* parent = nullptr);
};

}  // namespace ovik::documents
