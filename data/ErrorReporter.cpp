/*
 * Turns the exception being handled into a log entry and, where it concerns the user, a message
 * box. ErrorIn is the main path: it classifies the exception with currentError, masks secrets,
 * appends to the log, then picks the box to show through the current MessageSink. File-level
 * atomic counters record open boxes, saves under way, quiet sections and user input, and together
 * they decide the wording and whether a "server away" box appears. ErrorIn and LogError are meant
 * to be called from inside a catch block, as they read the current exception.
 */
#include "Messages.h"
#include "OvikError.h"
#include "Paths.h"
#include "SaveRefused.h"
#include "Secrets.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSysInfo>
#include <QTextStream>
#include <cstdio>
#include <exception>

namespace ovik {

// Rethrows the current exception to sort it by type; with none in flight it returns an empty
// ErrorInfo. The handler for bad_alloc has to stay before the one for std::exception, its base
// class, or it would never be reached.
ErrorInfo currentError()
{
    auto ep = std::current_exception();
    if (!ep) return {};
    try {
        std::rethrow_exception(ep);
    } catch (const OvikException& e) {
        return e.info();
    } catch (const std::bad_alloc&) {
        return ErrorInfo{7, AppTitle, QStringLiteral("Out of memory"), {}};
    } catch (const std::exception& e) {
        return ErrorInfo{err::InvalidUse, AppTitle, QString::fromLocal8Bit(e.what()), {}};
    } catch (...) {
        return ErrorInfo{err::InvalidUse, AppTitle, QStringLiteral("Unknown error"), {}};
    }
}

// --- secrets ---------------------------------------------------------------

namespace {
// Guards g_secrets, which may be read for a report on one thread while another registers or
// clears.
QMutex g_secretMutex;
QStringList g_secrets;
}  // namespace

void registerSecret(const QString& secret)
{
    // Masking one- or two-letter texts would garble every message.
    if (secret.size() < 3) return;
    QMutexLocker l(&g_secretMutex);
    if (!g_secrets.contains(secret)) g_secrets.append(secret);
}

void forgetSecrets()
{
    QMutexLocker l(&g_secretMutex);
    g_secrets.clear();
}

// Masks in two passes: first whatever follows password= or pwd= up to a semicolon or blank, then
// each registered secret wherever it occurs. "PWD=abc;Database=x" becomes "PWD=****;Database=x",
// the key keeping its case.
QString scrubSecrets(QString text)
{
    static const QRegularExpression kv(QStringLiteral("\\b(password|pwd)\\s*=\\s*[^;\\s]*"),
                                       QRegularExpression::CaseInsensitiveOption);
    text.replace(kv, QStringLiteral("\\1=****"));
    QMutexLocker l(&g_secretMutex);
    for (const QString& s : std::as_const(g_secrets)) text.replace(s, QStringLiteral("****"));
    return text;
}

// --- message boxes ---------------------------------------------------------

namespace {

// Stands in while no sink is set. It answers at once without asking: Yes to questions, but Cancel
// to Retry/Cancel, since answering Retry could keep a caller that loops on it going forever.
class StderrSink : public MessageSink {
public:
    MsgResult messageBox(MsgIcon, const QString& title, const QString& text, MsgButtons buttons) override
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(text));
        switch (buttons) {
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return MsgResult::Yes;
        case MsgButtons::RetryCancel: return MsgResult::Cancel;
        default: return MsgResult::Ok;
        }
    }
};

StderrSink g_stderrSink;
MessageSink* g_sink = nullptr;

}  // namespace

// Returns the previous sink, possibly null, so that a caller can put it back. Ownership stays with
// the caller, who must keep the sink alive while it is set; null brings back the stderr output.
MessageSink* setMessageSink(MessageSink* sink)
{
    MessageSink* old = g_sink;
    g_sink = sink;
    return old;
}

MessageSink* messageSink()
{
    return g_sink ? g_sink : &g_stderrSink;
}

// --- the server away: one box per user action ------------------------------

namespace {

QAtomicInteger<int> g_quietDepth;
// Above zero while a box is open; a count and not a flag, because boxes can nest.
QAtomicInteger<int> g_boxDepth;
QAtomicInteger<quint64> g_userInputs;
// The user input count when the last "server away" box was shown.
QAtomicInteger<quint64> g_awayShownAt{~quint64(0)};

// Counts the user's keys and clicks, those answering a message box aside.
class InputWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Without this test the click that closes a "server away" box would count as new input
            // and let the next box through at once. Only a change in the count matters, not its
            // exact size.
            if (g_boxDepth.loadRelaxed() == 0) ++g_userInputs;
            break;
        default: break;
        }
        // False passes the event on; the filter only observes.
        return false;
    }
};

// Installs the filter once, and only from the application's own thread, as Qt requires of an
// application event filter. The application becomes its parent and deletes it.
void watchInput()
{
    static InputWatch* watch = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    if (watch || !app || QThread::currentThread() != app->thread()) return;
    watch = new InputWatch;
    watch->setParent(app);
    app->installEventFilter(watch);
}

struct BoxShown {
    BoxShown() { ++g_boxDepth; }
    ~BoxShown() { --g_boxDepth; }
};

}  // namespace

namespace {
QAtomicInteger<int> g_saveDepth;
}

SaveUnderWay::SaveUnderWay()
{
    ++g_saveDepth;
}

SaveUnderWay::~SaveUnderWay()
{
    --g_saveDepth;
}

