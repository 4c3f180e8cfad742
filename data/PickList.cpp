#include "PickList.h"

#include "Catalogue.h"
#include "Conversions.h"
#include "OvikError.h"
#include "SqlText.h"
#include "SqlDialect.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>

namespace ovik {

namespace {

FlyListPicker* g_picker = nullptr;

const QString kParam = QStringLiteral("$P$");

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

std::optional<FlyListRequest> pickListRequest(const DbConn& conn, const QString& formName, const QString& controlName,
                                              const QString& keySuffix, const QString& paramValue,
                                              const QString& defaultQuery, const QString& startValue,
                                              const QString& defaultCaption)
{
    const auto link = catalogue::pickListLink(conn, formName, controlName + keySuffix.trimmed());
    if (!link) return std::nullopt;
    FlyListRequest r;
    r.strFormName = formName;
    r.strFldName = controlName;
    r.strExtraFldName = keySuffix;
    r.strDefValue = startValue;
    r.strPKeyName = link->pkName;
    r.strCaptionList = link->captionList;
    r.strListCaption = link->listCaption.isEmpty() ? defaultCaption : link->listCaption;
    QString query = link->query.trimmed().isEmpty() ? defaultQuery : link->query;
    query = mapBrackets(query);
    // An empty parameter leaves "$P$" for the caller's query to show.
    if (!paramValue.isEmpty()) query.replace(kParam, paramValue);
    r.strQuery = query;
    // NULL flags take the column defaults.
    r.HidePKCol = link->hidePk.isNull() ? true : link->hidePk.toInt() != 0;
    r.intSelColNo = link->selColNo.isNull() ? 1 : link->selColNo.toInt();
    return r;
}

void fillValues(const DbConn& conn, const QString& formName, const QString& fieldName, const QString& parentName,
                const QString& key, const std::function<void(const QString& control, const QString& value)>& put)
{
    const auto link = catalogue::fillLink(conn, formName, fieldName, parentName);
    if (!link) return;
    QString sql = link->query;
    if (sql.trimmed().isEmpty()) return;
    const QStringList fields = link->fldList.split(u';');
    const QStringList columns = link->valList.split(u';');
    // The key lands in stored SQL text, mostly inside a literal.
    sql = mapBrackets(sql).replace(kParam, modData::FixSQL(key));

    QSqlQuery r = conn.exec(sql);
    if (!r.next()) return;
    const QSqlRecord rec = r.record();
    const qsizetype n = std::min(fields.size(), columns.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString control = fields[i].trimmed();
        const QString column = columns[i].trimmed();
        if (control.isEmpty()) continue;
        const int idx = rec.indexOf(column);
        if (idx < 0)
            Raise(err::BadArgument, QStringLiteral("modData"), QStringLiteral("The fill query has no column \"%1\".").arg(column));
        put(control, valueText(r.value(idx)));
    }
}

}  // namespace ovik
