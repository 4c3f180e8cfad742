#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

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
//   and the test program's own (addCommand).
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
    // ask in two halves, for a command the test works beside.
    void send(const QString& command);
    QString answer();
    void kill9();
    // Waits for the run to end by itself (after "exit").
    bool waitForEnd();
    QString runId;

    static bool isChild(int argc, char** argv);
    static int runChild(int argc, char** argv);
    // A command of the test program's own, registered before runChild:
    // given the command's words and the run's user, it answers one line.
    using Command = std::function<QString(const QStringList& words, const QString& user)>;
    static void addCommand(const QString& name, Command run);

private:
    QString readLine();
    QProcess p_;
};

}  // namespace ovik::test
