/*
 * Tests the export of masters to Tally at three levels: the bytes sent, the judging of answers,
 * and the dialog that drives both. A small HTTP server in the same process plays Tally; it records
 * each complete request and answers through a replaceable function, so a test sets the answers
 * first, acts, and then compares what was recorded. XML is reduced to a compact text form for
 * comparison. The dialog tests also fill a company database and read the message boxes gathered by
 * the environment. Server address, time-outs, session and dialog runner are shared state, set or
 * reset around every case.
 */
#include "DbAdmin.h"
#include "MDIMain.h"
#include "Session.h"
#include "TallyExport.h"
#include "TestEnv.h"
#include "dlgExportTally.h"
#include "modTally.h"
#include "modTallyIm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamReader>
#include <QtTest>

using namespace ovik;
using namespace ovik::exchange;

namespace {

// The Tally side: records every request and answers as the case says.
class FakeTally : public QObject {
public:
    // One parsed HTTP request. The headers stay in a list and not a map because fixedRequests
    // checks the order in which they were sent.
    struct Request {
        QByteArray method, path;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // The first header of that name wins and case is ignored. A missing header gives an empty
        // array, which compares equal to a header sent with an empty value, so this alone can't
        // prove that a header was present.
        QByteArray header(const QByteArray& name) const
        {
            for (const auto& [n, v] : headers)
                if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
            return {};
        }
    };
    struct Reply {
        int status = 200;
        QByteArray body;
        bool silent = false;  // accept and never answer
    };
    // Called once for each complete request, after it has been added to requests. Tests may
    // replace it at any time, even between two clicks on the same dialog. Left alone, it answers
    // 200 with an empty body.
    std::function<Reply(const Request&)> responder = [](const Request&) { return Reply{}; };
    QList<Request> requests;
    // Compared with the total size of requests, not with a count from the moment it is set. A test
    // that wants two more answers must therefore add 2 to the current size; clearing requests
    // restarts the count. Zero and negative values switch it off.
    int stopAfter = -1;  // stop listening after so many answers

    FakeTally()
    {
        // No port is given, so the system picks a free one and port() reports it. The server has
        // no thread of its own: it answers only while the test's thread processes events, so the
        // calls under test must keep events running while they wait.
        QVERIFY(server_.listen(QHostAddress::LocalHost));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    void stop() { server_.close(); }
    QList<QByteArray> bodies() const
    {
        QList<QByteArray> out;
        for (const Request& r : requests) out << r.body;
        return out;
    }

private:
    void read(QTcpSocket* s)
    {
        // A request can arrive in several pieces, so the bytes are collected per socket and parsed
        // again from the start on each arrival until the request is complete.
        QByteArray& buf = buffers_[s];
        buf += s->readAll();
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0) return;
        Request r;
        // The text is split at the line feed alone, so each line but the last keeps its carriage
        // return; the last one lost it with the blank line that ends the headers.
        const QList<QByteArray> lines = buf.left(end).split('\n');
        const QList<QByteArray> first = lines[0].trimmed().split(' ');
        r.method = first.value(0);
        r.path = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray l = lines[i];
            const qsizetype c = l.indexOf(':');
            QByteArray value = l.mid(c + 1);
            // Removes one carriage return and one leading blank, no more, so that any further
            // blanks in a header value would show in a comparison. trimmed() would hide them.
            if (value.endsWith('\r')) value.chop(1);
            if (value.startsWith(' ')) value.remove(0, 1);
            r.headers << qMakePair(l.left(c), value);
            if (l.left(c).toLower() == "content-length") length = value.toLongLong();
        }
        // Waits for the whole body: with the headers ending at offset 100 and a Content-Length of
        // 5, at least 100 + 4 + 5 = 109 bytes must be there. Without a Content-Length the length
        // stays 0 and the request is complete at the blank line.
        if (buf.size() < end + 4 + length) return;
        r.body = buf.mid(end + 4, length);
        // This ends the life of the buffer that buf refers to, so the body must be copied out
        // before it and buf must not be used after it.
        buffers_.remove(s);
        requests << r;
        const Reply reply = responder(r);
        // The request is already recorded, but the socket stays open without an answer, so the
        // caller runs into its own time-out. The stopAfter check below is skipped too.
        if (reply.silent) return;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + (reply.status == 200 ? " OK" : " Internal Server Error");
        out += "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
               "\r\nConnection: close\r\n\r\n" + reply.body;
        // The answer promises Connection: close, and the socket is closed once the written bytes
        // are out. Each request thus needs a connection of its own, which is what lets a stopped
        // server refuse the very next request.
        s->write(out);
        s->disconnectFromHost();
        // Only listening ends here; the answer just written still goes out. The caller notices at
        // its next request.
        if (stopAfter > 0 && int(requests.size()) >= stopAfter) stop();
    }
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

// A port nothing listens on.
quint16 closedPort()
{
    // The system hands out a free port, which is released again at once. A connection to it is
    // then refused immediately instead of waiting for a time-out.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

// An element as a comparable text: name, {attributes}, "text", [children].
QString canon(QXmlStreamReader& r)
{
    // The reader must stand on a start element; on return it stands on the matching end element,
    // which the recursion relies on. For example, <A X="1">t<B/></A> gives A{X=1}"t"[B]. Name and
    // attributes are taken first because readNext() replaces them.
    QString out = r.name().toString();
    QStringList attrs;
    for (const QXmlStreamAttribute& a : r.attributes()) attrs << a.qualifiedName().toString() + u'=' + a.value().toString();
    if (!attrs.isEmpty()) out += u'{' + attrs.join(u';') + u'}';
    QString text;
    QStringList children;
    while (!r.atEnd()) {
        r.readNext();
        // The nested call consumes the child's own end element, so the first end element seen in
        // this loop belongs to the element being read. Text on both sides of a child is joined
        // into one piece, and blanks are kept.
        if (r.isStartElement()) children << canon(r);
        else if (r.isCharacters()) text += r.text();
        else if (r.isEndElement()) break;
    }
    if (!text.isEmpty()) out += u'"' + text + u'"';
    if (!children.isEmpty()) out += u'[' + children.join(u',') + u']';
    return out;
}

// The element of that name (the first), in comparable form.
QString element(const QByteArray& xml, const QString& name)
{
    QXmlStreamReader r(xml);
    // With namespace processing off, xmlns:UDF is reported as an ordinary attribute and appears in
    // the canonical text, as kUdf expects.
    r.setNamespaceProcessing(false);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == name) return canon(r);
    }
    // An element that isn't there gives an empty string, while XML that breaks before it gives a
    // text starting with "error: ", so a failed comparison shows which of the two happened.
    // Reading stops at the element found, so what follows it isn't checked.
    return r.hasError() ? QStringLiteral("error: ") + r.errorString() : QString();
}

QString message(const QByteArray& xml) { return element(xml, QStringLiteral("TALLYMESSAGE")); }

// The start of each expected master message: the element with its namespace declaration, before
// the bracketed children.
const QString kUdf = QStringLiteral("TALLYMESSAGE{xmlns:UDF=TallyUDF}");

QByteArray respond(const QByteArray& inner) { return "<ENVELOPE>" + inner + "</ENVELOPE>"; }

// The smallest plain success used here: one master made, no errors. It has no STATUS header, which
// must not count against it.
const QByteArray kAccepted = respond("<BODY><DATA><IMPORTRESULT><CREATED>1</CREATED><ALTERED>0</ALTERED>"
                                     "<ERRORS>0</ERRORS></IMPORTRESULT></DATA></BODY>");
