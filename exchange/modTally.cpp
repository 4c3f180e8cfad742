#include "modTally.h"

#include "OvikError.h"

#include <QXmlStreamReader>

namespace modTally {

namespace {

constexpr long kXmlError = 440;

QByteArray lines(std::initializer_list<const char*> list)
{
    QByteArray out;
    for (const char* l : list) out += QByteArray(l) + "\r\n";
    return out;
}

// XML 1.0 carries tab, line feed, carriage return and everything from the
// blank up but surrogates out of pairs, U+FFFE and U+FFFF.
void checkText(const QString& where, const QString& text)
{
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        const char16_t c = it->unicode();
        bool ok = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
        if (QChar::isHighSurrogate(c) && it + 1 != text.cend() && (it + 1)->isLowSurrogate()) {
            ok = true;
            ++it;
        }
        if (!ok)
            ovik::Raise(kXmlError, QStringLiteral("modTally"),
                        QStringLiteral("The text of %1 holds a character that XML cannot carry (U+%2).")
                            .arg(where, QString::number(c, 16).toUpper().rightJustified(4, u'0')));
    }
}

}  // namespace

QByteArray CompanyListRequest()
{
    return lines({"<ENVELOPE>", "<HEADER>", "<TALLYREQUEST>Export Data</TALLYREQUEST>", "</HEADER>", "<BODY>",
                  "<EXPORTDATA>", "<REQUESTDESC>", "<REPORTNAME>List of Companies</REPORTNAME>", "<STATICVARIABLES>",
                  "<SVEXPORTFORMAT> $$SysName:XML </SVEXPORTFORMAT>", "</STATICVARIABLES>", "</REQUESTDESC>",
                  "</EXPORTDATA>", "</BODY>", "</ENVELOPE>"});
}

QByteArray CurrentCompanyRequest()
{
    return lines({"<ENVELOPE>", "<HEADER>", "<TALLYREQUEST> Export Data </TALLYREQUEST>", "</HEADER>", "<BODY>",
                  "<EXPORTDATA>", "<REQUESTDESC>", "<REPORTNAME>List of Accounts</REPORTNAME>", "<STATICVARIABLES>",
                  "<SVEXPORTFORMAT> $$SysName:XML </SVEXPORTFORMAT>", "<ACCOUNTTYPE>Stock Items</ACCOUNTTYPE>",
                  "</STATICVARIABLES>", "</REQUESTDESC>", "</EXPORTDATA>", "</BODY>", "</ENVELOPE>"});
}

QStringList SelectTexts(const QByteArray& xml, const QString& name)
{
    QXmlStreamReader r(xml);
    QStringList found;
    // The matches still open: their place in found and their depth.
    QList<QPair<qsizetype, int>> open;
    int depth = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (r.name() == name) {
                open << qMakePair(found.size(), depth);
                found << QString();
            }
            break;
        case QXmlStreamReader::EndElement:
            if (!open.isEmpty() && open.last().second == depth) open.removeLast();
            --depth;
            break;
        case QXmlStreamReader::Characters:
            for (const auto& m : std::as_const(open)) found[m.first] += r.text();
            break;
        default:
            break;
        }
    }
    // A broken answer gives nothing, as if it had named nothing.
    if (r.hasError()) return {};
    return found;
}

QString HeaderStatus(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    int depth = 0, header = 0;  // the header's depth while inside it
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            if (!header && r.name() == u"HEADER") header = depth;
            else if (header && depth == header + 1 && r.name() == u"STATUS") return r.readElementText().trimmed();
        } else if (t == QXmlStreamReader::EndElement) {
            if (depth == header) header = 0;
            --depth;
        }
    }
    return {};
}

QString GetTallyVersion()
{
    const HttpAnswer a = Exchange(std::nullopt);
    if (!a.answered) return {};
    const QStringList r = SelectTexts(a.body, QStringLiteral("RESPONSE"));
    return r.isEmpty() ? QStringLiteral("Tally ees 6.3 Server is Running.") : r.first();
}

namespace {
// The failure's description, or empty when the answer can be read.
QString failureOf(const HttpAnswer& a)
{
    if (!a.answered) return a.error;
    if (a.status != 200) return QStringLiteral("The Tally server answered: ") + a.statusLine;
    return {};
}
}  // namespace

CompanyList GetCompanyList()
{
    CompanyList out;
    const HttpAnswer a = Exchange(CompanyListRequest());
    if (const QString f = failureOf(a); !f.isEmpty()) {
        out.kind = CompanyList::Kind::Failure;
        out.failure = f;
        return out;
    }
    const QStringList names = SelectTexts(a.body, QStringLiteral("COMPANYNAME"));
    if (names.isEmpty()) return out;
    out.kind = CompanyList::Kind::List;
    out.entries = names;
    out.entries << QString();
    return out;
}

CurrentCompany GetCurrentCompany()
{
    CurrentCompany out;
    const HttpAnswer a = Exchange(CurrentCompanyRequest());
    if (const QString f = failureOf(a); !f.isEmpty()) {
        out.failed = true;
        out.failure = f;
        return out;
    }
    out.name = SelectTexts(a.body, QStringLiteral("SVCURRENTCOMPANY")).value(0);
    return out;
}

// --- writing ------------------------------------------------------------------

void AddAttribute(QXmlStreamWriter& w, const QString& name, const QString& value)
{
    checkText(name, value);
    w.writeAttribute(name, value);
}

