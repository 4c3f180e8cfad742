#pragma once

#include "ReferencedDocForm.h"

namespace ovik::documents {

// The quotation form: the customer page with the customer's reference and
// its date and the due date, the custom fields on the second page, the
// item lines and the terms grid IC filled from a terms template. No
// charges, totals or print.
class QuotationForm : public ReferencedDocForm {
    Q_OBJECT
public:
    explicit QuotationForm(const QString& code, QWidget* parent = nullptr);
};

// The quotation issued to a customer.
class frmQI : public QuotationForm {
    Q_OBJECT
public:
    explicit frmQI(QWidget* parent = nullptr);
};

// The quotation received.
class frmQR : public QuotationForm {
    Q_OBJECT
public:
    explicit frmQR(QWidget* parent = nullptr);
};

}  // namespace ovik::documents