// The reason goes into LINEERROR while ERRORS is 1 as well, so the cases using this also show that
// Tally's words are preferred to the mere error count. The text is inserted as it is and must
// already be valid XML.
QByteArray refused(const QByteArray& why)
{
    return respond("<BODY><DATA><LINEERROR>" + why + "</LINEERROR><IMPORTRESULT><CREATED>0</CREATED>"
                   "<ERRORS>1</ERRORS></IMPORTRESULT></DATA></BODY>");
}

}  // namespace

// Each slot runs between init() and cleanup(), and a slot with a _data partner does so once per
// row. Dialog tests call standardTally() before the dialog is shown, because showing it already
// queries the server, and makeMasters() before they insert rows.
class TstTally : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void fixedRequests();
    void probe_data();
    void probe();
    void companyList_data();
    void companyList();
    void currentCompany_data();
    void currentCompany();
    void envelope_data();
    void envelope();
    void builders_data();
    void builders();
    void unwritableTextFailsTheMaster();
    void judgesAnswers_data();
    void judgesAnswers();

    void notReachable();
    void refreshListsTheCompanies();
    void refreshFailures_data();
    void refreshFailures();
    void pagesAndControls();
    void processSendsEveryTickedKind();
    void nothingTicked();
    void nullEndsOnlyItsKind();
    void refusedMastersAreNamed();
    void serverGoneEndsProcess_data();
    void serverGoneEndsProcess();
    void opensFromTheCompanyMenu();

private:
    // Tally with three companies, "Beta" current; imports as importReply says.
    void standardTally(const QStringList& companies = {QStringLiteral("Alpha"), QStringLiteral("Beta"),
                                                        QStringLiteral("Gamma & Co")},
                       const QString& current = QStringLiteral("Beta"));
    void makeMasters();
    // Tally answers as the case's row says (status, body), or its port is
    // closed; the status.
    int answerAsTheRowSays();
    // The dialog shown, its boxes ticked in order, no message yet.
    void showTicked(dlgExportTally& dlg, const QList<QCheckBox*>& boxes)
    {
        // Showing the dialog triggers a refresh with its own message boxes; they are cleared
        // afterwards so that a test sees just those of the export. The requests of the refresh
        // stay recorded. click() toggles, so the boxes must be unticked at the start.
        dlg.show();
        env_->sink().clear();
        for (QCheckBox* b : boxes) b->click();
    }
    QStringList texts() const { return env_->sink().texts(); }
    QList<QByteArray> imports() const
    {
        QList<QByteArray> out;
        // The refresh requests carry EXPORTDATA or no body at all, so this marker keeps the
        // masters and drops the rest, in the order sent.
        for (const QByteArray& b : tally_->bodies())
            if (b.contains("<IMPORTDATA>")) out << b;
        return out;
    }
    // Looked up through this at the time of each request, so a test may replace it after
    // standardTally().
    std::function<FakeTally::Reply(const FakeTally::Request&)> importReply;
    std::unique_ptr<test::TestEnv> env_;
    std::unique_ptr<FakeTally> tally_;
};

void TstTally::init()
{
    // A fresh environment and server for each case. The address and both time-outs are set again
    // here because some cases point the module at a closed port or shorten the limits, and those
    // settings live outside this object.
    env_ = std::make_unique<test::TestEnv>();
    tally_ = std::make_unique<FakeTally>();
    modTally::setServerAddress(QStringLiteral("127.0.0.1"), tally_->port());
    modTally::setTimeouts(2000, 3000);
    importReply = [](const FakeTally::Request&) { return FakeTally::Reply{200, kAccepted}; };
}

void TstTally::cleanup()
{
    // The runner set by opensFromTheCompanyMenu refers to a local variable of that test, so it
    // must not outlive the case. The windows and the session are dropped while the environment
    // still exists; the server and the environment go last.
    shell::setDialogRunner({});
    shell::WindowRegistry::instance().clear();
    shell::Session::instance().signOut();
    tally_.reset();
    env_.reset();
}

void TstTally::standardTally(const QStringList& companies, const QString& current)
{
    // The lists are captured by value because the arguments are gone by the time a request
    // arrives. Requests are told apart by content: an empty body is the version query, the two
    // report names are the queries for the companies and the current company, and the rest are
    // imports.
    tally_->responder = [=, this](const FakeTally::Request& r) -> FakeTally::Reply {
        if (r.body.isEmpty()) return {200, respond("<RESPONSE>Tally 9 Server</RESPONSE>")};
        if (r.body.contains("List of Companies")) {
            QByteArray b = "<BODY><DATA><COLLECTION>";
            // Names are escaped for XML, so "Gamma & Co" travels as "Gamma &amp; Co" and must come
            // back unescaped in the list.
            for (const QString& c : companies)
                b += "<COMPANY><NAME><COMPANYNAME>" + c.toHtmlEscaped().toUtf8() + "</COMPANYNAME></NAME></COMPANY>";
            return {200, respond(b + "</COLLECTION></DATA></BODY>")};
        }
        if (r.body.contains("List of Accounts"))
            return {200, respond("<HEADER><SVCURRENTCOMPANY>" + current.toHtmlEscaped().toUtf8() + "</SVCURRENTCOMPANY></HEADER>")};
        return importReply(r);
    };
}

// --- requests and readers -------------------------------------------------------

void TstTally::fixedRequests()
{
    // The answer is well-formed but holds none of the values asked for. Only what is sent matters
    // in this test.
    tally_->responder = [](const FakeTally::Request&) { return FakeTally::Reply{200, "<ENVELOPE/>"}; };
    modTally::GetCompanyList();
    modTally::GetCurrentCompany();
    modTally::GetTallyVersion();
    QCOMPARE(tally_->requests.size(), 3);
    // These texts are compared byte for byte, line ends and inner blanks included. The blanks
    // around Export Data are in the second request but not in the first.
    const QByteArray list =
        "<ENVELOPE>\r\n<HEADER>\r\n<TALLYREQUEST>Export Data</TALLYREQUEST>\r\n</HEADER>\r\n<BODY>\r\n<EXPORTDATA>\r\n"
        "<REQUESTDESC>\r\n<REPORTNAME>List of Companies</REPORTNAME>\r\n<STATICVARIABLES>\r\n"
        "<SVEXPORTFORMAT> $$SysName:XML </SVEXPORTFORMAT>\r\n</STATICVARIABLES>\r\n</REQUESTDESC>\r\n"
        "</EXPORTDATA>\r\n</BODY>\r\n</ENVELOPE>\r\n";
    const QByteArray current =
        "<ENVELOPE>\r\n<HEADER>\r\n<TALLYREQUEST> Export Data </TALLYREQUEST>\r\n</HEADER>\r\n<BODY>\r\n<EXPORTDATA>\r\n"
        "<REQUESTDESC>\r\n<REPORTNAME>List of Accounts</REPORTNAME>\r\n<STATICVARIABLES>\r\n"
        "<SVEXPORTFORMAT> $$SysName:XML </SVEXPORTFORMAT>\r\n<ACCOUNTTYPE>Stock Items</ACCOUNTTYPE>\r\n"
        "</STATICVARIABLES>\r\n</REQUESTDESC>\r\n</EXPORTDATA>\r\n</BODY>\r\n</ENVELOPE>\r\n";
    QCOMPARE(tally_->requests[0].body, list);
    QCOMPARE(tally_->requests[1].body, current);
    // The version query is a POST with an empty body; standardTally() recognises it by that.
    QCOMPARE(tally_->requests[2].body, QByteArray());
    for (const FakeTally::Request& r : std::as_const(tally_->requests)) {
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QByteArray("/"));
        QStringList names;
        for (const auto& h : r.headers) names << QString::fromLatin1(h.first);
        const qsizetype type = names.indexOf(QStringLiteral("Content-Type"));
        const qsizetype conn = names.indexOf(QStringLiteral("Connection"));
        const qsizetype soap = names.indexOf(QStringLiteral("SOAPAction"));
        // Proves two things: the three headers are present, since a missing one has index -1 and
        // breaks the chain, and they come in this order.
        QVERIFY2(type >= 0 && type < conn && conn < soap, qPrintable(names.join(u',')));
        QCOMPARE(r.header("Content-Type"), QByteArray("text/xml"));
        QCOMPARE(r.header("Connection"), QByteArray("close"));
        // Passes for a missing header too; its presence is settled by the order check above.
        QCOMPARE(r.header("SOAPAction"), QByteArray(""));
    }
}

