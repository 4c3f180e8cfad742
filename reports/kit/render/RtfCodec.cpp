/*
 * Turns a QTextDocument into RTF and back. The writer walks blocks and fragments and collects
 * fonts and colours in an RtfTables as it goes, so the tables are complete, and can be put in
 * front, once the body is built. The reader works in two stages: one pass over the characters,
 * with a stack of groups, fills a list of paragraphs and runs; a cursor then plays these into the
 * document. As the document is filled in the second stage alone, a refused text leaves it empty.
 */
#include "render/RtfCodec.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cmath>
#include <vector>

namespace rk {

namespace {

// A document's lengths are pixels at 96 dpi (its layout scales them to the device).
constexpr double kTwipsPerPixel = 15;

// Control words end in a space, which a reader takes as their delimiter; without it a following
// letter would become part of the word.
void escapeInto(QString& out, const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += u'\\';
            out += c;
        } else if (c == u'\t') {
            // Tested before the plain branch, since a tab is below 128 and would otherwise go out
            // raw.
            out += QStringLiteral("\\tab ");
        } else if (u == 0x2028 || c == u'\n') {
            // QTextDocument keeps a line break inside a paragraph as U+2028.
            out += QStringLiteral("\\line ");
        } else if (u >= 128) {
            // The number is a signed 16-bit value: U+FFFD (65533) is written as -3. The "?" is the
            // one fallback character a reader skips after it. A character beyond U+FFFF goes out
            // as two such words, one per surrogate.
            out += QStringLiteral("\\u%1?").arg(qint16(u));
        } else {
            out += c;
        }
    }
}

// A block of a numbered list gives false, so body writes it as an ordinary paragraph.
bool isBullet(const QTextBlock& b)
{
    const QTextList* l = b.textList();
    if (!l) return false;
    const auto s = l->format().style();
    return s == QTextListFormat::ListDisc || s == QTextListFormat::ListCircle || s == QTextListFormat::ListSquare;
}

}  // namespace

bool RtfCodec::isRtf(const QString& text) { return text.trimmed().startsWith(QLatin1String("{\\rtf")); }

int RtfTables::font(const QString& family)
{
    // The position in the list is the number. Entries are not removed or moved, so numbers already
    // written into a body stay good.
    qsizetype i = fonts_.indexOf(family);
    if (i < 0) {
        fonts_ << family;
        i = fonts_.size() - 1;
    }
    return int(i);
}

// Numbers run one ahead of the list: the first colour sits at index 0 and is number 1.
int RtfTables::color(const QColor& c)
{
    qsizetype i = colors_.indexOf(c);
    if (i < 0) {
        colors_ << c;
        i = colors_.size() - 1;
    }
    return int(i) + 1;  // 0 is the automatic colour
}

QString RtfTables::text() const
{
    QString out = QStringLiteral("{\\fonttbl");
    for (int i = 0; i < fonts_.size(); ++i) {
        out += QStringLiteral("{\\f%1 ").arg(i);
        // Escaped like body text, as a brace in a family name would upset the group structure.
        escapeInto(out, fonts_[i]);
        out += QStringLiteral(";}");
    }
    out += u'}';
    if (!colors_.isEmpty()) {
        // The semicolon right after the word is the empty entry 0, which shifts the listed colours
        // to 1 and up.
        out += QStringLiteral("{\\colortbl;");
        for (const QColor& c : colors_) out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        out += u'}';
    }
    return out;
}

QString RtfCodec::escape(const QString& text)
{
    QString out;
    escapeInto(out, text);
    return out;
}

