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
    // True when the open transaction can only roll back: a part of it failed.
    static bool doomed(const DbConn& conn);
    // A statement on conn failed: an open transaction can then only roll
    // back, whoever catches the failure. DbConn calls it for every refusal.
    static void markFailed(const DbConn& conn);

    // While one lives, refusals on its connection do not doom the open
    // transaction: the statement runs under a savepoint its caller undoes.
    class Shield {
    public:
        explicit Shield(const DbConn& conn);
        ~Shield();
        Shield(const Shield&) = delete;
        Shield& operator=(const Shield&) = delete;

    private:
        QString name_;
    };

private:
    DbConn conn_;
    bool outermost_ = false;
    bool done_ = false;
};

// Runs f so that, inside an open transaction, its failure dooms the
// transaction: a caller that reports the failure and goes on can no longer
// commit half of its work. Outside a transaction f runs as it is.
template <typename F>
void joinOpenTransaction(const DbConn& conn, F&& f)
{
    if (!TransactionScope::active(conn)) {
        f();
        return;
    }
    TransactionScope scope(conn);
    f();
    scope.commit();
}

}  // namespace ovik
