/*
 * Checks how documents get their numbers, by calling modData's GetDocInfo, GetDocNoEx, GetDocNo
 * and NextDocNo against a company database. init() seeds document types and stored documents, and
 * the expected numbers in the data tables follow from those rows, so a change to the seed shifts
 * them. GetDocNoEx writes its result into a number box, for which FakeBox stands in except in the
 * one test that uses the real widget. The failure tests drop the DOCs view to make reads fail:
 * GetDocNoEx then reports to the sink, while NextDocNo throws.
 */
#include "CatalogueBuilder.h"
#include "DataColumns.h"
#include "DocNo.h"
#include "Numbering.h"
#include "RunState.h"
#include "TestEnv.h"
#include "Transaction.h"

#include <QLineEdit>
#include <QtTest>
#include <optional>

using namespace ovik;

namespace {

// The number box as the numbering service sees it, its separator "-"
// until the service sets one.
struct FakeBox : PlainDocNoBox {
    // Differs from the "~" that docNoEx() hands in, so the MON and ZZ rows also show that the
    // handed-in separator is written to the box.
    FakeBox() { sep = QStringLiteral("-"); }
};

using OptDate = std::optional<QDate>;

}  // namespace

// Makes OptDate known to Qt's meta-type system, which the "date" column of docNoEx_data() rests
// on. The macro specialises a Qt template, so it stands outside the anonymous namespace.
Q_DECLARE_METATYPE(OptDate)

class TstNumbering : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void docInfo();
    void docInfoNullsAndUnknownTypes();

    void docNoEx_data();
    void docNoEx();
    void docNoExFillsTheNumberBox();
    void docNoExFailureLeavesTheBoxAsFarAsSet();

    void docNo_data();
    void docNo();

    void nextDocNo_data();
    void nextDocNo();
    void nextDocNoSeesTheTransactionsOwnRows();
    void nextDocNoRaisesOnFailedRead();

private:
    void doc(int id, const QString& sname, const QVariant& prefix, const QVariant& no, const QVariant& suffix,
             const QVariant& sep = QStringLiteral("-"));

    // Made anew by init() for each test function and data row; c_ and cat_ are then set from it,
    // in that order, since the builder writes through the connection.
    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
    std::optional<test::CatalogueBuilder> cat_;
};

void TstNumbering::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    cat_.emplace(c_);
    //   short name   prefix    number    suffix    prefix pic  suffix pic  sep
    cat_->docType({1, "CASH", "MANUAL", "AUTO", "AUTO", QVariant(), "yyyy", "-"});
    cat_->docType({2, "INV", "AUTO", "AUTO", "MANUAL", "yyyy", QVariant(), "/"});
    // MON has a NULL separator, which is the case where the one passed in by the caller has to
    // survive.
    cat_->docType({3, "MON", "AUTO", "MANUAL", "AUTO", "MMM", "yy", QVariant()});
    cat_->docType({4, "QT", "", "", "", QVariant(), QVariant(), "."});
    cat_->docType({5, "O'K", "MANUAL", "MANUAL", "MANUAL", QVariant(), QVariant(), "-"});

    // A series is short name, prefix and suffix together. CASH with 2005 holds 1, 2 and 10, so 11
    // is next; CASH with 2006 holds 7, so 8 is next; BANK with 2005 holds 50, so 51 is next.
    doc(1, "CASH", "CASH", "1", "2005");
    doc(2, "CASH", "CASH", "2", "2005");
    doc(3, "CASH", "CASH", "10", "2005");  // "10" sorts before "2" as text
    doc(4, "CASH", "BANK", "50", "2005");
    doc(5, "CASH", "CASH", "7", "2006");
    doc(10, "INV", "2024", "5", "", "/");
    doc(11, "INV", "2025", "1", "", "/");
    // QT's document has NULL parts where O'K's has empty strings. In SQL a NULL does not equal '',
    // so this row fails a lookup that compares the columns as they are.
    doc(20, "QT", QVariant(), "3", QVariant(), QVariant());
    doc(30, "O'K", "", "4", "");
}

