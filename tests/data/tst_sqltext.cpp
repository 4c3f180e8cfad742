/*
 * Checks the helpers that cut, rewrite and quote SQL text: where a statement ends, how bracketed
 * names become quoted ones, which names may stand bare, and what counts as literal or comment. The
 * tests come in pairs: a _data slot fills a table of cases, and Qt Test runs the slot of the same
 * name once per row, which fetches the columns by name. Rows hand plain strings to the functions
 * and keep no shared state, so their order does not matter. What they guard is that an apostrophe,
 * semicolon, comma or bracket changes meaning inside a literal, a name or a comment.
 */
#include "Formula.h"
#include "OvikError.h"
#include "PickList.h"
#include "ReportQuery.h"
#include "SqlDialect.h"
#include "SqlText.h"

#include <QtTest>

using namespace ovik;

// Qt Test finds the private slots by name, so a test and its _data slot must be renamed together.
// QFETCH looks its column up by the variable's name in the same way.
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
    void outsideLiterals_data();
    void outsideLiterals();
    void tableItems_data();
    void tableItems();
    void oneStatement_data();
    void oneStatement();
};

// Both a semicolon and a line holding GO end a statement. The pieces come back trimmed and without
// their separator, and an empty last piece is dropped: "SELECT 1; SELECT 2;" gives two strings,
// not three.
void TstSqlText::statements_data()
{
    QTest::addColumn<QString>("batch");
    QTest::addColumn<QStringList>("statements");
    // Were this apostrophe taken as the start of a literal, the semicolon after t would be
    // swallowed and one statement would come back.
    QTest::newRow("apostrophe inside brackets")
        << "SELECT [it's] FROM t; SELECT 2" << QStringList{"SELECT [it's] FROM t", "SELECT 2"};
    QTest::newRow("semicolon in a quoted name") << "SELECT \"a;b\" FROM t" << QStringList{"SELECT \"a;b\" FROM t"};
    // The two quotes in the middle are one quote inside the name, so the first semicolon still
    // belongs to the name and the cut comes at the second.
    QTest::newRow("doubled quote in a name") << "SELECT \"a\"\";b\"; SELECT 2"
                                             << QStringList{"SELECT \"a\"\";b\"", "SELECT 2"};
    // A backslash escapes nothing: the literal ends at the next apostrophe.
    QTest::newRow("backslash is no escape") << "SELECT 'a\\'; SELECT 1" << QStringList{"SELECT 'a\\'", "SELECT 1"};
    // A literal without its closing apostrophe runs to the end of the batch: the semicolon in it
    // cuts nothing and no text is lost.
    QTest::newRow("unclosed literal keeps the rest") << "SELECT 'a; b" << QStringList{"SELECT 'a; b"};
    QTest::newRow("semicolon in a line comment") << "SELECT 1 -- a;b\nFROM t" << QStringList{"SELECT 1 -- a;b\nFROM t"};
    // Blanks around the word and its case do not matter, as long as it has the line to itself.
    QTest::newRow("GO line with blanks") << "SELECT 1\n  go  \nSELECT 2" << QStringList{"SELECT 1", "SELECT 2"};
    QTest::newRow("quote in a comment") << "SELECT 1 /* it's */; SELECT 2"
                                        << QStringList{"SELECT 1 /* it's */", "SELECT 2"};
    QTest::newRow("semicolons") << "SELECT 1; SELECT 2;" << QStringList{"SELECT 1", "SELECT 2"};
    QTest::newRow("GO lines") << "SELECT 1\nGO\nSELECT 2\ngo\n" << QStringList{"SELECT 1", "SELECT 2"};
    QTest::newRow("semicolon in literal") << "INSERT INTO t VALUES ('a;b'); SELECT 3"
                                          << QStringList{"INSERT INTO t VALUES ('a;b')", "SELECT 3"};
    QTest::newRow("apostrophe doubled") << "SELECT 'it''s; fine'" << QStringList{"SELECT 'it''s; fine'"};
    // The piece before the first semicolon is a comment alone and is dropped. The next piece holds
    // a statement, so its leading comment stays, semicolon and all.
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

// mapBrackets() writes a bracketed name bare when it is a plain identifier and in double quotes
// otherwise. Literals, quoted names and comments pass through unchanged, even where they hold
// brackets.
void TstSqlText::brackets_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("mapped");
    QTest::newRow("plain") << "SELECT [Name] FROM [TAB_X]" << "SELECT Name FROM TAB_X";
    QTest::newRow("blank inside") << "SELECT [Item Name]" << "SELECT \"Item Name\"";
    QTest::newRow("digit first") << "SELECT [1st]" << "SELECT \"1st\"";
    QTest::newRow("not ASCII") << QString::fromUtf8("SELECT [Prix\xc3\xa9]") << QString::fromUtf8("SELECT \"Prix\xc3\xa9\"");
    QTest::newRow("in a literal") << "SELECT '[a b]', [c]" << "SELECT '[a b]', c";
    // The doubled apostrophe does not end the literal, so [x] is still text, while [y z] after it
    // is a name and is mapped.
    QTest::newRow("after a doubled apostrophe") << "WHERE x = 'it''s [x]' AND [y z] = 1"
                                                << "WHERE x = 'it''s [x]' AND \"y z\" = 1";
    QTest::newRow("in a quoted name") << "SELECT \"[a b]\"" << "SELECT \"[a b]\"";
    QTest::newRow("in comments") << "SELECT 1 -- [a b]\n/* [c d] */ + [e]" << "SELECT 1 -- [a b]\n/* [c d] */ + e";
    // The apostrophe belongs to the name. If it opened a literal, inside and outside would swap
    // from there on, and the real literal '[a b]' would be rewritten.
    QTest::newRow("apostrophe in a name") << "SELECT [O'Brien Name] FROM t WHERE x = '[a b]'"
                                          << "SELECT \"O'Brien Name\" FROM t WHERE x = '[a b]'";
    // Two stray apostrophes could pair up as one literal from a'b to e'f, which would leave [c d]
    // unmapped.
    QTest::newRow("apostrophes in two names") << "SELECT [a'b], [c d] FROM [e'f]"
                                              << "SELECT \"a'b\", \"c d\" FROM \"e'f\"";
}

