/*
 * Holds one string plus a flag for its form, and converts when the other form is asked for,
 * without storing the result. Writing escapes the text character by character behind a fixed
 * header. Reading is a single pass over the RTF with a stack of skip flags, one per open group,
 * that decides whether characters reach the output.
 */
#include "model/RichContent.h"

#include <QList>

namespace rk {

QString RichContent::text() const { return rtf ? rtfToPlain(content) : content; }
QString RichContent::textRtf() const { return rtf ? content : plainToRtf(content); }

QString RichContent::plainToRtf(const QString& plain)
{
    QString out = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    QString text = plain;
    // Turns a Windows line end into one character, so it yields one \par.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\par\n");
        } else if (c == QLatin1Char('\t')) {
            // The space ends the control word; without it following letters would be read as part
            // of the word.
            out += QStringLiteral("\\tab ");
        } else if (u >= 128) {
            out += QStringLiteral("\\u%1?").arg(qint16(u));
        } else {
            out += c;
        }
    }
    out += QLatin1Char('}');
    return out;
}

QString RichContent::rtfToPlain(const QString& rtf)
{
    QString out;
    // Each group level remembers whether its text is skipped (font and colour
    // tables, stylesheets, pictures, "\*" destinations).
    QList<bool> skip{false};
    int ucSkip = 1;
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = rtf[i];
        if (c == QLatin1Char('{')) {
            // A group starts with its parent's flag, so groups nested in a skipped table stay
            // silent.
            skip.append(skip.last());
        } else if (c == QLatin1Char('}')) {
            // The bottom entry is kept even with surplus closing braces, because last() needs a
            // non-empty list.
            if (skip.size() > 1) skip.removeLast();
        } else if (c == QLatin1Char('\\') && i + 1 < n) {
            const QChar d = rtf[i + 1];
            if (d == QLatin1Char('\\') || d == QLatin1Char('{') || d == QLatin1Char('}')) {
                if (!skip.last()) out += d;
                ++i;
            } else if (d == QLatin1Char('*')) {
                skip.last() = true;
                ++i;
            } else if (d == QLatin1Char('\'') && i + 3 < n) {
                bool ok = false;
                const int code = rtf.mid(i + 2, 2).toInt(&ok, 16);
                // The two hex digits are used directly as the character code: \'e9 gives 233, "é".
                if (ok && !skip.last()) out += QChar(ushort(code));
                i += 3;
            } else if (d.isLetter()) {
                qsizetype j = i + 1;
                while (j < n && rtf[j].isLetter()) ++j;
                const QString word = rtf.mid(i + 1, j - i - 1);
                qsizetype k = j;
                if (k < n && (rtf[k] == QLatin1Char('-') || rtf[k].isDigit())) {
                    ++k;
                    while (k < n && rtf[k].isDigit()) ++k;
                }
                const QString arg = rtf.mid(j, k - j);
                if (k < n && rtf[k] == QLatin1Char(' ')) ++k;
                // The loop's own increment then lands on k, the first character after the word,
                // its number and one delimiting space.
                i = k - 1;
                if (word == QLatin1String("fonttbl") || word == QLatin1String("colortbl") ||
                    word == QLatin1String("stylesheet") || word == QLatin1String("info") ||
                    word == QLatin1String("pict")) {
                    // Silences the enclosing group from here to its closing brace.
                    skip.last() = true;
                } else if (skip.last()) {
                    continue;
                } else if (word == QLatin1String("par") || word == QLatin1String("line")) {
                    out += QLatin1Char('\n');
                } else if (word == QLatin1String("tab")) {
                    out += QLatin1Char('\t');
                } else if (word == QLatin1String("uc")) {
                    ucSkip = arg.toInt();
                } else if (word == QLatin1String("u")) {
                    // The cast undoes the signed form: -3 becomes 65533 again.
                    out += QChar(ushort(arg.toInt()));
                    i += ucSkip;  // the stand-in characters after it
                }
            } else {
                ++i;  // another control symbol
            }
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // Raw line breaks are not text in RTF, so the one plainToRtf puts after \par does not
            // count twice.
            continue;
        } else if (!skip.last()) {
            out += c;
        }
    }
    return out;
}

}  // namespace rk
