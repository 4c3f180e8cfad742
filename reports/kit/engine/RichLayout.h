#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPaintDevice;
class QTextDocument;

namespace rk {

// The virtual 1440-dpi device rich text is laid out on: one pixel a twip,
// as TextMeasure measures plain text.
QPaintDevice* layoutDevice();

// What a rich-text box shows: its content laid out once in its width.
struct RichLayout {
    struct Line {
        QRectF rect;   // twips in the document
        QString text;  // the line's plain text
        int block = 0, line = 0;
    };
    std::shared_ptr<const QTextDocument> document;
    std::vector<Line> lines;
    double height = 0;
};

struct RichOptions {
    QFont font;               // where the content names none
    double width = 0;         // twips
    int maxLength = 0;        // > 0: characters kept
    bool multiLine = true;    // off: the first line only
    double bulletIndent = 0;  // > 0: the indent of bulleted paragraphs (twips)
};

// Lays out RTF (rtf true and readable: our subset) or plain text; an RTF
// the reader refuses shows its plain text.
RichLayout layoutRichText(const QString& content, bool rtf, const RichOptions& options);

}  // namespace rk
