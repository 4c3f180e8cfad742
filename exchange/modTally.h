#pragma once

#include "TallyTransport.h"

#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

// The Tally requests, the three reading procedures, the import envelope and
// the builders of the godown, unit and ledger-group messages.
namespace modTally {

// The fixed request texts, CR LF after every line.
QByteArray CompanyListRequest();
QByteArray CurrentCompanyRequest();

// The whole text content of every element of that name, at any depth, in
// document order ("//NAME"). Nothing when the text is not well-formed XML.
QStringList SelectTexts(const QByteArray& xml, const QString& name);
// The STATUS of the answer's HEADER ("1" taken, "0" refused), trimmed; ""
// when the header has none.
QString HeaderStatus(const QByteArray& xml);

// The first RESPONSE text; "Tally ees 6.3 Server is Running." when the
// answer holds none; "" when the exchange fails.
QString GetTallyVersion();

// The companies Tally has open: entries 0 … N−1 and an empty entry N; no
// value when the answer names none; or a failure with its description.
struct CompanyList {
    enum class Kind { List, NoValue, Failure };
    Kind kind = Kind::NoValue;
    QStringList entries;
    QString failure;
};
CompanyList GetCompanyList();

// Tally's current company ("" when the answer names none), or a failure.
struct CurrentCompany {
    bool failed = false;
    QString name;
    QString failure;
};
CurrentCompany GetCurrentCompany();

// An import request being written: the envelope up to an open REQUESTDATA,
// which the message goes into; finish() closes it and returns the text.
class ImportEnvelope {
public:
    explicit ImportEnvelope(const QString& company);
    QXmlStreamWriter& writer() { return w_; }
    // Raises when a text could not be written.
    QString finish();

private:
    QString text_;
    QXmlStreamWriter w_;
};

// Writer helpers. Every value is checked first: a character that XML cannot
// carry raises, so a master that holds one fails on its own.
// The attribute, also when the value is empty.
void AddAttribute(QXmlStreamWriter& w, const QString& name, const QString& value);
// Opens the element, with the value as its text when there is one; the
// caller adds its attributes and children and ends it.
void AddElement(QXmlStreamWriter& w, const QString& name, const QString& value = {});
// A whole element holding the value; nothing for an empty value. True when written.
bool AddValueElement(QXmlStreamWriter& w, const QString& name, const QString& value);

// One child of a master element: its name and text.
using Children = QList<QPair<QString, QString>>;
// The complete import request of one master: TALLYMESSAGE, the master
// element with NAME and ACTION, the children that have a text and, unless
// nameList is false, NAME.LIST holding NAME.
QString MasterMessage(const QString& company, const QString& master, const QString& oldName, const QString& name,
                      const QString& action, const Children& children, bool nameList = true);

struct TallyGodown {
    QString OldName, Name, Parent, JobName, HasNoSpace, HasNoStock;
};
struct TallyUnit {
    QString OldName, Name, IsSimpleUnit, OriginalName, DecimalPlaces, BaseUnits, AdditionalUnits, Conversion;
};
struct TallyGroup {
    QString OldName, Name, Parent, IsBillWiseOn, IsCostCentreOn, IsAddable, IsSubLedger, IsRevenue,
        AffectsGrossProfit, IsDeemedPositive, TrackNegativeBalances, IsCondensed, AffectsStock, SortPosition;
};

QString CreateGodownXML(const QString& company, const TallyGodown& g, const QString& action);
QString CreateUnitXML(const QString& company, const TallyUnit& u, const QString& action);
QString CreateGroupXML(const QString& company, const TallyGroup& g, const QString& action);

}  // namespace modTally
