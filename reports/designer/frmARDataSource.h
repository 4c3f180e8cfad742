#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace rk {
class Report;
}

namespace ovik::reports::designer {
struct DialogRequest;
}

// "Report Data Source": OK adds a data control with an empty connection
// string (the open year) to the report's "Detail" and closes. The typed
// connection string and the other headings are not used.
class frmARDataSource : public QDialog {
    Q_OBJECT
public:
    explicit frmARDataSource(QWidget* parent = nullptr);

    // Opens it for a command over the request's report, modally.
    static void open(const ovik::reports::designer::DialogRequest& request);

    void Form_Load();
    void SetReport(rk::Report* report);
    void SaveDataSource();
    void btnConnect_Click();
    void btnOK_Click();
    void btnCancel_Click();

    QWidget* picBanner = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblText = nullptr;
    QTreeWidget* tv = nullptr;
    QWidget* picPage = nullptr;
    QLabel* lblPageTitle = nullptr;
    QPlainTextEdit* txtCnn = nullptr;
    QPushButton* btnConnect = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void FillDataSourceTree();
    rk::Report* report_ = nullptr;
};