void TstSqlText::brackets()
{
    QFETCH(QString, sql);
    QFETCH(QString, mapped);
    QCOMPARE(mapBrackets(sql), mapped);
}

// mapBrackets() throws here instead of guessing: a doubled ] stands for a bracket within the name,
// and a bracket left open gives the name no end.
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

// The rows mark out a plain name: ASCII letters, digits and underscores, not empty and with no
// digit first.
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
    // In a regular expression "$" also matches just before a final line break, so a pattern
    // anchored that way would let this name pass.
    QTest::newRow("trailing line break") << "x\n" << false;
    QTest::newRow("not ASCII") << QString::fromUtf8("Pr\xc3\xa9") << false;
}

// One table drives three functions that must agree. Where isPlainIdentifier() says no,
// requireIdentifier() throws BadArgument and identifierText() returns the quoted form; where it
// says yes, nothing is thrown and the name comes back as it was.
void TstSqlText::identifiers()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(isPlainIdentifier(name), plain);
    // The flag is needed because good names must be shown not to throw, which a check for an
    // expected exception cannot do.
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
    // The way back: with its outer apostrophes on, 'O''Neil' must read as O'Neil again.
    QCOMPARE(unquotedLiteral(u'\'' + literal + u'\''), text);
}

// The three walks past literals, each as its caller reads the text today:
// a formula's cells (apostrophes only), a list query's "$P$" (apostrophes
// and double quotes) and the general walk (brackets too).
void TstSqlText::outsideLiterals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formula");   // $P$: 5 outside, t in a literal
    QTest::addColumn<QString>("pickList");  // $P$: 't' outside, t in a literal
    QTest::addColumn<QString>("mapped");    // $P$: 5 outside
    QTest::newRow("plain") << "a $P$ b" << "a 5 b" << "a 't' b" << "a 5 b";
    // Inside the literal the first two walks put in a bare t, since the apostrophes already stand
    // there. Outside, the formula takes 5 and the pick list brings its own apostrophes, giving
    // 't'. The general walk leaves the literal alone.
    QTest::newRow("literal") << "'$P$' $P$" << "'t' 5" << "'t' 't'" << "'$P$' 5";
    QTest::newRow("doubled apostrophe") << "'a''$P$' $P$" << "'a''t' 5" << "'a''t' 't'" << "'a''$P$' 5";
    // To the formula walk double quotes are ordinary characters, so it replaces the token between
    // them; the other two see a quoted name.
    QTest::newRow("double quotes") << "\"$P$\" $P$" << "\"5\" 5" << "\"$P$\" 't'" << "\"$P$\" 5";
    QTest::newRow("brackets") << "[$P$] $P$" << "[5] 5" << "['t'] 't'" << "[$P$] 5";
    QTest::newRow("line comment") << "$P$ -- $P$\n$P$" << "5 -- $P$\n5" << "'t' -- $P$\n't'" << "5 -- $P$\n5";
    QTest::newRow("block comment") << "/* $P$ */ $P$" << "/* $P$ */ 5" << "/* $P$ */ 't'" << "/* $P$ */ 5";
    // The literal counts as open to the end of the text, so the second token is still treated as
    // being inside it.
    QTest::newRow("unclosed literal") << "$P$ '$P$" << "5 't" << "'t' 't" << "5 '$P$";
    QTest::newRow("unclosed comment") << "$P$ /* $P$" << "5 /* $P$" << "'t' /* $P$" << "5 /* $P$";
    // For the first two walks the apostrophe after O opens a literal that does not close, so both
    // tokens get the bare t. The general walk passes the brackets as a name and finds the last
    // token outside.
    QTest::newRow("apostrophe in brackets") << "[O'$P$] $P$" << "[O't] t" << "[O't] t" << "[O'$P$] 5";
    QTest::newRow("apostrophe in double quotes")
        << "\"it's $P$\" $P$" << "\"it's t\" t" << "\"it's $P$\" 't'" << "\"it's $P$\" 5";
    QTest::newRow("empty") << "" << "" << "" << "";
}

