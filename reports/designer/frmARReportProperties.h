#pragma once

#include "ReportPaper.h"

#include <QDialog>
#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace rk {
class Report;
}

namespace ovik::reports::designer {
struct DialogRequest;
}

// "Report Properties": the paper, margins, gutter, mirror margins,
// orientation and document name of the report, shown in inches; OK writes
// them into the report's page settings, Cancel writes nothing.
class frmARReportProperties : public QDialog {
    Q_OBJECT
public:
    explicit frmARReportProperties(QWidget* parent = nullptr);
    ~frmARReportProperties() override;

    // Opens it for a command over the request's report, modally.
    static void open(const ovik::reports::designer::DialogRequest& request);

    void Form_Load();
    void SetReport(rk::Report* report);
    void SetReportProperties();
    void SaveReportProperties();
    void ShowPage(int index);
    void tv_NodeClick(QTreeWidgetItem* node);
    void cboPaperSizes_Click();
    void btnOK_Click();
    void btnCancel_Click();

    int currentPage() const { return currentPage_; }
    const ovik::reports::designer::PaperPrinter& printer() const { return *printer_; }
    // A tree node by its key; null when none.
    QTreeWidgetItem* node(const QString& key) const;

    QWidget* picBanner = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblText = nullptr;
    QTreeWidget* tv = nullptr;
    std::array<QWidget*, 8> picPage{};
    std::array<QLabel*, 8> lblPageTitle{};
    QComboBox* cboPaperSizes = nullptr;
    QLineEdit* txtPaperWidth = nullptr;
    QLineEdit* txtPaperHeight = nullptr;
    std::array<QLineEdit*, 5> txtMargin{};
    QCheckBox* chkMirrorMargins = nullptr;
    std::array<QRadioButton*, 3> optOrientation{};
    QComboBox* cboPaperBin = nullptr;
    QComboBox* cboCollate = nullptr;
    QComboBox* cboDuplex = nullptr;
    QLineEdit* txtDocumentName = nullptr;
    QLineEdit* txtAuthor = nullptr;
    QLineEdit* txtCompany = nullptr;
    QLineEdit* txtDepartment = nullptr;
    QLineEdit* txtCategory = nullptr;
    QLineEdit* txtKeywords = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void FillTree();
    void FillPaperSizes();
    void selectOrientation(int value);

    rk::Report* report_ = nullptr;
    std::unique_ptr<ovik::reports::designer::PaperPrinter> printer_;
    int currentPage_ = -1;
    QButtonGroup* orientation_ = nullptr;
};
