#pragma once

#include "TreeListWindow.h"

class QGroupBox;
class QTabBar;
class QTableWidget;

// The excise settings window: the tariff heads and the excise slabs on two
// tabs over one read-only list, read again at every tab click.
class frmExciseSlabs : public TreeListWindow, public ovik::shell::OneWindow<frmExciseSlabs> {
    Q_OBJECT
public:
    explicit frmExciseSlabs(QWidget* parent = nullptr);
    ~frmExciseSlabs() override;

    // The one window, brought forward when it is open.
    using OneWindow::current;
    using OneWindow::open;

    QTabBar* tsMain = nullptr;
    QGroupBox* frMain = nullptr;
    QTableWidget* ListVals = nullptr;
    QGroupBox* frControls = nullptr;

    void tsMain_Click();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void chooserClick() override { tsMain_Click(); }

private:
    void setWidths();
};
