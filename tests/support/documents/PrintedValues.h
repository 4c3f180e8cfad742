#pragma once

#include "RecordingHooks.h"

#include <QStringList>

namespace ovik::test {

// A recorded print as its values, in the printer's order: form, type,
// destination, report, selection, ids (joined by ","), caption.
inline QStringList printedValues(const RecordingPrinter::Printed& p)
{
    QStringList ids;
    for (qint32 id : p.ids) ids << QString::number(id);
    return {p.formName,  p.DocSName,     QString::number(p.destination), QString::number(p.rptId),
            p.selection, ids.join(u','), p.caption};
}

}  // namespace ovik::test
