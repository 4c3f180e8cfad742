#pragma once

#include <QString>
#include <QStringList>

namespace ovik {
class DbConn;
}

namespace ovik::textreports {

// The names of the fields a text layout's section may use for a report
// type ("INVOICE"), sorted by name, from the year's RPTFLDsTFDef.
QStringList TextFieldNames(const DbConn& conn, const QString& section, const QString& reportType);

}  // namespace ovik::textreports
