#pragma once

#include "Db.h"

namespace ovik {

// Every write of more than one statement runs inside one of these, so that
// a failure leaves nothing half-written. A scope opened while another is
// open on the same connection joins it: only the outermost commits, and an
// inner scope left without commit makes the whole transaction roll back.
class TransactionScope {
public:
    explicit TransactionScope(const DbConn& conn);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    // Raises when the transaction cannot be committed (it is then rolled back).
    void commit();
    bool isOutermost() const { return outermost_; }

    // True while a scope is open on the connection.
    static bool active(const DbConn& conn);

private:
    DbConn conn_;
    bool outermost_ = false;
    bool done_ = false;
};

}  // namespace ovik
