/*
 * Turns RTF or plain text into a laid-out text document and a list of its lines with their
 * rectangles. layoutRichText fills one QTextDocument, cuts it to the length and line limits, and
 * only then sets the width and reads the lines back. The document is tied to the layoutDevice
 * image before it is filled, so positions come out at that image's resolution.
 */
#include "engine/RichLayout.h"

#include "model/RichContent.h"
#include "render/RtfCodec.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace rk {

// One static image, built on first use, serves each layout. Qt takes the resolution in dots per
// metre, hence 1440 / 0.0254, rounded to 56693.
QPaintDevice* layoutDevice()
{
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(qRound(1440 / 0.0254));
        img.setDotsPerMeterY(qRound(1440 / 0.0254));
        return img;
    }();
    return &device;
}

RichLayout layoutRichText(const QString& content, bool rtf, const RichOptions& o)
{
    auto doc = std::make_shared<QTextDocument>();
    doc->documentLayout()->setPaintDevice(layoutDevice());
    doc->setDocumentMargin(0);
    QFont font = o.font;
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    doc->setDefaultFont(font);
    // Indents are pixels at 96 dpi, which the layout scales to the device.
    doc->setIndentWidth((o.bulletIndent > 0 ? o.bulletIndent : 360) / 15.0);
    bool read = false;
    if (rtf) read = RtfCodec::read(content, *doc, font);
    if (!read) {
        QString plain = rtf ? RichContent::rtfToPlain(content) : content;
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        doc->setPlainText(plain);
        doc->setDefaultFont(font);
    }
    // characterCount includes the closing paragraph mark, so the text itself is one shorter: an
    // empty document counts 1.
    if (o.maxLength > 0 && doc->characterCount() - 1 > o.maxLength) {
        QTextCursor c(doc.get());
        c.setPosition(o.maxLength);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    if (!o.multiLine) {
        QTextCursor c(doc.get());
        c.movePosition(QTextCursor::EndOfBlock);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        QTextOption opt = doc->defaultTextOption();
        opt.setWrapMode(QTextOption::NoWrap);
        doc->setDefaultTextOption(opt);
    }
    doc->setTextWidth(o.width > 0 ? o.width : -1);
    RichLayout out;
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QRectF br = layout->blockBoundingRect(b);
        const QTextLayout* tl = b.layout();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            RichLayout::Line l;
            // A line's rectangle is relative to its block, so the block's corner is added.
            l.rect = line.rect().translated(br.topLeft());
            l.text = b.text().mid(line.textStart(), line.textLength());
            l.block = b.blockNumber();
            l.line = i;
            if (l.text.endsWith(QChar(0x2028))) l.text.chop(1);
            out.lines.push_back(std::move(l));
            // Even without wrapping, a U+2028 breaks a line, so the first block can still hold
            // several.
            if (!o.multiLine) break;
        }
        if (!o.multiLine) break;
    }
    out.height = out.lines.empty() ? 0 : out.lines.back().rect.bottom();
    out.document = std::move(doc);
    return out;
}

}  // namespace rk
