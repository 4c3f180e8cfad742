#pragma once

#include "PagedModel.h"
#include "PickList.h"

#include <QDialog>
#include <QList>
#include <QVariant>

class QLineEdit;
class QPushButton;
class QTableView;

// The pick-list window: a search box over the rows of the caller's query,
// narrowed as the user types; the chosen row's key and text go to
// rs().FlyListKey / FlyListText.
class dlgFlyList : public QDialog {
    Q_OBJECT
public:
    explicit dlgFlyList(QWidget* parent = nullptr);

    // The FlyList members; set before the window is shown.
    ovik::FlyListRequest request;

    QLineEdit* txtVal = nullptr;
    QTableView* ListVals = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    ovik::masters::PagedModel* model() const { return model_; }

    void Form_Load();
    void SetCaptions();
    void SetColWidths();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void done(int r) override;
    void showEvent(QShowEvent* e) override;

private:
    void txtVal_Change(const QString& text);
    void fill(const QString& filter);
    void moveCurrent(int by);
    QString ctlName() const { return request.strFldName + request.strExtraFldName; }

    ovik::masters::PagedModel* model_ = nullptr;
    ovik::masters::PagedQuery shaped_;
    QList<QVariant> stored_;
    QList<int> given_;  // the twips each column was given
    bool loaded_ = false;
    bool closing_ = false;
};

namespace ovik::masters {
// The window as the program's pick list: a fresh one per opening, modal
// over the main window.
class FlyListWindow : public FlyListPicker {
public:
    void pick(const FlyListRequest& request) override;
};
}  // namespace ovik::masters