void AddElement(QXmlStreamWriter& w, const QString& name, const QString& value)
{
    checkText(name, value);
    w.writeStartElement(name);
    if (!value.isEmpty()) w.writeCharacters(value);
}

bool AddValueElement(QXmlStreamWriter& w, const QString& name, const QString& value)
{
    if (value.isEmpty()) return false;
    checkText(name, value);
    w.writeTextElement(name, value);
    return true;
}

ImportEnvelope::ImportEnvelope(const QString& company) : w_(&text_)
{
    w_.setAutoFormatting(false);
    w_.writeStartElement(QStringLiteral("ENVELOPE"));
    w_.writeStartElement(QStringLiteral("HEADER"));
    w_.writeTextElement(QStringLiteral("TALLYREQUEST"), QStringLiteral(" Import Data "));
    w_.writeEndElement();
    w_.writeStartElement(QStringLiteral("BODY"));
    w_.writeStartElement(QStringLiteral("IMPORTDATA"));
    w_.writeStartElement(QStringLiteral("REQUESTDESC"));
    w_.writeTextElement(QStringLiteral("REPORTNAME"), QStringLiteral("All Masters"));
    w_.writeStartElement(QStringLiteral("STATICVARIABLES"));
    AddElement(w_, QStringLiteral("SVCURRENTCOMPANY"), company);
    w_.writeEndElement();  // SVCURRENTCOMPANY
    w_.writeEndElement();  // STATICVARIABLES
    w_.writeEndElement();  // REQUESTDESC
    w_.writeStartElement(QStringLiteral("REQUESTDATA"));
}

QString ImportEnvelope::finish()
{
    w_.writeEndDocument();  // closes REQUESTDATA and the frame around it
    if (w_.hasError())
        ovik::Raise(kXmlError, QStringLiteral("modTally"), QStringLiteral("The Tally message could not be written."));
    if (text_.endsWith(u'\n')) text_.chop(1);  // the writer ends the document with one
    return text_;
}

QString MasterMessage(const QString& company, const QString& master, const QString& oldName, const QString& name,
                      const QString& action, const Children& children, bool nameList)
{
    ImportEnvelope env(company);
    QXmlStreamWriter& w = env.writer();
    AddElement(w, QStringLiteral("TALLYMESSAGE"));
    AddAttribute(w, QStringLiteral("xmlns:UDF"), QStringLiteral("TallyUDF"));
    AddElement(w, master);
    AddAttribute(w, QStringLiteral("NAME"), action == u"Alter" ? oldName : name);
    AddAttribute(w, QStringLiteral("ACTION"), action);
    for (const auto& [child, text] : children) AddValueElement(w, child, text);
    if (nameList) {
        AddElement(w, QStringLiteral("NAME.LIST"));
        AddValueElement(w, QStringLiteral("NAME"), name);
        w.writeEndElement();
    }
    w.writeEndElement();  // master
    w.writeEndElement();  // TALLYMESSAGE
    return env.finish();
}

QString CreateGodownXML(const QString& company, const TallyGodown& g, const QString& action)
{
    return MasterMessage(company, QStringLiteral("GODOWN"), g.OldName, g.Name, action,
                         {{QStringLiteral("PARENT"), g.Parent},
                          {QStringLiteral("JOBNAME"), g.JobName},
                          {QStringLiteral("HASNOSPACE"), g.HasNoSpace},
                          {QStringLiteral("HASNOSTOCK"), g.HasNoStock}});
}

QString CreateUnitXML(const QString& company, const TallyUnit& u, const QString& action)
{
    Children c{{QStringLiteral("NAME"), u.Name}, {QStringLiteral("ISSIMPLEUNIT"), u.IsSimpleUnit}};
    if (u.IsSimpleUnit == u"Yes") {
        c << qMakePair(QStringLiteral("ORIGINALNAME"), u.OriginalName)
          << qMakePair(QStringLiteral("DECIMALPLACES"), u.DecimalPlaces);
    } else {
        c << qMakePair(QStringLiteral("BASEUNITS"), u.BaseUnits)
          << qMakePair(QStringLiteral("ADDITIONALUNITS"), u.AdditionalUnits)
          << qMakePair(QStringLiteral("CONVERSION"), u.Conversion);
    }
    return MasterMessage(company, QStringLiteral("UNIT"), u.OldName, u.Name, action, c, false);
}

QString CreateGroupXML(const QString& company, const TallyGroup& g, const QString& action)
{
    return MasterMessage(company, QStringLiteral("GROUP"), g.OldName, g.Name, action,
                         {{QStringLiteral("PARENT"), g.Parent},
                          {QStringLiteral("ISBILLWISEON"), g.IsBillWiseOn},
                          {QStringLiteral("ISADDABLE"), g.IsAddable},
                          {QStringLiteral("ISSUBLEDGER"), g.IsSubLedger},
                          {QStringLiteral("ISREVENUE"), g.IsRevenue},
                          {QStringLiteral("AFFECTSGROSSPROFIT"), g.AffectsGrossProfit},
                          {QStringLiteral("ISDEEMEDPOSITIVE"), g.IsDeemedPositive},
                          {QStringLiteral("TRACKNEGATIVEBALANCES"), g.TrackNegativeBalances},
                          {QStringLiteral("ISCONDENSED"), g.IsCondensed},
                          {QStringLiteral("SORTPOSITION"), g.SortPosition},
                          {QStringLiteral("AFFECTSSTOCK"), g.AffectsStock},
                          {QStringLiteral("ISCOSTCENTREON"), g.IsCostCentreOn}});
}

}  // namespace modTally