void TstTally::probe_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("expected");
    // Two results are to be told apart: this text when something answered but gave no readable
    // RESPONSE, and an empty string when no answer came at all.
    const QString fixed = QStringLiteral("Tally ees 6.3 Server is Running.");
    QTest::newRow("closed port") << 200 << QByteArray() << false << true << QString();
    QTest::newRow("no answer") << 200 << QByteArray() << true << false << QString();
    // The first RESPONSE in document order counts, however deep it is nested.
    QTest::newRow("two RESPONSE") << 200 << respond("<A><RESPONSE>Tally 9</RESPONSE></A><RESPONSE>second</RESPONSE>")
                                  << false << false << "Tally 9";
    QTest::newRow("HTML error page") << 500 << QByteArray("<html><body><h1>500</h1></body></html>") << false << false << fixed;
    QTest::newRow("empty") << 200 << QByteArray() << false << false << fixed;
    // The RESPONSE itself is complete here, but ENVELOPE is never closed. A value from a document
    // that breaks later must not be used, so the fixed text is expected.
    QTest::newRow("broken XML") << 200 << QByteArray("<ENVELOPE><RESPONSE>Tally 9</RESPONSE>") << false << false << fixed;
}

void TstTally::probe()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, silent);
    QFETCH(bool, closed);
    tally_->responder = [=](const FakeTally::Request&) { return FakeTally::Reply{status, body, silent}; };
    if (closed) modTally::setServerAddress(QStringLiteral("127.0.0.1"), closedPort());
    // Shortens the wait for an answer to 400 ms, so the row whose server keeps silent ends
    // quickly. init() restores the longer limit for the next row.
    modTally::setTimeouts(2000, 400);
    QTEST(modTally::GetTallyVersion(), "expected");
}

void TstTally::companyList_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("entries");
    // Names are found at any depth and in document order, with entities resolved. The list ends
    // with an extra empty entry, so three companies give four entries.
    QTest::newRow("three nested")
        << 200 << respond("<COMPANYNAME>A &amp; B</COMPANYNAME><X><Y><COMPANYNAME>Beta</COMPANYNAME></Y></X>"
                          "<Z><COMPANYNAME>Gamma</COMPANYNAME></Z>")
        << false << int(modTally::CompanyList::Kind::List) << QStringList{"A & B", "Beta", "Gamma", ""};
    QTest::newRow("none") << 200 << respond("<DATA/>") << false << int(modTally::CompanyList::Kind::NoValue) << QStringList();
    QTest::newRow("closed port") << 200 << QByteArray() << true << int(modTally::CompanyList::Kind::Failure) << QStringList();
    // The body holds a COMPANYNAME on purpose: with status 500 it must not be read as a company.
    QTest::newRow("500") << 500 << respond("<COMPANYNAME>Not a name</COMPANYNAME>") << false
                         << int(modTally::CompanyList::Kind::Failure) << QStringList();
}

int TstTally::answerAsTheRowSays()
{
    // QFETCH reads the row that is running, so this helper serves two tests as long as both tables
    // have columns with these names and types.
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, closed);
    tally_->responder = [=](const FakeTally::Request&) { return FakeTally::Reply{status, body}; };
    // The server goes on listening on its own port; the module is merely pointed elsewhere, until
    // init() sets the address again.
    if (closed) modTally::setServerAddress(QStringLiteral("127.0.0.1"), closedPort());
    return status;
}

void TstTally::companyList()
{
    const int status = answerAsTheRowSays();
    const modTally::CompanyList l = modTally::GetCompanyList();
    QTEST(int(l.kind), "kind");
    QTEST(l.entries, "entries");
    if (l.kind == modTally::CompanyList::Kind::Failure) {
        QVERIFY(!l.failure.isEmpty());
        if (status == 500) QVERIFY2(l.failure.contains(u"500"), qPrintable(l.failure));
    }
}

void TstTally::currentCompany_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("name");
    QTest::newRow("two") << 200 << respond("<A><SVCURRENTCOMPANY>First</SVCURRENTCOMPANY></A><SVCURRENTCOMPANY>Second</SVCURRENTCOMPANY>")
                         << false << false << "First";
    // An answer without the element isn't a failure: the name is empty and failed stays false. The
    // caller has to tell this apart from the two failed rows, whose name is empty too.
    QTest::newRow("none") << 200 << respond("<A/>") << false << false << "";
    QTest::newRow("closed port") << 200 << QByteArray() << true << true << "";
    QTest::newRow("500") << 500 << respond("<SVCURRENTCOMPANY>Err</SVCURRENTCOMPANY>") << false << true << "";
}

void TstTally::currentCompany()
{
    answerAsTheRowSays();
    const modTally::CurrentCompany c = modTally::GetCurrentCompany();
    QTEST(c.failed, "failed");
    QTEST(c.name, "name");
    // Keeps the flag and the text in step: a failure has a description, and a success has none.
    QCOMPARE(c.failure.isEmpty(), !c.failed);
}

void TstTally::envelope_data()
{
    QTest::addColumn<QString>("company");
    QTest::newRow("entities") << "A & B <C>";
    QTest::newRow("empty") << "";
    QTest::newRow("blanks kept") << "  Ravi's \"Traders\" ";
}

void TstTally::envelope()
{
    QFETCH(QString, company);
    modTally::ImportEnvelope env(company);
    // AddElement leaves the element open, so the caller closes it before finish() completes the
    // envelope around it.
    modTally::AddElement(env.writer(), QStringLiteral("X"));
    env.writer().writeEndElement();
    const QByteArray text = env.finish().toUtf8();
    QVERIFY(!text.contains('\n') && !text.startsWith("<?xml"));
    // canon() writes no quotes for an element without text, so the empty company needs an expected
    // text of its own.
    const QString sv = company.isEmpty() ? QStringLiteral("SVCURRENTCOMPANY") : QStringLiteral("SVCURRENTCOMPANY\"%1\"").arg(company);
    QCOMPARE(element(text, QStringLiteral("ENVELOPE")),
             QStringLiteral("ENVELOPE[HEADER[TALLYREQUEST\" Import Data \"],BODY[IMPORTDATA[REQUESTDESC[REPORTNAME\"All "
                            "Masters\",STATICVARIABLES[%1]],REQUESTDATA[X]]]]")
                 .arg(sv));
    // An empty company still yields one entry, an empty one: the element is written even when
    // there is nothing to put in it.
    QCOMPARE(modTally::SelectTexts(text, QStringLiteral("SVCURRENTCOMPANY")), QStringList{company});
}

