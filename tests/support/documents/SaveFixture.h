#pragma once

#include "DbAdmin.h"
#include "DocumentFixture.h"
#include "DocumentLoader.h"
#include "DocumentSave.h"
#include "DocumentTotals.h"
#include "ItemGridModel.h"

#include <QPair>
#include <QSqlRecord>

// A document over plain models for the save, and readers of what it wrote.
namespace ovik::documents::test {

inline const QDate kSaveDay(2026, 6, 15);

// Custom fields as the field grid holds them: column 1 the name, column 10
// the value.
class CustomFields : public FieldGridAccess {
public:
    int Rows() const override { return int(rows.size()); }
    QString TextMatrix(int r, int c) const override
    {
        if (r < 0 || r >= rows.size()) return {};
        return c == 1 ? rows[r].first : c == 10 ? rows[r].second : QString();
    }
    void setTextMatrix(int r, int c, const QString& t) override
    {
        if (r >= 0 && r < rows.size() && c == 10) rows[r].second = t;
    }
    QList<QPair<QString, QString>> rows;
};

// A trading document of a kind over plain grids, number box and custom
// fields (Fields), with the lists of the year.
template <typename Fields>
struct PlainDocument {
    ItemGridModel IG, IC;
    Fields fields;
    NumberBox number;
    std::unique_ptr<TradeDocument> doc;

    void make(const DbConn& c, const QString& kind, const QString& DocSName, qint64 id, bool add)
    {
        IG.InitNewGrid();
        IC.InitNewGrid();
        doc = std::make_unique<TradeDocument>(TradeDocKinds::get(kind), DocSName, id, add, IG, IC, fields, number);
        SetLists(*doc, c, 123, 6000);
    }
    // Loaded on kSaveDay: a new one (add) numbered id, of party on its
    // account, with its defaults; or the stored one read back (false when
    // it could not be).
    bool load(const DbConn& c, qint64 id, bool add, const PickValue& party, const PickValue& account)
    {
        DocumentLoader loader(c, kSaveDay, QDate(2026, 4, 1), QDate(2027, 3, 31));
        if (!add) return loader.loadSaved(*doc);
        loader.loadNew(*doc);
        number.no = static_cast<qint32>(id);
        DocumentHeader& h = doc->header();
        h.party = party;
        h.headerAccount = account;
        h.version = 1;
        return true;
    }
};

struct SaveDoc : PlainDocument<CustomFields> {
    bool loaded = true;

    // A new document (add) with its defaults, or the stored one read back.
    SaveDoc(const DbConn& c, qint64 id, bool add, const QString& kind = QStringLiteral("II"), int lines = 4)
    {
        make(c, kind, QStringLiteral("II"), id, add);
        loaded = load(c, id, add, {QStringLiteral("700"), QStringLiteral("Party")},
                      {QStringLiteral("900"), QStringLiteral("Debtors")});
        while (IG.Rows() < lines) IG.AddRow(IG.Rows() + 1);
        doc->setModified(true);
    }
    // A line of an item on its account and register column.
    void line(int row, const QString& item, const QString& qty, const QString& rate, qint32 account = 0,
              const QString& reg = QStringLiteral("Sales"))
    {
        while (IG.Rows() < row) IG.AddRow(IG.Rows() + 1);
        IG.setTextMatrix(row, 0, QString::number(row));
        IG.setTextMatrix(row, cNarration, item);
        IG.setCellTag(row, cNarration, QString::number(100 + row));
        IG.setTextMatrix(row, cQuantity, qty);
        IG.setTextMatrix(row, cUnit, QStringLiteral("Nos"));
        IG.setTextMatrix(row, cRate, rate);
        IG.setRowData(row, account ? account : 500 + row);
        IG.setCellTag(row, 0, reg);
    }
    void useTemplate(const DbConn& c, qint64 id)
    {
        doc->header().chargeTmpl.tag = QString::number(id);
        SetChargeGrid(*doc, c, 6000, 123);
    }
    SaveResult save(const DbConn& c, DocumentView& view, const QString& user = QStringLiteral("Asha"))
    {
        return DocumentSave::save(*doc, view, c, user);
    }
};

// Each row of a query as one text, its values joined by "|"; amounts in
// their plain form.
inline QStringList rowsOf(const DbConn& c, const QString& sql, const QVariantList& binds = {})
{
    QStringList out;
    QSqlQuery q = c.exec(sql, binds);
    const int n = q.record().count();
    while (q.next()) {
        QStringList v;
        for (int i = 0; i < n; ++i) {
            const QVariant x = q.value(i);
            if (x.isNull()) v << QStringLiteral("NULL");
            else if (const auto d = Decimal::parse(x.toString())) v << d->toString();
            else v << x.toString();
        }
        out << v.join(u'|');
    }
    return out;
}

// A document's postings: type|SrNo|side|amount|account|register|sign, in
// the order of type and number.
inline QStringList postingsOf(const DbConn& c, qint64 id)
{
    QStringList out;
    QSqlQuery q = c.exec(QStringLiteral("SELECT ChargeType, SrNo, AccSign, Amount, AccID, RegColName, RegSign FROM ACCPST "
                                        "WHERE DocID = ? ORDER BY ChargeType, SrNo"),
                         {id});
    while (q.next())
        out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           Decimal::fromVariant(q.value(3)).toString(), q.value(4).toString(), q.value(5).toString(),
                           q.value(6).toString()}
                   .join(u'|');
    return out;
}

