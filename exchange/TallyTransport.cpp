/*
 * Carries one HTTP POST to the Tally server over a fresh socket and returns either a complete
 * answer or the reason there is none. Exchange copies the shared settings, connects, writes the
 * request and sleeps in waitFor, whose done callback gathers the bytes and has parse read them
 * again from the start. parse decides when head and body are whole, with dechunk for chunked
 * bodies. An HTTP error status still counts as an answer; judging it is left to the caller.
 */
#include "TallyTransport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

namespace modTally {

namespace {

struct Settings {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 9000;
    int connectMs = 5000;
    int answerMs = 30000;
};

// The one instance that the setters change and Exchange reads, created on first use.
Settings& settings()
{
    static Settings s;
    return s;
}

QString timeoutText(int ms)
{
    // Rounds up, so a limit below one second does not read as 0: 1500 ms gives 2 and 5000 ms gives
    // 5.
    const int seconds = (ms + 999) / 1000;
    return QStringLiteral("The Tally server did not answer within %1 seconds.").arg(seconds);
}

// Waits, taking no user input, until done() holds or ms have passed.
// False on the time-out.
bool waitFor(QTcpSocket& s, const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // Worked out anew on each turn, so signals that wake the loop without finishing the job do
        // not extend the limit.
        const qint64 left = ms - clock.elapsed();
        if (left <= 0) return false;
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&s, &QTcpSocket::connected, &loop, &QEventLoop::quit);
        QObject::connect(&s, &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
        QObject::connect(&s, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
        QObject::connect(&s, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
        timer.start(int(left));
        // Asked again once the signals are connected, so that a condition already met does not
        // wait for a signal that has gone by.
        if (done()) break;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

// What of the answer has arrived: the head, and whether the body is whole.
struct Reading {
    bool headComplete = false;
    bool bodyComplete = false;
    int status = 0;
    QString statusLine;
    QByteArray body;
};

// Decodes a chunked body; nullopt while its last chunk has not arrived.
std::optional<QByteArray> dechunk(const QByteArray& raw)
{
    QByteArray out;
    qsizetype pos = 0;
    while (true) {
        const qsizetype eol = raw.indexOf("\r\n", pos);
        if (eol < 0) return std::nullopt;
        bool ok = false;
        // The size is hexadecimal and may be followed by extensions after a semicolon: "1A;x=y"
        // gives 26.
        const qsizetype size = raw.mid(pos, eol - pos).split(';').value(0).trimmed().toLongLong(&ok, 16);
        if (!ok) return out;  // malformed: take what there is
        if (size == 0) return out;
        // The chunk's data and its closing CRLF must both have arrived. For size 5 that is 7 bytes
        // past the size line.
        if (raw.size() < eol + 2 + size + 2) return std::nullopt;
        out += raw.mid(eol + 2, size);
        pos = eol + 2 + size + 2;
    }
}

// Keeps no state between calls: raw must hold everything received so far. closed matters because a
// body with neither a length nor chunks ends only when the connection does.
Reading parse(const QByteArray& raw, bool closed)
{
    Reading r;
    const qsizetype headEnd = raw.indexOf("\r\n\r\n");
    if (headEnd < 0) return r;
    r.headComplete = true;
    const QList<QByteArray> lines = raw.left(headEnd).split('\n');
    r.statusLine = QString::fromLatin1(lines.value(0).trimmed());
    // The second word of the status line: "HTTP/1.1 200 OK" gives 200, and a line without a number
    // gives 0.
    r.status = lines.value(0).split(' ').value(1).toInt();
    qint64 length = -1;
    bool chunked = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon < 0) continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") length = value.toLongLong();
        else if (name == "transfer-encoding" && value.toLower().contains("chunked")) chunked = true;
    }
    const QByteArray rest = raw.mid(headEnd + 4);
    // Chunking is tested first, so it wins over a Content-Length sent beside it.
    if (chunked) {
        if (auto b = dechunk(rest)) {
            r.body = *b;
            r.bodyComplete = true;
        } else if (closed) {
            r.bodyComplete = true;
        }
    } else if (length >= 0) {
        r.body = rest.left(length);
        r.bodyComplete = rest.size() >= length || closed;
    } else {
        r.body = rest;
        r.bodyComplete = closed;
    }
    return r;
}

}  // namespace

void setServerAddress(const QString& host, quint16 port)
{
    settings().host = host;
    settings().port = port;
}

QString serverHost() { return settings().host; }
quint16 serverPort() { return settings().port; }

void setTimeouts(int connectMs, int answerMs)
{
    settings().connectMs = connectMs;
    settings().answerMs = answerMs;
}

int connectTimeoutMs() { return settings().connectMs; }
int answerTimeoutMs() { return settings().answerMs; }

HttpAnswer Exchange(const std::optional<QByteArray>& body)
{
    // A copy, because the event loop runs during the waits and a setter called then must not alter
    // this exchange.
    const Settings cfg = settings();
    HttpAnswer a;
    QTcpSocket s;
    bool failed = false;
    QObject::connect(&s, &QTcpSocket::errorOccurred, [&](QAbstractSocket::SocketError e) {
        // The peer closing the connection is not a failure: the request asks for it with
        // Connection: close, and it can mark the end of the body.
        if (e != QAbstractSocket::RemoteHostClosedError) failed = true;
    });

    QElapsedTimer clock;
    clock.start();
    s.connectToHost(cfg.host, cfg.port);
    if (!waitFor(s, [&] { return failed || s.state() == QAbstractSocket::ConnectedState; }, cfg.connectMs)) {
        s.abort();
        a.timedOut = true;
        a.error = timeoutText(cfg.connectMs);
        return a;
    }
    if (failed) {
        a.error = s.errorString();
        return a;
    }

    // Written by hand: the empty SOAPAction must go out, in this order.
    const QByteArray payload = body.value_or(QByteArray());
    QByteArray request = "POST / HTTP/1.1\r\n";
    request += "Host: " + cfg.host.toLatin1() + ':' + QByteArray::number(cfg.port) + "\r\n";
    request += "Content-Type: text/xml\r\n";
    request += "Connection: close\r\n";
    request += "SOAPAction: \r\n";
    request += "Content-Length: " + QByteArray::number(payload.size()) + "\r\n\r\n";
    request += payload;
    s.write(request);

    QByteArray raw;
    bool closed = false;
    QObject::connect(&s, &QTcpSocket::disconnected, [&] { closed = true; });
    Reading r;
    auto done = [&] {
        // readAll empties the socket's buffer, so the bytes are gathered in raw, which outlives
        // each call. waitFor may call this several times per wakeup without harm.
        raw += s.readAll();
        if (s.state() == QAbstractSocket::UnconnectedState) closed = true;
        r = parse(raw, closed);
        return failed || closed || r.bodyComplete;
    };
    // The clock started before connecting, so the answer's limit covers both phases: 2000 ms spent
    // connecting leaves 28000 of 30000.
    const int left = std::max<int>(0, cfg.answerMs - int(clock.elapsed()));
    if (!waitFor(s, done, left)) {
        s.abort();
        a.timedOut = true;
        a.error = timeoutText(cfg.answerMs);
        return a;
    }
    // Completeness decides, not failed: a socket error after the whole answer has arrived does not
    // discard it.
    if (!r.headComplete || !r.bodyComplete) {
        a.error = failed ? s.errorString() : QStringLiteral("The Tally server closed the connection without an answer.");
        s.abort();
        return a;
    }
    s.abort();
    a.answered = true;
    a.status = r.status;
    a.statusLine = r.statusLine;
    a.body = r.body;
    return a;
}

}  // namespace modTally
