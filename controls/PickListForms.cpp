#include "PickListForms.h"

#include "Conversions.h"
#include "OvikError.h"
#include "RunState.h"

#include <QDateTimeEdit>
#include <QMetaProperty>
#include <QWidget>

namespace modData {

using ovik::rs;

namespace {

// The writable text property of a text box: "text", or "plainText" for the
// multi-line ones. -1 when the object has neither.
int textProperty(const QObject* o)
{
    const QMetaObject* mo = o->metaObject();
    for (const char* name : {"text", "plainText"}) {
        const int i = mo->indexOfProperty(name);
        if (i >= 0 && mo->property(i).isWritable()) return i;
    }
    return -1;
}

QString controlText(const QObject* o)
{
    const int i = textProperty(o);
    return i < 0 ? QString() : o->metaObject()->property(i).read(o).toString();
}

bool setControlText(QObject* o, const QString& text)
{
    const int i = textProperty(o);
    return i >= 0 && o->metaObject()->property(i).write(o, text);
}

bool isDatePicker(const QWidget* w)
{
    return qobject_cast<const QDateTimeEdit*>(w) || w->property("ovikDatePicker").toBool();
}

bool putValue(QWidget* w, const QString& name, const QString& value)
{
    if (auto* grid = dynamic_cast<ovik::FieldGridAccess*>(w)) {
        const int rows = grid->Rows();
        for (int r = 0; r < rows; ++r) {
            if (grid->TextMatrix(r, 1).compare(name, Qt::CaseInsensitive) == 0) {
                grid->setTextMatrix(r, 10, value);
                return true;
            }
        }
        return false;
    }
    if (w->objectName().compare(name, Qt::CaseInsensitive) != 0) return false;
    if (isDatePicker(w)) {
        // An unreadable value gives an invalid date: a picker that can be
        // empty takes it as none, a plain one keeps its date.
        w->setProperty("date", ParseDate(value));
        return true;
    }
    return setControlText(w, value);
}

// Depth first, in the order the controls were made. A grid's or a
// picker's own parts are not controls of the form.
bool walk(QWidget* parent, const QString& name, const QString& value)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        if (putValue(w, name, value)) return true;
        if (isDatePicker(w) || dynamic_cast<ovik::FieldGridAccess*>(w)) continue;
        if (walk(w, name, value)) return true;
    }
    return false;
}

[[noreturn]] void badArgument(const QString& text)
{
    ovik::Raise(ovik::err::BadArgument, QStringLiteral("modData"), text);
}

}  // namespace

void SetList(const QString& FormName, const QString& FieldName, const QString& ExtraFieldName,
             const QString& Query, const QString& KeyName, bool HideKey, const QString& StartValue,
             qint32 SelColNo, QObject* Control, const QString& CaptionList, const QString& ListCaption)
{
    auto& s = rs();
    bool shown = false;
    try {
        // Whatever stops the list before a choice leaves no choice behind.
        s.FlyListKey.clear();
        s.FlyListText.clear();

        ovik::FlyListRequest r;
        r.strFldName = FieldName;
        r.strExtraFldName = ExtraFieldName;
        r.strDefValue = StartValue;
        r.strFormName = FormName;
        r.strPKeyName = KeyName;
        r.strCaptionList = CaptionList;
        r.strQuery = Query;
        r.HidePKCol = HideKey;
        r.intSelColNo = SelColNo;
        r.strListCaption = ListCaption;
        if (ovik::FlyListPicker* p = ovik::flyListPicker()) p->pick(r);
        shown = true;

        if (Control && !s.FlyListKey.isEmpty() && !s.FlyListText.isEmpty()) setControlText(Control, s.FlyListText);
    } catch (...) {
        if (!shown) {
            s.FlyListKey.clear();
            s.FlyListText.clear();
        }
        ErrorIn(QStringLiteral("modData"), QStringLiteral("SetList"));
    }
}

namespace {

void setListEx(QWidget* Form, QObject* Control, const QString& KeySuffix, const ovik::ListParameter& ParamValue,
               const QString& DefaultQuery, const QString& DefaultValue, const QString& DefaultCaption)
{
    auto& s = rs();
    try {
        s.FlyListKey.clear();
        s.FlyListText.clear();
        if (!Form || !Control) badArgument(QStringLiteral("A pick list needs a form and a control."));

        const QString start = DefaultValue.isEmpty() ? controlText(Control) : DefaultValue;
        const auto r = ovik::pickListRequest(cnCompany(), Form->objectName(), Control->objectName(), KeySuffix,
                                             ParamValue, DefaultQuery, start, DefaultCaption);
        if (!r) return;
        SetList(r->strFormName, r->strFldName, r->strExtraFldName, r->strQuery, r->strPKeyName, r->HidePKCol,
                r->strDefValue, r->intSelColNo, Control, r->strCaptionList, r->strListCaption);

        const QString picked = s.FlyListKey;
        const QString key = Control->objectName() + KeySuffix.trimmed();
        if (!picked.isEmpty()) FillSec(Form, key, key, picked);
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("SetListEx"));
    }
}

}  // namespace

void SetListEx(QWidget* Form, QObject* Control, const QString& KeySuffix, const QString& ParamValue,
               const QString& DefaultQuery, const QString& DefaultValue, const QString& DefaultCaption)
{
    setListEx(Form, Control, KeySuffix, ParamValue, DefaultQuery, DefaultValue, DefaultCaption);
}

void SetListEx(QWidget* Form, QObject* Control, const QString& KeySuffix, const ovik::ListCondition& Condition,
               const QString& DefaultQuery, const QString& DefaultValue, const QString& DefaultCaption)
{
    setListEx(Form, Control, KeySuffix, Condition, DefaultQuery, DefaultValue, DefaultCaption);
}

void FillSec(QWidget* Form, const QString& FieldName, const QString& ParentName, const QString& Key)
{
    try {
        if (!Form) badArgument(QStringLiteral("A dependent fill needs a form."));
        ovik::fillValues(cnCompany(), Form->objectName(), FieldName, ParentName, Key,
                         [&](const QString& control, const QString& value) { FindInForm(Form, control, value); });
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("FillSec"));
    }
}

void FindInForm(QWidget* Form, const QString& ControlName, const QString& Value)
{
    try {
        if (!Form) badArgument(QStringLiteral("No form to search."));
        walk(Form, ControlName, Value);
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("FindInForm"));
    }
}

}  // namespace modData
