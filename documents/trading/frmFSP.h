#pragma once

#include "MeterSale.h"
#include "TradeDocForm.h"

#include <memory>

class QFrame;
class QLineEdit;
class QTimeEdit;
namespace modData {
class ReservedId;
}

namespace ovik::documents {

class InvoiceNoBox;

// The vehicle invoice without postings: a plain invoice number, the
// customer, the consignee and an empty page on three tabs, the vehicle
// with its current reading always shown, the previous fill and the
// average over the lines, and a print question after the save. The
// readings are kept with the vehicle invoice's.
class frmFSP : public TradeDocForm {
    Q_OBJECT
public:
    explicit frmFSP(QWidget* parent = nullptr);
    ~frmFSP() override;

    QLineEdit* txtInvNo = nullptr;
    QDateEdit* txtInvDate = nullptr;  // the engine's date box under the kind's name
    QFrame* frHead1 = nullptr;
    QFrame* Frame2 = nullptr;
    QLineEdit* txtVechicleNo = nullptr;
    QLineEdit* txtCurrReading = nullptr;
    PickBox* txtTransMode = nullptr;
    QTimeEdit* txtInvTime = nullptr;
    QLineEdit* txtPrevReading = nullptr;
    QLineEdit* txtAverage = nullptr;

    // The previous reading's tag: the first-line quantity of the vehicle's
    // fill before this one ("" for none).
    QString prevReadingTag() const { return prevReadingTag_; }

    // The vehicle look-up: owner or default party, price category and the
    // previous fill.
    void SetFlds();
    // The average again from the readings and the previous quantity; the
    // box keeps its text when there is none.
    void showAverage();

    void txtVechicleNo_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtVechicleNo_DblClick();
    void txtVechicleNo_Validate();
    void txtTransMode_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtTransMode_DblClick();
    void txtTransMode_KeyPress(int KeyAscii);
    void txtCurrReading_GotFocus();
    void txtCurrReading_LostFocus();

    bool saveDocument() override;

protected:
    DocNoBox& numberBox() override;
    void showKindFields() override;
    void gatherKindFields() override;
    void linesComputed() override;
    DocumentSave::KindWrites kindWrites() override;

private:
    void askToPrint();

    std::unique_ptr<InvoiceNoBox> invoiceNo_;
    QString prevReadingTag_;
    QString partyTaken_;  // the party the last look-up took
    std::unique_ptr<modData::ReservedId> newVehicleId_;  // the vehicle a save adds
};

}  // namespace ovik::documents