void TstTally::builders_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("expected");
    const QString co = QStringLiteral("Co");
    const QString create = QStringLiteral("Create");
    using namespace modTally;
    using namespace modTallyIm;
    // Members left unset produce no element, so a godown with just a name has neither PARENT nor
    // HASNOSTOCK.
    QTest::newRow("godown, only Name") << CreateGodownXML(co, {.Name = "Main Store"}, create)
                                       << kUdf + "[GODOWN{NAME=Main Store;ACTION=Create}[NAME.LIST[NAME\"Main Store\"]]]";
    // Name is the exception to leaving out empty members: the NAME attribute and NAME.LIST are
    // both written, the list then without an entry.
    QTest::newRow("godown, empty Name") << CreateGodownXML(co, TallyGodown{}, create)
                                        << kUdf + "[GODOWN{NAME=;ACTION=Create}[NAME.LIST]]";
    const TallyGodown renamed{.OldName = "Old Store", .Name = "Main Store", .Parent = "Primary", .HasNoStock = "No"};
    // For Alter the attribute names the existing master, Old Store, while NAME.LIST carries the
    // new name, Main Store. That pair is what makes a rename.
    QTest::newRow("godown, Alter") << CreateGodownXML(co, renamed, QStringLiteral("Alter"))
                                   << kUdf + "[GODOWN{NAME=Old Store;ACTION=Alter}[PARENT\"Primary\",HASNOSTOCK\"No\","
                                             "NAME.LIST[NAME\"Main Store\"]]]";
    // The action is compared with its case: "alter" is passed on as given, but the attribute then
    // holds the new name and OldName is ignored.
    QTest::newRow("godown, alter") << CreateGodownXML(co, renamed, QStringLiteral("alter"))
                                   << kUdf + "[GODOWN{NAME=Main Store;ACTION=alter}[PARENT\"Primary\",HASNOSTOCK\"No\","
                                             "NAME.LIST[NAME\"Main Store\"]]]";
    // A unit of each kind of IsSimpleUnit, the rest the same.
    const auto unit = [&](const QString& isSimple) {
        return CreateUnitXML(co,
                             {.Name = "Box", .IsSimpleUnit = isSimple, .OriginalName = "Boxes", .DecimalPlaces = "2",
                              .BaseUnits = "Nos", .AdditionalUnits = "Box", .Conversion = "12"},
                             create);
    };
    // The form expected for any value other than exactly "Yes": the base unit, additional unit and
    // conversion are written, the original name and decimal places are not. An empty value also
    // leaves out ISSIMPLEUNIT itself.
    const auto compound = [](const QString& isSimple) {
        return kUdf + "[UNIT{NAME=Box;ACTION=Create}[NAME\"Box\"" +
               (isSimple.isEmpty() ? QString() : ",ISSIMPLEUNIT\"" + isSimple + "\"") +
               ",BASEUNITS\"Nos\",ADDITIONALUNITS\"Box\",CONVERSION\"12\"]]";
    };
    QTest::newRow("unit Yes") << unit("Yes")
                              << kUdf + "[UNIT{NAME=Box;ACTION=Create}[NAME\"Box\",ISSIMPLEUNIT\"Yes\",ORIGINALNAME\"Boxes\","
                                        "DECIMALPLACES\"2\"]]";
    QTest::newRow("unit No") << unit("No") << compound("No");
    QTest::newRow("unit yes") << unit("yes") << compound("yes");
    QTest::newRow("unit empty") << unit(QString()) << compound({});
    // The elements have a fixed order that differs from the order of the members: IsCostCentreOn
    // is initialised before IsAddable, yet ISADDABLE is written first. NAME.LIST closes the
    // master.
    QTest::newRow("group")
        << CreateGroupXML(co, {.Name = "Debtors", .Parent = "Current Assets", .IsCostCentreOn = "No", .IsAddable = "Yes"}, create)
        << kUdf + "[GROUP{NAME=Debtors;ACTION=Create}[PARENT\"Current Assets\",ISADDABLE\"Yes\",ISCOSTCENTREON\"No\","
                  "NAME.LIST[NAME\"Debtors\"]]]";
    QTest::newRow("stock group")
        << CreateStockGroupXML(co, {.Name = "Bolts", .Parent = "Hardware", .IsAddable = "Yes", .IgnoreGodowns = "No"}, create)
        << kUdf + "[STOCKGROUP{NAME=Bolts;ACTION=Create}[PARENT\"Hardware\",ISADDABLE\"Yes\",IGNOREGODOWNS\"No\","
                  "NAME.LIST[NAME\"Bolts\"]]]";
    QTest::newRow("stock item, only Name") << CreateStockItemXML(co, {.Name = "Bolt M8"}, create)
                                           << kUdf + "[STOCKITEM{NAME=Bolt M8;ACTION=Create}[NAME.LIST[NAME\"Bolt M8\"]]]";
    QTest::newRow("stock item, order")
        << CreateStockItemXML(co, {.Name = "Bolt M8", .Parent = "Bolts", .IsCostCentresOn = "No", .RateOfVAT = "12.5"}, create)
        << kUdf + "[STOCKITEM{NAME=Bolt M8;ACTION=Create}[PARENT\"Bolts\",ISCOSTCENTRESON\"No\","
                  "RATEOFVAT\"12.5\",NAME.LIST[NAME\"Bolt M8\"]]]";
    // The parser has already resolved the entities, so the expected text shows the plain
    // characters. Both places are covered, since the name goes into an attribute as well as an
    // element.
    QTest::newRow("escaped") << CreateStockItemXML(co, {.Name = "A&<>\"B", .Parent = "'&'"}, create)
                             << kUdf + "[STOCKITEM{NAME=A&<>\"B;ACTION=Create}[PARENT\"'&'\",NAME.LIST[NAME\"A&<>\"B\"]]]";
}

void TstTally::builders()
{
    QFETCH(QString, xml);
    QTEST(message(xml.toUtf8()), "expected");
    // Checks the part around the master that message() doesn't show: one company element with the
    // name passed in.
    QCOMPARE(modTally::SelectTexts(xml.toUtf8(), QStringLiteral("SVCURRENTCOMPANY")), QStringList{QStringLiteral("Co")});
    QVERIFY(!xml.contains(u'\n'));
}

void TstTally::unwritableTextFailsTheMaster()
{
    modTally::TallyGodown g;
    // XML 1.0 can't hold U+0001, not even as a character reference. The hex escape ends after 01
    // because N is no hex digit.
    g.Name = QStringLiteral("Bad\x01Name");
    try {
        modTally::CreateGodownXML(QStringLiteral("Co"), g, QStringLiteral("Create"));
        QFAIL("a control character was written");
    } catch (const OvikException& e) {
        // The master must fail as a whole rather than be sent with the character dropped, and the
        // description names the code point so that a user can find it.
        QVERIFY2(e.info().description.contains(u"U+0001"), qPrintable(e.info().description));
    }
}

