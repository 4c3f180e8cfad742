#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace rk {

// Text measured for layout on a virtual 1440-dpi device: a font's pixel
// size is its point size × 20 and hinting is off, so one pixel is one twip
// and screen, printer and PDF break lines alike. Fonts are found by name
// through the application's font substitutions (QFont's table); the kit
// keeps none of its own.
class TextMeasure {
public:
    // The font as measured and drawn: family, style, pixel size in twips.
    static QFont layoutFont(const QFont& designFont);
    // The family a name resolves to on this machine (after substitution).
    static QString resolvedFamily(const QString& family);

    explicit TextMeasure(const QFont& designFont);
    double lineHeight() const { return height_; }
    double ascent() const { return ascent_; }
    double width(const QString& text) const;
    // The lines of a text in a width (twips): at line breaks, and at word
    // breaks when wrap is on (a word wider than the width is cut).
    // widths, when given, gets each line's width.
    QStringList breakLines(const QString& text, double width, bool wrap, std::vector<double>* widths = nullptr) const;
    // Whether the text is one line that breakLines leaves whole; its width.
    bool fitsOneLine(const QString& text, double width, bool wrap, double* w) const;
    const QFont& font() const { return font_; }

private:
    QStringList breakLinesSlow(const QString& text, double width, bool wrap) const;
    double advance(const QString& text) const;
    bool figureAdvance(const QString& text, double* w) const;
    QFont font_;
    // Figures and their signs (numbers, dates, document numbers) come
    // fresh on every row: measured from each sign's advance and each
    // pair's kerning, as the shaper puts them together. NaN: not yet.
    mutable std::vector<double> signs_, pairs_;
    // A run prints the same names, dates and amounts again and again;
    // shaping a text costs far more than looking it up.
    mutable QHash<QString, double> advances_;
    std::unique_ptr<QFontMetricsF> fm_;
    double height_ = 0, ascent_ = 0;
};

}  // namespace rk