void TstSqlText::outsideLiterals()
{
    QFETCH(QString, text);
    QFETCH(QString, formula);
    QFETCH(QString, pickList);
    QFETCH(QString, mapped);
    // The triple is the token, the text that replaces it inside a literal, and the value that
    // replaces it outside.
    QCOMPARE(formula::substituteCells(text, {{QStringLiteral("$P$"), QStringLiteral("t"), QStringLiteral("5")}}),
             formula);
    QCOMPARE(withParameter(text, QStringLiteral("t")), pickList);
    // The callback is handed the stretches outside literals, and its result takes their place, so
    // a plain replace() is enough.
    QCOMPARE(mapOutsideLiterals(text, [](const QString& part) { return QString(part).replace("$P$", "5"); }), mapped);
}

// A table script's items (columns and constraints) as the translation cuts
// them today, beside the general cut at top-level commas.
void TstSqlText::tableItems_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("table");  // translateDdl's statements
    QTest::addColumn<QStringList>("list");
    QTest::newRow("plain") << "a int, b nvarchar(10)"
                   << "CREATE TABLE T (\n  a int,\n  b nvarchar(10) COLLATE NOCASE\n)" << QStringList{"a int", "b nvarchar(10)"};
    QTest::newRow("comma in a literal") << "a nvarchar(5) DEFAULT 'x,y', b int"
        << "CREATE TABLE T (\n  a nvarchar(5) COLLATE NOCASE DEFAULT 'x,y',\n  b int\n)"
                                        << QStringList{"a nvarchar(5) DEFAULT 'x,y'", "b int"};
    QTest::newRow("comma in a quoted name") << "\"a,b\" int, c int"
        << "CREATE TABLE T (\n  \"a,b\" int,\n  c int\n)" << QStringList{"\"a,b\" int", "c int"};
    // The brackets protect the comma in both cuts. The translation also turns them into double
    // quotes, while splitTopLevelList() returns the item as written.
    QTest::newRow("comma in brackets") << "[a,b] int, c int"
        << "CREATE TABLE T (\n  \"a,b\" int,\n  c int\n)" << QStringList{"[a,b] int", "c int"};
    // A comma inside parentheses does not cut, so both the numeric type and the two-column key
    // stay whole.
    QTest::newRow("parentheses") << "a numeric(18, 2), CONSTRAINT pk PRIMARY KEY (a, b)"
        << "CREATE TABLE T (\n  a numeric(18,2),\n  CONSTRAINT pk PRIMARY KEY (a, b)\n)"
                                 << QStringList{"a numeric(18, 2)", "CONSTRAINT pk PRIMARY KEY (a, b)"};
    // The translation drops the empty item after the last comma, whereas splitTopLevelList()
    // returns it as an empty string.
    QTest::newRow("trailing comma") << "a int," << "CREATE TABLE T (\n  a int\n)" << QStringList{"a int", ""};
    QTest::newRow("empty item") << "a int, , b int" << "CREATE TABLE T (\n  a int,\n  ,\n  b int\n)" << QStringList{"a int", "", "b int"};
    QTest::newRow("comma in a comment") << "a int -- one, two\n, b int"
        << "CREATE TABLE T (\n  a int -- one,\n  two,\n  b int\n)"
                                        << QStringList{"a int -- one, two", "b int"};
    QTest::newRow("unclosed literal") << "a int DEFAULT 'x, b int"
        << "CREATE TABLE T (\n  a int DEFAULT 'x, b int\n)" << QStringList{"a int DEFAULT 'x, b int"};
}

