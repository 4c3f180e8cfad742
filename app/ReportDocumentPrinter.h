#pragma once

#include "DocumentPrinter.h"
#include "modReport.h"

namespace ovik {

// The documents' printer: their print format through the report dispatch,
// the document ids as its parameter rows.
class ReportDocumentPrinter : public documents::DocumentPrinter {
public:
    void PrintOvikDocument(const QString& formName, const QString& DocSName, int destination, qint32 rptId,
                           const QString& selection, const QList<qint32>& ids, const QString& caption) override
    {
        modReport::ParamRows params;
        for (qint32 id : ids) params << QStringList{QString::number(id)};
        modReport::PrintOvikDocument(formName, DocSName, destination, rptId, selection, params, caption);
    }
};

}  // namespace ovik
