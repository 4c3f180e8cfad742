#include "PasswordHash.h"

#include "OvikError.h"

#include <sodium.h>

namespace ovik::PasswordHash {

namespace {

void init()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok) Raise(err::InvalidUse, AppTitle, QStringLiteral("The password library could not start."));
}

}  // namespace

QString hash(const QString& password)
{
    init();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        Raise(7, AppTitle, QStringLiteral("Out of memory while hashing the password."));
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored)
{
    return stored.startsWith(QStringLiteral("$argon2"));
}

bool verify(const QString& stored, const QString& password)
{
    init();
    if (!isHash(stored)) return false;
    const QByteArray h = stored.toLatin1();
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

}  // namespace ovik::PasswordHash
