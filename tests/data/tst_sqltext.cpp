#include "OvikError.h"
#include "SqlText.h"

#include <QtTest>

using namespace ovik;

class TstSqlText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statements_data();
    void statements();
    void brackets_data();
    void brackets();
    void refusedBrackets_data();
    void refusedBrackets();
    void identifiers_data();
    void identifiers();
    void literals_data();
    void literals();
};

void TstSqlText::statements_data()
{
    QTest::addColumn<QString>("batch");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("apostrophe inside brackets")
        << "SELECT [it's] FROM t; SELECT 2" << QStringList{"SELECT [it's] FROM t", "SELECT 2"};
    QTest::newRow("semicolon in a quoted name") << "SELECT \"a;b\" FROM t" << QStringList{"SELECT \"a;b\" FROM t"};
    QTest::newRow("doubled quote in a name") << "SELECT \"a\"\";b\"; SELECT 2"
                                             << QStringList{"SELECT \"a\"\";b\"", "SELECT 2"};
    // A backslash escapes nothing: the literal ends at the next apostrophe.
    QTest::newRow("backslash is no escape") << "SELECT 'a\\'; SELECT 1" << QStringList{"SELECT 'a\\'", "SELECT 1"};
    QTest::newRow("unclosed literal keeps the rest") << "SELECT 'a; b" << QStringList{"SELECT 'a; b"};
    QTest::newRow("semicolon in a line comment") << "SELECT 1 -- a;b\nFROM t" << QStringList{"SELECT 1 -- a;b\nFROM t"};
    QTest::newRow("GO line with blanks") << "SELECT 1\n  go  \nSELECT 2" << QStringList{"SELECT 1", "SELECT 2"};
    QTest::newRow("quote in a comment") << "SELECT 1 /* it's */; SELECT 2"
                                        << QStringList{"SELECT 1 /* it's */", "SELECT 2"};
    QTest::newRow("semicolons") << "SELECT 1; SELECT 2;" << QStringList{"SELECT 1", "SELECT 2"};
    QTest::newRow("GO lines") << "SELECT 1\nGO\nSELECT 2\ngo\n" << QStringList{"SELECT 1", "SELECT 2"};
    QTest::newRow("semicolon in literal") << "INSERT INTO t VALUES ('a;b'); SELECT 3"
                                          << QStringList{"INSERT INTO t VALUES ('a;b')", "SELECT 3"};
    QTest::newRow("apostrophe doubled") << "SELECT 'it''s; fine'" << QStringList{"SELECT 'it''s; fine'"};
    QTest::newRow("comments only dropped") << "-- nothing\n; /* ; */ SELECT 4" << QStringList{"/* ; */ SELECT 4"};
    QTest::newRow("GO inside a word") << "SELECT GOOD FROM t" << QStringList{"SELECT GOOD FROM t"};
    QTest::newRow("bracketed name") << "SELECT [a;b] FROM t" << QStringList{"SELECT [a;b] FROM t"};
}

void TstSqlText::statements()
{
    QFETCH(QString, batch);
    QFETCH(QStringList, statements);
    QCOMPARE(splitStatements(batch), statements);
}

void TstSqlText::brackets_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("mapped");
    QTest::newRow("plain") << "SELECT [Name] FROM [TAB_X]" << "SELECT Name FROM TAB_X";
    QTest::newRow("blank inside") << "SELECT [Item Name]" << "SELECT \"Item Name\"";
    QTest::newRow("digit first") << "SELECT [1st]" << "SELECT \"1st\"";
    QTest::newRow("not ASCII") << QString::fromUtf8("SELECT [Prix\xc3\xa9]") << QString::fromUtf8("SELECT \"Prix\xc3\xa9\"");
    QTest::newRow("in a literal") << "SELECT '[a b]', [c]" << "SELECT '[a b]', c";
    QTest::newRow("after a doubled apostrophe") << "WHERE x = 'it''s [x]' AND [y z] = 1"
                                                << "WHERE x = 'it''s [x]' AND \"y z\" = 1";
    QTest::newRow("in a quoted name") << "SELECT \"[a b]\"" << "SELECT \"[a b]\"";
    QTest::newRow("in comments") << "SELECT 1 -- [a b]\n/* [c d] */ + [e]" << "SELECT 1 -- [a b]\n/* [c d] */ + e";
    QTest::newRow("apostrophe in a name") << "SELECT [O'Brien Name] FROM t WHERE x = '[a b]'"
                                          << "SELECT \"O'Brien Name\" FROM t WHERE x = '[a b]'";
    QTest::newRow("apostrophes in two names") << "SELECT [a'b], [c d] FROM [e'f]"
                                              << "SELECT \"a'b\", \"c d\" FROM \"e'f\"";
}

void TstSqlText::brackets()
{
    QFETCH(QString, sql);
    QFETCH(QString, mapped);
    QCOMPARE(mapBrackets(sql), mapped);
}

void TstSqlText::refusedBrackets_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("a name holding ]") << "SELECT [a]]b] FROM t";
    QTest::newRow("a bracket that does not close") << "SELECT [a FROM t";
}

void TstSqlText::refusedBrackets()
{
    QFETCH(QString, sql);
    QVERIFY_THROWS_EXCEPTION(OvikException, mapBrackets(sql));
}

void TstSqlText::identifiers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("letters") << "TabSrNo" << true;
    QTest::newRow("underscore first") << "_x1" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("digit first") << "1x" << false;
    QTest::newRow("blank") << "a b" << false;
    QTest::newRow("statement") << "x; DROP TABLE t" << false;
    QTest::newRow("trailing line break") << "x\n" << false;
    QTest::newRow("not ASCII") << QString::fromUtf8("Pr\xc3\xa9") << false;
}

void TstSqlText::identifiers()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(isPlainIdentifier(name), plain);
    bool raised = false;
    try {
        requireIdentifier(name, QStringLiteral("Test"));
    } catch (const OvikException& e) {
        raised = true;
        QCOMPARE(e.info().number, static_cast<long>(err::BadArgument));
    }
    QCOMPARE(raised, !plain);
    QCOMPARE(identifierText(name), plain ? name : quotedIdentifier(name));
}

void TstSqlText::literals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");  // between its apostrophes
    QTest::newRow("plain") << "Retail" << "Retail";
    QTest::newRow("apostrophe") << "O'Neil" << "O''Neil";
    QTest::newRow("two together") << "a''b" << "a''''b";
    QTest::newRow("at the ends") << "'x'" << "''x''";
    QTest::newRow("empty") << "" << "";
}

void TstSqlText::literals()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QCOMPARE(literalText(text), literal);
    QCOMPARE(unquotedLiteral(u'\'' + literal + u'\''), text);
}

QTEST_GUILESS_MAIN(TstSqlText)
#include "tst_sqltext.moc"
