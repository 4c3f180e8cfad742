#pragma once

#include <QProcess>
#include <QString>

namespace ovik::test {

// Another run of the program, as a child process of the test program (its
// main hands the child's arguments to runChild): it signs in as user on
// this computer, opens DB1 and the system database of the test's prefix,
// and does what it is told, one command a line, answering one line:
//   lock|locksys <TabName> <TabSrNo>   -> granted | refused
//   unlock <TabName> <TabSrNo>          -> done (a release kept while the server is away)
//   reserve <table>                     -> the id
//   signin <UserID>                     -> done (the user log's row)
//   exit <UserID>                       -> done, and the run ends as Exit ends it
//   pending                             -> the give-backs waiting for the server
// A command that fails answers "error " and the text. Between commands it
// waits in its event loop, beating every beatMs. kill9() ends it as a
// power cut would.
class OtherRun {
public:
    OtherRun(const QString& prefix, const QString& user, int beatMs = 1000);
    ~OtherRun();
    OtherRun(const OtherRun&) = delete;
    OtherRun& operator=(const OtherRun&) = delete;
    QString ask(const QString& command);
    void kill9();
    // Waits for the run to end by itself (after "exit").
    bool waitForEnd();
    QString runId;

    static bool isChild(int argc, char** argv);
    static int runChild(int argc, char** argv);

private:
    QString readLine();
    QProcess p_;
};

}  // namespace ovik::test
