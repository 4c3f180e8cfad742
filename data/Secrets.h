#pragma once

#include <QString>

namespace ovik {

// Texts that must never reach the error log or a message box: the database
// passwords held in memory. The error reporter masks them.
void registerSecret(const QString& secret);
void forgetSecrets();
// The text with every registered secret, and any "password=..." or
// "pwd=..." item of a connection text, masked.
QString scrubSecrets(QString text);

}  // namespace ovik