// The wording depends on whether a SaveUnderWay object is alive on any thread at this moment.
QString serverAwayText()
{
    return g_saveDepth.loadRelaxed() > 0 ? ServerAwayText : ServerAwayRetryText;
}

// While one of these lives, ErrorIn shows no "server away" box; the error is still logged, and
// other errors still get their box.
QuietWhileServerAway::QuietWhileServerAway()
{
    ++g_quietDepth;
}

QuietWhileServerAway::~QuietWhileServerAway()
{
    --g_quietDepth;
}

MsgResult MsgBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title)
{
    BoxShown shown;
    return messageSink()->messageBox(icon, title.isEmpty() ? AppTitle : title, text, buttons);
}

// --- the error log -----------------------------------------------------------

namespace {

QString dataAccessVersion()
{
    return QStringLiteral("Qt SQL %1 (%2)").arg(QString::fromLatin1(qVersion()),
                                                QSqlDatabase::drivers().join(QStringLiteral(", ")));
}

// Writes e as given, so secrets must be masked beforehand, as loggedError does. The mutex keeps
// entries from different threads from mixing. If the file cannot be opened, the entry is dropped
// silently.
void appendToLog(const ErrorInfo& e, const QString& method)
{
    static QMutex logMutex;
    QMutexLocker l(&logMutex);
    const QString path = Paths::errorLogPath();
    Paths::makeFolder(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream out(&f);
    QString description = e.description;
    // The blanks line the detail up under the description, past the 14 characters of "Description
    // : ".
    if (!e.detail.isEmpty()) description += QStringLiteral("\n              ") + e.detail;
    out << "Description : " << description << '\n'
        << "Time        : " << QDateTime::currentDateTime().toString(QStringLiteral("dd-MMM-yyyy HH:mm:ss")) << '\n'
        << "Program     : " << ProgramName << ' ' << QStringLiteral(OVIK_VERSION) << '\n'
        << "Data access : " << dataAccessVersion() << '\n'
        << "Computer    : " << QSysInfo::machineHostName() << '\n'
        << "Method      : " << method << '\n'
        << "Error No.   : " << e.number << '\n';
    if (!e.code.isEmpty()) out << "Native code : " << e.code << '\n';
    out << "Source      : " << e.source << '\n'
        << "----------------------------------------\n";
}

}  // namespace

}  // namespace ovik

namespace {

// The error being handled, with no secret in it, appended to the log.
ovik::ErrorInfo loggedError(const QString& method)
{
    // The masked copy is also what gets returned, so the box ErrorIn builds from it shows the same
    // masked text as the log.
    ovik::ErrorInfo e = ovik::currentError();
    e.description = ovik::scrubSecrets(e.description);
    e.detail = ovik::scrubSecrets(e.detail);
    e.source = ovik::scrubSecrets(e.source);
    ovik::appendToLog(e, method);
    return e;
}

}  // namespace

// Returns the "location.procedure" text in every case, whether or not a box was shown. flags has
// no effect.
QString ErrorIn(const QString& location, const QString& procedure, int flags)
{
    Q_UNUSED(flags);
    using namespace ovik;
    const QString method = procedure.isEmpty() ? location : location + u'.' + procedure;
    try {
        // A refusal the user can mend is told as it is, not as a fault.
        if (const auto ep = std::current_exception()) {
            try {
                std::rethrow_exception(ep);
            } catch (const SaveRefused& r) {
                MsgBox(r.text, MsgIcon::Critical, MsgButtons::Ok, r.title.isEmpty() ? AppTitle : r.title);
                return method;
            } catch (...) {
            }
        }
        const ErrorInfo e = loggedError(method);
        if (isServerAway(e)) {
            // One box per action while the server is away: not for work the
            // window started itself, nor again before the user's next input.
            watchInput();
            const quint64 inputs = g_userInputs.loadRelaxed();
            // If a box was shown at input count 5, further failures stay silent until a key or
            // click makes it 6. g_awayShownAt starts at the largest quint64, so the first failure
            // is not taken for a repeat.
            if (g_quietDepth.loadRelaxed() > 0 || g_awayShownAt.loadRelaxed() == inputs) return method;
            // Stored before the box opens, because failures can arrive while it is still on screen
            // and must already find the count.
            g_awayShownAt.storeRelaxed(inputs);
            MsgBox(e.description, MsgIcon::Exclamation, MsgButtons::Ok, AppTitle);
            return method;
        }
        // A new record's number taken meanwhile is the user's to meet, not a
        // fault of a procedure: its text alone.
        if (e.number == err::DuplicateKey) {
            MsgBox(e.description, MsgIcon::Critical, MsgButtons::Ok, AppTitle);
            return method;
        }
        // This path calls the sink directly and not through MsgBox, so it has to mark the box as
        // open itself.
        BoxShown shown;
        messageSink()->messageBox(MsgIcon::Critical,
                                  QStringLiteral("Ovik 2.0 - Error No.= ") + QString::number(e.number),
                                  e.source + u'\n' + e.description, MsgButtons::Ok);
    } catch (...) {
        // The reporter never raises; a failure here must not hide the first error.
    }
    return method;
}

// Logs like ErrorIn but shows nothing; a failure while logging is swallowed.
void LogError(const QString& location, const QString& procedure)
{
    try {
        loggedError(procedure.isEmpty() ? location : location + u'.' + procedure);
    } catch (...) {
    }
}
