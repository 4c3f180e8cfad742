#pragma once

#include "SimpleListWindow.h"

#include <functional>

namespace ovik::payroll {
// Prints a linked report: form name, link text, show-params flag, header,
// group and record selection. Until the reports land nothing prints.
using PaySlipPrinter = std::function<void(const QString& form, const QString& link, int showParams, const QString& header,
                                          const QString& group, const QString& selection)>;
void setPaySlipPrinter(PaySlipPrinter printer);
}  // namespace ovik::payroll

// The payroll months: one list window, a month opened in dlgPayroll, the
// pay slip of the current month printed.
class frmPayroll : public SimpleListWindow, public ovik::shell::OneWindow<frmPayroll> {
    Q_OBJECT
public:
    explicit frmPayroll(QWidget* parent = nullptr);
    ~frmPayroll() override;

    using OneWindow::current;
    using OneWindow::open;

    void cmdPrint_Click();
};
