#pragma once

#include "Db.h"

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

namespace ovik::test {

// Rows of the catalogue for a test, written in one shape for every test
// program. Fields left out take the table's defaults; an invalid QVariant
// is NULL.
class CatalogueBuilder {
public:
    struct Field {
        int id = 0;
        QString tab;       // without "TAB_"
        QString name;
        QVariant type;
        QVariant caption;  // invalid: the field's name
        QVariant length;
        bool required = false;
        bool multiLine = false;
        bool pkey = false;
        int rowHeight = 350;
        QVariant scale = 0;
        QString mst = QStringLiteral("FLD");
        QVariant formula;
    };
    struct Column {
        QString list;
        QString colName;
        QVariant fldId;
        QString caption;
        int colNo = 0;
        bool visible = true;
        int orderBy = 0;
        QVariant where1;
        QVariant where2;
        QVariant alignment = 0;
        QVariant width = 1500;
    };
    // A pick list (no parent) or its dependent fill (parent = the field).
    struct Link {
        QString form;
        QString fld;
        QVariant parent;
        QVariant caption;
        QVariant query;
        QVariant pkName = QStringLiteral("TabSrNo");
        QVariant hidePk = 1;
        QVariant selColNo = 1;
        QVariant captionList;
        QVariant fldList;
        QVariant valList;
    };
    // A master (MSTMST).
    struct Master {
        QString lstName;
        QVariant table;    // without "TAB_"
        QVariant caption;
        QVariant index;
        QVariant visible = 1;
        QVariant catField;
    };
    // A document type with its numbering.
    struct DocType {
        int id = 0;
        QString sname;
        QVariant prefixType;
        QVariant noType;
        QVariant suffixType;
        QVariant prefix;
        QVariant suffix;
        QVariant sep;
        QVariant start = 1;
        QVariant txnType = QStringLiteral("SALES");
        QVariant formType = QStringLiteral("II");
        QVariant name;     // invalid: sname + " type"; a null one is NULL
        // Further DOCMST columns and their values ("DocEnable", 0).
        QList<QPair<QString, QVariant>> more;
    };

    explicit CatalogueBuilder(DbConn conn) : conn_(std::move(conn)) {}

    void field(const Field& f) const;
    // A custom text field of a master's table, the one member of set (its
    // include string too) in column 1.
    void customField(int id, const QString& tab, const QString& name, int length, const QString& set) const;
    // A field of a field set (AutoForms).
    void member(const QString& set, const QString& include, int fldId, int colNo) const;
    // A list window (AutoListPrp) and its columns (AutoLists).
    void list(const QString& name, const QVariant& idFld, int maxCount = 0) const;
    void column(const Column& c) const;
    void link(const Link& l) const;
    void master(const Master& m) const;
    void docType(const DocType& d) const;
    // The grid columns (COLProp) of type from, again for type to.
    void columnsLike(const QString& to, const QString& from) const;

    // Creates "TAB_" + name keyed by TabSrNo with these further columns
    // ("Name nvarchar(50)", ...).
    void recordTable(const QString& name, const QStringList& columns) const;

private:
    DbConn conn_;
};

}  // namespace ovik::test
