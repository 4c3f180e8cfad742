#pragma once

#include <QString>

// A test that plays a server restart or an outage stops and starts the
// throwaway PostgreSQL cluster scripts/pg-server.sh made for the test run
// (its data folder and binaries come from OVIK_TEST_PGDATA/OVIK_TEST_PGBIN).
// Programs that do so are added with SERIAL: the cluster is shared by the
// tests running at the same time.
namespace ovik::test {

// Empty when the server can be stopped; else why not (a reason for QSKIP).
QString serverControlMissing();
// Stops the server as an administrator's restart does: every session is
// ended. Raises (qFatal) when the server does not stop.
void stopServer();
void startServer();
void restartServer();
// Starts the server if a test stopped it and failed before starting it again.
void ensureServerStarted();

}  // namespace ovik::test

// Skips the test function unless the test server can be stopped.
#define OVIK_REQUIRE_SERVER_CONTROL()                                                   \
    do {                                                                                \
        const QString why_ = ovik::test::serverControlMissing();                        \
        if (!why_.isEmpty()) QSKIP(qPrintable(why_));                                    \
    } while (false)