void TstTally::judgesAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("reason");
    QTest::newRow("created") << 200 << kAccepted << true << "";
    // ERRORS is 1 in this answer too; the line error takes precedence over the counted text of the
    // next row.
    QTest::newRow("line error") << 200 << refused("Unit 'Nos' does not exist!") << false << "Unit 'Nos' does not exist!";
    QTest::newRow("errors only") << 200 << respond("<ERRORS>2</ERRORS>") << false << "Tally reported 2 error(s).";
    QTest::newRow("500") << 500 << QByteArray("<html/>") << false << "HTTP/1.1 500 Internal Server Error";
    QTest::newRow("empty") << 200 << QByteArray() << false << "The answer of Tally is not well-formed XML.";
    // A master counts as taken only when the answer says it was made or changed.
    const QString notTaken = QStringLiteral("Tally did not accept the master.");
    QTest::newRow("altered") << 200
                             << respond("<BODY><DATA><IMPORTRESULT><CREATED>0</CREATED><ALTERED>1</ALTERED>"
                                        "<ERRORS>0</ERRORS><EXCEPTIONS>0</EXCEPTIONS></IMPORTRESULT></DATA></BODY>")
                             << true << "";
    // One exception refuses the master even though CREATED is 1. With no LINEERROR to quote, the
    // general reason is given.
    QTest::newRow("exception") << 200
                               << respond("<BODY><DATA><IMPORTRESULT><CREATED>1</CREATED><ERRORS>0</ERRORS>"
                                          "<EXCEPTIONS>1</EXCEPTIONS></IMPORTRESULT></DATA></BODY>")
                               << false << notTaken;
    // STATUS 0 outweighs CREATED 1 in the same way. A missing STATUS does no harm, as the first
    // row shows.
    QTest::newRow("header status 0")
        << 200
        << respond("<HEADER><VERSION>1</VERSION><STATUS>0</STATUS></HEADER><BODY><DATA><IMPORTRESULT>"
                   "<CREATED>1</CREATED><ERRORS>0</ERRORS></IMPORTRESULT></DATA></BODY>")
        << false << notTaken;
    QTest::newRow("header status 1") << 200
                                     << respond("<HEADER><STATUS>1</STATUS></HEADER><BODY><DATA><IMPORTRESULT>"
                                                "<CREATED>1</CREATED></IMPORTRESULT></DATA></BODY>")
                                     << true << "";
    // No error is reported here, yet nothing was made or changed, so this isn't a success either.
    QTest::newRow("nothing made or changed")
        << 200 << respond("<BODY><DATA><IMPORTRESULT><CREATED>0</CREATED><ALTERED>0</ALTERED></IMPORTRESULT></DATA></BODY>")
        << false << notTaken;
    QTest::newRow("no result at all") << 200 << respond("<BODY/>") << false << notTaken;
    // A refusal says Tally's own words wherever the answer gives them.
    QTest::newRow("exception, Tally's words")
        << 200
        << respond("<BODY><DATA><LINEERROR> </LINEERROR><IMPORTRESULT><CREATED>0</CREATED><EXCEPTIONS>1</EXCEPTIONS>"
                   "</IMPORTRESULT><LINEERROR>Ledger 'Acme' already exists</LINEERROR></DATA></BODY>")
        << false << "Ledger 'Acme' already exists";
    // Equal line errors are given once and different ones are joined with "; ", so three elements
    // make two reasons here. In the row before, the blank LINEERROR is skipped.
    QTest::newRow("header status 0, Tally's words")
        << 200
        << respond("<HEADER><STATUS>0</STATUS></HEADER><BODY><DATA><LINEERROR>Could not find Company 'Ravi'"
                   "</LINEERROR><LINEERROR>Could not find Company 'Ravi'</LINEERROR><LINEERROR>Bad unit</LINEERROR>"
                   "</DATA></BODY>")
        << false << "Could not find Company 'Ravi'; Bad unit";
    QTest::newRow("ignored") << 200
                             << respond("<BODY><DATA><IMPORTRESULT><CREATED>1</CREATED><IGNORED>1</IGNORED>"
                                        "</IMPORTRESULT></DATA></BODY>")
                             << false << notTaken;
}

void TstTally::judgesAnswers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    tally_->responder = [=](const FakeTally::Request&) { return FakeTally::Reply{status, body}; };
    // The request body is of no matter: the responder ignores it, and the verdict rests on the
    // answer alone.
    const Verdict v = JudgeAnswer(modTally::Exchange(QByteArray("<x/>")));
    QTEST(v.accepted, "accepted");
    QTEST(v.reason, "reason");
}

// --- the dialog -------------------------------------------------------------------

void TstTally::makeMasters()
{
    // Call this before inserting rows. Later inserts into these tables name no columns, so they
    // depend on the column order below. LocName and BaseUnitName accept NULL, which the tests of
    // missing values need. Groups isn't replaced, so inserts there name their columns.
    DbConn c = env_->openCompany();
    // Narrower tables of its own in place of the year's item, unit and location tables.
    QString drops;
    for (const char* object : {"VIEW V_UnitRel", "TABLE TAB_Units", "TABLE TAB_NarrMst", "TABLE TAB_ItemMST",
                               "TABLE TAB_Locations", "TABLE ColVals"})
        drops += test::dropStatement(c, QString::fromLatin1(object)) + u';';
    DbAdmin::executeDdl(c, drops + QStringLiteral(
        "CREATE TABLE TAB_Locations (TabSrNo int NOT NULL PRIMARY KEY, LocName nvarchar(50), LocAddress nvarchar(200));"
        "CREATE TABLE TAB_Units (TabSrNo int NOT NULL PRIMARY KEY, UnitName nvarchar(25), UnitType nvarchar(25),"
        "  BaseUnitName nvarchar(25), ConvFactor decimal(18,4));"
        "CREATE TABLE TAB_NarrMst (TabSrNo int NOT NULL PRIMARY KEY, ItemName nvarchar(100), ItemCat nvarchar(100),"
        "  NarrType nvarchar(1));"
        "CREATE TABLE TAB_ItemMST (TabSrNo int NOT NULL PRIMARY KEY, ItemID int, Stockunit nvarchar(25));"
        "CREATE TABLE ColVals (ItemID int, LocID int, DocSName nvarchar(10), Quantity decimal(18,4), Rate decimal(18,4),"
        "  Unit nvarchar(25));"));
}

void TstTally::notReachable()
{
    // Must come before show(), which already queries the server.
    modTally::setServerAddress(QStringLiteral("127.0.0.1"), closedPort());
    dlgExportTally dlg;
    dlg.show();
    QCOMPARE(texts(), QStringList{QStringLiteral("Tally is not running.")});
    QCOMPARE(env_->sink().boxes[0].title, AppTitle);
    QCOMPARE(dlg.cmbCurrentCompanyList->count(), 0);
    QVERIFY(!dlg.cmdExport->isEnabled());
    // The dialog stays open and usable for another refresh; just the export is barred.
    QVERIFY(dlg.frMain->isVisible());
}