void TstNumbering::cleanup()
{
    env_.reset();
}

void TstNumbering::doc(int id, const QString& sname, const QVariant& prefix, const QVariant& no, const QVariant& suffix,
                       const QVariant& sep)
{
    c_.exec(QStringLiteral("INSERT INTO TAB_DocHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {id, sname, prefix, no, suffix, sep});
}

// The three default ids and the two pictures all differ, so a field filled from its neighbour's
// column would fail the comparison.
void TstNumbering::docInfo()
{
    // Every numbering part set, and the defaults a new document takes.
    test::CatalogueBuilder(c_).docType(
        {.id = 9, .sname = "SI", .prefixType = "AUTO", .noType = "MANUAL", .suffixType = "AUTO", .prefix = "yy", .suffix = "MM",
         .sep = "/", .start = 100, .name = "Sales Invoice",
         .more = {{"DocAnCatPrompt", 1}, {"DefPartyID", 3}, {"DefAccID", 4}, {"DefTmplID", 5}, {"DocInvSign", "OUT"},
                  {"DocNoRenumber", "YEARLY"}, {"DocEnable", 1}}});
    const DocInfo d = modData::GetDocInfo(QStringLiteral("si"));  // short names compare without regard to case
    QCOMPARE(d.DocID, 9);
    // No transaction type is given above, so this is the builder's default; the next test passes
    // an explicit NULL to get rid of it.
    QCOMPARE(d.TXNType, QStringLiteral("SALES"));
    QCOMPARE(d.DocName, QStringLiteral("Sales Invoice"));
    QCOMPARE(d.DocSName, QStringLiteral("SI"));
    QCOMPARE(d.DocNoStart, 100);
    QCOMPARE(d.DocNoRenumber, QStringLiteral("YEARLY"));
    QCOMPARE(d.DocInvSign, QStringLiteral("OUT"));
    QCOMPARE(d.DefPartyID, 3);
    QCOMPARE(d.DefAccID, 4);
    QCOMPARE(d.DefTmplID, 5);
    QVERIFY(d.DocAnCatPrompt);
    QVERIFY(d.DocEnable);
    // Prefix and suffix come back as the stored pictures. Turning "yy" into the digits of a year
    // is left to the functions that make a number.
    QCOMPARE(d.DocNoPrefix, QStringLiteral("yy"));
    QCOMPARE(d.DocNoSuffix, QStringLiteral("MM"));
    QCOMPARE(d.DocNoSepChar, QStringLiteral("/"));
    QCOMPARE(d.DocNoPrefixType, QStringLiteral("AUTO"));
    QCOMPARE(d.DocNoType, QStringLiteral("MANUAL"));
    QCOMPARE(d.DocNoSuffixType, QStringLiteral("AUTO"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstNumbering::docInfoNullsAndUnknownTypes()
{
    test::CatalogueBuilder(c_).docType({.id = 8,
                                        .sname = "BARE",
                                        .start = QVariant(),
                                        .txnType = QVariant(),
                                        .formType = QVariant(),
                                        .name = QVariant(QMetaType::fromType<QString>()),
                                        .more = {{"DocEnable", 0}}});
    const DocInfo bare = modData::GetDocInfo(QStringLiteral("BARE"));
    QCOMPARE(bare.DocID, 8);
    QCOMPARE(bare.DocNoStart, 1);  // NULL start reads as 1
    QCOMPARE(bare.TXNType, QString());
    QCOMPARE(bare.DocNoSepChar, QString());
    QCOMPARE(bare.DefPartyID, 0);
    QVERIFY(!bare.DocEnable);

    // An apostrophe ends a quoted SQL literal, so this lookup fails if the name goes into the
    // statement text unescaped.
    const DocInfo apostrophe = modData::GetDocInfo(QStringLiteral("O'K"));
    QCOMPARE(apostrophe.DocID, 5);

    // Reading a missing start as 1 applies to a row that was found. With no row the start stays 0,
    // and DocID 0 marks the type as unknown.
    const DocInfo none = modData::GetDocInfo(QStringLiteral("NOPE"));
    QCOMPARE(none.DocID, 0);
    QCOMPARE(none.DocNoStart, 0);
    QCOMPARE(none.DocSName, QString());
    QVERIFY(env_->sink().boxes.isEmpty());
}

// numberOnBefore decides the outcome just for QT, whose number mode is empty: the field stays as
// it was. AUTO switches the number field off and MANUAL switches it on, whatever it was before.
void TstNumbering::docNoEx_data()
{
    // boxPrefix: what the form shows before the call
    // sep: the box's separator and the SepChar handed back
    test::addColumns<QString, QString, QString, QString, OptDate, int, QString, QString, bool, QString, int, QString,
                     QString, QString, bool, bool, bool>(
        {"sname", "prefixType", "noType", "suffixType", "date", "docId", "boxPrefix", "boxSuffix", "numberOnBefore",
         "prefix", "number", "suffix", "sep", "sepOut", "prefixOn", "numberOn", "suffixOn"});

    // docId 99 belongs to no stored document, so those rows number a new one. 2, 10 and 20 are
    // seeded documents being edited, which keep their number as long as the prefix still matches
    // the stored one.
    const OptDate d2005 = QDate(2005, 6, 1), d2006 = QDate(2006, 1, 2), d2007 = QDate(2007, 4, 1);
    const OptDate d2024 = QDate(2024, 3, 1), d2025 = QDate(2025, 3, 1);
    // CASH: typed prefix, suffix from the year, number AUTO.
    QTest::newRow("new: next after the largest, not the last by text")
        << "CASH" << "MANUAL" << "AUTO" << "AUTO" << d2005 << 99 << "CASH" << "" << true
        << "CASH" << 11 << "2005" << "-" << "-" << true << false << false;
    QTest::newRow("new: another year's series")
        << "CASH" << "MANUAL" << "AUTO" << "AUTO" << d2006 << 99 << "CASH" << "" << true
        << "CASH" << 8 << "2006" << "-" << "-" << true << false << false;
    QTest::newRow("new: a series without documents starts at 1")
        << "CASH" << "MANUAL" << "AUTO" << "AUTO" << d2007 << 99 << "CASH" << "" << true
        << "CASH" << 1 << "2007" << "-" << "-" << true << false << false;
    QTest::newRow("new: the prefix picks the series")
        << "CASH" << "MANUAL" << "AUTO" << "AUTO" << d2005 << 99 << "BANK" << "" << true
        << "BANK" << 51 << "2005" << "-" << "-" << true << false << false;
    QTest::newRow("edited: keeps its number")
        << "CASH" << "MANUAL" << "AUTO" << "AUTO" << d2005 << 2 << "CASH" << "" << true
        << "CASH" << 2 << "2005" << "-" << "-" << true << false << false;
    // Only the prefix decides: the stored suffix comes back with the number.
    QTest::newRow("edited: a new year in the suffix keeps the number")
        << "CASH" << "MANUAL" << "AUTO" << "AUTO" << d2006 << 2 << "CASH" << "" << true
        << "CASH" << 2 << "2005" << "-" << "-" << true << false << false;
    QTest::newRow("edited: another typed prefix is renumbered")
        << "CASH" << "MANUAL" << "AUTO" << "AUTO" << d2005 << 2 << "BANK" << "" << true
        << "BANK" << 51 << "2005" << "-" << "-" << true << false << false;
    // INV: prefix AUTO from the year, "/" between the parts, suffix MANUAL.
    QTest::newRow("prefix from the date, AUTO parts disabled")
        << "INV" << "AUTO" << "AUTO" << "MANUAL" << d2024 << 99 << "" << "" << true
        << "2024" << 6 << "" << "/" << "/" << false << false << true;
    QTest::newRow("edited: the date keeps its prefix")
        << "INV" << "AUTO" << "AUTO" << "MANUAL" << d2024 << 10 << "" << "" << true
        << "2024" << 5 << "" << "/" << "/" << false << false << true;
    // Document 10 is stored with prefix "2024", but the date now gives "2025". The prefixes
    // differ, so it moves to the 2025 series, where 1 is taken and 2 is next.
    QTest::newRow("edited: a date in another year renumbers")
        << "INV" << "AUTO" << "AUTO" << "MANUAL" << d2025 << 10 << "" << "" << true
        << "2025" << 2 << "" << "/" << "/" << false << false << true;
    // The AUTO prefix overwrites "old" with an empty text even without a date. No INV document has
    // an empty prefix, so that series starts at 1.
    QTest::newRow("no date: the picture gives nothing")
        << "INV" << "AUTO" << "AUTO" << "MANUAL" << OptDate() << 99 << "old" << "" << true
        << "" << 1 << "" << "/" << "/" << false << false << true;
    // MON: month prefix, two-digit year suffix; no separator of its own.
    QTest::newRow("month and year pictures, separator handed in kept")
        << "MON" << "AUTO" << "MANUAL" << "AUTO" << d2024 << 99 << "" << "" << false
        << "Mar" << 1 << "24" << "~" << "~" << false << true << false;
    // QT: no pictures, no modes; a stored NULL prefix counts as empty.
    QTest::newRow("no pictures: the form's parts stay, other modes enable")
        << "QT" << "" << "" << "" << d2024 << 99 << "" << "" << false
        << "" << 4 << "" << "." << "." << true << false << true;
    QTest::newRow("edited: a NULL stored prefix equals an empty one")
        << "QT" << "" << "" << "" << d2024 << 20 << "" << "" << true
        << "" << 3 << "" << "." << "." << true << true << true;
    QTest::newRow("short name with an apostrophe")
        << "O'K" << "MANUAL" << "MANUAL" << "MANUAL" << d2024 << 99 << "" << "" << false
        << "" << 5 << "" << "-" << "-" << true << true << true;
    // The modes come from the caller's arguments and not from the type's row, so AUTO disables all
    // three parts even though ZZ has no row.
    QTest::newRow("unknown type: number 1, separator as handed in")
        << "ZZ" << "AUTO" << "AUTO" << "AUTO" << d2024 << 99 << "" << "" << true
        << "" << 1 << "" << "~" << "~" << false << false << false;
}

void TstNumbering::docNoEx()
{
    QFETCH(QString, sname);
    QFETCH(QString, prefixType);
    QFETCH(QString, noType);
    QFETCH(QString, suffixType);
    QFETCH(OptDate, date);
    QFETCH(int, docId);
    QFETCH(QString, boxPrefix);
    QFETCH(QString, boxSuffix);
    QFETCH(bool, numberOnBefore);

    FakeBox box;
    box.prefix = boxPrefix;
    box.suffix = boxSuffix;
    box.noOn = numberOnBefore;
    // No seeded type uses "~", so its presence afterwards proves that the type supplied no
    // separator.
    QString sepChar = QStringLiteral("~");
    modData::GetDocNoEx(sname, prefixType, noType, suffixType, sepChar, date, box, docId);
    // Checked before the values, so that a reported error shows its own text instead of a puzzling
    // mismatch in the box.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));

    QTEST(box.prefix, "prefix");
    // QTEST needs the same type as the column, which is int, hence the cast.
    QTEST(int(box.no), "number");
    QTEST(box.suffix, "suffix");
    QTEST(box.sep, "sep");
    QTEST(sepChar, "sepOut");
    QTEST(box.prefixOn, "prefixOn");
    QTEST(box.noOn, "numberOn");
    QTEST(box.suffixOn, "suffixOn");
}

// Uses the real DocNo widget. The separator goes in empty and comes from the type: typed "CASH",
// 10 + 1 = 11 and the year 2005 join to "CASH-11-2005". The colours must follow the modes, AUTO
// for the number and MANUAL for the prefix.
void TstNumbering::docNoExFillsTheNumberBox()
{
    DocNo box;
    box.setPrefix(QStringLiteral("CASH"));
    QString sep;
    modData::GetDocNoEx(QStringLiteral("CASH"), QStringLiteral("MANUAL"), QStringLiteral("AUTO"), QStringLiteral("AUTO"),
                        sep, QDate(2005, 6, 1), box, 99);
    QCOMPARE(box.FullDocNo(), QStringLiteral("CASH-11-2005"));
    QVERIFY(box.PrefixEnabled());
    QVERIFY(!box.DocNoEnabled());
    QCOMPARE(box.txtDocNo->palette().color(QPalette::Base), DocNo::disabledColor());
    QCOMPARE(box.txtPrefix->palette().color(QPalette::Base), DocNo::enabledColor());
}

// Pins the order of steps in GetDocNoEx. The type's row is still readable, so prefix and separator
// are set; then reading document 10 fails, and the number and the enabling of the fields are left
// alone.
void TstNumbering::docNoExFailureLeavesTheBoxAsFarAsSet()
{
    // PostgreSQL refuses to drop a table that a view depends on, so the view goes first.
    c_.exec(test::dropStatement(c_, QStringLiteral("VIEW DOCs")));
    c_.exec(test::dropStatement(c_, QStringLiteral("TABLE TAB_DocHdr")));
    FakeBox box;
    // A marker that neither the stored 5 nor a fresh start at 1 could produce, so any write to the
    // number shows.
    box.no = 42;
    QString sep;
    modData::GetDocNoEx(QStringLiteral("INV"), QStringLiteral("AUTO"), QStringLiteral("AUTO"), QStringLiteral("MANUAL"), sep,
                        QDate(2024, 3, 1), box, 10);
    QCOMPARE(env_->sink().boxes.size(), 1);  // reported once, and the caller goes on
    QCOMPARE(box.prefix, QStringLiteral("2024"));
    QCOMPARE(box.sep, QStringLiteral("/"));
    QCOMPARE(box.no, 42);      // not reached
    QVERIFY(box.noOn);         // nor the last step
}

void TstNumbering::docNo_data()
{
    test::addColumns<QString, QString>({"sname", "expected"});

    // The parts are joined without the type's "-": "PR" and the start number 5 give "PR5".
    QTest::newRow("no document: prefix, start and suffix") << "PRD" << "PR5";
    QTest::newRow("no document: pictures from the working date, NULL start 1") << "PRY" << "24/1/A";
    QTest::newRow("no document: start 0 gives 1") << "PRZ" << "1";
    // The numbers carry their prefix inside DocNo. By value ST100 is the largest of ST15, ST9 and
    // ST100, though ST9 sorts last as text; the document with an empty number must not disturb the
    // search.
    QTest::newRow("whole numbers in one box: largest plus one") << "STK" << "ST101";
    // The largest number wins across prefixes: 12 under "2023" beats 3 under "2024". The result
    // continues that document's series, "2023" and 13, although the working date lies in 2024.
    QTest::newRow("three parts: the series of the largest number") << "JV" << "202313";
    QTest::newRow("unknown type") << "NONE" << "";
}

void TstNumbering::docNo()
{
    QFETCH(QString, sname);
    // Types for the forms with one number box; the working date is 1 Apr 2024.
    cat_->docType({11, "PRD", "AUTO", "AUTO", "AUTO", "\"PR\"", QVariant(), "-", 5});
    // Quoted parts of a picture are literal text. On the working date the prefix gives "24/", the
    // NULL start counts as 1 and the suffix is "/A", hence "24/1/A".
    cat_->docType({12, "PRY", "AUTO", "AUTO", "AUTO", "yy\"/\"", "\"/A\"", "-", QVariant()});
    cat_->docType({13, "PRZ", "AUTO", "AUTO", "AUTO", QVariant(), QVariant(), "-", 0});
    cat_->docType({14, "STK", "AUTO", "AUTO", "AUTO", "\"ST\"", QVariant(), "-", 1});
    cat_->docType({15, "JV", "AUTO", "AUTO", "AUTO", "yyyy", QVariant(), "-", 1});
    doc(40, "STK", QVariant(), "ST15", QVariant());
    doc(41, "STK", QVariant(), "ST9", QVariant());
    doc(42, "STK", QVariant(), "ST100", QVariant());
    doc(43, "STK", QVariant(), "", QVariant());
    doc(50, "JV", "2023", "12", "");
    doc(51, "JV", "2024", "3", "");
    rs().opt.op_var_AutoDateUpdate = false;
    rs().setWorkDate(QDate(2024, 4, 1));
    QTEST(modData::GetDocNo(sname), "expected");
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Here prefix and suffix are passed as finished text, not as pictures, so no date is involved.
void TstNumbering::nextDocNo_data()
{
    test::addColumns<QString, QString, QString, int>({"sname", "prefix", "suffix", "expected"});
    QTest::newRow("largest plus one, not the last by text") << "CASH" << "CASH" << "2005" << 11;
    QTest::newRow("the prefix picks the series") << "CASH" << "BANK" << "2005" << 51;
    QTest::newRow("the suffix picks the series") << "CASH" << "CASH" << "2006" << 8;
    QTest::newRow("a series without documents starts at 1") << "CASH" << "CASH" << "2007" << 1;
    QTest::newRow("NULL parts count as empty") << "QT" << "" << "" << 4;
    QTest::newRow("short name with an apostrophe") << "O'K" << "" << "" << 5;
    QTest::newRow("unknown type") << "ZZ" << "" << "" << 1;
}

void TstNumbering::nextDocNo()
{
    QFETCH(QString, sname);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QTEST(int(modData::NextDocNo(c_, sname, prefix, suffix)), "expected");
}

// The read has to run on the connection it is given. Inside the transaction, row 12 is not yet
// committed when the second call asks, so a read over another connection would miss it and hand
// out 12 again instead of 13.
void TstNumbering::nextDocNoSeesTheTransactionsOwnRows()
{
    // Another user took 11 meanwhile; the save asks inside its transaction.
    doc(6, "CASH", "CASH", "11", "2005");
    // The number a new document's box is given, the same rule.
    FakeBox box;
    box.prefix = QStringLiteral("CASH");
    QString sep;
    modData::GetDocNoEx(QStringLiteral("CASH"), QStringLiteral("MANUAL"), QStringLiteral("AUTO"), QStringLiteral("AUTO"),
                        sep, QDate(2005, 6, 1), box, 99);
    QCOMPARE(int(box.no), 12);

    TransactionScope tx(c_);
    QCOMPARE(int(modData::NextDocNo(c_, QStringLiteral("CASH"), QStringLiteral("CASH"), QStringLiteral("2005"))), 12);
    doc(7, "CASH", "CASH", "12", "2005");
    QCOMPARE(int(modData::NextDocNo(c_, QStringLiteral("CASH"), QStringLiteral("CASH"), QStringLiteral("2005"))), 13);
    tx.commit();
}

// Unlike GetDocNoEx, which reports and returns, NextDocNo lets the error reach its caller and
// shows nothing itself, so a save that asks inside a transaction can stop there instead of going
// on with a wrong number.
void TstNumbering::nextDocNoRaisesOnFailedRead()
{
    c_.exec(test::dropStatement(c_, QStringLiteral("VIEW DOCs")));
    bool raised = false;
    try {
        modData::NextDocNo(c_, QStringLiteral("CASH"), QStringLiteral("CASH"), QStringLiteral("2005"));
    } catch (const OvikException&) {
        raised = true;
    }
    QVERIFY(raised);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// The DocNo widget needs a QApplication, which a guiless main would not create.
QTEST_MAIN(TstNumbering)
#include "tst_numbering.moc"
