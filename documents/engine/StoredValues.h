#pragma once

#include "Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// A stored value as the documents' boxes and cells take it, whatever the
// backend's driver gives.
namespace ovik::documents {

// Numbers in their plain form (no binary fractions of a double), dates and
// texts as they are.
inline QString cellText(const QVariant& v)
{
    if (isNumberType(v)) return Decimal::fromVariant(v).toString();
    return v.toString();
}

inline qint64 wholeOf(const QVariant& v)
{
    return v.isNull() ? 0 : Decimal::fromVariant(v).toLongLong();
}

inline QDate dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

}  // namespace ovik::documents
