/*
 * Hashes and checks user passwords with libsodium. Each hash text carries its own salt and cost
 * figures, so nothing else has to be stored with it. Every public function that calls the library
 * runs init first, and both ways through verify end in check, which does the slow work and counts
 * it.
 */
#include "PasswordHash.h"

#include "OvikError.h"

#include <sodium.h>

#include <atomic>

namespace ovik::PasswordHash {

namespace {

void init()
{
    // Runs once, even when threads arrive together. A failed start is remembered, so each later
    // call raises as well.
    static const bool ok = sodium_init() >= 0;
    if (!ok) Raise(err::InvalidUse, AppTitle, QStringLiteral("The password library could not start."));
}

// Atomic, so that checks running at the same time are all counted.
std::atomic<int> g_verifications{0};

// A hash of a random text, made once: what a missing hash is checked against.
const QByteArray& dummyHash()
{
    static const QByteArray h = [] {
        unsigned char random[16];
        randombytes_buf(random, sizeof random);
        char out[crypto_pwhash_STRBYTES];
        // The limits must stay the same as in hash(), or a check against this text would take a
        // different time from a real one.
        if (crypto_pwhash_str(out, reinterpret_cast<const char*>(random), sizeof random,
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
            Raise(7, AppTitle, QStringLiteral("Out of memory while hashing the password."));
        return QByteArray(out);
    }();
    return h;
}

bool check(const QByteArray& h, const QString& password)
{
    ++g_verifications;
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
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
    // Only the beginning is looked at; a damaged hash passes here and then fails in check.
    return stored.startsWith(QStringLiteral("$argon2"));
}

bool verify(const QString& stored, const QString& password)
{
    init();
    if (!isHash(stored)) {
        verifyNothing(password);
        return false;
    }
    return check(stored.toLatin1(), password);
}

void verifyNothing(const QString& password)
{
    init();
    check(dummyHash(), password);
}

int verifications()
{
    return g_verifications;
}

}  // namespace ovik::PasswordHash