QString RtfCodec::body(const QTextDocument& doc, RtfTables& tables, int firstBlock, int lastBlock)
{
    QString body;
    for (QTextBlock b = doc.findBlockByNumber(firstBlock); b.isValid() && (lastBlock < 0 || b.blockNumber() <= lastBlock); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        // Each paragraph starts from reset properties, so alignment and indents don't carry over
        // from the one before; left alignment therefore needs no word.
        body += QStringLiteral("\\pard");
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignRight) body += QStringLiteral("\\qr");
        else if (a & Qt::AlignHCenter) body += QStringLiteral("\\qc");
        else if (a & Qt::AlignJustify) body += QStringLiteral("\\qj");
        // 48 pixels, half an inch at 96 dpi, become 48 * 15 = 720 twips.
        if (bf.leftMargin() != 0) body += QStringLiteral("\\li%1").arg(qRound(bf.leftMargin() * kTwipsPerPixel));
        if (bf.textIndent() != 0) body += QStringLiteral("\\fi%1").arg(qRound(bf.textIndent() * kTwipsPerPixel));
        if (isBullet(b)) {
            // With an indent width of 40 pixels a list at level 2 gives 40 * 2 * 15 = 1200 twips.
            const int indent = qRound(doc.indentWidth() * b.textList()->format().indent() * kTwipsPerPixel);
            body += QStringLiteral("{\\*\\pn\\pnlvlblt\\pnindent%1{\\pntxtb\\'b7}}").arg(indent);
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid()) continue;
            const QTextCharFormat cf = f.charFormat();
            const QFont font = cf.font();
            // A group of its own for each fragment lets its closing brace end the formatting, so
            // no word has to switch anything off.
            body += QStringLiteral("{\\f%1").arg(tables.font(font.family()));
            // pointSizeF is -1 for a font sized in pixels; the document's default size is written
            // then.
            const double pt = font.pointSizeF() > 0 ? font.pointSizeF() : doc.defaultFont().pointSizeF();
            // The unit is half points: 10.5 pt is written as 21.
            if (pt > 0) body += QStringLiteral("\\fs%1").arg(qRound(pt * 2));
            if (font.bold()) body += QStringLiteral("\\b");
            if (font.italic()) body += QStringLiteral("\\i");
            if (font.underline()) body += QStringLiteral("\\ul");
            if (font.strikeOut()) body += QStringLiteral("\\strike");
            // Without an explicit foreground no colour is written, and the text keeps the
            // automatic one.
            if (cf.hasProperty(QTextFormat::ForegroundBrush)) body += QStringLiteral("\\cf%1").arg(tables.color(cf.foreground().color()));
            // Ends the last control word; a fragment starting with a digit would otherwise be read
            // as that word's number.
            body += u' ';
            escapeInto(body, f.text());
            body += u'}';
        }
        // The word separates paragraphs and does not end them: three blocks get two of them, and
        // read, which opens a paragraph at each, comes back to three. The line feed is for the
        // file's looks; read drops it.
        if (b.next().isValid() && (lastBlock < 0 || b.blockNumber() < lastBlock)) body += QStringLiteral("\\par\n");
    }
    return body;
}

QString RtfCodec::write(const QTextDocument& doc)
{
    RtfTables tables;
    // Registered before the body so that it gets number 0, the one \deff0 names.
    tables.font(doc.defaultFont().family());
    const QString text = body(doc, tables);
    return QStringLiteral("{\\rtf1\\ansi\\deff0") + tables.text() + u'\n' + text + u'}';
}

namespace {

// Where the text of a group goes. Text reaches the paragraphs and FontTable collects a name; the
// other three keep no text, but ColorTable listens to colour words and Bullet to the words of a
// bullet.
enum class Dest { Text, FontTable, ColorTable, Skip, Bullet };

// A font of -1 means none was named, so the caller's default font shows. Runs whose states agree
// in all fields are joined.
struct CharState {
    int font = -1;
    double size = 0;  // points; 0: the default
    bool bold = false, italic = false, underline = false, strike = false;
    int color = 0;
};

// Copied at an opening brace and dropped at the closing one, which is how formatting set inside a
// group ends with it.
struct Group {
    Dest dest = Dest::Text;
    CharState chr;
    bool starred = false;  // a "\*" destination not yet known
};

struct Run {
    QString text;
    CharState chr;
};

// Indents stay in twips until the document is filled. The same type holds the properties in force,
// whose runs stay empty.
struct Para {
    Qt::Alignment align = Qt::AlignLeft;
    int li = 0, fi = 0;
    bool bullet = false;
    std::vector<Run> runs;
};

// Words of RTF beyond what the writer writes that no box can show right.
const QSet<QString>& refused()
{
    static const QSet<QString> s{u"trowd"_qs, u"intbl"_qs, u"cell"_qs, u"row"_qs, u"nestcell"_qs, u"nestrow"_qs,
                                 u"pict"_qs,  u"object"_qs, u"shp"_qs, u"bin"_qs};
    return s;
}

// Destinations whose text is not the document's.
const QSet<QString>& skipped()
{
    static const QSet<QString> s{u"info"_qs, u"stylesheet"_qs, u"header"_qs, u"footer"_qs, u"headerl"_qs,
                                 u"headerr"_qs, u"footerl"_qs, u"footerr"_qs, u"footnote"_qs, u"pntext"_qs,
                                 u"listtable"_qs, u"listoverridetable"_qs, u"rsidtbl"_qs, u"generator"_qs,
                                 u"xmlnstbl"_qs, u"filetbl"_qs, u"revtbl"_qs, u"themedata"_qs, u"latentstyles"_qs};
    return s;
}

}  // namespace

