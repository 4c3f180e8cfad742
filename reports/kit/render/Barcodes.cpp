/*
 * Encodes a text into a bar-code symbol with zint and places that symbol in a box. encode works in
 * modules and reports refusals through ok and error; layout scales the resulting bars to the box's
 * units and returns nothing for a symbol that is not ok. The zint symbol lives only inside encode,
 * so what is needed later is copied into BarcodeSymbol.
 */
#include "render/Barcodes.h"

#include "model/enums.h"

#include <zint.h>

#include <algorithm>
#include <memory>

namespace rk {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// Eight modules share a byte, lowest bit first: column 10 is bit 2 of byte 1.
bool moduleSet(const zint_symbol* s, int row, int col) { return (s->encoded_data[row][col >> 3] >> (col & 7)) & 1; }

bool allDigits(const QString& s)
{
    // The empty test is needed because all_of is true for an empty range. The comparison admits
    // ASCII digits only, unlike QChar::isDigit.
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

BarcodeSymbol Barcodes::encode(int style, const QString& data, bool checksum)
{
    BarcodeSymbol out;
    int symbology = 0, option2 = 0;
    switch (style) {
    case Code39: symbology = BARCODE_CODE39; option2 = checksum ? 1 : 0; break;
    case Code39Extended: symbology = BARCODE_EXCODE39; option2 = checksum ? 1 : 0; break;
    case Code128B: symbology = BARCODE_CODE128B; break;
    case Code128A: case Code128C: case Code128Auto: symbology = BARCODE_CODE128; break;
    case Interleaved2of5: symbology = BARCODE_C25INTER; option2 = checksum ? 1 : 0; break;
    case EAN8: case EAN13: symbology = BARCODE_EANX; break;
    case UPCA: symbology = BARCODE_UPCA; break;
    case UPCE: symbology = BARCODE_UPCE; break;
    case Codabar: symbology = BARCODE_CODABAR; option2 = checksum ? 1 : 0; break;
    case Code93: symbology = BARCODE_CODE93; break;
    case QRCode: symbology = BARCODE_QRCODE; break;
    default: out.error = QStringLiteral("no symbology"); return out;
    }
    // The EAN kinds are told apart by their length here, not by zint's guess.
    if (style == EAN13 && !(allDigits(data) && (data.size() == 12 || data.size() == 13))) {
        out.error = QStringLiteral("EAN-13 takes 12 or 13 digits");
        return out;
    }
    if (style == EAN8 && !(allDigits(data) && (data.size() == 7 || data.size() == 8))) {
        out.error = QStringLiteral("EAN-8 takes 7 or 8 digits");
        return out;
    }
    if (data.isEmpty()) {
        out.error = QStringLiteral("no data");
        return out;
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> s(ZBarcode_Create());
    if (!s) return out;
    s->symbology = symbology;
    s->option_2 = option2;
    s->input_mode = UNICODE_MODE;
    // Held in a variable so the pointer stays valid during the call; UNICODE_MODE tells zint the
    // bytes are UTF-8.
    const QByteArray bytes = data.toUtf8();
    const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // Lower non-zero codes are warnings, and the symbol is still usable.
    if (rc >= ZINT_ERROR) {
        out.error = QString::fromUtf8(s->errtxt);
        return out;
    }
    out.ok = true;
    out.text = QString::fromUtf8(reinterpret_cast<const char*>(s->text));
    out.columns = s->width;
    out.rows = s->rows;
    out.linear = symbology != BARCODE_QRCODE;
    if (out.linear) {
        // Stacked rows of a linear code carry the same bars; the first row is the symbol.
        out.rows = 1;
        // Joins neighbouring dark modules into one bar: dark, dark, light, dark gives a bar at 0
        // of width 2 and one at 3 of width 1.
        for (int c = 0; c < s->width;) {
            if (!moduleSet(s.get(), 0, c)) { ++c; continue; }
            int e = c;
            while (e < s->width && moduleSet(s.get(), 0, e)) ++e;
            out.bars.emplace_back(c, 0, e - c, 1);
            c = e;
        }
    } else {
        for (int r = 0; r < s->rows; ++r)
            for (int c = 0; c < s->width;) {
                if (!moduleSet(s.get(), r, c)) { ++c; continue; }
                int e = c;
                while (e < s->width && moduleSet(s.get(), r, e)) ++e;
                out.bars.emplace_back(c, r, e - c, 1);
                c = e;
            }
    }
    return out;
}

std::vector<QRectF> Barcodes::layout(const BarcodeSymbol& symbol, const QRectF& box, double narrowBar, int alignment)
{
    std::vector<QRectF> out;
    // Also guards the divisions below against zero columns or rows.
    if (!symbol.ok || symbol.columns <= 0 || symbol.rows <= 0) return out;
    double mw = narrowBar > 0 ? narrowBar : box.width() / symbol.columns;
    double mh = box.height() / symbol.rows;
    // Matrix modules must stay square, so the tighter direction decides: 21 by 21 modules in a box
    // of 2100 by 4200 get 100 each way, and the symbol is centred with 1050 above and below.
    if (!symbol.linear) mw = mh = narrowBar > 0 ? narrowBar : std::min(box.width() / symbol.columns, mh);
    const double w = mw * symbol.columns, h = symbol.linear ? box.height() : mh * symbol.rows;
    const double x = alignment == AlignRight ? box.right() - w : alignment == AlignCenter ? box.left() + (box.width() - w) / 2 : box.left();
    const double y = symbol.linear ? box.top() : box.top() + (box.height() - h) / 2;
    out.reserve(symbol.bars.size());
    // A linear bar has y 0 and height 1, so multiplying by h stretches it over the full box
    // height.
    for (const QRectF& b : symbol.bars)
        out.emplace_back(x + b.x() * mw, y + b.y() * (symbol.linear ? h : mh), b.width() * mw, b.height() * (symbol.linear ? h : mh));
    return out;
}

}  // namespace rk
