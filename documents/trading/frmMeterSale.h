#pragma once

#include "MeterSale.h"
#include "TradeDocForm.h"

#include <QPalette>
#include <functional>
#include <memory>

class QFrame;
class QLineEdit;
class QTimeEdit;
namespace modData {
class ReservedId;
}

namespace ovik::documents {

// The form's own controls from top to bottom (pixels) moved into frame,
// which spans the form's width there; each keeps its place and whether it
// shows.
void gatherInto(QWidget* form, QFrame* frame, int top, int bottom);

// The boxes a meter-sale window shows its readings row in.
struct ReadingBoxes {
    QLineEdit* previous = nullptr;
    QLineEdit* current = nullptr;
    QLineEdit* mode = nullptr;
    QLineEdit* number = nullptr;  // the subject's
    QTimeEdit* time = nullptr;
};

// The readings row of doc into its boxes (what is NULL leaves its box);
// for a saved invoice then its subject's sale before it: none empties the
// previous reading, else the first-line quantity of that sale (its lines
// under linesOf, "" their own type) goes to tag.
void showReadings(const TradeDocument& doc, const MeterSale::Subject& subject, const ReadingBoxes& boxes,
                  const QString& linesOf, QString& tag);

// What a look-up filled into the header shown in the form's boxes: party,
// address, price category, header account and consignee.
void showLookedUp(TradeDocForm& form);

// What tells the two meter-sale windows apart besides their kind rows: the
// subject whose readings they keep and the captions of its boxes.
struct MeterSubjectBoxes {
    MeterSale::Subject subject;  // the readings' table and the number column
    QString box;                 // "txtVechicleNo" or "txtMDNNo"
    QString caption;             // "Vehicle No."
    QString current, previous;   // "Current Reading", "Previous Reading"
    bool newSubjectButton = false;
    bool printQuestion = false;  // asked after a save that went through
};

// The meter-sale invoice: no header tabs; the subject with its current
// reading and the price category, the party, then the location, template,
// the previous reading and the average over the lines and charges. The
// readings row is the kind's extension row.
class MeterSaleForm : public TradeDocForm {
    Q_OBJECT
public:
    MeterSaleForm(const QString& code, MeterSubjectBoxes boxes, QWidget* parent = nullptr);
    ~MeterSaleForm() override;

    QFrame* frHead1 = nullptr;
    QFrame* Frame2 = nullptr;
    QDateEdit* txtInvDate = nullptr;       // the engine's date box under the kind's name
    QLineEdit* txtVechicleNo = nullptr;    // vehicle invoice
    QPushButton* cmdNewVehicle = nullptr;  // vehicle invoice
    QLineEdit* txtMDNNo = nullptr;         // MDN invoice
    QLineEdit* txtCurrReading = nullptr;
    QLineEdit* txtPrevReading = nullptr;
    QLineEdit* txtAverage = nullptr;
    QLineEdit* txtTransMode = nullptr;  // hidden: loaded and saved back
    QTimeEdit* txtInvTime = nullptr;    // hidden

    // The subject's number box of this kind.
    QLineEdit* subjectBox() const { return txtVechicleNo ? txtVechicleNo : txtMDNNo; }
    const MeterSubjectBoxes& boxes() const { return boxes_; }
    // The previous reading's tag: the first-line quantity of the subject's
    // sale before this one ("" for none).
    QString prevReadingTag() const { return prevReadingTag_; }
    void setPrevReadingTag(const QString& tag) { prevReadingTag_ = tag; }

    // The average from the readings and the first line, when its quantity
    // is not 0; the box keeps its text otherwise.
    void showAverage();

    // The look-up of the number in the subject's box: party, price
    // category, header account and previous reading.
    void SetFlds();
    // The number box: the list key (any shift state) and a double click
    // open its list, a choice looks the number up; leaving the box for
    // another control upper-cases it and looks it up (the vehicle invoice
    // only while new).
    void txtVechicleNo_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtVechicleNo_DblClick();
    void txtVechicleNo_Validate();
    void txtMDNNo_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtMDNNo_DblClick();
    void txtMDNNo_Validate();
    // Left: the average again.
    void txtCurrReading_LostFocus();
    void cmdNewVehicle_Click();

    bool saveDocument() override;

protected:
    void showKindFields() override;
    void gatherKindFields() override;
    void linesComputed() override;
    DocumentSave::KindWrites kindWrites() override;

private:
    void numberKeyDown(int KeyCode);
    void numberValidate();
    QString handlerName(const char* event) const;
    void askToPrint();
    // The party box open for a pick while it is empty.
    void showPartyBox();

    QPalette pickColours_;
    MeterSubjectBoxes boxes_;
    QString prevReadingTag_;
    QString partyTaken_;  // the party the last look-up took
    std::unique_ptr<modData::ReservedId> newSubjectId_;  // the master row a save adds
};

// The vehicle invoice.
class frmPPSP : public MeterSaleForm {
    Q_OBJECT
public:
    explicit frmPPSP(QWidget* parent = nullptr);
};

// The invoice against an MDN number.
class frmSPSP : public MeterSaleForm {
    Q_OBJECT
public:
    explicit frmSPSP(QWidget* parent = nullptr);
};

}  // namespace ovik::documents
