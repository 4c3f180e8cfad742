/*
 * Writes catalogue rows for tests and creates the record tables they describe, all through the one
 * connection the builder holds. Most methods turn a struct or a few arguments into a single
 * parameterised INSERT, so the database sees each row as soon as the call returns from exec. Rows
 * refer to one another only by the ids and names the caller passes, and nothing here compares them
 * across calls. Values are bound by position, so a column added to a statement needs its
 * placeholder and its value at the same place.
 */
#include "CatalogueBuilder.h"

#include "DbAdmin.h"
#include "SqlText.h"
#include "TestEnv.h"

namespace ovik::test {

void CatalogueBuilder::field(const Field& f) const
{
    // Only an invalid caption falls back to the name: a field "Qty" with none set is captioned
    // "Qty". A valid QVariant holding a null counts as given and is bound as it stands.
    conn_.exec(QStringLiteral("INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, FldRequired, IsMultiLine, fldType, "
                              "fldScale, FldLength, FldPKEY, RowHeight, fldMST, Formula) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {f.id, f.tab, f.name, f.caption.isValid() ? f.caption : QVariant(f.name), f.required, f.multiLine, f.type,
                f.scale, f.length, f.pkey, f.rowHeight, f.mst, f.formula});
}

void CatalogueBuilder::customField(int id, const QString& tab, const QString& name, int length, const QString& set) const
{
    // Members not named here keep the defaults of Field, so the caption becomes the name and the
    // row height is 350.
    field({.id = id, .tab = tab, .name = name, .type = QStringLiteral("TEXT"), .length = length});
    member(set, set, id, 1);
}

void CatalogueBuilder::member(const QString& set, const QString& include, int fldId, int colNo) const
{
    conn_.exec(QStringLiteral("INSERT INTO AutoForms (frmName, IncludeString, fldID, ColNo) VALUES (?, ?, ?, ?)"),
               {set, include, fldId, colNo});
}

void CatalogueBuilder::list(const QString& name, const QVariant& idFld, int maxCount) const
{
    conn_.exec(QStringLiteral("INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES (?, ?, ?)"),
               {name, idFld, maxCount});
}

void CatalogueBuilder::column(const Column& c) const
{
    // where1 and where2 are bound as values, so their text is stored in the row and not run as
    // part of this statement.
    conn_.exec(QStringLiteral("INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, OrderBy, "
                              "WhereClause1, WhereClause2, ColNo, Alignment, ColWidth) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {c.list, c.colName, c.fldId, c.caption, c.visible ? 1 : 0, c.orderBy, c.where1, c.where2, c.colNo, c.alignment,
                c.width});
}

void CatalogueBuilder::link(const Link& l) const
{
    conn_.exec(QStringLiteral("INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, "
                              "SelColNo, CaptionList, FldList, ValList) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {l.form, l.fld, l.parent, l.caption, l.query, l.pkName, l.hidePk, l.selColNo, l.captionList, l.fldList,
                l.valList});
}

void CatalogueBuilder::master(const Master& m) const
{
    conn_.exec(QStringLiteral("INSERT INTO MSTMST (lstName, TableName, MSTCaption, MSTIndex, IsVisible, CatFLD) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {m.lstName, m.table, m.caption, m.index, m.visible, m.catField});
}

void CatalogueBuilder::docType(const DocType& d) const
{
    // columns, marks and values grow in step: twelve entries each here, then one more in each for
    // every pair in d.more.
    QString columns = QStringLiteral("DocID, TXNType, FormType, DocSName, DocName, DocNoPrefixType, DocNoType, DocNoSuffixType, "
                                     "DocNoPrefix, DocNoSuffix, DocNoSepChar, DocNoStart");
    QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
    QVariantList values{d.id, d.txnType, d.formType, d.sname, d.name.isValid() ? d.name : QVariant(d.sname + QStringLiteral(" type")),
                        d.prefixType, d.noType, d.suffixType, d.prefix, d.suffix, d.sep, d.start};
    for (const auto& [column, value] : d.more) {
        // Placeholders can stand for values but not for column names, so the name is spliced into
        // the SQL text and has to pass this check first.
        requireIdentifier(column, QStringLiteral("CatalogueBuilder"));
        columns += QStringLiteral(", ") + column;
        marks += QStringLiteral(", ?");
        values << value;
    }
    conn_.exec(QStringLiteral("INSERT INTO DOCMST (") + columns + QStringLiteral(") VALUES (") + marks + u')', values);
}

void CatalogueBuilder::columnsLike(const QString& to, const QString& from) const
{
    // The first placeholder is a constant in the SELECT and gives each copied row its new
    // DocSName; the second picks the source rows. If from has no rows, nothing is inserted.
    conn_.exec(QStringLiteral("INSERT INTO COLProp (DocSName, ColSrNo, ColCaption, ColWidth, ColName, ColAlignment, "
                              "ColDataType, ColDataLength, ColPrecision, ColFormula, ColLocked) SELECT ?, ColSrNo, "
                              "ColCaption, ColWidth, ColName, ColAlignment, ColDataType, ColDataLength, ColPrecision, "
                              "ColFormula, ColLocked FROM COLProp WHERE DocSName = ?"),
               {to, from});
}

void CatalogueBuilder::recordTable(const QString& name, const QStringList& columns) const
{
    // A fixture's own shape replaces the year template's table of that name.
    DbAdmin::executeDdl(conn_, dropStatement(conn_, QStringLiteral("TABLE IF EXISTS TAB_") + name));
    QString ddl = QStringLiteral("CREATE TABLE TAB_") + name + QStringLiteral(" (TabSrNo int NOT NULL, ");
    // Each definition brings its own trailing comma because the constraint always follows, so an
    // empty list also gives valid DDL. For name "X" and "Name nvarchar(50)" the body reads TabSrNo
    // int NOT NULL, Name nvarchar(50), CONSTRAINT PK_TAB_X PRIMARY KEY (TabSrNo).
    for (const QString& c : columns) ddl += c + QStringLiteral(", ");
    ddl += QStringLiteral("CONSTRAINT PK_TAB_") + name + QStringLiteral(" PRIMARY KEY (TabSrNo))");
    DbAdmin::executeDdl(conn_, ddl);
}

}  // namespace ovik::test
