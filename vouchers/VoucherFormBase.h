#pragma once

#include "DocumentForm.h"
#include "DocumentView.h"
#include "FormKit.h"

#include <QString>

class Grid;
class PickBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QTabBar;
class QWidget;

namespace ovik::vouchers {

class VoucherBase;

// What the voucher forms build alike, in twips (FormKit places the rest):
// a named caption, a date picker; and the list key of the company options.
namespace voucherLayout {

int px(int twips);
using ovik::caption;
// A caption named as the form's design names it.
QLabel* caption(QWidget* parent, const QString& text, int x, int y, int w, const QString& name);
QDateEdit* datePicker(QWidget* parent, const QString& name);
int listKey();

// The header tab strip at (left, top) in a box of the given size, over its
// two frames, both hidden until a tab shows one.
QTabBar* headerTabs(QWidget* form, int left, int top, int width, int height, QFrame* (&frHead)[2]);
// Frame n of the strip placed below and right of it, shown; the frame left
// (when another) hidden.
void showHeaderFrame(const QTabBar* strip, QFrame* const (&frHead)[2], int n, int left);
// The custom-field grid filling its frame.
Grid* customGrid(QFrame* frame);
// The header account's caption, pick box and new-account button at the
// top of frame.
PickBox* headerAccountRow(QFrame* frame, QPushButton*& cmdNewAccount, const QString& labelName = {});

}  // namespace voucherLayout

// The base of the voucher forms, with or without a line grid: the view the
// voucher rules open their lists and move the focus through, and the
// answers DocumentForm asks for its close question, all over the form's
// open voucher.
class VoucherFormBase : public documents::DocumentForm {
    Q_OBJECT
public:
    using DocumentForm::DocumentForm;

    // Cancel closes as any close does (a changed voucher asks first, an
    // unsaved one's leavings are dropped); Save closes
    // after a save that went through; the analysis categories of the
    // voucher's id, saved or not.
    void cmdCancel_Click();
    void cmdSave_Click();
    void cmdAnCats_Click();


    documents::DocumentRef openRef() const override;
    bool documentModified() const override;
    bool documentReadOnly() const override;

protected:
    // The open voucher; nullptr before the load.
    virtual const VoucherBase* voucher() const = 0;
};

}  // namespace ovik::vouchers
