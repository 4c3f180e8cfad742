#pragma once

#include "SimpleListWindow.h"

// The payroll slabs: one list window, a slab opened in dlgSlab.
class frmSlabs : public SimpleListWindow, public ovik::shell::OneWindow<frmSlabs> {
    Q_OBJECT
public:
    explicit frmSlabs(QWidget* parent = nullptr);
    ~frmSlabs() override;

    using OneWindow::current;
    using OneWindow::open;

    // The list's widths in twips for a list W twips wide.
    static QList<int> columnWidths(int W);
};
