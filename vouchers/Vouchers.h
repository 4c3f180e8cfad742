#pragma once

// Vouchers: the payment, receipt, credit note, debit note and journal
// voucher forms.
namespace ovik::vouchers {

// Registers each voucher kind's form under its kind's window key.
void registerWindows();

}  // namespace ovik::vouchers
