#pragma once

// The report designer's tests: a year made as New Company makes it, the
// template store of the program's folder (the shipped one, or one made
// here from its schema alone), templates written as the capture writes
// their layout rows, and the rows of a stored report.
#include "ARGraber.h"
#include "DesignerFile.h"
#include "DesignerStore.h"
#include "NewCompanyYear.h"
#include "Transaction.h"
#include "model/Report.h"

#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <functional>

namespace ovik::test {

// A query row of a template: "Group|Table|Field|Caption" and its extras.
struct SourceSpec {
    QString group, table, field, caption;
    bool visible = true;
    QString from, where1, where2, formula;
    int orderBy = 0;
};

// The scratch id a template's layout is captured under, inside a
// transaction that is then undone.
inline constexpr qint32 ScratchId = 199999;

// A template store of the schema alone, in the program's folder: what an
// installation whose store holds only the test's templates would have.
inline void emptyTemplateStore()
{
    const QString path = reports::DesignerStore::path();
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + QString::fromLatin1(suffix));
    ScopedConnection c(ConnectionSpec::sqliteFile(path));
    c->executeBatch(DesignerFile::schemaScript());
}

// The layout of report as the capture writes it, written into the store
// under the template id, each sub-report control linked to the template
// links names; its TemplateMaster row and query rows with it.
inline void writeTemplate(qint32 id, const QString& name, const QString& category, const QString& type,
                          const QVariant& defParam, const rk::Report& report, const QList<SourceSpec>& source = {},
                          const QMap<QString, qint32>& links = {})
{
    struct Row {
        QVariantList values;
    };
    QList<Row> fields, props, images;
    {
        const DbConn c = cnCompany();
        TransactionScope tx(c);
        std::unique_ptr<rk::Report> copy = report.clone();
        ARGraber().GrabToDB(ScratchId, copy);
        // Each read whole before the next: PostgreSQL's cursors share the connection.
        const auto rows = [&](const QString& sql) {
            QList<QVariantList> out;
            QSqlQuery q = c.exec(sql, {ScratchId});
            while (q.next()) {
                QVariantList r;
                for (int i = 0; i < q.record().count(); ++i) r << q.value(i);
                out << r;
            }
            return out;
        };
        for (const QVariantList& r : rows(QStringLiteral("SELECT FLDID, FLDType, FLDSrNo, FLDName, GroupName FROM "
                                                         "RPTFLDsAR WHERE RptID = ? ORDER BY FLDID"))) {
            const QVariant link = r[1].toString() == u"SubReport" && links.contains(r[3].toString())
                                      ? QVariant(links.value(r[3].toString()))
                                      : QVariant(QMetaType::fromType<int>());
            fields << Row{{id, r[0], r[1], r[2], r[3], r[4], link}};
        }
        for (const QVariantList& r : rows(QStringLiteral("SELECT FLDID, FLDProp, FLDPropVal FROM RPTFLDPropsAR WHERE RPTID = ?")))
            props << Row{QVariantList{id} + r};
        for (const QVariantList& r :
             rows(QStringLiteral("SELECT FLDID, FLDProp, FLDPropVal, PictureSize FROM RPTFldImgAR WHERE RPTID = ?")))
            images << Row{QVariantList{id} + r};
    }  // undone
    ScopedConnection s(ConnectionSpec::sqliteFile(reports::DesignerStore::path()));
    TransactionScope tx(s.conn());
    s->exec(QStringLiteral("INSERT INTO TemplateMaster (TemplateID, TemplateName, TemplateCategory, TemplateType, "
                           "DefaultParameter) VALUES (?, ?, ?, ?, ?)"),
            {id, name, category, type, defParam});
    for (const Row& r : fields)
        s->exec(QStringLiteral("INSERT INTO TemplateFields (TemplateID, FieldID, FieldType, FieldSrNo, FieldName, "
                               "GroupName, LinkReportID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                r.values);
    for (const Row& r : props)
        s->exec(QStringLiteral("INSERT INTO FieldProperties (TemplateID, FieldID, FieldProperty, FieldPropertyValue) "
                               "VALUES (?, ?, ?, ?)"),
                r.values);
    for (const Row& r : images)
        s->exec(QStringLiteral("INSERT INTO FieldImage (TemplateID, FieldID, FieldProperty, FieldPropertyValue, "
                               "PictureSize) VALUES (?, ?, ?, ?, ?)"),
                r.values);
    int fieldId = 0;
    for (const SourceSpec& f : source) {
        const auto orNull = [](const QString& t) { return t.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t); };
        s->exec(QStringLiteral("INSERT INTO TemplateSource (TemplateID, FieldID, FieldGroup, TableName, FieldName, "
                               "FieldCaption, OrderBy, IsVisible, FromTable, Where1, Where2, Formula, ColName) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, ++fieldId, orNull(f.group), f.table, f.field, f.caption, f.orderBy, f.visible ? 1 : 0, orNull(f.from),
                 orNull(f.where1), orNull(f.where2), orNull(f.formula), f.field});
    }
    tx.commit();
}

// A parameter of a template: "P", "G" or "R", its place, name, caption,
// type, length and scale (invalid: NULL), the value query and the flags.
inline void writeParameter(qint32 templateId, int srNo, const QString& name, const QString& caption,
                           const QString& dataType, const QVariant& length, const QVariant& query, bool multi,
                           bool required, const QString& type = QStringLiteral("P"))
{
    ScopedConnection s(ConnectionSpec::sqliteFile(reports::DesignerStore::path()));
    s->exec(QStringLiteral("INSERT INTO [Parameters] (TemplateID, ParameterType, ParameterSrNo, parameterName, Caption, "
                           "DataType, Length, Scale, QuerySource, MultiValues, IsVisible, IsRequired) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, 1, ?)"),
            {templateId, type, srNo, name, caption, dataType,
             length.isValid() ? length : QVariant(QMetaType::fromType<int>()),
             query.isValid() ? query : QVariant(QMetaType::fromType<QString>()), multi ? 1 : 0, required ? 1 : 0});
}

// A stored report's layout and catalogue row as the save writes them.
inline void storeLayout(qint32 id, std::unique_ptr<rk::Report> r, const QString& callFrom = QStringLiteral("X"),
                        const QString& name = {})
{
    const DbConn c = cnCompany();
    TransactionScope tx(c);
    ARGraber().GrabToDB(id, r);
    const QString n = name.isEmpty() ? QStringLiteral("Sub-%1").arg(id) : name;
    c.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptName, RptCaption, IsVisible, Category, CallFrom, CFPath) "
                          "VALUES (?, ?, ?, 0, '', ?, ?)"),
           {id, n, n, callFrom, QString::number(id)});
    tx.commit();
}

