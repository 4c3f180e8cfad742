#pragma once

#include <QString>

// User passwords are kept as salted, slow hashes (Argon2id), never in the clear.
namespace ovik::PasswordHash {

QString hash(const QString& password);
// True when the password matches the stored hash. A stored text that is no
// hash matches nothing.
bool verify(const QString& stored, const QString& password);
bool isHash(const QString& stored);

}  // namespace ovik::PasswordHash
