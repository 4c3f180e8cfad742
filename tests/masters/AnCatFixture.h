#pragma once

#include "MasterDialogFixture.h"

#include <QSqlQuery>

// Rows the analysis category tests start from: document heads (put into
// the year whether or not its template has them), categories, their values
// and documents' values.
namespace ancat {

// II "Invoice Issue" and QI "Quotation Issue" enabled, XX "Retired" not,
// in place of the template's heads.
inline void heads()
{
    const ovik::DbConn c = cnCompany();
    c.execute(QStringLiteral("DELETE FROM DOCHeads"));
    c.execute(QStringLiteral("INSERT INTO DOCHeads (HeadSrNo, SName, Name, Enable) VALUES (901, 'II', 'Invoice Issue', 1)"));
    c.execute(QStringLiteral("INSERT INTO DOCHeads (HeadSrNo, SName, Name, Enable) VALUES (902, 'QI', 'Quotation Issue', 1)"));
    c.execute(QStringLiteral("INSERT INTO DOCHeads (HeadSrNo, SName, Name, Enable) VALUES (903, 'XX', 'Retired', 0)"));
}

inline void category(qint64 id, const QString& name, const QString& type, const QString& codes,
                     const QString& level = QStringLiteral("HEADER"), const QVariant& required = 0)
{
    cnCompany().execute(QStringLiteral("INSERT INTO AnCatMst (AnCatID, AnCatName, AnCatSrNo, AnCatLevel, AnCatValueType, "
                                       "AnCatAskAt, AnCatMandetoy, AnCatTXNType) VALUES (?, ?, ?, ?, ?, 'START', ?, ?)"),
                        {id, name, id, level, type, required, codes});
}

inline void value(qint64 id, qint64 cat, const QString& name, int srNo)
{
    cnCompany().execute(QStringLiteral("INSERT INTO AnCatVals (ValueID, AnCatID, ValueName, ValueSrNo) VALUES (?, ?, ?, ?)"),
                        {id, cat, name, srNo});
}

inline void docValue(qint64 doc, qint64 cat, const QVariant& valueId, const QVariant& text = QVariant(QMetaType::fromType<QString>()))
{
    cnCompany().execute(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel) VALUES (?, ?, ?, ?, 'DOC HEADER')"),
                        {doc, cat, valueId, text});
}

// A document header of the kind, as the browser stores one.
inline qint64 document(qint64 id, const QString& kind = QStringLiteral("II"))
{
    cnCompany().execute(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName) VALUES (?, ?)"), {id, kind});
    return id;
}

// "id|name|srNo" of the category's values by ValueSrNo.
inline QStringList values(qint64 cat)
{
    QStringList out;
    QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT ValueID, ValueName, ValueSrNo FROM AnCatVals WHERE AnCatID = ? ORDER BY ValueSrNo, ValueID"), {cat});
    while (q.next()) out << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
    return out;
}

}  // namespace ancat
