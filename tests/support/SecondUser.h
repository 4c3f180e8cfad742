#pragma once

#include "Db.h"
#include "TestHelpers.h"
#include "Transaction.h"

#include <QThread>
#include <functional>
#include <memory>

namespace ovik::test {

// Two users at once: first runs inside an open transaction on c; second
// then runs on a connection of its own, in another thread, and is given the
// time to wait on the rows c holds (PostgreSQL) before c commits. second
// has ended when this returns; it keeps its own exceptions.
inline void secondUserWaitsOnFirst(const DbConn& c, const std::function<void()>& first,
                                   const std::function<void(const DbConn&)>& second)
{
    const ConnectionSpec spec = connectionSpecOf(c.name());
    std::unique_ptr<QThread> other;
    {
        TransactionScope tx(c);
        first();
        other.reset(QThread::create([&] {
            {
                const DbConn conn = openConnection(QStringLiteral("SecondUser"), spec);
                second(conn);
            }
            closeConnection(QStringLiteral("SecondUser"));
        }));
        other->start();
        waitForBlocked(c, 300, [&] { return other->isFinished(); });
        tx.commit();
    }
    other->wait();
}

}  // namespace ovik::test