// A sub-report control of a stored report pointed at another report.
inline void linkControl(qint32 main, const QString& control, qint32 to)
{
    cnCompany().exec(QStringLiteral("UPDATE RPTFLDsAR SET LinkRptID = ? WHERE RptID = ? AND FLDName = ?"),
                     {to, main, control});
}

// A blank report (page header, detail, page footer) with a control of each
// class named, "Class:Name@Section" ("SubReport:subA@Detail").
inline std::unique_ptr<rk::Report> layoutOf(const QStringList& controls, const QStringList& groups = {})
{
    auto r = rk::Report::newBlank();
    for (const QString& g : groups) {
        r->addSection(g, r->sectionIndex(u"Detail"), rk::GroupHeader);
        QString footer = g;
        footer.replace(QStringLiteral("Header"), QStringLiteral("Footer"));
        r->addSection(footer, r->sectionIndex(u"Detail") + 1, rk::GroupFooter);
    }
    for (const QString& c : controls) {
        const QString cls = c.section(u':', 0, 0), name = c.section(u':', 1).section(u'@', 0, 0),
                      section = c.section(u'@', 1);
        rk::Control& made = r->section(section).add(QStringLiteral("DDActiveReports2.") + cls);
        made.set(u"Name", name);
    }
    return r;
}

// A report's layout rows ("FLDID|FLDType|FLDName|GroupName|link" and
// "FLDID|FLDProp|value"), or a template's under the store's names.
inline QStringList layoutRows(const DbConn& c, qint32 id, bool templ)
{
    // Each read whole before the next: PostgreSQL's cursors share the connection.
    const auto read = [&](const QString& sql, const std::function<QString(const QSqlQuery&)>& line) {
        QStringList out;
        QSqlQuery q = c.exec(sql, {id});
        while (q.next()) out << line(q);
        return out;
    };
    QStringList out = read(templ ? QStringLiteral("SELECT FieldID, FieldType, FieldName, GroupName, FieldSrNo FROM "
                                                  "TemplateFields WHERE TemplateID = ? ORDER BY FieldID")
                                 : QStringLiteral("SELECT FLDID, FLDType, FLDName, GroupName, FLDSrNo FROM RPTFLDsAR "
                                                  "WHERE RptID = ? ORDER BY FLDID"),
                           [](const QSqlQuery& q) {
                               return QStringLiteral("%1|%2|%3|%4|%5").arg(q.value(0).toString(), q.value(1).toString(),
                                                                          q.value(2).toString(), q.value(3).toString(),
                                                                          q.value(4).toString());
                           });
    out << read(templ ? QStringLiteral("SELECT FieldID, FieldProperty, FieldPropertyValue FROM FieldProperties WHERE "
                                       "TemplateID = ? ORDER BY FieldID, FieldProperty")
                      : QStringLiteral("SELECT FLDID, FLDProp, FLDPropVal FROM RPTFLDPropsAR WHERE RPTID = ? "
                                       "ORDER BY FLDID, FLDProp"),
                [](const QSqlQuery& q) {
                    return QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(),
                                                          q.value(2).isNull() ? QStringLiteral("<NULL>") : q.value(2).toString());
                });
    out << read(templ ? QStringLiteral("SELECT FieldID, FieldProperty, PictureSize, FieldPropertyValue FROM FieldImage "
                                       "WHERE TemplateID = ? ORDER BY FieldID")
                      : QStringLiteral("SELECT FLDID, FLDProp, PictureSize, FLDPropVal FROM RPTFldImgAR WHERE RPTID = ? "
                                       "ORDER BY FLDID"),
                [](const QSqlQuery& q) {
                    return QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(),
                                                             q.value(2).toString(),
                                                             QString::fromLatin1(q.value(3).toByteArray().toBase64()));
                });
    return out;
}

}  // namespace ovik::test