// Every row of the tables a save writes, for "nothing changed".
inline QStringList savedTables(const DbConn& c)
{
    QStringList out;
    for (const char* t : {"TAB_DOCHdr", "TAB_II", "ColVals", "ACCPST", "DocCharges", "DocTCs"})
        out << QString::fromLatin1(t) + u':' +
                   rowsOf(c, QStringLiteral("SELECT * FROM ") + QString::fromLatin1(t) + QStringLiteral(" ORDER BY 1, 2, 3"))
                       .join(u';');
    out << rowsOf(c, QStringLiteral("SELECT TabName, TabSrNo FROM IDRESERVE ORDER BY 1, 2")).join(u';');
    return out;
}

// A real trigger of the database that refuses a save: the insert of line
// srNo, or the commit (PostgreSQL: a deferred constraint trigger; SQLite: a
// row a deferred key refuses). Dropped again by the destructor.
class RefusingTrigger {
public:
    RefusingTrigger(const DbConn& c, bool atCommit, int srNo = 1500) : c_(c), atCommit_(atCommit)
    {
        if (!atCommit_) {
            if (pg()) {
                ddl(QStringLiteral("CREATE OR REPLACE FUNCTION fail_line() RETURNS trigger AS $$ BEGIN IF NEW.SrNo = %1 "
                                   "THEN RAISE EXCEPTION 'line refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                        .arg(srNo));
                ddl(QStringLiteral("CREATE TRIGGER FailLine BEFORE INSERT ON ColVals FOR EACH ROW "
                                   "EXECUTE FUNCTION fail_line()"));
            } else {
                ddl(QStringLiteral("CREATE TRIGGER FailLine BEFORE INSERT ON ColVals WHEN NEW.SrNo = %1 "
                                   "BEGIN SELECT RAISE(ABORT, 'line refused'); END")
                        .arg(srNo));
            }
        } else if (pg()) {
            ddl(QStringLiteral("CREATE OR REPLACE FUNCTION fail_commit() RETURNS trigger AS $$ BEGIN "
                               "RAISE EXCEPTION 'commit refused'; END $$ LANGUAGE plpgsql"));
            ddl(QStringLiteral("CREATE CONSTRAINT TRIGGER FailCommit AFTER INSERT OR UPDATE ON TAB_DOCHdr "
                               "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION fail_commit()"));
        } else {
            ddl(QStringLiteral("CREATE TABLE NoDoc (ID int PRIMARY KEY)"));
            ddl(QStringLiteral("CREATE TABLE CommitGuard (DocID int REFERENCES NoDoc (ID) DEFERRABLE INITIALLY DEFERRED)"));
            for (const char* on : {"INSERT", "UPDATE"})
                ddl(QStringLiteral("CREATE TRIGGER FailCommit%1 AFTER %1 ON TAB_DOCHdr BEGIN "
                                   "INSERT INTO CommitGuard VALUES (NEW.TABSrNo); END")
                        .arg(QString::fromLatin1(on)));
            c_.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        }
    }
    ~RefusingTrigger()
    {
        if (!atCommit_) {
            ddl(pg() ? QStringLiteral("DROP TRIGGER FailLine ON ColVals") : QStringLiteral("DROP TRIGGER FailLine"));
        } else if (pg()) {
            ddl(QStringLiteral("DROP TRIGGER FailCommit ON TAB_DOCHdr"));
        } else {
            ddl(QStringLiteral("DROP TRIGGER FailCommitINSERT"));
            ddl(QStringLiteral("DROP TRIGGER FailCommitUPDATE"));
            ddl(QStringLiteral("DROP TABLE CommitGuard"));
            ddl(QStringLiteral("DROP TABLE NoDoc"));
            c_.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        }
    }

private:
    bool pg() const { return c_.backend() == Backend::PostgreSQL; }
    void ddl(const QString& sql) const { c_.exec(sql); }
    DbConn c_;
    bool atCommit_;
};

// Another user's document of type DocSName taking a number once a save's
// checks have passed: written as the save reserves its extension id (a
// trigger on the reservations). Dropped again by the destructor.
class NumberTakenMeanwhile {
public:
    NumberTakenMeanwhile(const DbConn& c, qint64 id, const QString& number, const QString& DocSName = QStringLiteral("II"))
        : c_(c)
    {
        const QString take = QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix) "
                                            "SELECT %1, '%3', '', '%2', '' WHERE NOT EXISTS "
                                            "(SELECT 1 FROM TAB_DOCHdr WHERE TABSrNo = %1)")
                                 .arg(id)
                                 .arg(number.toInt())
                                 .arg(DocSName);
        if (pg()) {
            c_.exec(QStringLiteral("CREATE OR REPLACE FUNCTION take_number() RETURNS trigger AS $$ BEGIN ") + take +
                    QStringLiteral("; RETURN NEW; END $$ LANGUAGE plpgsql"));
            c_.exec(QStringLiteral("CREATE TRIGGER TakeNumber AFTER INSERT ON IDRESERVE FOR EACH ROW "
                                   "EXECUTE FUNCTION take_number()"));
        } else {
            c_.exec(QStringLiteral("CREATE TRIGGER TakeNumber AFTER INSERT ON IDRESERVE BEGIN ") + take +
                    QStringLiteral("; END"));
        }
    }
    ~NumberTakenMeanwhile()
    {
        c_.exec(pg() ? QStringLiteral("DROP TRIGGER TakeNumber ON IDRESERVE") : QStringLiteral("DROP TRIGGER TakeNumber"));
    }

private:
    bool pg() const { return c_.backend() == Backend::PostgreSQL; }
    DbConn c_;
};

}  // namespace ovik::documents::test
