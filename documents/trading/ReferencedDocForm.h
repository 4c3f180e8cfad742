#pragma once

#include "TradeDocForm.h"

class QDateEdit;
class QLabel;
class QLineEdit;

namespace ovik::documents {

// A trading form whose party page holds the party's reference, its date
// and the due date, with no contact, header account or credit days: the
// quotations and the purchase orders. The reference lives in the header;
// a kind that keeps it in the extension row too shows that row's values
// where they are set.
class ReferencedDocForm : public TradeDocForm {
    Q_OBJECT
public:
    ReferencedDocForm(const QString& code, const QString& numberCaption, int referenceLength,
                      QWidget* parent = nullptr);

    QLineEdit* txtReferance = nullptr;
    QDateEdit* txtRefDate = nullptr;

protected:
    void showKindFields() override;
    void gatherKindFields() override;
    // A document against no order: its extension row's order number and
    // date cleared at every save, the party code '' on a new row and kept
    // on a stored one.
    void noOrderFields();
};

}  // namespace ovik::documents
