#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The pick list's rules: its filter text, its headings and the remembered
// widths of its columns (FLYLIST, per asking form and control, in twips).
namespace ovik::masters {

// The text the list is narrowed by: "" (every row) for a start text in
// angle brackets.
QString flyListFilter(const QString& boxText);

// The headings of columns 0 … columns-1: the caption list's pieces, split
// at ";" (a list without ";" captions column 0 alone); columns beyond the
// pieces keep their names, pieces beyond the columns are ignored.
QStringList flyListCaptions(const QString& captionList, const QStringList& names);

// The stored widths of the list's columns, in ColNo order; NULL as stored.
QList<QVariant> storedFlyListWidths(const DbConn& conn, const QString& formName, const QString& ctlName);

// A stored width as the column shows it: -1 hides (0), 500 and over stand,
// anything else (empty too) is 1500.
int shownFlyListWidth(const QVariant& stored);

// The widths of every column of the list, after the stored ones and the
// key column's rule; columns without a stored width get fillWidth.
QList<int> flyListWidths(const QList<QVariant>& stored, int columns, bool hideKey, int fillWidth);

// Rewrites the list's rows with these widths in one transaction; a
// column that was hidden by a stored -1 and still is keeps -1.
void storeFlyListWidths(const DbConn& conn, const QString& formName, const QString& ctlName, const QList<int>& widths,
                        const QList<QVariant>& stored);

// A column's width in twips: the twips it was given while it keeps their
// pixels (a round trip through pixels would change them), else its pixels'.
int widthInTwips(int pixels, int twipsGiven);

}  // namespace ovik::masters
