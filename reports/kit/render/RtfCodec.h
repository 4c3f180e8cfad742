#pragma once

#include <QFont>
#include <QString>

class QTextDocument;

namespace rk {

// Rich text as RTF: the writer of the rich-text boxes and the RTF export,
// and a reader of what it writes: fonts, sizes, bold, italic, underline,
// strike-through, colours, alignment, left and first-line indents, bullets
// and paragraphs. The document's lengths are QTextDocument's (pixels at
// 96 dpi, scaled by its layout to the device), RTF's twips.
class RtfCodec {
public:
    static QString write(const QTextDocument& document);
    // Fills document (cleared first) with the text; false, the document
    // left empty, for RTF outside that subset (tables, pictures, objects)
    // or text that is no RTF. defaultFont stands where no font is named.
    static bool read(const QString& rtf, QTextDocument& document, const QFont& defaultFont = QFont());
    // Whether a text is RTF at all (it starts with "{\rtf").
    static bool isRtf(const QString& text);
};

}  // namespace rk
