#pragma once

#include "DocumentRef.h"

#include <QString>
#include <utility>

namespace ovik::documents {

// What every open document is, whatever its kind (a trading document, a
// production, a voucher): which document it is, and its state since the
// load.
class DocumentBase {
public:
    const QString& DocSName() const { return ref_.DocSName; }
    qint64 DocID() const { return ref_.DocID; }
    bool flgAdd() const { return ref_.flgAdd; }
    // The document as the store steps and the commands take it.
    const DocumentRef& ref() const { return ref_; }
    // Where a failure of a handler or step is reported: the form's name
    // and the handler's.
    QString where(const char* procedure) const { return ref_.formName + u'.' + QString::fromLatin1(procedure); }

    // Changed by the user since the load.
    bool modified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }
    // A saved document whose load stopped part-way: never saved over the
    // stored one.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    // The stored header was not found: the form closes.
    bool missing() const { return missing_; }
    void setMissing(bool on) { missing_ = on; }

protected:
    explicit DocumentBase(DocumentRef ref) : ref_(std::move(ref)) {}
    ~DocumentBase() = default;
    DocumentBase(const DocumentBase&) = delete;
    DocumentBase& operator=(const DocumentBase&) = delete;

private:
    DocumentRef ref_;
    bool modified_ = false;
    bool readOnly_ = false;
    bool missing_ = false;
};

}  // namespace ovik::documents
