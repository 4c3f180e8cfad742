/*
 * Measures text in twips for one font and cuts it into lines. Widths come through advance, which
 * first tries to add up a text of figures from measured signs, then looks in a table of earlier
 * texts, and last asks the font metrics. breakLines settles a text that is one fitting line itself
 * and hands the rest to breakLinesSlow. The tables are filled from const methods with no lock, so
 * one object must not measure on two threads at once.
 */
#include "engine/TextMeasure.h"

#include <QFontInfo>
#include <cmath>
#include <iterator>

namespace rk {

QFont TextMeasure::layoutFont(const QFont& design)
{
    QFont f(design);
    // pointSizeF is -1 for a font sized in pixels; such a font is laid out at 10 points.
    const double pt = design.pointSizeF() > 0 ? design.pointSizeF() : 10.0;
    // 8.25 points become 165 pixels. The floor of 1 is there because Qt takes no pixel size of
    // zero.
    f.setPixelSize(std::max(1, int(std::lround(pt * 20))));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    f.setKerning(true);
    return f;
}

QString TextMeasure::resolvedFamily(const QString& family)
{
    // QFontInfo tells the font the system matched, where QFont::family would give back the name
    // asked for.
    QFont f(family);
    return QFontInfo(f).family();
}

// font_ is declared before fm_ in the class and so is ready when the metrics are built from it;
// keep that order.
TextMeasure::TextMeasure(const QFont& designFont) : font_(layoutFont(designFont)), fm_(new QFontMetricsF(font_))
{
    height_ = fm_->height();
    ascent_ = fm_->ascent();
}

double TextMeasure::width(const QString& text) const { return advance(text); }

namespace {

constexpr char16_t kFigures[] = u"0123456789,.-+/:() %";
// The literal's closing null is not a sign: 21 units, 20 signs.
constexpr int kFigureCount = int(std::size(kFigures)) - 1;

// The place of each sign in kFigures by its code; -1 for the rest.
struct FigureTable {
    signed char index[128];
    constexpr FigureTable() : index()
    {
        // Zero is the place of the sign 0, so the zeroed table has to be set to -1 before the
        // signs go in.
        for (signed char& i : index) i = -1;
        for (int i = 0; i < kFigureCount; ++i) index[kFigures[i]] = static_cast<signed char>(i);
    }
};
constexpr FigureTable kFigureTable;

int figureIndex(char16_t c) { return c < 128 ? kFigureTable.index[c] : -1; }

}  // namespace

// Adds each sign's own advance and, from the second sign on, the correction for the pair it forms
// with the one before. For "12" that is sign(1) + sign(2) + k, with k the measured width of "12"
// less both signs. An empty text, one over 40 characters or one with another sign gives false and
// leaves *w unset.
bool TextMeasure::figureAdvance(const QString& text, double* w) const
{
    const qsizetype n = text.size();
    if (n == 0 || n > 40) return false;
    if (signs_.empty()) {
        signs_.assign(size_t(kFigureCount), std::nan(""));
        pairs_.assign(size_t(kFigureCount * kFigureCount), std::nan(""));
    }
    auto sign = [&](int a) {
        double& s = signs_[size_t(a)];
        if (std::isnan(s)) s = fm_->horizontalAdvance(QString(QChar(kFigures[a])));
        return s;
    };
    // One pass: a text that turns out to hold another sign has measured
    // only figures, which stay right for the next text.
    const QChar* c = text.constData();
    double sum = 0;
    int prev = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const int at = figureIndex(c[i].unicode());
        if (at < 0) return false;
        sum += sign(at);
        if (prev >= 0) {
            // The row is the sign before, the column this one: "1," is at 1 * 20 + 10 = 30.
            double& k = pairs_[size_t(prev * kFigureCount + at)];
            if (std::isnan(k)) {
                const QChar pair[2] = {QChar(kFigures[prev]), QChar(kFigures[at])};
                k = fm_->horizontalAdvance(QString(pair, 2)) - sign(prev) - sign(at);
            }
            sum += k;
        }
        prev = at;
    }
    *w = sum;
    return true;
}

double TextMeasure::advance(const QString& text) const
{
    // Long texts seldom come again; a full table starts afresh.
    constexpr qsizetype kLongest = 80, kEntries = 50000;
    if (double w; figureAdvance(text, &w)) return w;
    // Long texts leave before the lookup, so they neither search the table nor fill it.
    if (text.size() > kLongest) return fm_->horizontalAdvance(text);
    if (const auto it = advances_.constFind(text); it != advances_.constEnd()) return *it;
    if (advances_.size() >= kEntries) advances_.clear();
    const double w = fm_->horizontalAdvance(text);
    advances_.insert(text, w);
    return w;
}

// With a line break in the text *w stays unset; a text that is merely too wide gives false with *w
// measured.
bool TextMeasure::fitsOneLine(const QString& text, double width, bool wrap, double* w) const
{
    for (QChar c : text)
        if (c == u'\n' || c == u'\r') return false;
    *w = advance(text);
    return !wrap || width <= 0 || *w <= width;
}

QStringList TextMeasure::breakLines(const QString& text, double width, bool wrap, std::vector<double>* widths) const
{
    if (!text.contains(u'\n') && !text.contains(u'\r')) {
        // One line that fits: the common case, measured once.
        const double w = advance(text);
        if (!wrap || width <= 0 || w <= width) {
            if (widths) widths->assign(1, w);
            return {text};
        }
    }
    QStringList out = breakLinesSlow(text, width, wrap);
    if (widths) {
        widths->clear();
        for (const QString& l : out) widths->push_back(advance(l));
    }
    return out;
}

// Fills each line greedily, a word at a time, every paragraph on its own. An empty paragraph stays
// as an empty line, so "a", two breaks and "b" make three lines.
QStringList TextMeasure::breakLinesSlow(const QString& text, double width, bool wrap) const
{
    QStringList out;
    QString t = text;
    // The pair goes first: replacing the lone returns before it would turn each CR LF into two
    // line breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    const QStringList paras = t.split(u'\n');
    for (const QString& para : paras) {
        if (!wrap || width <= 0 || advance(para) <= width) {
            out << para;
            continue;
        }
        QString line;
        qsizetype i = 0;
        while (i < para.size()) {
            // The next word with the blanks before it.
            qsizetype j = i;
            while (j < para.size() && para[j] == u' ') ++j;
            while (j < para.size() && para[j] != u' ') ++j;
            // The piece carries its leading blanks, so joining pieces gives back the paragraph's
            // own spacing.
            const QString piece = para.mid(i, j - i);
            if (advance(line + piece) <= width) {
                line += piece;
                i = j;
                continue;
            }
            // The word does not fit behind what the line holds: close the line, drop the blanks at
            // the break and try the same word again on an empty line.
            if (!line.isEmpty()) {
                out << line;
                line.clear();
                while (i < para.size() && para[i] == u' ') ++i;
                continue;
            }
            // A word wider than the width: cut it where it fills the line.
            QString word = piece.trimmed();
            // At least one character is taken even where none fits; otherwise i would stand still
            // and the loop never end.
            qsizetype k = 1;
            while (k < word.size() && advance(word.left(k + 1)) <= width) ++k;
            out << word.left(k);
            // Steps over the leading blanks and the k characters taken; the rest of the word is
            // the next piece.
            i += (piece.size() - piece.trimmed().size()) + k;
        }
        if (!line.isEmpty()) out << line;
    }
    return out;
}

}  // namespace rk
