#pragma once

#include <QDialog>
#include <QList>

class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

// "Options": a template of an options dialog, four tabs of sample pages,
// OK, Cancel and Apply; it keeps no setting.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    QTabBar* tbsOptions = nullptr;  // "Group 1" … "Group 4"; data: "Group1" …
    QList<QFrame*> picOptions;      // one page per tab, 0 to 3
    QGroupBox* fraSample1 = nullptr;
    QGroupBox* fraSample2 = nullptr;
    QGroupBox* fraSample3 = nullptr;
    QGroupBox* fraSample4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdApply = nullptr;

    void Form_Load();
    void tbsOptions_Click();
    // Ctrl+Tab: the next tab, the first after the last. True when handled.
    bool Form_KeyDown(int key, Qt::KeyboardModifiers shift);
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    void reject() override;  // Esc: as Cancel

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};
