#pragma once

#include "SimpleListWindow.h"

// The costings: one list window; New opens dlgCosting, Edit the sheet by
// price categories (frmCostingPrcCats).
class frmCosting : public SimpleListWindow, public ovik::shell::OneWindow<frmCosting> {
    Q_OBJECT
public:
    explicit frmCosting(QWidget* parent = nullptr);
    ~frmCosting() override;

    using OneWindow::current;
    using OneWindow::open;
};
