#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace rk {
class LayoutObject;
}

namespace ovik::reports::designer {
struct DialogRequest;
}

// "Properties": the designer's window kept at hand for a selected object;
// it offers no settings. One instance, loaded hidden with the designer;
// OK and Cancel only hide it.
class frmARProperties : public QDialog {
    Q_OBJECT
public:
    explicit frmARProperties(QWidget* parent = nullptr);

    // Shows the designer's instance (made when it has none) for the
    // request's object, without waiting.
    static void open(const ovik::reports::designer::DialogRequest& request);

    void SetObject(rk::LayoutObject* object);
    rk::LayoutObject* object() const { return object_; }
    void btnOK_Click();
    void btnCancel_Click();

    QWidget* picBanner = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblText = nullptr;
    QTreeWidget* tv = nullptr;
    QWidget* picPage = nullptr;
    QLabel* lblPageTitle = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    rk::LayoutObject* object_ = nullptr;
};