void TstTally::refreshListsTheCompanies()
{
    standardTally();
    dlgExportTally dlg;
    dlg.show();
    const QStringList once = {QStringLiteral("Tally Version: Tally 9 Server"), QStringLiteral("Company Name: Beta")};
    // The boxes come in the order of the work: the version first, then the current company.
    QCOMPARE(texts(), once);
    for (const auto& b : env_->sink().boxes) {
        QCOMPARE(b.title, QStringLiteral("Tally Data Transformation API"));
        QCOMPARE(b.icon, MsgIcon::None);
    }
    auto entries = [&] {
        QStringList l;
        for (int i = 0; i < dlg.cmbCurrentCompanyList->count(); ++i) l << dlg.cmbCurrentCompanyList->itemText(i);
        return l;
    };
    const QStringList three = {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma & Co")};
    // Three entries, although the company list from the module ends with an empty one; the dialog
    // doesn't show it.
    QCOMPARE(entries(), three);
    QCOMPARE(dlg.cmbCurrentCompanyList->currentText(), QStringLiteral("Beta"));
    QVERIFY(dlg.cmdExport->isEnabled());
    dlg.cmdRefresh->click();
    // A second refresh shows its boxes again but replaces the companies instead of adding them, so
    // the list still has three entries.
    QCOMPARE(texts(), once + once);
    QCOMPARE(entries(), three);
}

void TstTally::refreshFailures_data()
{
    // The column "listed" tells how far the refresh got. 1 means the old entry is still there
    // because the list query failed; 3 means the new companies were filled in before the current
    // one went wrong.
    QTest::addColumn<QString>("fail");  // which answer goes wrong
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("description");
    QTest::newRow("no company") << "list-empty" << 1 << "Tally has no company open.";
    QTest::newRow("list 500") << "list-500" << 1 << "The Tally server answered: HTTP/1.1 500 Internal Server Error";
    QTest::newRow("current not listed") << "current-other" << 3 << "is not in its list of open companies";
    QTest::newRow("current 500") << "current-500" << 3 << "The Tally server answered: HTTP/1.1 500";
}

void TstTally::refreshFailures()
{
    QFETCH(QString, fail);
    QFETCH(int, listed);
    QFETCH(QString, description);
    standardTally();
    dlgExportTally dlg;
    // Both settings are made before show(), so that after the failed refresh it can be seen
    // whether the list was replaced and that the export button wasn't switched on.
    dlg.cmbCurrentCompanyList->addItem(QStringLiteral("Kept"));
    dlg.cmdExport->setEnabled(false);
    // A copy taken before the responder is replaced. The new one falls back to it for each request
    // that isn't meant to fail.
    auto standard = tally_->responder;
    tally_->responder = [=](const FakeTally::Request& r) -> FakeTally::Reply {
        if (r.body.contains("List of Companies")) {
            if (fail == u"list-empty") return {200, respond("<DATA/>")};
            if (fail == u"list-500") return {500, "<html/>"};
        }
        if (r.body.contains("List of Accounts")) {
            if (fail == u"current-other") return {200, respond("<SVCURRENTCOMPANY>Delta</SVCURRENTCOMPANY>")};
            if (fail == u"current-500") return {500, "<html/>"};
        }
        return standard(r);
    };
    dlg.show();
    const auto& boxes = env_->sink().boxes;
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].text, QStringLiteral("Tally Version: Tally 9 Server"));
    QCOMPARE(boxes[1].icon, MsgIcon::Critical);
    QVERIFY2(boxes[1].text.contains(description), qPrintable(boxes[1].text));
    QCOMPARE(dlg.cmbCurrentCompanyList->count(), listed);
    QVERIFY(!dlg.cmdExport->isEnabled());  // as it was
    QFile log(QDir(env_->home()).filePath(QStringLiteral("Ovik2Errors.txt")));
    // The error is entered under the refresh button's handler even though the refresh began with
    // show().
    if (log.open(QIODevice::ReadOnly)) QVERIFY(log.readAll().contains("dlgExportTally.cmdRefresh_Click"));
}

void TstTally::pagesAndControls()
{
    standardTally();
    dlgExportTally dlg;
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Data Transformation - Ovik to Tally "));
    QCOMPARE(dlg.TabHead->count(), 2);
    QCOMPARE(dlg.TabHead->tabText(0), QStringLiteral("Main"));
    QCOMPARE(dlg.TabHead->tabData(1).toString(), QStringLiteral("Options"));
    QVERIFY(dlg.TabHead->tabIcon(0).isNull());
    QVERIFY(!dlg.chkLedgerGroups->isEnabled() && !dlg.chkLedgers->isEnabled());
    QCOMPARE(dlg.documentBoxes.size(), 8);
    QCOMPARE(dlg.documentBoxes[0]->text(), QStringLiteral("Receipt Notes"));
    QCOMPARE(dlg.documentBoxes[7]->text(), QStringLiteral("Purchases"));
    for (int c = 1; c <= 4; ++c)
        QCOMPARE(dlg.mshStatus->horizontalHeaderItem(c)->text(),
                 (QStringList{"", "Menu Name", "New", "Edit", "Delete"}).at(c));
    // Column 0 is hidden, so the visible headings start at column 1; the empty first text in the
    // list above keeps the indexes equal.
    QVERIFY(dlg.mshStatus->isColumnHidden(0));
    QTest::mouseClick(dlg.TabHead, Qt::LeftButton, {}, dlg.TabHead->tabRect(1).center());
    QVERIFY(dlg.frOptions->isVisible() && !dlg.frMain->isVisible());
    // Two kinds of locked fields: this one is read-only but enabled, while txtPTaxAc below is
    // disabled.
    QVERIFY(dlg.txtSAc->isReadOnly() && dlg.txtSAc->isEnabled());
    QCOMPARE(dlg.txtPTaxAc->text(), QStringLiteral("<DEFAULT> - Create New A/c if not in Tally."));
    QVERIFY(!dlg.txtPTaxAc->isEnabled());
    QVERIFY(dlg.Text3->isReadOnly());
    QTest::mouseClick(dlg.TabHead, Qt::LeftButton, {}, dlg.TabHead->tabRect(0).center());
    QVERIFY(dlg.frMain->isVisible() && !dlg.frOptions->isVisible());
}