void TstSqlText::tableItems()
{
    QFETCH(QString, body);
    QFETCH(QString, table);
    QFETCH(QStringList, list);
    const QStringList statements =
        dialectFor(Backend::SQLite).translateDdl(QStringLiteral("CREATE TABLE T (") + body + QStringLiteral(")"));
    // The bar in the separator makes a second statement visible: had the translation returned more
    // than one, the joined text could not match.
    QCOMPARE(statements.join(QStringLiteral("\n|")), table);
    QCOMPARE(splitTopLevelList(body), list);
}

// The same text may be one statement to one backend and two to the other, hence an expected value
// for each.
void TstSqlText::oneStatement_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("postgres");  // one statement as PostgreSQL reads it
    QTest::addColumn<bool>("sqlite");    // as SQLite reads it
    QTest::newRow("plain") << "SELECT 1" << true << true;
    // After the closing semicolon, comments and further semicolons do not make a second statement.
    QTest::newRow("ended, a comment after") << "SELECT 1; -- done\n;" << true << true;
    QTest::newRow("two") << "SELECT 1; SELECT 2" << false << false;
    QTest::newRow("in a text") << "SELECT ';' AS a, 'it''s; here'" << true << true;
    QTest::newRow("in a name") << "SELECT \"a;b\" FROM t" << true << true;
    QTest::newRow("in a comment") << "SELECT /* ; */ 1 -- ;\n FROM t" << true << true;
    QTest::newRow("a comment inside a comment") << "/* /* */ ; */ SELECT 1" << true << false;
    QTest::newRow("dollar quotes") << "SELECT $$;$$, $q$ ; $q$" << true << false;
    // A dollar sign within a name opens no dollar quote, so the semicolon counts.
    QTest::newRow("a dollar in a name") << "SELECT a$b$ FROM t; SELECT $b$" << false << false;
    // After E, PostgreSQL reads \' as an apostrophe in the text, and the literal runs on to the
    // last one. For SQLite the backslash is an ordinary character, the literal ends right after
    // it, and the semicolon stands outside.
    QTest::newRow("an escaped quote") << "SELECT E'\\'; DELETE FROM t; --'" << true << false;
    // The reverse case: PostgreSQL ends the literal at the second of the two apostrophes and sees
    // the semicolon. SQLite takes those two as a doubled apostrophe and reads the rest as text.
    QTest::newRow("an escaped quote closing early") << "SELECT E'\\''; DELETE FROM t; SELECT ''" << false << true;
    // The E must stand alone as a prefix. Here it ends a longer word, so the backslash escapes
    // nothing for PostgreSQL either.
    QTest::newRow("a word ending in E") << "SELECT TYPE'\\'; DELETE FROM t; --'" << false << false;
    QTest::newRow("brackets") << "SELECT [a;b] FROM t" << false << true;
    QTest::newRow("back quotes") << "SELECT `a;b` FROM t" << false << true;
}

// Where a ";" stands outside texts, names and comments, as each backend's
// own reading sees it.
void TstSqlText::oneStatement()
{
    QFETCH(QString, sql);
    // QTEST compares with the column named in its second argument, so the expected values need no
    // QFETCH.
    QTEST(isOneStatement(sql, Backend::PostgreSQL), "postgres");
    QTEST(isOneStatement(sql, Backend::SQLite), "sqlite");
}

QTEST_GUILESS_MAIN(TstSqlText)
#include "tst_sqltext.moc"
