#include "PickList.h"

#include "Conversions.h"
#include "Db.h"
#include "OvikError.h"
#include "SqlText.h"
#include "RunState.h"
#include "SqlDialect.h"

#include <QDateTime>
#include <QDateTimeEdit>
#include <QMetaProperty>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace ovik {

namespace {
FlyListPicker* g_picker = nullptr;
}  // namespace

FlyListPicker* setFlyListPicker(FlyListPicker* picker)
{
    FlyListPicker* old = g_picker;
    g_picker = picker;
    return old;
}

FlyListPicker* flyListPicker()
{
    return g_picker;
}

}  // namespace ovik

namespace modData {

using ovik::rs;

namespace {

const QString kParam = QStringLiteral("$P$");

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

// A result value as the controls take it. Dates read the same from both
// backends ("yyyy-MM-dd", with the time only when there is one).
QString valueText(const QVariant& v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return v.toString();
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

void SetListEx(QWidget* Form, QObject* Control, const QString& KeySuffix, const QString& ParamValue,
               const QString& DefaultQuery, const QString& DefaultValue, const QString& DefaultCaption)
{
    auto& s = rs();
    try {
        s.FlyListKey.clear();
        s.FlyListText.clear();
        if (!Form || !Control) badArgument(QStringLiteral("A pick list needs a form and a control."));

        const QString key = Control->objectName() + KeySuffix.trimmed();
        QString caption, query, pkName, captionList;
        bool hidePk = true;
        qint32 selCol = 1;
        {
            QSqlQuery q = cnCompany().exec(
                QStringLiteral("SELECT ListCaption, Query, PKName, HidePK, SelColNo, CaptionList FROM LINKS "
                               "WHERE ParentName IS NULL AND FormName = ? AND FldName = ?"),
                {Form->objectName(), key});
            if (!q.next()) return;
            caption = q.value(0).toString();
            query = q.value(1).toString();
            pkName = q.value(2).toString();
            // NULL flags take the column defaults.
            if (!q.value(3).isNull()) hidePk = q.value(3).toInt() != 0;
            if (!q.value(4).isNull()) selCol = q.value(4).toInt();
            captionList = q.value(5).toString();
        }
        if (caption.isEmpty()) caption = DefaultCaption;
        if (query.trimmed().isEmpty()) query = DefaultQuery;
        query = ovik::mapBrackets(query);
        // An empty parameter leaves "$P$" for the caller's query to show.
        if (!ParamValue.isEmpty()) query.replace(kParam, ParamValue);
        const QString start = DefaultValue.isEmpty() ? controlText(Control) : DefaultValue;

        SetList(Form->objectName(), Control->objectName(), KeySuffix, query, pkName, hidePk, start, selCol, Control,
                captionList, caption);

        const QString picked = s.FlyListKey;
        if (!picked.isEmpty()) FillSec(Form, key, key, picked);
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("SetListEx"));
    }
}

void FillSec(QWidget* Form, const QString& FieldName, const QString& ParentName, const QString& Key)
{
    try {
        if (!Form) badArgument(QStringLiteral("A dependent fill needs a form."));
        const ovik::DbConn c = cnCompany();
        QString sql;
        QStringList fields, columns;
        {
            QSqlQuery q = c.exec(QStringLiteral("SELECT Query, FldList, ValList FROM LINKS "
                                                "WHERE ParentName = ? AND FormName = ? AND FldName = ?"),
                                 {ParentName, Form->objectName(), FieldName});
            if (!q.next()) return;
            sql = q.value(0).toString();
            fields = q.value(1).toString().split(u';');
            columns = q.value(2).toString().split(u';');
        }
        if (sql.trimmed().isEmpty()) return;
        // The key lands in stored SQL text, mostly inside a literal.
        sql = ovik::mapBrackets(sql).replace(kParam, FixSQL(Key));

        QSqlQuery r = c.exec(sql);
        if (!r.next()) return;
        const QSqlRecord rec = r.record();
        const qsizetype n = std::min(fields.size(), columns.size());
        for (qsizetype i = 0; i < n; ++i) {
            const QString control = fields[i].trimmed();
            const QString column = columns[i].trimmed();
            if (control.isEmpty()) continue;
            const int idx = rec.indexOf(column);
            if (idx < 0) badArgument(QStringLiteral("The fill query has no column \"%1\".").arg(column));
            FindInForm(Form, control, valueText(r.value(idx)));
        }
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
