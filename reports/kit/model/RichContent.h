#pragma once

#include <QString>

namespace rk {

// The content of a rich-text box: either plain text or RTF, whichever was
// set last ("Text" and "TextRTF" each replace the whole content).
struct RichContent {
    QString content;
    bool rtf = false;

    QString text() const;     // the plain text
    QString textRtf() const;  // the content as RTF
    bool operator==(const RichContent&) const = default;

    // A plain text as RTF of one font, and the plain text of an RTF text
    // (groups of fonts, colours and other destinations left out).
    static QString plainToRtf(const QString& plain);
    static QString rtfToPlain(const QString& rtf);
};

}  // namespace rk
