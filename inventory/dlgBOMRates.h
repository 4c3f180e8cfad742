#pragma once

#include "MasterDialogBase.h"

#include <QVariantMap>

class ItemGrid;
class QLineEdit;

// One line of a bill of material with its rate per process ("BOM
// Content..."): the line and its rates are saved together, at once.
class dlgBOMRates : public MasterDialogBase {
    Q_OBJECT
public:
    explicit dlgBOMRates(QWidget* parent = nullptr);
    ~dlgBOMRates() override;

    // Set by the bill dialog before the dialog loads; the line id of a new
    // line is the one it reserved. FinishedItem: the bill's item as the bill
    // dialog shows it (0: the stored one).
    qint64 BOMID = 0;
    qint64 BOMDetID = 0;
    qint64 FinishedItem = 0;

    PickBox* txtItemName = nullptr;  // Tag: the item id
    QLineEdit* txtQuantity = nullptr;
    PickBox* txtUnit = nullptr;
    PickBox* txtInvSign = nullptr;
    // The processes: "Process" (its tag the PrcCatID), "Quantity", "Unit",
    // "Rate".
    ItemGrid* IG = nullptr;

    bool IsValidate() override;
    void SetLists() override;
    void IG_AutoListDemanded(int Row, int Col);

    // Opens it as the bill dialog asks (flgAdd, BOMID, BOMDetID, FinishedItem).
    static void open(const QVariantMap& args);

protected:
    void Form_Load2() override;
    void clearBoxes() override {}
    void saveRecord() override;
    QWidget* refusedBox(const ovik::SaveRefused& r) override;
};
