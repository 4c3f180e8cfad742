#pragma once

#include "DesignerDialog.h"

#include <QDialog>
#include <array>

class QLabel;
class QListWidget;
class QFrame;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace rk {
class Control;
class Report;
}  // namespace rk

namespace ovik::reports::designer {
struct DialogRequest;
}

// "Expression Builder": an expression typed, built from the operator row,
// pasted, or taken from the common expressions; OK writes "=" and it into
// the target field's DataField, as typed. A target holds for one opening;
// without one OK only closes.
class frmARExpressionBuilder : public QDialog {
    Q_OBJECT
public:
    explicit frmARExpressionBuilder(QWidget* parent = nullptr);

    // Opens it for a command: the request's object (a field) as the target,
    // its report listed, shown modally.
    static void open(const ovik::reports::designer::DialogRequest& request);

    void Form_Load();
    void SetControl(rk::Control* control);
    void SetReport(rk::Report* report);
    void tv_NodeClick(QTreeWidgetItem* node);
    void lv_DblClick();
    void btnOp_Click(int index);
    void btnPaste_Click();
    void btnOK_Click();
    void btnCancel_Click();

    rk::Control* target() const { return target_; }
    // A tree node by its key; null when none.
    QTreeWidgetItem* node(const QString& key) const;
    static QString nodeKey(const QTreeWidgetItem* node);

    QWidget* picBanner = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblSubtitle = nullptr;
    QFrame* Line1 = nullptr;
    QWidget* picTop = nullptr;
    QPlainTextEdit* txtExpression = nullptr;
    QWidget* picButtons = nullptr;
    QPushButton* btnPaste = nullptr;
    QPushButton* btnUndo = nullptr;
    QWidget* picOperators = nullptr;
    std::array<QPushButton*, 15> btnOp{};
    QWidget* picBottom = nullptr;
    QTreeWidget* tv = nullptr;
    QListWidget* lv = nullptr;
    QStatusBar* sb = nullptr;
    QWidget* picOC = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

    // The layout of the form and of its panels (twips as the form's rules).
    void Form_Resize();
    void picBanner_Resize();
    void picTop_Resize();
    void picOC_Resize();
    void picBottom_Resize();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text);
    void insertAtCaret(const QString& text);

    rk::Control* target_ = nullptr;
    rk::Report* report_ = nullptr;
    ovik::reports::designer::PassedOn passed_;
};