void TstTally::processSendsEveryTickedKind()
{
    makeMasters();
    // The rows cover the edge cases: unit types in different case and NULL, a group whose parent
    // 99 doesn't exist, a group of another master type, an item without a category, an item
    // without a row in TAB_ItemMST, and an item with opening stock at two locations.
    DbAdmin::executeDdl(cnCompany(), QStringLiteral(
        "INSERT INTO TAB_Locations VALUES (1, 'Main Store', NULL);"
        "INSERT INTO TAB_Locations VALUES (2, 'Shop & Back', NULL);"
        "INSERT INTO TAB_Units VALUES (1, 'Nos', 'BASIC', NULL, NULL);"
        "INSERT INTO TAB_Units VALUES (2, 'Kg', 'Basic', '', 0);"
        "INSERT INTO TAB_Units VALUES (3, 'Box', 'Packing', 'Nos', 12);"
        "INSERT INTO TAB_Units VALUES (4, 'Pair', NULL, 'Nos', 1.5);"
        "INSERT INTO Groups (TabSrNo, MSTName, GroupName, ParentID, AbsPos) VALUES (1, 'Items', 'Hardware', 0, '001');"
        "INSERT INTO Groups (TabSrNo, MSTName, GroupName, ParentID, AbsPos) VALUES (2, 'Items', 'Bolts', 1, '001.001');"
        "INSERT INTO Groups (TabSrNo, MSTName, GroupName, ParentID, AbsPos) VALUES (3, 'Items', 'Paints', 99, '002');"
        "INSERT INTO Groups (TabSrNo, MSTName, GroupName, ParentID, AbsPos) VALUES (4, 'Accounts', 'Debtors', 0, '000');"
        "INSERT INTO TAB_NarrMst VALUES (1, 'Bolt M8', 'Bolts', 'I');"
        "INSERT INTO TAB_NarrMst VALUES (2, 'Primer', NULL, 'I');"
        "INSERT INTO TAB_NarrMst VALUES (3, 'No stock row', 'Bolts', 'I');"
        "INSERT INTO TAB_ItemMST VALUES (1, 1, 'Nos');"
        "INSERT INTO TAB_ItemMST VALUES (2, 2, 'Nos');"
        // Opening stock at two locations once stopped every item.
        "INSERT INTO ColVals VALUES (1, 1, 'OPSTK', 5, 2, 'Nos');"
        "INSERT INTO ColVals VALUES (1, 2, 'OPSTK', 7, 2, 'Nos');"));
    standardTally();
    dlgExportTally dlg;
    dlg.show();
    env_->sink().clear();
    // Chooses Gamma & Co while Tally reports Beta as current, so the check of each envelope proves
    // that the chosen company is used.
    dlg.cmbCurrentCompanyList->setCurrentIndex(2);
    for (QCheckBox* c : {dlg.chkGodowns, dlg.chkUnits, dlg.chkStockGroups, dlg.chkStockItems}) c->click();
    dlg.documentBoxes[3]->click();  // changes nothing
    // Drops the requests of the refresh, so the comparison below shows that the export sends
    // imports and nothing else.
    tally_->requests.clear();
    dlg.cmdExport->click();

    QCOMPARE(texts(), QStringList());
    const QList<QByteArray> sent = imports();
    QCOMPARE(sent.size(), tally_->requests.size());
    QStringList got;
    for (const QByteArray& b : sent) {
        got << message(b);
        QCOMPARE(modTally::SelectTexts(b, QStringLiteral("SVCURRENTCOMPANY")), QStringList{QStringLiteral("Gamma & Co")});
    }
    auto unit = [](const QString& name, const QString& rest) {
        // The names are compared after parsing, so they are given here without escaping. In the
        // helper below, children must end with a comma if not empty, because NAME.LIST follows
        // directly.
        return kUdf + "[UNIT{NAME=" + name + ";ACTION=Create}[NAME\"" + name + "\"," + rest + "]]";
    };
    auto named = [](const QString& master, const QString& name, const QString& children) {
        return kUdf + "[" + master + "{NAME=" + name + ";ACTION=Create}[" + children + "NAME.LIST[NAME\"" + name + "\"]]]";
    };
    // Four units give six masters: all four go as simple units, and Box and Pair follow as
    // compound ones. The factors 12.0000 and 1.5000 appear as 12 and 1.5. Paints has no PARENT
    // since group 99 doesn't exist, Debtors isn't an item group, and "No stock row" is left out.
    const QStringList expected = {
        named("GODOWN", "Main Store", ""),
        named("GODOWN", "Shop & Back", ""),
        unit("Nos", "ISSIMPLEUNIT\"Yes\""),
        unit("Kg", "ISSIMPLEUNIT\"Yes\""),
        unit("Box", "ISSIMPLEUNIT\"Yes\""),
        unit("Pair", "ISSIMPLEUNIT\"Yes\""),
        // The compound units after every simple one, the larger unit first.
        unit("Box of 12 Nos", "ISSIMPLEUNIT\"No\",BASEUNITS\"Box\",ADDITIONALUNITS\"Nos\",CONVERSION\"12\""),
        unit("Pair of 1.5 Nos", "ISSIMPLEUNIT\"No\",BASEUNITS\"Pair\",ADDITIONALUNITS\"Nos\",CONVERSION\"1.5\""),
        named("STOCKGROUP", "Hardware", "ISADDABLE\"Yes\","),
        named("STOCKGROUP", "Bolts", "PARENT\"Hardware\",ISADDABLE\"Yes\","),
        named("STOCKGROUP", "Paints", "ISADDABLE\"Yes\","),
        named("STOCKITEM", "Bolt M8", "PARENT\"Bolts\","),
        named("STOCKITEM", "Primer", ""),
    };
    QCOMPARE(got, expected);
    QCOMPARE(dlg.mshStatus->rowCount(), 4);
    const QStringList captions = {"Godowns", "Units", "Stock Groups", "Stock Items"};
    // Counts masters accepted, not table rows: 6 for Units although the table has 4.
    const QStringList counts = {"2", "6", "3", "2"};
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(dlg.mshStatus->item(r, 1)->text(), captions[r]);
        QCOMPARE(dlg.mshStatus->item(r, 2)->text(), counts[r]);
        QCOMPARE(dlg.mshStatus->item(r, 3)->text(), QString());
    }
    // Nothing is written back.
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_Locations")).toInt(), 2);
}

void TstTally::nothingTicked()
{
    makeMasters();
    DbAdmin::executeDdl(cnCompany(), QStringLiteral("INSERT INTO TAB_Locations VALUES (1, 'Main Store', NULL);"));
    standardTally();
    dlgExportTally dlg;
    dlg.show();
    env_->sink().clear();
    tally_->requests.clear();
    dlg.cmdExport->click();
    // With nothing ticked the click has no effect: no request, no message and no status row, even
    // though a location is waiting.
    QCOMPARE(tally_->requests.size(), 0);
    QCOMPARE(texts(), QStringList());
    QCOMPARE(dlg.mshStatus->rowCount(), 0);
    // An empty table sends nothing for its kind.
    dlg.chkUnits->click();
    dlg.cmdExport->click();
    QCOMPARE(tally_->requests.size(), 0);
    // A ticked kind gets its status row even when its table is empty, with a count of 0.
    QCOMPARE(dlg.mshStatus->item(0, 2)->text(), QStringLiteral("0"));
}

void TstTally::nullEndsOnlyItsKind()
{
    makeMasters();
    // The location without a name stands between two good ones. The first is sent, the second
    // raises the error, and the third must not go out.
    DbAdmin::executeDdl(cnCompany(), QStringLiteral(
        "INSERT INTO TAB_Locations VALUES (1, 'Main Store', NULL);"
        "INSERT INTO TAB_Locations VALUES (2, NULL, NULL);"
        "INSERT INTO TAB_Locations VALUES (3, 'Never Sent', NULL);"
        "INSERT INTO TAB_NarrMst VALUES (1, 'Bolt M8', 'Bolts', 'I');"
        "INSERT INTO TAB_NarrMst VALUES (2, 'Primer', NULL, 'I');"
        "INSERT INTO TAB_ItemMST VALUES (1, 1, 'Nos');"
        "INSERT INTO TAB_ItemMST VALUES (2, 2, 'Nos');"));
    standardTally();
    dlgExportTally dlg;
    showTicked(dlg, {dlg.chkGodowns, dlg.chkStockItems});
    tally_->requests.clear();
    dlg.cmdExport->click();
    const auto& boxes = env_->sink().boxes;
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, MsgIcon::Critical);
    QVERIFY2(boxes[0].text.contains(u"LocName"), qPrintable(boxes[0].text));
    QStringList names;
    for (const QByteArray& b : imports()) names << modTally::SelectTexts(b, QStringLiteral("NAME")).value(0);
    // The stock items still follow after the godowns have ended early, so an error in the data
    // ends its own kind and not the whole export.
    QCOMPARE(names, (QStringList{"Main Store", "Bolt M8", "Primer"}));
    QCOMPARE(dlg.mshStatus->item(0, 2)->text(), QStringLiteral("1"));
    QCOMPARE(dlg.mshStatus->item(1, 2)->text(), QStringLiteral("2"));

    // A unit of another type without its base unit ends the units there.
    DbAdmin::executeDdl(cnCompany(), QStringLiteral(
        "INSERT INTO TAB_Units VALUES (1, 'Box', 'Packing', NULL, 12);"
        "INSERT INTO TAB_Units VALUES (2, 'Nos', 'BASIC', NULL, NULL);"));
    // The first two clicks untick the earlier kinds, leaving the units alone for the second run.
    dlg.chkGodowns->click();
    dlg.chkStockItems->click();
    dlg.chkUnits->click();
    env_->sink().clear();
    tally_->requests.clear();
    dlg.cmdExport->click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].text.contains(u"BaseUnitName"));
    // Simple units all go before any compound one, so both Box and Nos are sent although the row
    // that fails comes first in the table.
    QCOMPARE(imports().size(), 2);  // the simple units only
}

