#pragma once

#include "VoucherDocument.h"
#include "VoucherFormBase.h"

#include <memory>

class DocNo;
class Grid;
class ItemGrid;
class PickBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace ovik::vouchers {

// The voucher form of every kind: the number and date, the header tabs
// over the header-account and custom-field frames, the lines frame with
// the header narration (where the kind puts it there) and the line grid,
// and the commands. Every rule lives in the voucher logic (VoucherDocument,
// VoucherLoader, SetLists); the handlers keep their names and call it. The
// keys come through DocumentForm, which sees them before the controls,
// and so does the question on closing. One small class per kind gives the
// form its name. As the picks' view it opens their lists on its boxes or
// on the line grid's edit box.
class VoucherForm : public VoucherFormBase {
    Q_OBJECT
public:
    explicit VoucherForm(const VoucherKind& kind, QWidget* parent = nullptr);
    ~VoucherForm() override;

    void Form_Load() override;
    // Public member: the line grid laid out for the type.
    void SetLists();

    const VoucherKind& kind() const { return kind_; }
    VoucherDocument* document() const { return doc_.get(); }

    int iPrevFrame = 0;  // the frame of the tab being left, from 0

    QLabel* lblNumber = nullptr;
    DocNo* txtDocNo = nullptr;
    QDateEdit* txtDocDate = nullptr;
    QTabBar* TabHead = nullptr;
    QFrame* frHead[2] = {};
    PickBox* txtHeaderAccount = nullptr;
    QPushButton* cmdNewAccount = nullptr;
    // The header account's bank details, for a kind that shows them.
    QLineEdit* txtBankName = nullptr;
    QLineEdit* txtBranch = nullptr;
    QLineEdit* txtBankAccNo = nullptr;
    QLabel* lblReferance = nullptr;
    QLineEdit* txtReferance = nullptr;
    QDateEdit* txtRefDate = nullptr;
    QDateEdit* txtDueDate = nullptr;
    Grid* grCustom = nullptr;
    QFrame* Frame2 = nullptr;
    ItemGrid* IG = nullptr;
    QPlainTextEdit* txtHeaderNarration = nullptr;
    QPushButton* cmdAnCats = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The narration id of the header narration.
    QString headerNarrationTag() const;

    void TabHead_BeforeClick();
    void TabHead_TabClick(int tab);
    // Ctrl alone with a tab's digit, Right or Left; the key goes on to the
    // control either way.
    void Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift) override;
    // The checks of the save, on the form's entries.
    bool IsDuplicate();
    bool IsValidate();

    // The line grid's lists: the narration column, then the account.
    void IG_AutoListDemanded(int Row, int Col);
    void IG_AfterAutoListShow(int Row, int Col);
    // A line left by Tab or Shift+Tab: its settlement offered.
    void IG_BeforeRowChanged(int Row);
    // The header account list, for the list key in any shift state.
    void txtHeaderAccount_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    // 32-126 open the list; the character never enters.
    void txtHeaderAccount_KeyPress(int KeyAscii);
    void txtHeaderAccount_DblClick();
    void txtHeaderNarration_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void txtHeaderNarration_DblClick();
    void cmdNewAccount_Click();
    // The user's new date: the number follows it.
    void txtDocDate_Change();

    void setCurrentCell(const QString& grid, int Row, int Col) override;
    bool saveDocument() override;

    // The design size, which the main window gives its child window.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* e) override;
    const VoucherBase* voucher() const override;
    QObject* listBox(QObject* control) override;

private:
    void Form_Load2();
    // The header values into their boxes, without running their handlers.
    void showHeader();
    // The boxes' values into the header, for the checks and the save.
    void gatherHeader();
    // The header account's bank details into their boxes.
    void showBank();
    // A tab chosen by the form itself: the frame left recorded first.
    void selectTab(int tab);
    void connectHandlers();
    // Runs a handler of a loaded voucher, reporting under its name.
    void handle(const char* name, const std::function<void()>& f);

    const VoucherKind& kind_;
    std::unique_ptr<VoucherDocument> doc_;
    int selectedTab_ = 0;  // the tab the strip shows, from 1; 0 before the load
    bool shownOnce_ = false;
    bool loaded_ = false;     // the load is over: changes are the user's
    bool movedByCode_ = false;  // the grid's current cell was just set, not left by Tab
};

class frmPAY : public VoucherForm {
    Q_OBJECT
public:
    explicit frmPAY(QWidget* parent = nullptr);
};

class frmRCT : public VoucherForm {
    Q_OBJECT
public:
    explicit frmRCT(QWidget* parent = nullptr);
};

class frmCrN : public VoucherForm {
    Q_OBJECT
public:
    explicit frmCrN(QWidget* parent = nullptr);
};

class frmDrN : public VoucherForm {
    Q_OBJECT
public:
    explicit frmDrN(QWidget* parent = nullptr);
};

class frmJV : public VoucherForm {
    Q_OBJECT
public:
    explicit frmJV(QWidget* parent = nullptr);
};

class frmCD : public VoucherForm {
    Q_OBJECT
public:
    explicit frmCD(QWidget* parent = nullptr);
};

class frmCW : public VoucherForm {
    Q_OBJECT
public:
    explicit frmCW(QWidget* parent = nullptr);
};

class frmCT : public VoucherForm {
    Q_OBJECT
public:
    explicit frmCT(QWidget* parent = nullptr);
};

class frmBT : public VoucherForm {
    Q_OBJECT
public:
    explicit frmBT(QWidget* parent = nullptr);
};

}  // namespace ovik::vouchers
