#pragma once

#include "Conversions.h"

#include <QStringList>

namespace modData {

// The date Text holds in the first of Formats that reads it wholly: date
// pictures of the C locale (English month names, in any case), a time part
// read and dropped; nothing trimmed. An invalid date when none reads it.
// The report lane's readers name their formats here; ParseDate(Text) is
// the screens' and the stored values' fixed set.
QDate ParseDate(const QString& Text, const QStringList& Formats);

}  // namespace modData