void TstTally::refusedMastersAreNamed()
{
    makeMasters();
    DbAdmin::executeDdl(cnCompany(), QStringLiteral(
        "INSERT INTO TAB_Locations VALUES (1, 'Main Store', NULL);"
        "INSERT INTO TAB_Locations VALUES (2, 'Refused', NULL);"
        "INSERT INTO TAB_Locations VALUES (3, 'Error Page', NULL);"
        "INSERT INTO TAB_Locations VALUES (4, 'Back Store', NULL);"
        "INSERT INTO TAB_Units VALUES (1, 'Nos', 'BASIC', NULL, NULL);"));
    standardTally();
    importReply = [](const FakeTally::Request& r) -> FakeTally::Reply {
        // Matches the NAME attribute with its quotes in the raw request, so each special answer
        // meets exactly one location.
        if (r.body.contains("NAME=\"Refused\"")) return {200, refused("Godown 'Refused' already exists!")};
        if (r.body.contains("NAME=\"Error Page\"")) return {500, "<html><body>oops</body></html>"};
        return {200, kAccepted};
    };
    dlgExportTally dlg;
    showTicked(dlg, {dlg.chkGodowns, dlg.chkUnits});
    dlg.cmdExport->click();
    // Neither a refusal nor an error page stops the export: all four locations and the unit are
    // sent.
    QCOMPARE(imports().size(), 5);
    QCOMPARE(dlg.mshStatus->item(0, 2)->text(), QStringLiteral("2"));
    QCOMPARE(dlg.mshStatus->item(1, 2)->text(), QStringLiteral("1"));
    const auto& boxes = env_->sink().boxes;
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, MsgIcon::Exclamation);
    QCOMPARE(boxes[0].title, QStringLiteral("Tally Data Transformation API"));
    // One box sums up the kind. The error page counts as a refusal, which makes 2 of 4, but only
    // the first reason is quoted.
    QCOMPARE(boxes[0].text, QStringLiteral("Godowns: 2 of 4 refused. First: Godown 'Refused' already exists!"));
}

void TstTally::serverGoneEndsProcess_data()
{
    QTest::addColumn<bool>("hang");
    QTest::addColumn<QString>("description");
    QTest::newRow("server stops") << false << "Connection refused";
    QTest::newRow("time-out") << true << "The Tally server did not answer within 1 seconds.";
}

void TstTally::serverGoneEndsProcess()
{
    QFETCH(bool, hang);
    QFETCH(QString, description);
    makeMasters();
    DbAdmin::executeDdl(cnCompany(), QStringLiteral(
        "INSERT INTO TAB_Locations VALUES (1, 'One', NULL);"
        "INSERT INTO TAB_Locations VALUES (2, 'Two', NULL);"
        "INSERT INTO TAB_Locations VALUES (3, 'Three', NULL);"
        "INSERT INTO TAB_Locations VALUES (4, 'Four', NULL);"
        "INSERT INTO TAB_Units VALUES (1, 'Nos', 'BASIC', NULL, NULL);"));
    standardTally();
    int answered = 0;
    // Refers to local variables of this test; init() puts a new function in its place before the
    // next case. The first two imports succeed in both rows, and they differ from the third on.
    importReply = [&](const FakeTally::Request&) -> FakeTally::Reply {
        if (++answered <= 2) return {200, kAccepted};
        // Status and body don't matter here, since the third member keeps the server silent.
        if (hang) return {200, {}, true};
        return {200, kAccepted};
    };
    dlgExportTally dlg;
    showTicked(dlg, {dlg.chkGodowns, dlg.chkUnits});
    // Must be set after the dialog is shown, because the refresh has been recorded too. With 3
    // requests so far the limit becomes 5: two imports are answered, and the third finds no
    // listener.
    if (!hang) tally_->stopAfter = int(tally_->requests.size()) + 2;
    // Shortened after the refresh so that only the export runs under it. The 600 ms appear as "1
    // seconds" in the message.
    modTally::setTimeouts(2000, 600);
    dlg.cmdExport->click();
    // An unreachable server differs from a refused master: the whole export ends, with one
    // message, and the count keeps the two locations already accepted.
    QCOMPARE(texts(), QStringList{QStringLiteral("Tally did not answer: ") + description});
    QCOMPARE(dlg.mshStatus->rowCount(), 1);  // units never started
    QCOMPARE(dlg.mshStatus->item(0, 2)->text(), QStringLiteral("2"));
}

void TstTally::opensFromTheCompanyMenu()
{
    makeMasters();
    DbAdmin::executeDdl(cnCompany(), QStringLiteral("INSERT INTO TAB_Locations VALUES (1, 'Main Store', NULL);"));
    standardTally();
    registerWindows();
    int opened = 0;
    // Takes the place of running the dialog modally: the steps a user would take are done here,
    // and the result is handed back to the menu action. A dialog of another type is rejected, so
    // it can't hang the test.
    shell::setDialogRunner([&](QDialog& d) -> int {
        auto* t = qobject_cast<dlgExportTally*>(&d);
        if (!t) return QDialog::Rejected;
        ++opened;
        t->show();
        t->chkGodowns->click();
        t->cmdExport->click();
        t->cmdClose->click();
        return t->result();
    });
    MDIMain main;
    shell::UserRecord user{7, QStringLiteral("Ravi"), QStringLiteral("000000001")};
    shell::Session::instance().signIn(user);
    QAction* item = main.action(QStringLiteral("mnuExport"));
    QVERIFY(item->isVisible());
    // The item can be seen after signing in but becomes usable only once a year is open, so the
    // order of signIn() and openCompany() matters here.
    QVERIFY(!item->isEnabled());  // no year open
    shell::YearEntry year;
    year.fyid = 1;
    year.compSName = QStringLiteral("ABC");
    shell::Session::instance().openCompany(year);
    QVERIFY(item->isEnabled());
    QCOMPARE(item->text(), QStringLiteral("To Tally Software"));
    item->trigger();
    QCOMPARE(opened, 1);
    QCOMPARE(imports().size(), 1);
    QCOMPARE(message(imports()[0]), kUdf + "[GODOWN{NAME=Main Store;ACTION=Create}[NAME.LIST[NAME\"Main Store\"]]]");
    // Both messages come from the refresh when the dialog is shown; the successful export adds
    // none.
    QCOMPARE(texts(), (QStringList{"Tally Version: Tally 9 Server", "Company Name: Beta"}));
}

// The widget tests need the QApplication that QTEST_MAIN creates. The moc output is included at
// the end because the Q_OBJECT class is defined in this source and must be complete before it.
QTEST_MAIN(TstTally)
#include "tst_tally.moc"
