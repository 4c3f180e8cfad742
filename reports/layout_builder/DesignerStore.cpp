/*
 * Reads the designer's template store through fixed queries, each copying its rows into plain
 * value structs. The reading functions keep no state and work on the connection handed to them,
 * normally the one from open(), which makes sure the file exists before connecting. Columns are
 * taken by position, so each SELECT list and the code reading it have to change together.
 */
#include "DesignerStore.h"

#include "DesignerFile.h"

#include <QSqlQuery>

namespace ovik::reports::DesignerStore {

namespace {

// Shared by both template lists. The statement must give the id first and the name second; a NULL
// name comes out as an empty text.
QList<TemplateName> names(const DbConn& conTmp, const QString& sql, const QVariantList& binds = {})
{
    QList<TemplateName> out;
    QSqlQuery q = conTmp.exec(sql, binds);
    while (q.next()) out << TemplateName{q.value(0).toInt(), q.value(1).toString()};
    return out;
}

}  // namespace

QString path()
{
    return DesignerFile::storePath();
}

QString ensure()
{
    return DesignerFile::ensure();
}

DbConn open()
{
    // ensure() runs while the arguments are evaluated, so the file is in place before the
    // connection opens. That matters because a read-only connection could not create it.
    return openConnection(ConnectionName, ConnectionSpec::sqliteFile(ensure(), true));
}

QStringList templateCategories(const DbConn& conTmp)
{
    QStringList out;
    // DISTINCT keeps NULL as a value of its own, and SQLite sorts it first, so templates without a
    // category produce one empty entry at the top of the list.
    QSqlQuery q = conTmp.exec(QStringLiteral(
        "SELECT DISTINCT TemplateCategory FROM TemplateMaster WHERE TemplateType = 'R' ORDER BY TemplateCategory"));
    while (q.next()) out << q.value(0).toString();
    return out;
}

QList<TemplateName> templates(const DbConn& conTmp)
{
    return names(conTmp, QStringLiteral("SELECT TemplateID, TemplateName FROM TemplateMaster WHERE TemplateType = 'R' "
                                        "ORDER BY TemplateID"));
}

QList<TemplateName> templatesOf(const DbConn& conTmp, const QString& category)
{
    // The category is bound as a parameter, so quotes in its name can't break the statement.
    return names(conTmp,
                 QStringLiteral("SELECT TemplateID, TemplateName FROM TemplateMaster WHERE TemplateCategory = ? "
                                "ORDER BY TemplateID"),
                 {category});
}

QList<SourceRow> templateSourceRows(const DbConn& conTmp, qint32 templateId)
{
    QList<SourceRow> out;
    QSqlQuery q = conTmp.exec(QStringLiteral("SELECT FieldID, FieldGroup, TableName, FieldName, FieldCaption, OrderBy, "
                                             "IsVisible, FromTable, Where1, Where2, Formula FROM TemplateSource "
                                             "WHERE TemplateID = ? ORDER BY FieldID"),
                              {templateId});
    while (q.next()) {
        SourceRow r;
        r.FieldID = q.value(0).toInt();
        r.FieldGroup = q.value(1).toString();
        r.TableName = q.value(2).toString();
        r.FieldName = q.value(3).toString();
        r.FieldCaption = q.value(4).toString();
        r.OrderBy = q.value(5).toInt();
        // Only a stored 1 counts as visible; 0, NULL or 2 all give false. Hidden rows are still
        // returned, with the flag cleared, since the query doesn't filter on it.
        r.IsVisible = q.value(6).toInt() == 1;
        // These four stay QVariant while the texts above become QString, where NULL and an empty
        // text would look much the same.
        r.FromTable = q.value(7);
        r.Where1 = q.value(8);
        r.Where2 = q.value(9);
        r.Formula = q.value(10);
        out << r;
    }
    return out;
}

QList<ParameterRow> templateParameterRows(const DbConn& conTmp, qint32 templateId)
{
    QList<ParameterRow> out;
    QSqlQuery q = conTmp.exec(QStringLiteral("SELECT ParameterType, ParameterSrNo, parameterName, Caption, DataType, "
                                             "Length, Scale, QuerySource, MultiValues, IsVisible, IsRequired "
                                             "FROM Parameters WHERE TemplateID = ? ORDER BY ParameterSrNo"),
                              {templateId});
    while (q.next()) {
        ParameterRow r;
        r.ParameterType = q.value(0).toString();
        r.ParameterSrNo = q.value(1).toInt();
        r.parameterName = q.value(2).toString();
        r.Caption = q.value(3).toString();
        r.DataType = q.value(4).toString();
        // Left as QVariant so that a missing length or scale can be told apart from a stored 0.
        r.Length = q.value(5);
        r.Scale = q.value(6);
        r.QuerySource = q.value(7);
        // True gives 1; false or NULL give 0.
        r.MultiValues = q.value(8).toInt() == 1;
        r.IsVisible = q.value(9).toInt() == 1;
        r.IsRequired = q.value(10).toInt() == 1;
        out << r;
    }
    return out;
}

QString defaultParameter(const DbConn& conTmp, qint32 templateId)
{
    return conTmp.scalar(QStringLiteral("SELECT DefaultParameter FROM TemplateMaster WHERE TemplateID = ?"), {templateId})
        .toString();
}

}  // namespace ovik::reports::DesignerStore
