/*
 * Turns collected triples into one INSERT or UPDATE with bound values and runs it. The values stay
 * text until boundValues converts them by type code, so a bad code or date shows up when
 * ExecuteSQL runs, not when the field is added. statementText and boundValues walk the same list
 * in the same order, which pairs each "?" with its value. A run leaves the list filled, so
 * FlushVals has to come before the fields of the next row.
 */
#include "clsDBFunctions.h"

#include "Conversions.h"
#include "FieldType.h"
#include "OvikError.h"
#include "Transaction.h"

#include <QHash>

namespace {

[[noreturn]] void badCode(const QString& code, const QString& field)
{
    ovik::Raise(ovik::err::BadArgument, QStringLiteral("clsDBFunctions"),
                QStringLiteral("Unknown type code \"%1\" for field \"%2\".").arg(code, field));
}

QVariant valueFor(const QString& code, const QString& value, const QString& field)
{
    // The builder's own codes: "D" is a decimal here, "DT" a date, "N" a NULL.
    // Any other code is a field-type name, except the dates.
    const QString c = code.trimmed().toUpper();
    // The text is ignored here: a typed null is bound whatever was added.
    if (c == u"N") return QVariant(QMetaType::fromType<QString>());
    if (c == u"DT") {
        QString v = value.trimmed();
        if (v.isEmpty() || v.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0)
            return QVariant(QMetaType::fromType<QDate>());
        // One pair of quotes is taken off, so '2026-04-01' is parsed as 2026-04-01.
        if (v.size() >= 2 && v.startsWith(u'\'') && v.endsWith(u'\'')) v = v.mid(1, v.size() - 2);
        const QDate d = modData::ParseDate(v);
        if (!d.isValid())
            ovik::Raise(ovik::err::TypeMismatch, QStringLiteral("clsDBFunctions"),
                        QStringLiteral("\"%1\" is not a date (field \"%2\").").arg(value, field));
        return d;
    }
    static const QHash<QString, ovik::FieldType> letters = {
        {QStringLiteral("T"), ovik::FieldType::Text},    {QStringLiteral("P"), ovik::FieldType::Password},
        {QStringLiteral("D"), ovik::FieldType::Decimal}, {QStringLiteral("A"), ovik::FieldType::Amount},
        {QStringLiteral("I"), ovik::FieldType::Int}};
    // The letter table wins over the type names, so "D" is a decimal whatever fieldTypeOf would
    // read in it.
    const ovik::FieldType t = letters.value(c, ovik::fieldTypeOf(c, ovik::TypeSpelling::Loose, ovik::TypeAliases::ColumnTypes));
    switch (t) {
    case ovik::FieldType::Text:
    case ovik::FieldType::Password:
        return value;
    case ovik::FieldType::Int:
        return QVariant(modData::ToDBAmt(value).toLongLong());
    case ovik::FieldType::Decimal:
    case ovik::FieldType::Amount:
    case ovik::FieldType::Money:
        // Bound as typed; the column keeps what its type holds.
        return modData::ToDBAmt(value).toVariant();
    default:
        badCode(code, field);
    }
}

}  // namespace

clsDBFunctions::clsDBFunctions() = default;

clsDBFunctions::clsDBFunctions(const ovik::DbConn& conn) : conn_(conn), ownConn_(true) {}

// The prepared statement is left alone, so the next row with the same fields in the same order
// needs no new prepare.
void clsDBFunctions::FlushVals()
{
    fields_.clear();
}

void clsDBFunctions::AddField(const QString& FieldName, const QVariant& Value, const QString& TypeCode)
{
    try {
        // A null becomes empty text, which the code "Dt" later binds as a null date.
        fields_.append(Triple{FieldName, Value.isNull() ? QString() : Value.toString(), TypeCode});
    } catch (...) {
        ErrorIn(QStringLiteral("clsDBFunctions"), QStringLiteral("AddField"));
    }
}

// Table, field names and condition are joined in as they are; the values alone are bound. Fields A
// and B give "INSERT INTO T (A, B) VALUES (?, ?) " or "UPDATE T SET A=?, B=? ", followed by the
// condition, which brings its own WHERE.
QString clsDBFunctions::statementText(const QString& TableName, const QString& QueryType,
                                      const QString& Condition) const
{
    const QString kind = QueryType.trimmed().toUpper();
    QStringList names;
    for (const auto& f : fields_) names << f.name;
    if (kind == u"INSERT") {
        QStringList marks;
        for (qsizetype i = 0; i < fields_.size(); ++i) marks << QStringLiteral("?");
        return QStringLiteral("INSERT INTO ") + TableName + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
               QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(") ") + Condition;
    }
    if (kind == u"UPDATE") {
        QStringList pairs;
        for (const QString& n : names) pairs << n + QStringLiteral("=?");
        return QStringLiteral("UPDATE ") + TableName + QStringLiteral(" SET ") + pairs.join(QStringLiteral(", ")) +
               u' ' + Condition;
    }
    ovik::Raise(ovik::err::BadArgument, QStringLiteral("clsDBFunctions"),
                QStringLiteral("Unknown statement kind \"%1\".").arg(QueryType));
}

QVariantList clsDBFunctions::boundValues() const
{
    QVariantList v;
    v.reserve(fields_.size());
    for (const auto& f : fields_) v << valueFor(f.code, f.value, f.name);
    return v;
}

bool clsDBFunctions::ExecuteSQL(const QString& TableName, const QString& QueryType, const QString& Condition,
                                const QVariantList& ConditionValues)
{
    const ovik::DbConn conn = ownConn_ ? conn_ : cnCompany();
    try {
        const QString sql = statementText(TableName, QueryType, Condition);
        QVariantList values = boundValues();
        // The condition's marks stand behind those of the fields, so its values go last.
        values += ConditionValues;
        // Builders that run the same statement over and over keep it prepared.
        if (sql != cachedSql_ || conn.name() != cachedConn_ || cached_.driver() != conn.db().driver()) {
            // The driver is compared too, because a connection reopened under the same name may
            // have a new one, and the kept query belongs to the old.
            cached_ = conn.prepare(sql);
            cachedSql_ = sql;
            cachedConn_ = conn.name();
        }
        conn.execPrepared(cached_, values);
        return true;
    } catch (...) {
        // No statement text is empty, so this forces a fresh prepare on the next run.
        cachedSql_.clear();
        // A caller that goes on after the report can no longer commit half of its save.
        ovik::TransactionScope::markFailed(conn);
        ErrorIn(QStringLiteral("clsDBFunctions"), QStringLiteral("ExecuteSQL"));
        return false;
    }
}
