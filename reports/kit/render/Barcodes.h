#pragma once

#include <QRectF>
#include <QString>
#include <vector>

namespace rk {

// A bar-code symbol in modules: the dark rectangles (a linear code has one
// row as high as the symbol), the symbol's size and the text a reader sees,
// check characters included. ok false: the data cannot be encoded.
struct BarcodeSymbol {
    bool ok = false;
    QString error;
    QString text;
    int columns = 0, rows = 0;
    bool linear = true;
    std::vector<QRectF> bars;  // x, width in modules; y, height in rows (linear: 0, 1)
};

// Bar codes through libzint, by a bar code's "Style" (enums.h).
class Barcodes {
public:
    // checksum adds the optional check character of Code 39, Interleaved
    // 2 of 5 and Codabar; mandatory ones (EAN, UPC, Code 128, Code 93) are
    // always added.
    static BarcodeSymbol encode(int style, const QString& data, bool checksum);
    // The bars of a symbol in a box (twips): narrowBar twips a module
    // (0: as wide as the box allows), placed by alignment (enums.h).
    static std::vector<QRectF> layout(const BarcodeSymbol& symbol, const QRectF& box, double narrowBar, int alignment);
};

}  // namespace rk
