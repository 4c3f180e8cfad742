#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Reading SQL text: where its literals, quoted names and comments are, and
// which names may go into a statement as they are.
namespace ovik {

// The index just past the quoted stretch opening at i: '...' and "..." with
// the quote doubled inside, [...] without; -1 when it does not close.
qsizetype quotedEnd(const QString& s, qsizetype i);
// The index just past the comment opening at i ("--" to the line's end,
// "/* ... */", an unclosed one to the text's end); -1 when none opens there.
qsizetype commentEnd(const QString& s, qsizetype i);
// The text from its first character that is neither blank nor comment.
QString stripLeadingComments(const QString& s);

// Splits a batch into statements at ";" and at lines reading "GO", outside
// literals, quoted names and comments.
QStringList splitStatements(const QString& batch);
// Which quotes open a stretch. A formula reads apostrophes only (its
// "[A]" is a token); a list query's "$P$" also skips "..." names; the rest
// of the program reads [...] names too.
enum class QuotesRead { Apostrophes, AndDoubleQuotes, AndBrackets };
enum class Stretch { Plain, Literal, QuotedName, BracketedName, Comment };
// Calls visit with each stretch of sql in turn: plain text (never empty),
// literals, quoted names and comments as they stand, an unclosed one to the
// text's end.
void visitStretches(const QString& sql, const std::function<void(Stretch, const QString&)>& visit,
                    QuotesRead quotes = QuotesRead::AndBrackets);
// The text with f applied to every stretch outside literals, quoted names
// ("..." and [...]) and comments (those are copied unchanged).
QString mapOutsideLiterals(const QString& sql, const std::function<QString(const QString&)>& f);
// [Name] becomes Name, or "Name" when it is no plain identifier or a reserved
// word ([Group]). Raises for a bracket that does not close and for a
// bracketed name holding "]".
QString mapBrackets(const QString& sql);
// The name inside one bracketed stretch ("[Item Name]" gives Item Name);
// raises when the stretch does not close. whole is the text it came from.
QString bracketedName(const QString& stretch, const QString& whole);

// A name both backends read unquoted: an ASCII letter or "_", then letters,
// digits or "_".
bool isPlainIdentifier(const QString& name);
// Table and field names become part of a statement: only plain names pass.
void requireIdentifier(const QString& name, const QString& source);
// The text as it goes between apostrophes: each apostrophe doubled.
QString literalText(const QString& text);
// Its inverse for a literal with its apostrophes ('O''Neil' gives O'Neil):
// the closing and the opening one dropped where they stand, each doubled
// one inside made single.
QString unquotedLiteral(QString literal);
// The name in double quotes, a double quote inside doubled.
QString quotedIdentifier(const QString& name);
// The name as it is when plain and no reserved word, else quoted.
QString identifierText(const QString& name);

// Where the words of keyword (blanks between them: "order by") first stand
// in sql from `from` on, outside literals, quoted names, comments and
// parentheses, as whole words in any letter case; -1 when they do not.
qsizetype findTopLevel(const QString& sql, const QString& keyword, qsizetype from = 0);
// How splitTopLevelList reads the text. A table script's items are cut
// reading no comments and dropping an empty last item, as they always were.
struct ListCut {
    QuotesRead quotes = QuotesRead::AndBrackets;
    bool comments = true;       // a separator inside a comment cuts nothing
    bool trailingEmpty = true;  // an empty last item (or empty text) is kept
};
// sql cut at its commas outside literals, quoted names, comments and
// parentheses; the pieces trimmed.
QStringList splitTopLevelList(const QString& sql, QChar separator = u',', ListCut cut = {});

}  // namespace ovik
