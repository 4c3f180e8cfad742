/*
 * Pads or cuts one text to a fixed width for plain-text columns.
 */
#include "modPrintInv.h"

#include "OvikError.h"

namespace modPrintInv {

QString Padding(const QString& Text, const QString& PadChar, qint16 Side, qint16 Width, bool Enabled)
{
    if (!Enabled) return Text;
    try {
        if (Width < 0)
            ovik::Raise(ovik::err::BadArgument, ovik::AppTitle, QStringLiteral("Invalid procedure call or argument"));
        // Cut before Side is looked at: "Abcdef" at width 4 gives "Abcd" for every Side.
        if (Text.size() > Width) return Text.left(Width);
        if (Side != 0 && Side != 1) return {};
        const QString pad = PadChar.repeated(Width - Text.size());
        // "Abc" at width 5 with "." gives "Abc.." or "..Abc".
        return Side == 0 ? Text + pad : pad + Text;
    } catch (...) {
        ErrorIn(QStringLiteral("modPrintInv"), QStringLiteral("Padding"));
        return {};
    }
}

}  // namespace modPrintInv
