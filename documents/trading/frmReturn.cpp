/*
 * Builds the return windows on the referenced document form, taking away charges and total and
 * making the reference and due dates optional. A check box stands for each date's presence:
 * loading sets it from the header's null flags, and gathering turns an unchecked one into a null
 * date. The grid's handlers offer narrations and pass a picked item on to the line rules.
 */
#include "frmReturn.h"

#include "Conversions.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "LinePicks.h"
#include "NarrationPick.h"
#include "PickBox.h"
#include "RunState.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

namespace ovik::documents {

namespace {

int px(int twips)
{
    return twipsToPixels(twips);
}

// A date box with its check box at its left; unchecked, the box is off.
QCheckBox* dateCheck(QDateEdit* box, const QString& name)
{
    auto* c = checkBox(box->parentWidget(), name, QString());
    const QRect g = box->geometry();
    c->setGeometry(g.x(), g.y(), px(250), g.height());
    // The box moves right by the check box's width and keeps its own, so its right edge moves too
    // and needs that much free room.
    box->setGeometry(g.x() + px(250), g.y(), g.width(), g.height());
    c->setChecked(true);
    QObject::connect(c, &QCheckBox::toggled, box, &QWidget::setEnabled);
    return c;
}

}  // namespace

ReturnForm::ReturnForm(const QString& code, QWidget* parent)
    : ReferencedDocForm(code, QStringLiteral("Receipt No"), 50, parent)
{
    chkRefDate = dateCheck(txtRefDate, QStringLiteral("chkRefDate"));
    chkDueDate = dateCheck(txtDueDate, QStringLiteral("chkDueDate"));
    // No charges and no total.
    hideWithLabel(txtChargeTmpl, QStringLiteral("Charge Template"));
    IC->hide();
    hideWithLabel(txtGrandTotal, QStringLiteral("Grand Total"));
    // A date or its check box changed by the user is a change of the document.
    const std::pair<QDateEdit*, QCheckBox*> dates[] = {{txtDueDate, chkDueDate}, {txtRefDate, chkRefDate}};
    for (const auto& [box, check] : dates) {
        // Captured by value, so the characters handed to handle still exist when the signal comes.
        // The check box reports under its date box's name.
        const QByteArray name = box->objectName().toLatin1() + "_Change";
        auto changed = [this, name] { handle(name.constData(), [this] { userChange(); }); };
        connect(check, &QCheckBox::toggled, this, changed);
        // Both signals also fire when code sets a new value, as showKindFields does, not only on
        // the user's input.
        connect(box, &QDateEdit::dateChanged, this, changed);
    }
}

void ReturnForm::IG_AutoListDemanded(int Row, int Col)
{
    handle("IG_AutoListDemanded", [&] {
        if (Col != IG->model().ColPos(QStringLiteral("Narration"))) return;
        NarrationPick::pick(IG->model(), Row, Col, rs().opt.op_var_NarrationGroupSelection, *this);
    });
}

void ReturnForm::IG_AfterAutoListShow(int Row, int Col)
{
    // Copied at once because the key is shared run state that another list could overwrite. An
    // empty key marks no change but is still passed on to the line rules.
    const QString key = rs().FlyListKey;
    handle("IG_AfterAutoListShow", [&] {
        if (!key.isEmpty()) userChange();
        LinePicks::returnItemPicked(*document(), Row, Col, key, cnCompany());
    });
}

void ReturnForm::Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift)
{
    // Worked out before the base class handles the key, as that may switch the tab. Tabs count
    // from 1 here, so index 0 goes in as 1, and a result of 0 means the key moves no tab.
    const int tab =
        TabKeys::next(KeyCode, Shift, TabHead->count(), TabHead->currentIndex() + 1, kind().layout.tabLeftWraps);
    TradeDocForm::Form_KeyDown(KeyCode, Shift);
    if (tab != 0) TabHead->setFocus();
}

void ReturnForm::showKindFields()
{
    ReferencedDocForm::showKindFields();
    const DocumentHeader& h = document()->header();
    // Only the document's own date is bound to the year.
    txtDueDate->setMinimumDate(h.docDate.addYears(-100));
    txtDueDate->setMaximumDate(h.docDate.addYears(100));
    // Set after the limits, because a date box does not hold a date outside its range. For a
    // document of 2024 the range runs from 1924 to 2124.
    txtDueDate->setDate(h.dueDate);
    chkDueDate->setChecked(!h.dueDateNull);
    chkRefDate->setChecked(!h.refDateNull);
}

void ReturnForm::gatherKindFields()
{
    ReferencedDocForm::gatherKindFields();
    DocumentHeader& h = document()->header();
    // An unchecked box still holds a date, so the check box decides and not the box's content.
    h.dueDate = chkDueDate->isChecked() ? txtDueDate->date() : QDate();
    // Follows the base class's gathering, so nothing gathered there can put the date back.
    if (!chkRefDate->isChecked()) h.refDate = QDate();
    noOrderFields();
}

frmSR::frmSR(QWidget* parent) : ReturnForm(QStringLiteral("SR"), parent)
{
}

frmPR::frmPR(QWidget* parent) : ReturnForm(QStringLiteral("PR"), parent)
{
}

}  // namespace ovik::documents
