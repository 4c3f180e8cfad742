#pragma once

#include "render/ReportPrinter.h"

#include <QList>
#include <QString>

// The report properties dialog's printer object: the default printer's
// papers, a paper chosen by its number and that paper's size. It prints
// nothing and is not the report's printer.
namespace ovik::reports::designer {

class PaperPrinter {
public:
    PaperPrinter();
    // The default printer's papers with their paper numbers, read once a
    // run of the program (a printer can take long to answer) and kept.
    static const QList<rk::PrinterPaper>& papers();
    // Forgets the kept list (tests, a printer added).
    static void forgetPapers();

    // A paper number (-1 the printer's default, 256 custom); a custom size
    // keeps the size shown before.
    void setPaperSize(int number);
    int paperSize() const { return number_; }
    // Twips.
    double paperWidth() const { return width_; }
    double paperHeight() const { return height_; }

private:
    int number_ = -1;
    double width_ = 0, height_ = 0;
};

// The number at the start of a box's text (0 when none) times 1440: an
// inches box in twips.
double inchesToTwips(const QString& text);
// Twips as inches: "#.##" (at most two decimals, no trailing zeros) and as
// a plain single-precision number.
QString inchesTwoDecimals(double twips);
QString inchesPlain(double twips);

}  // namespace ovik::reports::designer
