#pragma once

#include "Db.h"
#include "TallyTransport.h"

#include <QString>
#include <functional>

// What the Tally export sends: the masters of the open year, one message
// per master, and whether Tally took each one. Runs without a window.
namespace ovik::exchange {

// Whether Tally took a master: HTTP 200 and a well-formed answer with no
// LINEERROR, no ERRORS, EXCEPTIONS or IGNORED above 0, no header STATUS 0,
// and a master made or changed. Else the reason it did not: the answer's
// LINEERROR texts where it has any.
struct Verdict {
    bool accepted = false;
    QString reason;
};
Verdict JudgeAnswer(const modTally::HttpAnswer& a);

enum class MasterKind { Godowns, Units, StockGroups, StockItems, LedgerGroups };

// The caption of the box that sends the kind, and the handler name that
// reports its failures ("ExportGodowns" …).
QString KindCaption(MasterKind kind);
QString KindProcedure(MasterKind kind);

// The messages of one kind: sent, taken and refused, and the first reason.
struct KindResult {
    MasterKind kind = MasterKind::Godowns;
    int sent = 0;
    int accepted = 0;
    int refused = 0;
    QString firstReason;
};

class TallyExporter {
public:
    using Sender = std::function<modTally::HttpAnswer(const QByteArray& body)>;
    // Messages go to the company given, through sender (by default the
    // exchange with the server).
    TallyExporter(DbConn conn, QString company, Sender sender = {});

    // Sends every master of the kind, filling result as it goes. False when
    // an exchange got no answer at all (stopDescription() says why): nothing
    // more should be sent. Raises on a query that fails, a message that
    // cannot be written, or a NULL where a message needs a value; what was
    // sent before stays counted.
    bool Export(MasterKind kind, KindResult& result);
    const QString& stopDescription() const { return stop_; }

private:
    bool send(const QString& message, KindResult& result);
    bool godowns(KindResult& r);
    bool units(KindResult& r);
    bool groups(const QString& master, bool ledger, KindResult& r);
    bool items(KindResult& r);

    DbConn conn_;
    QString company_;
    Sender sender_;
    QString stop_;
};

}  // namespace ovik::exchange
