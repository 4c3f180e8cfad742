#pragma once

#include "TallyExport.h"

#include <QDialog>
#include <QIcon>
#include <QList>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

// Sends masters of the open year to the Tally server on this computer:
// checks at opening that it answers, lists its companies, and on Process
// sends one message per master of each ticked kind.
class dlgExportTally : public QDialog {
    Q_OBJECT
public:
    explicit dlgExportTally(QWidget* parent = nullptr);

    // The tab strip's image list, the main window's shared one.
    QList<QIcon> ilsIcons;

    QTabBar* TabHead;
    QFrame* frMain;
    QFrame* frOptions;

    QLabel* Label17;
    QComboBox* cmbCurrentCompanyList;
    QPushButton* cmdRefresh;
    QGroupBox* Frame1;
    QCheckBox* chkGodowns;
    QCheckBox* chkUnits;
    QCheckBox* chkStockGroups;
    QCheckBox* chkStockItems;
    QCheckBox* chkLedgerGroups;
    QCheckBox* chkLedgers;
    QGroupBox* Frame3;
    QList<QCheckBox*> documentBoxes;  // Check7 … Check14
    QGroupBox* Frame2;
    QTableWidget* mshStatus;
    QPushButton* cmdExport;
    QPushButton* cmdClose;

    QLineEdit *txtSPartyAc, *txtSPartyAcParent, *txtSAc, *txtSAcParent, *txtSTaxAc, *txtSTaxAcParent, *txtSRoundoffAc,
        *txtSRoundoffAcParent;
    QLineEdit *txtPPartyAc, *txtPPartyAcParent, *txtPAc, *txtPTaxAcParent, *txtPTaxAc, *Text3, *txtPRoundoffAc,
        *txtPRoundoffAcParent;

    // What the last Process sent of each kind, in the order sent.
    const QList<ovik::exchange::KindResult>& results() const { return results_; }
    const QString& targetCompany() const { return targetCompany_; }

public Q_SLOTS:
    void Form_Load();
    void SetLists();
    // index counts from 1, as the tabs are numbered.
    void TabHead_TabClick(int index);
    void cmdRefresh_Click();
    void cmdExport_Click();
    void cmdClose_Click();

    void ExportGodowns();
    void ExportUnits();
    void ExportItemGroups();
    void ExportItems();
    void ExportAccountGroups();
    void ExportAccounts() {}
    void ExportSOs() {}
    void ExportPOs() {}
    void ExportCBIs() {}
    void ExportCBRs() {}
    void ExportIIs() {}
    void ExportIRs() {}
    void ExportRCTs() {}
    void ExportPAYs() {}

public:
    // Posts the text and returns the answer's text ("" without one).
    QString SendToTally(const QString& message);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void exportKind(ovik::exchange::MasterKind kind);
    void showResults();
    QString versionText_;
    QString targetCompany_;
    QList<ovik::exchange::KindResult> results_;
    bool stopped_ = false;
    bool loaded_ = false;
};

namespace ovik::exchange {
// Makes the backup, restore and Tally export windows known to the shell.
void registerWindows();
}
