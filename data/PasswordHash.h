#pragma once

#include <QString>

// User passwords are kept as salted, slow hashes (Argon2id), never in the clear.
namespace ovik::PasswordHash {

QString hash(const QString& password);
// True when the password matches the stored hash. A stored text that is no
// hash matches nothing, after the same work as a real one, so that the time
// taken does not tell whether a user or a password exists.
bool verify(const QString& stored, const QString& password);
// The work of one verification, for a name that has no user.
void verifyNothing(const QString& password);
bool isHash(const QString& stored);
// Verifications done in this run.
int verifications();

}  // namespace ovik::PasswordHash
