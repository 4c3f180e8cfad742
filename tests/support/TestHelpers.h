#pragma once

#include "Db.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QThread>
#include <functional>

namespace ovik::test {

// Waits, tries times 10 ms at the most, until a statement of another
// connection waits on a lock this one holds (PostgreSQL), or until done()
// says the other side ended; the statements waiting then.
inline int waitForBlocked(const DbConn& c, int tries, const std::function<bool()>& done = {})
{
    int waiting = 0;
    for (int i = 0; i < tries && waiting == 0 && !(done && done()); ++i) {
        QThread::msleep(10);
        waiting = c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted")).toInt();
    }
    return waiting;
}

// A file's bytes; "<missing>" when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace ovik::test
