/*
 * Ties a trade document's identity, number parts and header to the two grids it works on, and sets
 * those grids up. SetLists lays out their columns; SetCharges then fills the charge grid from the
 * template picked in the header, through a filler that can be exchanged. The template's name goes
 * back into the header.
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
    // A template that isn't found still gets its grid finished, but gives nullopt so that the
    // caller keeps the header's text.
    const settings::ChargeTemplate t = settings::ReadChargeTemplate(conn, TmplID);
    if (t.header)
        settings::FillChargeGrid(IC, t.rows, sale ? settings::ChargeSide::Sales : settings::ChargeSide::Purchase);
    finishChargeGrid(IC);
    if (!t.header) return std::nullopt;
    return t.header->name;
}

ChargeGridFiller& filler()
{
    // One filler shared by all documents, created on first use and so ready whenever it is first
    // asked for.
    static ChargeGridFiller f = fillFromTemplate;
    return f;
}

}  // namespace

TradeDocument::TradeDocument(const TradeDocKind& kind, QString DocSName, qint64 DocID, bool flgAdd, ItemGridModel& IG,
                             ItemGridModel& IC, FieldGridAccess& grCustom, DocNoBox& txtDocNo)
    : kind_(kind),
      docSName_(std::move(DocSName)),
      docId_(DocID),
      flgAdd_(flgAdd),
      ig_(IG),
      ic_(IC),
      grCustom_(grCustom),
      txtDocNo_(txtDocNo)
{
}

DocumentRef TradeDocument::ref() const
{
    DocumentRef r;
    r.DocID = docId_;
    r.DocSName = docSName_;
    r.kindCode = kind_.code;
    r.formName = kind_.formName;
    r.flgAdd = flgAdd_;
    r.analysisKind = kind_.analysisCode();
    return r;
}

namespace {
bool numberAlone(const TradeDocKind& k)
{
    // Such kinds show a bare number: prefix, suffix and separator all come back empty, whatever
    // the number box holds.
    return k.number == NumberStyle::NumberOnly;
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

// An empty function restores the default. A replacement that returns a name must finish the grid
// itself, because SetCharges does so only when no name comes back.
void setChargeGridFiller(ChargeGridFiller f)
{
    filler() = f ? std::move(f) : ChargeGridFiller(fillFromTemplate);
}

void SetCharges(TradeDocument& doc, const DbConn& conn)
{
    std::optional<QString> name;
    const qint64 id = doc.header().chargeTmpl.id();
    // An id that isn't found has already passed through finishChargeGrid in the default filler and
    // meets it again below, so that function must bear being run twice.
    if (id != 0 && filler()) name = filler()(conn, id, doc.saleSide(), doc.IC());
    // No template: the grid keeps the one empty row of its layout, which is
    // no charge and takes no entry.
    if (name) doc.header().chargeTmpl.text = *name;
    else finishChargeGrid(doc.IC());
}

void SetLists(TradeDocument& doc, const DbConn& conn, int listKey, int chargeGridTwips)
{
    // The columns depend on the document's short name, DocSName; the charge grid needs only its
    // width.
    ColPropLayout::applyLineGrid(doc.IG(), catalogue::colPropRows(conn, doc.DocSName()), listKey);
    ColPropLayout::applyChargeGrid(doc.IC(), chargeGridTwips);
}

int GetColPos(const TradeDocument& doc, const QString& text)
{
    return modData::GetIGColPos(doc.IG(), text);
}

}  // namespace ovik::documents
