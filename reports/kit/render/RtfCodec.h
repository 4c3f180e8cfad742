#pragma once

#include <QFont>
#include <QString>

#include <QColor>
#include <QList>
#include <QStringList>

class QTextDocument;

namespace rk {

// The font and colour tables of an RTF text being written.
class RtfTables {
public:
    int font(const QString& family);  // its number, added when new
    int color(const QColor& color);   // its number (from 1), added when new
    QString text() const;             // "{\fonttbl…}{\colortbl…}"

private:
    QStringList fonts_;
    QList<QColor> colors_;
};

// Rich text as RTF: the writer of the rich-text boxes and the RTF export,
// and a reader of what it writes: fonts, sizes, bold, italic, underline,
// strike-through, colours, alignment, left and first-line indents, bullets
// and paragraphs. The document's lengths are QTextDocument's (pixels at
// 96 dpi, scaled by its layout to the device), RTF's twips.
class RtfCodec {
public:
    static QString write(const QTextDocument& document);
    // The paragraphs [firstBlock, lastBlock] (-1: to the end) of a document,
    // fonts and colours numbered in tables; no group around them.
    static QString body(const QTextDocument& document, RtfTables& tables, int firstBlock = 0, int lastBlock = -1);
    // Text escaped for RTF: braces, backslashes, tabs, line breaks, non-ASCII as \u.
    static QString escape(const QString& text);
    // Fills document (cleared first) with the text; false, the document
    // left empty, for RTF outside that subset (tables, pictures, objects)
    // or text that is no RTF. defaultFont stands where no font is named.
    static bool read(const QString& rtf, QTextDocument& document, const QFont& defaultFont = QFont());
    // Whether a text is RTF at all (it starts with "{\rtf").
    static bool isRtf(const QString& text);
};

}  // namespace rk
