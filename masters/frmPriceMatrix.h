#pragma once

#include <QPointer>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
namespace ovik::masters {
class PriceMatrixModel;
}

// The price matrix: every item's rate in every unit under each price
// category of one party type, side by side. It only reads.
class frmPriceMatrix : public QWidget {
    Q_OBJECT
public:
    explicit frmPriceMatrix(QWidget* parent = nullptr);
    ~frmPriceMatrix() override;

    // The one window: made and shown maximized, or brought forward.
    static frmPriceMatrix* open(const QVariantMap& args = {});
    static frmPriceMatrix* current();

    QGroupBox* frMain = nullptr;
    QLabel* lblDocType = nullptr;
    QLineEdit* txtDocType = nullptr;
    QTreeView* lstItems = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    ovik::masters::PriceMatrixModel* matrix = nullptr;

    void Form_Load();
    void SetLists();
    void FillList(const QString& strDocType);
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void chooseType(const QString& typed);
    void expandAllGroups();
};
