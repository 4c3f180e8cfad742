#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// One request and answer exchange with the Tally server: an HTTP POST on a
// connection of its own, waited for in a local event loop that takes no
// user input, so nothing re-enters the window that asked.
namespace modTally {

struct HttpAnswer {
    bool answered = false;  // a complete HTTP answer arrived
    bool timedOut = false;
    int status = 0;
    QString statusLine;     // "HTTP/1.1 500 Internal Server Error"
    QByteArray body;
    QString error;          // why there is no answer
};

// Where the server listens: 127.0.0.1, port 9000, unless tests point it
// elsewhere.
void setServerAddress(const QString& host, quint16 port);
QString serverHost();
quint16 serverPort();

// Limits of one exchange: to connect, and for the whole answer.
void setTimeouts(int connectMs, int answerMs);
int connectTimeoutMs();
int answerTimeoutMs();

// Posts the body (none for the probe) and waits for the complete answer.
HttpAnswer Exchange(const std::optional<QByteArray>& body);

}  // namespace modTally
