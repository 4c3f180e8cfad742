#pragma once

#include <QString>

// The credential scrambler: each character is combined by exclusive or with
// the next character of two key texts (settings "CryptoKey1"/"CryptoKey2"),
// each key used cyclically and restarted at every call, so every line stands
// alone. Being its own inverse, one routine serves both directions.
namespace ModCrypto {

QString DeCrypto(const QString& text);
QString EnCrypto(const QString& text);
// With explicit keys, for callers that hold their own.
QString Scramble(const QString& text, const QString& key1, const QString& key2);

}  // namespace ModCrypto
