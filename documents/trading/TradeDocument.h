#pragma once

#include "Db.h"
#include "DocumentRef.h"
#include "Numbering.h"
#include "DocumentBase.h"
#include "PickValue.h"
#include "TradeDocKind.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class ItemGridModel;

namespace ovik {
class FieldGridAccess;
}

namespace ovik::documents {

// The header values of one document (TAB_DOCHdr) as its form shows them;
// the number parts live in the number box.
struct DocumentHeader {
    QDate minDate, maxDate;  // the bounds of the date boxes: the company year
    QDate docDate;
    QDate dueDate;
    QString creditDays;
    qint64 version = 0;      // the version the save writes
    PickValue party;
    QString partyAddress;
    PickValue headerAccount;
    PickValue priceCat;
    PickValue location;
    PickValue chargeTmpl;
    QString consineeName, consineeAddress;
    QString paymentTerms, deliveryTerms, deliveredThru, destination;
    QString refNo;
    QDate refDate;
    // The saved document stores no due or reference date (NULL).
    bool dueDateNull = false, refDateNull = false;
    QString grandTotal;
    QVariantMap kindFields;  // the kind's extension columns by name
    qint64 customRecordId = 0;  // the extension row, 0 for none yet
};

// The type's settings the document works with: its numbering and defaults
// (DocInfo) and the further DOCMST columns.
struct DocumentInfo {
    DocInfo doc;
    QString DocHAccCode;
    QString DocDAccCode;
    qint64 DefLocID = 0;
    qint64 DocRptID = 0;
    QString DocRptPrmName;
};

// One open document: the kind, the type and the id, the header, and the
// models of the form's grids and number box, which it reads and writes in
// place. It owns no widget: a form passes its widgets' models, a test
// standalone ones.
class TradeDocument : public DocumentBase {
public:
    TradeDocument(const TradeDocKind& kind, QString DocSName, qint64 DocID, bool flgAdd, ItemGridModel& IG,
                  ItemGridModel& IC, FieldGridAccess& grCustom, DocNoBox& txtDocNo);

    const TradeDocKind& kind() const { return kind_; }

    DocumentHeader& header() { return header_; }
    const DocumentHeader& header() const { return header_; }
    DocumentInfo& info() { return info_; }
    const DocumentInfo& info() const { return info_; }

    ItemGridModel& IG() { return ig_; }
    const ItemGridModel& IG() const { return ig_; }
    ItemGridModel& IC() { return ic_; }
    const ItemGridModel& IC() const { return ic_; }
    FieldGridAccess& grCustom() { return grCustom_; }
    DocNoBox& txtDocNo() { return txtDocNo_; }
    const DocNoBox& txtDocNo() const { return txtDocNo_; }

    // Lines added since the load get keys of their own (below 0), so that
    // what is kept for a line follows it through insertions and deletions.
    void keyNewLines();

    // The number parts the document is stored and compared under: the
    // number box's, or '' for a kind numbered by the number alone.
    QString numberPrefix() const;
    QString numberSuffix() const;
    QString numberSeparator() const;

    // The sales or purchase side of the kind's charges.
    bool saleSide() const { return kind_.charges.side == settings::ChargeSide::Sales; }

private:
    const TradeDocKind& kind_;
    ItemGridModel& ig_;
    ItemGridModel& ic_;
    FieldGridAccess& grCustom_;
    DocNoBox& txtDocNo_;
    DocumentHeader header_;
    DocumentInfo info_;
    qint64 lastNewKey_ = 0;
};

// The reference of a document of a trading kind: its code, form name and
// analysis code.
DocumentRef kindRef(const TradeDocKind& kind, const QString& DocSName, qint64 DocID, bool flgAdd);

// The header values a trading document's save writes: the number parts
// as its kind stores them, DocNo, the date and version, then the kind's
// columns in their order, WAmount among them when the kind posts or
// stores words.
HeaderValues tradeHeaderValues(const TradeDocument& doc, qint32 DocNo, const QString& WAmount);

// The kind's extension columns' values from the header's kindFields, in
// the columns' order.
QVariantList extensionValues(const TradeDocument& doc);

// Fills a document's charge grid from a template for its side and gives the
// template's name; none when there is no such template (the grid then keeps
// one empty row). The charges' own filler (FillChargeGrid) unless another
// is set; an empty one sets it back.
using ChargeGridFiller =
    std::function<std::optional<QString>(const DbConn& conn, qint64 TmplID, bool sale, ItemGridModel& IC)>;
void setChargeGridFiller(ChargeGridFiller filler);

// Fills a terms kind's grid from a terms template and gives the template's
// name (a null one: the box keeps its text); none when there is no such
// template. The terms' reader installs it;
// none installed: the grid keeps one empty row, tagged as nothing.
using TermsGridFiller = std::function<std::optional<QString>(const DbConn& conn, qint64 TmplID, ItemGridModel& IC)>;
void setTermsGridFiller(TermsGridFiller filler);

// The charge grid (or, for a terms kind, the terms grid) from the template
// in the header's template tag, its name into the template box (Part of
// the opening and of the template choice).
void SetCharges(TradeDocument& doc, const DbConn& conn);

// The document's line and charge grids laid out for its type: the line
// columns from the type's column rows, the charge grid prepared for a
// template of widthTwips. Raises where the layout stops; the charge grid is
// then left as it was.
void SetLists(TradeDocument& doc, const DbConn& conn, int listKey, int chargeGridTwips);

// The column of the line grid whose "{" + name + "}" is text, exactly; -1
// when none.
int GetColPos(const TradeDocument& doc, const QString& text);

}  // namespace ovik::documents
