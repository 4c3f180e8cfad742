#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace ovik {
class DbConn;
}

namespace ovik::textreports {

// One output row of a text report: its tag ("D#3 2", "PH#1", "D#3 2.1")
// and the pieces of its line, cells[0] being column 1.
struct RawRow {
    QString tag;
    QStringList cells;
};

// The raw-data grid: the tagged rows of every section in the order they
// were built. Column 0 is the tag; the column count only grows.
struct RawGrid {
    QList<RawRow> rows;
    int columnCount = 2;

    // The cells of row r joined, nothing between them.
    QString lineText(int r) const { return rows[r].cells.join(QString()); }
};

// The decimals the numeric field types print with.
struct TextScales {
    int amount = 4;    // op_var_AmtScale
    int quantity = 4;  // op_var_QtyScale
};

// The rows of one section run appended to a grid: static rows for a
// section without data, else the template lines once per record with their
// placeholders resolved, values longer than their field spread over
// continuation rows below their line.
class TextSections {
public:
    TextSections(RawGrid& grid, TextScales scales);
    ~TextSections();

    // Appends the section's rows. A source other than "NA" runs as a report
    // statement over conn (reportQuery), its refusals naming the template.
    // Raises on a failing source, an unknown column, a malformed
    // placeholder or a width or mode beyond 16 bits; the rows made so far
    // stay, spread values not yet spread keep their line breaks.
    void CreateSection(const QString& key, const QString& source, const QStringList& lines, qint32 rowCount,
                       const DbConn& conn, const QString& templateName = {});

    // The value as its field type writes it, cut and padded to width; a
    // failure is reported and gives "".
    static QString FormatReportData(const QString& type, const QString& value, qint32 width, qint16 align,
                                    const TextScales& scales);
    // Writes piece pieceNo of a spread value: piece 0 into the origin row,
    // piece n into its continuation row n, made when missing. A failure is
    // reported and the piece is not written.
    void InsertInNextRow(const QString& piece, qint32 width, const QString& type, qint16 align, int originRow,
                         int column, int pieceNo, const QString& key);

    // The continuation rows put in place below their origin rows (done by
    // CreateSection and on destruction).
    void finish();

private:
    struct Pending {
        int row;
        int column;
        qint32 width;
    };
    void layOut(int row, const QString& line, const class SectionRecord* record);
    void resolve(int row, int column, const SectionRecord* record);
    void advance(int& column);
    void setCell(int row, int column, const QString& text);
    void spread();

    RawGrid& grid_;
    TextScales scales_;
    QString key_;
    QString prefix_;
    // Carried from placeholder to placeholder within one run.
    QString type_;
    qint32 width_ = 0;
    qint32 mode_ = 0;
    QList<Pending> pending_;          // the cell noted last first
    QHash<int, QList<RawRow>> more_;  // continuation rows by origin row
};

// A date as SQLite keeps it ("yyyy-MM-dd", with a time when not midnight);
// an invalid date for any other text.
QDate storedDate(const QString& text);

}  // namespace ovik::textreports
