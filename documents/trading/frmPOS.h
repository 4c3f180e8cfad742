#pragma once

#include "TradeDocForm.h"

class QFrame;

namespace ovik::documents {

// The vehicle invoice without vehicle and readings: no header tabs; the
// party with its price category, location and header account on one page,
// the consignee kept but never shown; the lines and charges posted as a
// sale, the time and location kept with the vehicle invoice's readings.
class frmPOS : public TradeDocForm {
    Q_OBJECT
public:
    explicit frmPOS(QWidget* parent = nullptr);

    QDateEdit* txtInvDate = nullptr;  // the engine's date box under the kind's name
    QFrame* Frame2 = nullptr;

protected:
    void gatherKindFields() override;
};

}  // namespace ovik::documents
