#pragma once

#include "MasterDialogBase.h"
#include "Vehicles.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class PickBox;

// The vehicle and MDN dialogs: a number, its owning party and its type;
// one class, the kind deciding where the two differ.
class dlgMeterMaster : public MasterDialogBase {
    Q_OBJECT
public:
    dlgMeterMaster(QWidget* parent, ovik::masters::MeterKind kind);

    QLineEdit* txtNumber = nullptr;  // txtVehicleNo, txtMDNNo
    PickBox* txtOwnerName = nullptr; // Tag: the owner's party id
    QPushButton* cmdNewParty = nullptr;
    QPlainTextEdit* txtOwnerAddress = nullptr;
    PickBox* txtType = nullptr;      // txtVehicleType, txtMDNType
    QPushButton* cmdNewGroup = nullptr;  // the vehicle dialog's only

    bool IsDuplicate() override;
    bool IsValidate() override;
    void cmdNewGroup_Click();
    void cmdNewParty_Click();
    void txtNumber_Validate();

protected:
    void Form_Load2() override;
    void clearBoxes() override;
    void saveRecord() override;
    QWidget* refusedBox(const ovik::SaveRefused&) override;

private:
    bool isVehicle() const { return kind_ == ovik::masters::MeterKind::Vehicle; }
    ovik::masters::MeterKind kind_;
    QString numberBefore_;
};

class dlgVehicle : public dlgMeterMaster {
    Q_OBJECT
public:
    explicit dlgVehicle(QWidget* parent = nullptr) : dlgMeterMaster(parent, ovik::masters::MeterKind::Vehicle) {}
    QLineEdit*& txtVehicleNo = txtNumber;
    PickBox*& txtVehicleType = txtType;
};

class dlgMDN : public dlgMeterMaster {
    Q_OBJECT
public:
    explicit dlgMDN(QWidget* parent = nullptr) : dlgMeterMaster(parent, ovik::masters::MeterKind::MDN) {}
    QLineEdit*& txtMDNNo = txtNumber;
    PickBox*& txtMDNType = txtType;
};
