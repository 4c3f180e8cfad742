#pragma once

#include "ReportSave.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ovik::reports::designer {
class DesignerDocument;
}

// "Save Report": the name, caption, category and Enable of the designer's
// report set, then the set stored in the current company (ReportSave). OK
// that stores sets the designer's lAction to 1 and closes; Cancel and the
// close box set it to 0. A failure is reported and the dialog stays open.
class frmARSave : public QDialog {
    Q_OBJECT
public:
    explicit frmARSave(ovik::reports::designer::DesignerDocument& designer, QWidget* parent = nullptr);

    // The set to store: copies of the designer's slots are kept.
    void SetReport(qint32 lRPTID, const QString& lsRPTID, const QString& sReportType, const QString& sReportCategory,
                   const std::vector<std::unique_ptr<rk::Report>>& rpt, const QStringList& rptProp, bool AddAsNew);
    // Fills the boxes: a stored report's row, nothing for a new one.
    void Form_Load();

    bool IsDuplicate();
    bool IsValidate();
    void btnOK_Click();
    void btnCancel_Click();
    void reject() override;

    // What SetReport kept, and the ids of the save that went through.
    qint32 reportId() const { return request_.lRPTID; }
    const QString& reportKey() const { return lsRPTID_; }
    qint32 keyReportId() const;
    const QStringList& sourceIds() const { return request_.rptProp; }
    bool addAsNew() const { return request_.AddAsNew; }
    const QString& callFrom() const { return request_.sReportType; }
    int slotCount() const { return int(request_.rpt.size()); }
    const ovik::reports::designer::SavedIds& savedIds() const { return saved_; }

    QWidget* picBanner = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblTag0 = nullptr;
    QLabel* lblTag1 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblTag2 = nullptr;
    QLineEdit* txtCaption = nullptr;
    QLabel* lblCat = nullptr;
    QLineEdit* txtCategory = nullptr;
    QCheckBox* chkVisible = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    ovik::reports::designer::DesignerDocument& designer_;
    ovik::reports::designer::SaveRequest request_;
    QString lsRPTID_;
    ovik::reports::designer::SavedIds saved_;
};
