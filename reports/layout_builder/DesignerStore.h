#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The template store "Designer.dat" in the program's folder: made from the
// program's own sources when it is missing, opened read-only, and the reads
// the designer's Add Report and Save Report dialogs make of it.
namespace ovik::reports::DesignerStore {

inline const QString ConnectionName = QStringLiteral("conTmp");

// The store's path in the program's folder.
QString path();
// Builds the store there when it is missing; a file that is there, the
// installation's own or an edited one, is kept. Returns the path.
QString ensure();
// ensure(), then the store opened read-only under ConnectionName.
DbConn open();

struct TemplateName {
    qint32 id = 0;
    QString name;
};
struct SourceRow {
    qint32 FieldID = 0;
    QString FieldGroup, TableName, FieldName, FieldCaption;
    qint32 OrderBy = 0;
    bool IsVisible = false;
    QVariant FromTable, Where1, Where2, Formula;  // NULL kept, as the copy writes it
};
struct ParameterRow {
    QString ParameterType;
    qint32 ParameterSrNo = 0;
    QString parameterName, Caption, DataType;
    QVariant Length, Scale, QuerySource;
    bool MultiValues = false, IsVisible = false, IsRequired = false;
};

// The categories of the report templates ('R'), by name.
QStringList templateCategories(const DbConn& conTmp);
// The report templates, in id order.
QList<TemplateName> templates(const DbConn& conTmp);
// The templates of any type filed under the category, in id order.
QList<TemplateName> templatesOf(const DbConn& conTmp, const QString& category);
// A template's query rows in FieldID order and its parameters in
// ParameterSrNo order, as the first save copies them.
QList<SourceRow> templateSourceRows(const DbConn& conTmp, qint32 templateId);
QList<ParameterRow> templateParameterRows(const DbConn& conTmp, qint32 templateId);
// The template's DefaultParameter; empty for no row or NULL.
QString defaultParameter(const DbConn& conTmp, qint32 templateId);

}  // namespace ovik::reports::DesignerStore
