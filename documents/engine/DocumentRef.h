#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace ovik::documents {

// Which document a step works on, whatever its kind: a trading document,
// a voucher, a one-line document. The store steps, the commands and the
// close question take it, never the document itself.
struct DocumentRef {
    qint64 DocID = 0;      // TAB_DOCHdr.TABSrNo
    QString DocSName;      // the document type
    QString kindCode;      // the custom-field set and the analysis values' kind
    QString formName;      // where errors are reported: formName + "." + handler
    bool flgAdd = false;   // a new document, stored under DocID at its first save
    // The kind the analysis values are filed under when it is not kindCode
    // (the excise invoice shares the invoice's).
    QString analysisKind;

    QString analysisCode() const { return analysisKind.isEmpty() ? kindCode : analysisKind; }
};

// The header row's values a save writes: the number parts, the date and
// the version, then the kind's further TAB_DOCHdr columns in their order.
struct HeaderValues {
    QString DocNoPrefix;
    qint32 DocNo = 0;
    QString DocNoSuffix;
    QString DocNoSepChar;
    QVariant DocDate;  // a date, or a NULL date
    qint64 Version = 0;
    QList<QPair<QString, QVariant>> columns;
};

}  // namespace ovik::documents
