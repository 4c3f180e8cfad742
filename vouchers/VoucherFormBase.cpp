#include "VoucherFormBase.h"

#include "Conversions.h"
#include "DocumentCommands.h"
#include "FormKit.h"
#include "PickListForms.h"
#include "RunState.h"
#include "VoucherDocument.h"

#include <QDateEdit>
#include <QLabel>

namespace ovik::vouchers {

namespace voucherLayout {

int px(int twips)
{
    return twipsToPixels(twips);
}

QLabel* caption(QWidget* parent, const QString& text, int x, int y, int w, const QString& name)
{
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    l->setGeometry(px(x), px(y), px(w), px(285));
    return l;
}

QDateEdit* datePicker(QWidget* parent, const QString& name)
{
    QDateEdit* d = dateEdit(parent, name, ScreenDateFormat);
    d->setCalendarPopup(true);
    d->setProperty("ovikDatePicker", true);
    return d;
}

int listKey()
{
    return rs().opt.op_var_ListKey;
}

}  // namespace voucherLayout

void VoucherFormBase::cmdCancel_Click()
{
    reportingErrors(objectName() + QStringLiteral(".cmdCancel_Click"), [this] {
        if (const VoucherBase* v = voucher()) documents::DocumentCommands::cancel(v->ref(), cnCompany());
        closeLater();
    });
}

void VoucherFormBase::cmdSave_Click()
{
    reportingErrors(objectName() + QStringLiteral(".cmdSave_Click"), [this] {
        if (saveDocument()) closeLater();
    });
}

void VoucherFormBase::cmdAnCats_Click()
{
    reportingErrors(objectName() + QStringLiteral(".cmdAnCats_Click"),
                    [this] { documents::DocumentCommands::analysis(openRef()); });
}

documents::PickResult VoucherFormBase::openList(QObject* control, const QString& keySuffix, const ListParameter& param,
                                                const QString& startText, const QString& caption)
{
    rs().FlyListKey.clear();
    rs().FlyListText.clear();
    control = listBox(control);
    if (const QString* value = std::get_if<QString>(&param))
        modData::SetListEx(this, control, keySuffix, *value, {}, startText, caption);
    else
        modData::SetListEx(this, control, keySuffix, std::get<ListCondition>(param), {}, startText, caption);
    return {rs().FlyListKey, rs().FlyListText};
}

void VoucherFormBase::focusControl(const QString& name)
{
    if (auto* w = findChild<QWidget*>(name)) w->setFocus();
}

void VoucherFormBase::setCurrentCell(const QString&, int, int)
{
}

documents::DocumentRef VoucherFormBase::openRef() const
{
    const VoucherBase* v = voucher();
    return v ? v->ref() : DocumentForm::openRef();
}

bool VoucherFormBase::documentModified() const
{
    const VoucherBase* v = voucher();
    return v && v->modified();
}

bool VoucherFormBase::documentReadOnly() const
{
    const VoucherBase* v = voucher();
    return v && v->readOnly();
}

}  // namespace ovik::vouchers
