/*
 * Turns stored pick-list and fill definitions into queries that are ready to use. The parameter
 * first replaces "$P$" in the query text, the formula scanner then checks the finished text, and
 * only after that does the query go into a request for the window or run here to fill controls. A
 * missing definition is no error: the request comes back as nullopt and the fill does nothing. The
 * installed window is one pointer shared by the whole process and kept without a lock.
 */
#include "PickList.h"

#include "Catalogue.h"
#include "Conversions.h"
#include "Formula.h"
#include "OvikError.h"
#include "Transaction.h"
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

}  // namespace

QString withParameter(const QString& query, const ListParameter& parameter)
{
    const QString* value = std::get_if<QString>(&parameter);
    QString outside, inside;
    if (value) {
        inside = literalText(*value);
        outside = u'\'' + inside + u'\'';
    } else {
        const QString c = std::get<ListCondition>(parameter).sql().trimmed();
        // The parentheses keep an OR inside the condition from mixing with an AND beside "$P$";
        // without a condition, a test that is always true keeps the WHERE clause complete.
        outside = c.isEmpty() ? QStringLiteral("(1 = 1)") : u'(' + c + u')';
    }
    // Inside a literal the value goes in escaped; names and comments keep "$P$".
    QString out;
    // With the value abc, Name = $P$ becomes Name = 'abc', while Name LIKE '$P$%' becomes Name
    // LIKE 'abc%', because the quotes are already there.
    visitStretches(
        query,
        [&](Stretch kind, const QString& part) {
            out += kind == Stretch::Plain     ? QString(part).replace(kParam, outside)
                   : kind == Stretch::Literal ? QString(part).replace(kParam, inside)
                                              : part;
        },
        QuotesRead::AndDoubleQuotes);
    return out;
}

QSqlQuery runListQuery(const DbConn& conn, const QString& sql)
{
    formula::checkQuery(sql, conn.dialect());
    return (TransactionScope::active(conn) ? conn : readOnlyCompanion(conn)).exec(sql);
}

FlyListPicker* setFlyListPicker(FlyListPicker* picker)
{
    FlyListPicker* old = g_picker;
    // Only the pointer is kept and nothing is deleted, so the picker must live for as long as it
    // is installed.
    g_picker = picker;
    return old;
}

FlyListPicker* flyListPicker()
{
    return g_picker;
}

std::optional<FlyListRequest> pickListRequest(const DbConn& conn, const QString& formName, const QString& controlName,
                                              const QString& keySuffix, const ListParameter& parameter,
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
    // Brackets are mapped before the parameter goes in, so mapBrackets does not touch brackets
    // within the value.
    query = withParameter(mapBrackets(query), parameter);
    formula::checkQuery(query, conn.dialect());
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
    sql = withParameter(mapBrackets(sql), key);

    QSqlQuery r = runListQuery(conn, sql);
    // Without a row put is not called, so the controls keep what they show.
    if (!r.next()) return;
    const QSqlRecord rec = r.record();
    // The lists pair up by position and surplus entries are ignored: "A;B;C" against "x;y" fills A
    // and B only.
    const qsizetype n = std::min(fields.size(), columns.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString control = fields[i].trimmed();
        const QString column = columns[i].trimmed();
        if (control.isEmpty()) continue;
        const int idx = rec.indexOf(column);
        // Pairs before this one have already been handed to put when this raises.
        if (idx < 0)
            Raise(err::BadArgument, QStringLiteral("modData"), QStringLiteral("The fill query has no column \"%1\".").arg(column));
        put(control, queryValueText(r.value(idx)));
    }
}

}  // namespace ovik
