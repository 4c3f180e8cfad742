#pragma once

#include <QPointer>
#include <QWidget>

class QGroupBox;
class QPushButton;
class QTabBar;
class QTableWidget;

// The excise settings window: the tariff heads and the excise slabs on two
// tabs over one read-only list, read again at every tab click.
class frmExciseSlabs : public QWidget {
    Q_OBJECT
public:
    explicit frmExciseSlabs(QWidget* parent = nullptr);
    ~frmExciseSlabs() override;

    // The one window, brought forward when it is open.
    static frmExciseSlabs* open(const QVariantMap& args = {});
    static frmExciseSlabs* current();

    QTabBar* tsMain = nullptr;
    QGroupBox* frMain = nullptr;
    QTableWidget* ListVals = nullptr;
    QGroupBox* frControls = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;

    void Form_Load();
    void tsMain_Click();
    void cmdClose_Click();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void setWidths();
};
