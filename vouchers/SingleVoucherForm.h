#pragma once

#include "SingleVoucher.h"
#include "VoucherFormBase.h"

#include <memory>

class DocNo;
class Grid;
class PickBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace ovik::vouchers {

// The receipt or payment of one counter-account: the number and date, the
// header tabs over the header frame and the custom fields, the details
// frame with the counter-account, the amount, its narration and the cheque
// frame, and the commands. Every rule lives in SingleVoucherRules; the
// handlers keep their names and call it. DocumentForm gives it the keys
// before its controls and the question on closing.
class SingleVoucherForm : public VoucherFormBase {
    Q_OBJECT
public:
    explicit SingleVoucherForm(const VoucherKind& kind, QWidget* parent = nullptr);
    ~SingleVoucherForm() override;

    void Form_Load() override;

    const VoucherKind& kind() const { return kind_; }
    SingleVoucher* document() const { return doc_.get(); }

    int iPrevTab = 0;  // the frame shown before the current tab click, from 0

    QLabel* Label4 = nullptr;
    DocNo* txtDocNo = nullptr;
    QDateEdit* txtDocDate = nullptr;
    QTabBar* TabHead = nullptr;
    QFrame* frHead[2] = {};
    PickBox* txtHeaderAccount = nullptr;
    QPushButton* cmdNewAccount = nullptr;
    QPlainTextEdit* txtHeaderNarration = nullptr;
    QLineEdit* txtReferance = nullptr;
    QLabel* Label13 = nullptr;
    QDateEdit* txtRefDate = nullptr;
    QLabel* Label11 = nullptr;
    QDateEdit* txtDueDate = nullptr;
    Grid* grCustom = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label12 = nullptr;
    PickBox* txtDetailAccount = nullptr;
    QLineEdit* txtAmount = nullptr;
    QPlainTextEdit* txtDetailNarration = nullptr;
    QGroupBox* frCheque = nullptr;
    QLineEdit* txtChqNo = nullptr;
    QDateEdit* txtChqDate = nullptr;
    QLineEdit* txtBankName = nullptr;
    QLineEdit* txtBranch = nullptr;
    QPushButton* cmdAnCats = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPrint = nullptr;

    // The narration ids of the two narration boxes.
    QString narrationTag(const QPlainTextEdit* box) const;

    void TabHead_BeforeClick();
    void TabHead_Click();
    // Ctrl alone with a tab's digit, Right or Left, wrapping both ways; the
    // strip then has the focus. The key goes on to the control either way.
    void Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift) override;
    bool IsDuplicate();
    bool IsValidate();
    // Leaving the amount: shown with the company's decimals; never stays.
    void txtAmount_Validate();

    // The list key in any shift state opens the box's list.
    void txtHeaderAccount_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    // 32-126 open the list; the character never enters.
    void txtHeaderAccount_KeyPress(int KeyAscii);
    void txtHeaderAccount_DblClick();
    void txtHeaderNarration_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtHeaderNarration_DblClick();
    void txtDetailAccount_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtDetailAccount_KeyPress(int KeyAscii);
    void txtDetailAccount_DblClick();
    void txtDetailNarration_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtDetailNarration_DblClick();
    void txtChqNo_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void cmdNewAccount_Click();

    // A box of the first tab brings that tab up first.
    void bringForward(QWidget* w) override;
    bool saveDocument() override;

    QSize sizeHint() const override;

protected:
    const VoucherBase* voucher() const override;

private:
    void Form_Load2();
    // The values into their boxes, running no handler; the boxes' values
    // into the document.
    void showValues();
    void gatherValues();
    // A tab chosen by the form itself: the frame left recorded first.
    void selectTab(int tab);
    void connectHandlers();
    // Runs a handler of a loaded voucher with the boxes gathered first and
    // shown again after, reporting under its name.
    void handle(const char* name, const std::function<void()>& f);
    void changed();

    const VoucherKind& kind_;
    std::unique_ptr<SingleVoucher> doc_;
    bool loaded_ = false;
    bool showing_ = false;
    int shownFrame_ = 0;  // the frame the strip shows, from 0
};

class frmRCTS : public SingleVoucherForm {
    Q_OBJECT
public:
    explicit frmRCTS(QWidget* parent = nullptr);
};

class frmPAYS : public SingleVoucherForm {
    Q_OBJECT
public:
    explicit frmPAYS(QWidget* parent = nullptr);
};

}  // namespace ovik::vouchers
