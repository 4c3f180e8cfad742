/*
 * Turns the state of one open document into the values a save writes, and fills and lays out its
 * line and charge grids, with the kind's constant row making the choices. Header and extension
 * values are read from the header and the number box, so those must be up to date before
 * tradeHeaderValues or extensionValues is called. SetCharges goes the other way: it takes the
 * template id from the header, fills the grid through a replaceable filler and writes the
 * template's name back. The two fillers are static, shared by every document in the process.
 */
#include "TradeDocument.h"

#include "Catalogue.h"
#include "Charges.h"
#include "ColPropLayout.h"
#include "DocumentTotals.h"
#include "ItemGridModel.h"
#include "Totals.h"

namespace ovik::documents {

namespace {

// The charges' own filler, for the kind's side; the grid's fixed cells and
// alignments set whether or not the template is there.
std::optional<QString> fillFromTemplate(const DbConn& conn, qint64 TmplID, bool sale, ItemGridModel& IC)
{
    // A missing header means there is no such template. The grid is finished on both paths, but
    // nullopt is returned only for the missing one, which SetCharges tells apart from a template
    // that exists.
    const settings::ChargeTemplate t = settings::ReadChargeTemplate(conn, TmplID);
    if (t.header)
        settings::FillChargeGrid(IC, t.rows, sale ? settings::ChargeSide::Sales : settings::ChargeSide::Purchase);
    finishChargeGrid(IC);
    if (!t.header) return std::nullopt;
    return t.header->name;
}

ChargeGridFiller& filler()
{
    static ChargeGridFiller f = fillFromTemplate;
    return f;
}

TermsGridFiller& termsFiller()
{
    // Starts empty, unlike the charge filler, so it must be tested before it is called: calling an
    // empty std::function throws.
    static TermsGridFiller f;
    return f;
}

// The one row of a terms grid without its template: no row type, no value.
void oneEmptyRow(ItemGridModel& IC)
{
    IC.ClearRows();
    // Brings the grid to exactly one row whatever ClearRows leaves, then blanks tag and text from
    // column 0 up to and including Cols().
    if (IC.Rows() < 1) IC.AddRow(1);
    while (IC.Rows() > 1) IC.DelRow(IC.Rows());
    for (int c = 0; c <= IC.Cols(); ++c) {
        IC.setCellTag(1, c, QString());
        IC.setTextMatrix(1, c, QString());
    }
}

}  // namespace

// The kind, both grids, the custom grid and the number box are held by reference and must outlive
// the document. The base is initialised before kind_, so kindRef works from the parameter.
TradeDocument::TradeDocument(const TradeDocKind& kind, QString DocSName, qint64 DocID, bool flgAdd, ItemGridModel& IG,
                             ItemGridModel& IC, FieldGridAccess& grCustom, DocNoBox& txtDocNo)
    : DocumentBase(kindRef(kind, DocSName, DocID, flgAdd)),
      kind_(kind),
      ig_(IG),
      ic_(IC),
      grCustom_(grCustom),
      txtDocNo_(txtDocNo)
{
}

DocumentRef kindRef(const TradeDocKind& kind, const QString& DocSName, qint64 DocID, bool flgAdd)
{
    DocumentRef r;
    r.DocID = DocID;
    r.DocSName = DocSName;
    r.kindCode = kind.code;
    r.formName = kind.formName;
    r.flgAdd = flgAdd;
    r.analysisKind = kind.analysisCode();
    return r;
}

namespace {
// The one test behind prefix, suffix and separator, so that all three are empty together or all
// come from the number box.
bool numberAlone(const TradeDocKind& k)
{
    return k.numbering.style == NumberStyle::NumberOnly;
}
}  // namespace

QString TradeDocument::numberPrefix() const
{
    return numberAlone(kind_) ? QStringLiteral("") : txtDocNo_.Prefix();
}

QString TradeDocument::numberSuffix() const
{
    return numberAlone(kind_) ? QStringLiteral("") : txtDocNo_.Suffix();
}

QString TradeDocument::numberSeparator() const
{
    return numberAlone(kind_) ? QStringLiteral("") : txtDocNo_.SeperatorString();
}

namespace {

QVariant textValue(const QString& v)
{
    return v.isNull() ? QVariant(QStringLiteral("")) : QVariant(v);
}

QVariant dateValue(const QDate& d)
{
    // An invalid date becomes a null that still carries the date type, not an untyped empty
    // variant.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

}  // namespace

HeaderValues tradeHeaderValues(const TradeDocument& doc, qint32 DocNo, const QString& WAmount)
{
    const DocumentHeader& h = doc.header();
    const TradeDocKind& k = doc.kind();
    HeaderValues v;
    v.DocNoPrefix = doc.numberPrefix();
    v.DocNo = DocNo;
    v.DocNoSuffix = doc.numberSuffix();
    v.DocNoSepChar = doc.numberSeparator();
    v.DocDate = dateValue(h.docDate);
    v.Version = h.version;
    auto& c = v.columns;
    using H = HeaderColumn;
    if (k.stored.header & H::Template) c.append({QStringLiteral("ChargeTmplID"), h.chargeTmpl.id()});
    if (k.stored.header & H::Account) c.append({QStringLiteral("ACCID"), h.headerAccount.id()});
    // With partyNull the column stays in the list but carries a typed null, even when the header
    // has a party picked.
    if (k.stored.header & H::Party)
        c.append({QStringLiteral("PartyID"), k.stored.partyNull ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(h.party.id())});
    if (k.stored.header & H::PriceCat) c.append({QStringLiteral("DocPrcCatID"), h.priceCat.id()});
    if (k.stored.header & H::Consignee)
        c.append({QStringLiteral("ConsineeID"), h.kindFields.value(QStringLiteral("ConsineeID"), qint64(0))});
    // A kind that keeps its consignee by id writes the texts empty once, on
    // insert, and leaves them alone after.
    const bool byId = k.stored.header & H::Consignee;
    if ((k.stored.header & H::Delivery) && byId && doc.flgAdd()) {
        for (const char* col : {"ConsineeName", "ConsineeAddress", "PaymentTerms", "DeliveryTerms", "DeliveredThru",
                                "Destination"})
            c.append({QString::fromLatin1(col), QStringLiteral("")});
    } else if ((k.stored.header & H::Delivery) && !byId) {
        c.append({QStringLiteral("ConsineeName"), textValue(h.consineeName)});
        c.append({QStringLiteral("ConsineeAddress"), textValue(h.consineeAddress)});
        c.append({QStringLiteral("PaymentTerms"), textValue(h.paymentTerms)});
        c.append({QStringLiteral("DeliveryTerms"), textValue(h.deliveryTerms)});
        c.append({QStringLiteral("DeliveredThru"), textValue(h.deliveredThru)});
        c.append({QStringLiteral("Destination"), textValue(h.destination)});
    }
    // WAmount is appended once at most, and its place depends on the reason. With Words and
    // DueDate set the order is WAmount, DueDate; with DueDate alone and a Sales rule it is
    // DueDate, WAmount. Without the flag and without a rule it is left out.
    const bool words = (k.stored.header & H::Words) || k.postings.rule != PostingKind::None;
    if (k.stored.header & H::Words) c.append({QStringLiteral("WAmount"), textValue(WAmount)});
    if (k.stored.header & H::DueDate) c.append({QStringLiteral("DueDate"), dateValue(h.dueDate)});
    if (k.stored.header & H::Reference) {
        c.append({QStringLiteral("RefDate"), dateValue(h.refDate)});
        c.append({QStringLiteral("RefNo"), textValue(h.refNo)});
    }
    if (k.stored.header & H::PartyType) c.append({QStringLiteral("PartyType"), QStringLiteral(" ")});
    if (words && !(k.stored.header & H::Words)) c.append({QStringLiteral("WAmount"), textValue(WAmount)});
    return v;
}

QVariantList extensionValues(const TradeDocument& doc)
{
    QVariantList values;
    // A name absent from kindFields yields an invalid variant instead of being skipped, so value i
    // still belongs to column i.
    for (const QString& c : doc.kind().stored.extensionColumns) values << doc.header().kindFields.value(c);
    return values;
}

void setChargeGridFiller(ChargeGridFiller f)
{
    filler() = f ? std::move(f) : ChargeGridFiller(fillFromTemplate);
}

void setTermsGridFiller(TermsGridFiller f)
{
    termsFiller() = std::move(f);
}

void SetCharges(TradeDocument& doc, const DbConn& conn)
{
    std::optional<QString> name;
    const qint64 id = doc.header().chargeTmpl.id();
    if (doc.kind().charges.mode == ChargeMode::Terms) {
        // The filler is called for id 0 too, unlike the charge filler below. Its answer has three
        // cases: a name, a null name for a template that has none, and nullopt, which empties the
        // grid to one row.
        if (termsFiller()) name = termsFiller()(conn, id, doc.IC());
        // A template without a name (NULL) leaves the box its text.
        if (name && !name->isNull()) doc.header().chargeTmpl.text = *name;
        else if (!name) oneEmptyRow(doc.IC());
        return;
    }
    // A kind without charges reads no charge template.
    if (doc.kind().charges.mode == ChargeMode::None) {
        finishChargeGrid(doc.IC());
        return;
    }
    const bool registerOnly = doc.kind().charges.registerOnly;
    // A registerOnly kind takes its side from the type: "IN" gives the purchase columns and any
    // other sign the sales ones. Other kinds use their fixed side.
    const bool sale = registerOnly ? doc.info().doc.DocInvSign != u"IN" : doc.saleSide();
    if (id != 0 && filler()) name = filler()(conn, id, sale, doc.IC());
    if (name && registerOnly) {
        // The column's name without its rounding rule, and no account.
        ItemGridModel& IC = doc.IC();
        for (int r = 1; r <= IC.Rows(); ++r) {
            const QString tag = IC.CellTag(r, 2);
            // The last "#" counts: "Freight#2" has it at 7 and becomes "Freight", while "A#B#2"
            // becomes "A#B". A tag without one is left alone.
            const qsizetype hash = tag.lastIndexOf(u'#');
            if (hash >= 0 && !doc.kind().charges.roundingKept) IC.setCellTag(r, 2, tag.left(hash));
            IC.setRowData(r, 0);
        }
    }
    // No template: the grid keeps the one empty row of its layout, which is
    // no charge and takes no entry.
    if (name) doc.header().chargeTmpl.text = *name;
    else finishChargeGrid(doc.IC());
}

void SetLists(TradeDocument& doc, const DbConn& conn, int listKey, int chargeGridTwips)
{
    const TradeDocKind& k = doc.kind();
    // The line grid goes first because its layout may raise, and the charge grid must then still
    // be untouched.
    ColPropLayout::applyLineGrid(doc.IG(), catalogue::colPropRows(conn, doc.DocSName()), listKey,
                                 k.layout.nullLockIgnored ? ColPropLayout::NullLock::Ignore
                                                          : ColPropLayout::NullLock::Stop);
    doc.IG().setRowHeightMin(k.layout.lineRowHeight);
    doc.IG().setRowHeight(0, k.layout.lineHeaderHeight);
    ColPropLayout::applyChargeGrid(doc.IC(), chargeGridTwips);
    doc.IC().setRowHeightMin(k.layout.chargeRowHeight);
    doc.IC().setRowHeight(0, k.layout.chargeHeaderHeight);
}

int GetColPos(const TradeDocument& doc, const QString& text)
{
    return modData::GetIGColPos(doc.IG(), text);
}

void TradeDocument::keyNewLines()
{
    // Key 0 marks a line not keyed yet. The counter starts at 0 and is decremented before use, so
    // two new lines get -1 and -2 and a later one -3, even if the first was deleted meanwhile.
    // Repeated calls leave keyed lines as they are.
    for (int r = 1; r <= ig_.Rows(); ++r)
        if (ig_.RowKey(r) == 0) ig_.setRowKey(r, --lastNewKey_);
}

}  // namespace ovik::documents
