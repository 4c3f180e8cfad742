#include "Transaction.h"

#include "Locks.h"
#include "OvikError.h"

#include <QHash>
#include <QMutex>

namespace ovik {

namespace {

struct State {
    int depth = 0;
    int shields = 0;
    bool rollbackOnly = false;
};

QMutex g_mutex;
QHash<QString, State> g_states;

void rollback(const DbConn& conn)
{
    try {
        conn.exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // The connection may have gone; there is nothing left to undo then.
    }
}

}  // namespace

TransactionScope::TransactionScope(const DbConn& conn) : conn_(conn)
{
    // A connection the server dropped while idle is reopened before the
    // transaction begins, not found dead inside it.
    if (!active(conn)) conn.ensureOpen();
    {
        QMutexLocker l(&g_mutex);
        State& s = g_states[conn.name()];
        outermost_ = s.depth == 0;
        ++s.depth;
        if (!outermost_) return;
        s.rollbackOnly = false;
    }
    try {
        conn_.exec(conn_.dialect().beginTransactionSql());
    } catch (...) {
        QMutexLocker l(&g_mutex);
        g_states.remove(conn_.name());
        done_ = true;
        throw;
    }
    // What the work rests on (a lock, a reserved id) is still this run's,
    // and stays so until the transaction ends.
    try {
        confirmHeldForSave(conn_);
    } catch (...) {
        {
            QMutexLocker l(&g_mutex);
            g_states.remove(conn_.name());
        }
        done_ = true;
        rollback(conn_);
        throw;
    }
}

TransactionScope::~TransactionScope()
{
    if (done_) return;
    bool doRollback = false;
    {
        QMutexLocker l(&g_mutex);
        State& s = g_states[conn_.name()];
        --s.depth;
        if (outermost_) {
            g_states.remove(conn_.name());
            doRollback = true;
        } else {
            s.rollbackOnly = true;
        }
    }
    if (doRollback) rollback(conn_);
}

void TransactionScope::commit()
{
    if (done_) return;
    done_ = true;
    bool rollbackOnly = false;
    {
        QMutexLocker l(&g_mutex);
        State& s = g_states[conn_.name()];
        --s.depth;
        if (!outermost_) return;
        rollbackOnly = s.rollbackOnly;
        g_states.remove(conn_.name());
    }
    // The server may have given up the transaction on its own (PostgreSQL
    // after any refused statement, SQLite after some errors); COMMIT would
    // then be answered with a rollback that the driver reports as success.
    if (rollbackOnly || !conn_.dialect().transactionUsable(conn_)) {
        rollback(conn_);
        Raise(err::PartialSave, conn_.dialect().displayName(),
              QStringLiteral("Nothing was saved, because a part of the changes failed."));
    }
    try {
        conn_.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        rollback(conn_);
        throw;
    }
}

void TransactionScope::markFailed(const DbConn& conn)
{
    QMutexLocker l(&g_mutex);
    auto it = g_states.find(conn.name());
    if (it != g_states.end() && it->depth > 0 && it->shields == 0) it->rollbackOnly = true;
}

TransactionScope::Shield::Shield(const DbConn& conn) : name_(conn.name())
{
    QMutexLocker l(&g_mutex);
    auto it = g_states.find(name_);
    if (it != g_states.end()) ++it->shields;
}

TransactionScope::Shield::~Shield()
{
    QMutexLocker l(&g_mutex);
    auto it = g_states.find(name_);
    if (it != g_states.end() && it->shields > 0) --it->shields;
}

bool TransactionScope::doomed(const DbConn& conn)
{
    QMutexLocker l(&g_mutex);
    auto it = g_states.constFind(conn.name());
    return it != g_states.constEnd() && it->depth > 0 && it->rollbackOnly;
}

bool TransactionScope::active(const DbConn& conn)
{
    QMutexLocker l(&g_mutex);
    return g_states.value(conn.name()).depth > 0;
}

}  // namespace ovik
