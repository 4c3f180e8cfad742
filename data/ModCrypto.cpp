/*
 * Scrambles and unscrambles credential texts with two keys, where Scramble raises on a bad key
 * while EnCrypto and DeCrypto take the keys from the settings and report a failure instead.
 */
#include "ModCrypto.h"

#include "OvikError.h"
#include "Settings.h"

namespace ModCrypto {

QString Scramble(const QString& text, const QString& key1, const QString& key2)
{
    // The key lengths are divisors in the loop below, so neither may be zero.
    if (key1.isEmpty() || key2.isEmpty())
        ovik::Raise(ovik::err::BadArgument, QStringLiteral("ModCrypto"), QStringLiteral("The scrambler key is empty."));
    QString out;
    out.resize(text.size());
    // With keys of 3 and 2 characters, index 4 uses character 1 of the first and 0 of the second.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only the low byte of a key character counts, as with single-byte codes.
        const char16_t k = static_cast<char16_t>((key1[i % key1.size()].unicode() & 0xFF) ^
                                                 (key2[i % key2.size()].unicode() & 0xFF));
        out[i] = QChar(static_cast<char16_t>(text[i].unicode() ^ k));
    }
    return out;
}

namespace {

QString withSettingKeys(const QString& text, const char* procedure)
{
    try {
        return Scramble(text, ovik::Config::CryptoKey1(), ovik::Config::CryptoKey2());
    } catch (...) {
        // An empty result therefore stands for an empty text or for a failure already reported.
        ErrorIn(QStringLiteral("ModCrypto"), QString::fromLatin1(procedure));
        return {};
    }
}

}  // namespace

QString DeCrypto(const QString& text) { return withSettingKeys(text, "DeCrypto"); }
QString EnCrypto(const QString& text) { return withSettingKeys(text, "EnCrypto"); }

}  // namespace ModCrypto
