#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace rk {
class Report;
}

namespace ovik::reports::designer {
struct DialogRequest;
}

// "Page Numbers": a location (page header or footer; left, centre or
// right) and a style; OK adds the page-number fields to the report and
// closes, whatever happened.
class frmARPageNumbers : public QDialog {
    Q_OBJECT
public:
    explicit frmARPageNumbers(QWidget* parent = nullptr);

    // Opens it for a command over the request's report, modally.
    static void open(const ovik::reports::designer::DialogRequest& request);

    void Form_Load();
    void SetReport(rk::Report* report);
    void AddPageNumber();
    void btnOK_Click();
    void btnCancel_Click();

    QWidget* picBanner = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblText = nullptr;
    QComboBox* cboLocation = nullptr;
    QComboBox* cboStyle = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    rk::Report* report_ = nullptr;
};
