#pragma once

#include "Db.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// Collects (field, value, type code) triples and runs one INSERT or UPDATE
// built from them. Values are bound as parameters, so callers pass plain
// text. Type codes: "T"/"TEXT"/"nvarchar", "P"/"PWD" text; "D"/"DECIMAL",
// "A"/"AMOUNT"/"MONEY" the number ToDBAmt reads; "I"/"INT"/"smallint" its
// integer part; "N" NULL; "Dt" a date literal ("NULL", "'2026-04-01'",
// "01-Apr-2026"). The triples stay until FlushVals.
class clsDBFunctions {
public:
    clsDBFunctions();  // runs on cnCompany
    explicit clsDBFunctions(const ovik::DbConn& conn);

    void FlushVals();
    void AddField(const QString& FieldName, const QVariant& Value, const QString& TypeCode);
    // "INSERT": ... VALUES (...) + Condition; "UPDATE": SET ... + " " + Condition.
    // Reports a failure and returns false; the statement then changed nothing.
    bool ExecuteSQL(const QString& TableName, const QString& QueryType, const QString& Condition = {},
                    const QVariantList& ConditionValues = {});

    int count() const { return static_cast<int>(fields_.size()); }
    // The statement ExecuteSQL runs, with "?" for each value.
    QString statementText(const QString& TableName, const QString& QueryType, const QString& Condition) const;
    // The values bound to it, in order (raises on an unknown type code).
    QVariantList boundValues() const;

private:
    struct Triple {
        QString name;
        QString value;
        QString code;
    };
    QList<Triple> fields_;
    ovik::DbConn conn_;
    bool ownConn_ = false;
    QSqlQuery cached_;
    QString cachedSql_;
    QString cachedConn_;
};