bool RtfCodec::read(const QString& rtf, QTextDocument& doc, const QFont& defaultFont)
{
    doc.clear();
    if (!isRtf(rtf)) return false;
    QHash<int, QString> fontNames;
    // Index 0 is an invalid colour for the automatic entry, so the numbers in the text index the
    // table directly.
    std::vector<QColor> colorTable{QColor()};
    // Tells the semicolon of the empty entry 0 from those that end a colour. In
    // "\colortbl;\red255\green0\blue0;" the first one just sets this flag, the second adds red as
    // number 1.
    bool colorsStarted = false;
    int red = 0, green = 0, blue = 0;
    int tableFont = 0;
    QString tableName;
    std::vector<Group> groups;
    // There is one paragraph from the start, so text has a place to go before any \par.
    std::vector<Para> paras(1);
    Para props;  // the paragraph properties in force
    int ucSkip = 1, pendingSkip = 0;

    const auto addText = [&](const QString& t) {
        Group& g = groups.back();
        if (g.dest == Dest::FontTable) { tableName += t; return; }
        if (g.dest != Dest::Text) return;
        Para& p = paras.back();
        // Text in the same format as the last run extends it, so escapes in the middle of a word
        // do not split the word into several runs.
        if (!p.runs.empty() && p.runs.back().chr.font == g.chr.font && p.runs.back().chr.size == g.chr.size &&
            p.runs.back().chr.bold == g.chr.bold && p.runs.back().chr.italic == g.chr.italic &&
            p.runs.back().chr.underline == g.chr.underline && p.runs.back().chr.strike == g.chr.strike &&
            p.runs.back().chr.color == g.chr.color)
            p.runs.back().text += t;
        else
            p.runs.push_back({t, g.chr});
    };

    const qsizetype n = rtf.size();
    qsizetype i = rtf.indexOf(u'{');
    for (; i < n; ++i) {
        const QChar c = rtf[i];
        if (c == u'{') {
            groups.push_back(groups.empty() ? Group{} : groups.back());
            // The mark belongs to the group in which the star stood; an inner group must not
            // inherit it.
            groups.back().starred = false;
            continue;
        }
        if (c == u'}') {
            if (groups.empty()) return false;
            // A name not ended by a semicolon is closed by its group instead.
            if (groups.back().dest == Dest::FontTable && !tableName.trimmed().isEmpty()) {
                fontNames.insert(tableFont, tableName.trimmed());
                tableName.clear();
            }
            groups.pop_back();
            // The outermost group is closed: what follows is ignored, and i stays below n, which
            // the check for unbalanced braces relies on.
            if (groups.empty()) break;
            continue;
        }
        if (groups.empty()) return false;
        // Bare line ends only shape the file; breaks in the text come as \par and \line.
        if (c == u'\r' || c == u'\n') continue;
        if (c != u'\\') {
            if (pendingSkip > 0) { --pendingSkip; continue; }
            Group& g = groups.back();
            if (g.dest == Dest::FontTable && c == u';') {
                fontNames.insert(tableFont, tableName.trimmed());
                tableName.clear();
                continue;
            }
            if (g.dest == Dest::ColorTable) {
                if (c == u';') {
                    if (colorsStarted) colorTable.emplace_back(red, green, blue);
                    colorsStarted = true;
                    red = green = blue = 0;
                }
                continue;
            }
            // Takes the whole stretch up to the next special character at once. The current
            // character is none of these, so the stretch holds at least one, and i ends on its
            // last.
            qsizetype j = i;
            while (j < n && rtf[j] != u'\\' && rtf[j] != u'{' && rtf[j] != u'}' && rtf[j] != u'\r' && rtf[j] != u'\n' &&
                   !(g.dest == Dest::FontTable && rtf[j] == u';'))
                ++j;
            addText(rtf.mid(i, j - i));
            i = j - 1;
            continue;
        }
        if (i + 1 >= n) return false;
        const QChar d = rtf[i + 1];
        if (d == u'\\' || d == u'{' || d == u'}') {
            addText(QString(d));
            ++i;
            continue;
        }
        if (d == u'*') {
            groups.back().starred = true;
            ++i;
            continue;
        }
        if (d == u'\'') {
            bool ok = false;
            const int code = rtf.mid(i + 2, 2).toInt(&ok, 16);
            i += 3;
            if (pendingSkip > 0) { --pendingSkip; continue; }
            if (ok) addText(QString(QChar(ushort(code))));
            continue;
        }
        if (d == u'~') { addText(QString(QChar(0xa0))); ++i; continue; }
        if (d == u'-' || d == u'_') { ++i; continue; }
        if (!d.isLetter()) { ++i; continue; }
        qsizetype j = i + 1;
        while (j < n && rtf[j].isLetter()) ++j;
        // A word is its letters, an optional signed number and one optional space. For "\fs21
        // Text" that is "fs" and 21, and i ends on the space so that the loop goes on at the "T".
        const QString word = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        bool hasArg = false;
        if (k < n && (rtf[k] == u'-' || rtf[k].isDigit())) {
            ++k;
            while (k < n && rtf[k].isDigit()) ++k;
            hasArg = true;
        }
        const int arg = hasArg ? rtf.mid(j, k - j).toInt() : 0;
        if (k < n && rtf[k] == u' ') ++k;
        i = k - 1;

        // Tested ahead of the destination, so such a word refuses the text even inside a group
        // that would be skipped.
        if (refused().contains(word)) return false;
        Group& g = groups.back();
        // The first word after the star decides the group's destination, and the change ends with
        // the group.
        if (g.starred) {
            g.starred = false;
            if (word == u"pn") { g.dest = Dest::Bullet; continue; }
            g.dest = Dest::Skip;  // an optional destination we do not know
            continue;
        }
        if (word == u"fonttbl") { g.dest = Dest::FontTable; continue; }
        if (word == u"colortbl") { g.dest = Dest::ColorTable; continue; }
        if (skipped().contains(word)) { g.dest = Dest::Skip; continue; }
        if (g.dest == Dest::Skip) continue;
        if (g.dest == Dest::Bullet) {
            // The properties carry the bullet on to later paragraphs until a \pard; the paragraph
            // at hand is marked as well.
            if (word == u"pnlvlblt") { props.bullet = true; paras.back().bullet = true; }
            else if (word == u"pntxtb" || word == u"pntxta") g.dest = Dest::Skip;
            continue;
        }
        if (g.dest == Dest::FontTable) {
            if (word == u"f") tableFont = arg;
            continue;
        }
        if (g.dest == Dest::ColorTable) {
            if (word == u"red") red = arg;
            else if (word == u"green") green = arg;
            else if (word == u"blue") blue = arg;
            colorsStarted = true;
            continue;
        }
        CharState& s = g.chr;
        // A switch without a number is on: \b and \b1 turn bold on, \b0 turns it off.
        const bool on = !hasArg || arg != 0;
        if (word == u"par") {
            Para& cur = paras.back();
            // A paragraph takes the properties in force at its \par, not those at its first
            // character, and keeps its runs. They stay in force afterwards: in "\qc A\par B" both
            // paragraphs are centred.
            const std::vector<Run> runs = std::move(cur.runs);
            cur = props;
            cur.runs = runs;
            paras.emplace_back();
            paras.back().bullet = props.bullet;
        } else if (word == u"pard") {
            props = Para{};
        } else if (word == u"plain") {
            s = CharState{};
        } else if (word == u"ql") {
            props.align = Qt::AlignLeft;
        } else if (word == u"qr") {
            props.align = Qt::AlignRight;
        } else if (word == u"qc") {
            props.align = Qt::AlignHCenter;
        } else if (word == u"qj") {
            props.align = Qt::AlignJustify;
        } else if (word == u"li") {
            props.li = arg;
        } else if (word == u"fi") {
            props.fi = arg;
        } else if (word == u"f") {
            s.font = arg;
        } else if (word == u"fs") {
            s.size = arg / 2.0;
        } else if (word == u"b") {
            s.bold = on;
        } else if (word == u"i") {
            s.italic = on;
        } else if (word == u"ul") {
            s.underline = on;
        } else if (word == u"ulnone") {
            s.underline = false;
        } else if (word == u"strike") {
            s.strike = on;
        } else if (word == u"cf") {
            s.color = arg;
        } else if (word == u"tab") {
            addText(QStringLiteral("\t"));
        } else if (word == u"line") {
            addText(QString(QChar(0x2028)));
        } else if (word == u"uc") {
            ucSkip = arg;
        } else if (word == u"u") {
            // Both spellings of a high character work: -3 and 65533 each become U+FFFD.
            addText(QString(QChar(ushort(qint16(arg)))));
            pendingSkip = ucSkip;
        } else if (word == u"emdash") {
            addText(QString(QChar(0x2014)));
        } else if (word == u"endash") {
            addText(QString(QChar(0x2013)));
        } else if (word == u"bullet") {
            addText(QString(QChar(0x2022)));
        }
        // Other words (code pages, languages, spacing) change nothing we show.
    }
    if (!groups.empty() && i >= n) return false;  // unbalanced
    // The last paragraph takes the properties in force at the end.
    {
        // No \par closes this paragraph, so its properties are set here.
        Para& last = paras.back();
        const std::vector<Run> runs = std::move(last.runs);
        const bool bullet = last.bullet;
        last = props;
        last.bullet = bullet || props.bullet;
        last.runs = runs;
    }

    doc.setDefaultFont(defaultFont);
    QTextCursor cur(&doc);
    QTextList* list = nullptr;
    for (size_t p = 0; p < paras.size(); ++p) {
        const Para& para = paras[p];
        QTextBlockFormat bf;
        bf.setAlignment(para.align);
        bf.setLeftMargin(para.li / kTwipsPerPixel);
        bf.setTextIndent(para.fi / kTwipsPerPixel);
        // A cleared document already has one block; the first paragraph formats that block, as
        // inserting one would leave an empty line on top.
        if (p == 0) cur.setBlockFormat(bf);
        else cur.insertBlock(bf);
        if (para.bullet) {
            // Bullets in a row share one list; a plain paragraph between them ends it, and the
            // next bullet starts another.
            if (list) list->add(cur.block());
            else {
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                lf.setIndent(1);
                list = cur.createList(lf);
            }
        } else {
            list = nullptr;
        }
        for (const Run& r : para.runs) {
            QTextCharFormat cf;
            // A number missing from the font table sets no family, so the default font shows.
            if (r.chr.font >= 0 && fontNames.contains(r.chr.font)) cf.setFontFamilies({fontNames.value(r.chr.font)});
            if (r.chr.size > 0) cf.setFontPointSize(r.chr.size);
            cf.setFontWeight(r.chr.bold ? QFont::Bold : QFont::Normal);
            cf.setFontItalic(r.chr.italic);
            cf.setFontUnderline(r.chr.underline);
            cf.setFontStrikeOut(r.chr.strike);
            // Number 0 or one past the table leaves the foreground unset, which write in turn
            // takes as the automatic colour.
            if (r.chr.color > 0 && size_t(r.chr.color) < colorTable.size()) cf.setForeground(colorTable[size_t(r.chr.color)]);
            cur.insertText(r.text, cf);
        }
    }
    return true;
}

}  // namespace rk
