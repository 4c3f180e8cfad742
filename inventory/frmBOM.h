#pragma once

#include "SimpleListWindow.h"

// The bills of material: one list window, its bills opened in dlgBOM2.
class frmBOM : public SimpleListWindow, public ovik::shell::OneWindow<frmBOM> {
    Q_OBJECT
public:
    explicit frmBOM(QWidget* parent = nullptr);
    ~frmBOM() override;

    using OneWindow::current;
    using OneWindow::open;

    // The list's widths in twips for a list W twips wide.
    static QList<int> columnWidths(int W);
};
