/*
 * Picks the one source a control's text comes from, in a fixed order of precedence, and keeps the
 * unformatted value beside the text; shownValue separately cuts a raw value down to a number or a
 * date.
 */
#include "engine/FieldText.h"

#include "engine/Formatter.h"

namespace rk {

ControlText fieldText(const ControlPlan& p, EmitContext& ctx)
{
    ControlText out;
    // Being optional, a value set to Null still counts as set and shows as empty text.
    const std::optional<QVariant> set = ctx.valueSet(*p.c);
    if (p.kind == Kind::Label || p.kind == Kind::CheckBox) {
        out.text = set ? Formatter::plain(*set) : prop(*p.c, PropId::Caption, QString());
        return out;
    }
    if (set) {
        out.text = Formatter::format(out.raw = *set, p.format);
        return out;
    }
    if (p.summaryType == PageCount) {
        out.deferred = ctx.defer(p);
        return out;
    }
    // A negative accum means the field has no summary.
    if (p.accum >= 0) {
        out.text = Formatter::format(out.raw = ctx.summary(p.accum), p.format);
        return out;
    }
    if (p.bind.kind == Binding::Expr) {
        if (p.bind.expr.usesPageNumber() || p.bind.expr.usesPageCount()) {
            out.deferred = ctx.defer(p);
            return out;
        }
        // Tells a failed evaluation from an empty result; on failure raw stays unset and only the
        // message is shown.
        bool bad = false;
        const QVariant v = ctx.value(p.bind, &bad);
        if (bad) out.text = ctx.errorMessage(p);
        else out.text = Formatter::format(out.raw = v, p.format);
        return out;
    }
    if (p.bind.kind == Binding::None) {
        out.text = prop(*p.c, PropId::Text, QString());
        return out;
    }
    out.text = Formatter::format(out.raw = ctx.value(p.bind), p.format);
    return out;
}

QVariant shownValue(const QVariant& raw, bool numberText)
{
    if (!raw.isValid() || raw.isNull()) return QVariant();
    const int type = raw.metaType().id();
    bool decimal = false;
    // Only the success of the parse is used: the text "12.50" is returned as it stands, not as a
    // double.
    if (type == QMetaType::QString && numberText) raw.toString().toDouble(&decimal);
    const bool number = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double ||
                        type == QMetaType::UInt || type == QMetaType::ULongLong || type == QMetaType::Float || decimal;
    const bool date = type == QMetaType::QDate || type == QMetaType::QDateTime;
    return number || date ? raw : QVariant();
}

}  // namespace rk
