/*
 * Holds the production kinds and the rules that turn a production on screen into stored rows. A
 * document combines the trading table's row for its code with the flags kept here, so a code must
 * be known to both. Saving goes through ProductionSave::save, which hands a set of steps to the
 * shared save routine: the duplicate and validity checks, prepare, which gathers header, lines and
 * extension values, and write, which stores them. All steps work on the same local variables, so
 * write depends on prepare having run.
 */
#include "ProductionDocument.h"

#include "Conversions.h"
#include "DocumentChecks.h"
#include "DocumentStore.h"
#include "ItemGridModel.h"
#include "KindRegistry.h"
#include "Messages.h"
#include "OvikError.h"
#include "SaveRefused.h"
#include "SaveRoad.h"


namespace ovik::documents {

namespace {

// The list is built at the first call and not changed afterwards. It also claims each code for the
// production family, and as a static initialiser runs once, the claims are made once too.
const QList<ProductionKind>& kinds()
{
    static const QList<ProductionKind> all = [] {
        ProductionKind ipr;
        ipr.code = QStringLiteral("IPR");
        // Only IPR carries the finished item as a stock line of its own; see lines().
        ipr.finishedLine = ipr.rescales = ipr.batch = true;
        ProductionKind iun;
        iun.code = QStringLiteral("IUN");
        // Turns round which grid a bill's IN and OUT lines go to; see billSignOf().
        iun.swapped = true;
        ProductionKind sjv;
        sjv.code = QStringLiteral("SJV");
        sjv.rescales = sjv.analysisButton = sjv.sharedLayouts = true;
        QList<ProductionKind> list{ipr, iun, sjv};
        // The productions run on the trading table's rows of their codes.
        TradeDocKinds::all();
        for (const ProductionKind& k : list) KindRegistry::claim(k.code, KindFamily::Production);
        return list;
    }();
    return all;
}

// The registry knows the productions wherever this table is linked in.
[[maybe_unused]] const bool kRegistered = !kinds().isEmpty();

}  // namespace

// The reference points into the static list and stays valid for the rest of the run. An unknown
// code raises, so a caller that is not sure asks has() first.
const ProductionKind& ProductionKind::of(const QString& code)
{
    for (const ProductionKind& k : kinds())
        if (k.code == code) return k;
    Raise(err::BadArgument, QStringLiteral("ProductionKind"), QStringLiteral("No production kind \"%1\".").arg(code));
}

bool ProductionKind::has(const QString& code)
{
    for (const ProductionKind& k : kinds())
        if (k.code == code) return true;
    return false;
}

// The base is built first, from the trading row and the document's identity. A code without a
// trading row or without a production kind is not accepted: both lookups run here.
ProductionDocument::ProductionDocument(const QString& code, QString DocSName, qint64 DocID, bool flgAdd,
                                       ItemGridModel& IGC, ItemGridModel& IGP)
    : DocumentBase(kindRef(TradeDocKinds::get(code), DocSName, DocID, flgAdd)),
      row_(TradeDocKinds::get(code)),
      kind_(ProductionKind::of(code)),
      igc_(IGC),
      igp_(IGP)
{
}

// For a document type ABC the consumed grid's layout is "ABCIGC". A kind with shared layouts uses
// plain "IGC", so all its document types have one layout per grid.
QString ProductionDocument::layoutName(bool consumed) const
{
    const QString grid = consumed ? QStringLiteral("IGC") : QStringLiteral("IGP");
    return kind_.sharedLayouts ? grid : DocSName() + grid;
}

QString ProductionDocument::billSignOf(bool consumed) const
{
    // Unequal works as an exclusive or. Normally consumed is OUT and produced is IN; with swapped
    // set, consumed gives true != true, which is false, and so IN.
    return consumed != kind_.swapped ? QStringLiteral("OUT") : QStringLiteral("IN");
}

namespace ProductionSave {

namespace {

// The sign a stored line gets depends on its grid alone: OUT for consumed and IN for produced. The
// kind's swapped flag changes how a bill is read, not these.
const QString kLines = QStringLiteral("OUT");
const QString kProduced = QStringLiteral("IN");
constexpr qint64 kLocation = 1;

}  // namespace

// Gives 0 for whatever cannot be a document number. " 12 " gives 12, while "12A", an empty box,
// "-3" and 2147483648 all give 0. Parsing in 64 bits lets the range test refuse the last one
// instead of wrapping it.
qint32 numberOf(const ProductionHeader& h)
{
    bool ok = false;
    const qint64 n = h.docNo.trimmed().toLongLong(&ok);
    return ok && n > 0 && n <= std::numeric_limits<qint32>::max() ? static_cast<qint32>(n) : 0;
}

// Uses numberOf, as headerValues does, so the number checked is the number that goes into the
// header.
bool IsDuplicate(const ProductionDocument& doc, DocumentView& view, const DbConn& conn)
{
    return DocumentChecks::IsDuplicate(doc.ref(), doc.header().DocNoType, QStringLiteral(""), numberOf(doc.header()),
                                       QStringLiteral(""), view, conn, doc.where("IsDuplicate"),
                                       QStringLiteral("This Item already exists."));
}

// Returns the control name of the first box that needs input, or an empty string when all are
// filled. IsValidate sets the focus by that name, so the names must match the form's controls.
QString firstEmptyBox(const ProductionDocument& doc)
{
    const ProductionHeader& h = doc.header();
    if (h.bill.text.isEmpty()) return QStringLiteral("txtBOMName");
    if (h.item.text.isEmpty()) return QStringLiteral("txtItemName");
    if (h.quantity.trimmed().isEmpty()) return QStringLiteral("txtQuantity");
    if (h.unit.text.isEmpty()) return QStringLiteral("txtUnit");
    // The header keeps the number as a number: none would clash as 0.
    if (numberOf(h) == 0) return QStringLiteral("txtDocNo");
    return {};
}

bool IsValidate(const ProductionDocument& doc, DocumentView& view)
{
    QString box = firstEmptyBox(doc);
    QString message = QStringLiteral("This field can not be empty.");
    // A quantity of 0 would move no finished goods yet consume stock; one
    // below 0 would turn every line of the bill round.
    if (box.isEmpty() && !modData::IsPositiveQuantity(doc.header().quantity)) {
        box = QStringLiteral("txtQuantity");
        message = modData::kQuantityAboveZero;
    }
    if (box.isEmpty()) return true;
    MsgBox(message, MsgIcon::Critical, MsgButtons::Ok, AppTitle);
    view.focusControl(box);
    return false;
}

HeaderValues headerValues(const ProductionDocument& doc)
{
    const ProductionHeader& h = doc.header();
    HeaderValues v;
    v.DocNoPrefix = QStringLiteral("");
    v.DocNo = numberOf(h);
    v.DocNoSuffix = QStringLiteral("");
    v.DocNoSepChar = QStringLiteral("");
    // An invalid date becomes a null value that still carries the date type, so the column is
    // bound as a NULL date.
    v.DocDate = h.docDate.isValid() ? QVariant(h.docDate) : QVariant(QMetaType(QMetaType::QDate));
    v.Version = h.version;
    const TradeDocKind& k = doc.kindRow();
    // These kinds have no party: the column the kind row writes is NULL.
    if (k.stored.header & HeaderColumn::Party) v.columns.append({QStringLiteral("PartyID"), QVariant(QMetaType(QMetaType::LongLong))});
    // Unlike the party id, the party type is written as a single space and not as NULL.
    if (k.stored.header & HeaderColumn::PartyType) v.columns.append({QStringLiteral("PartyType"), QStringLiteral(" ")});
    return v;
}

// Gathers the stock lines: the finished item where the kind has one, then the consumed grid, then
// the produced grid. Finished and produced lines share the sign IN and one run of numbers, while
// consumed lines keep their own. With a finished item, produced lines read as 1 and 2 become 2 and
// 3.
DocumentLines lines(const ProductionDocument& doc)
{
    const ProductionHeader& h = doc.header();
    DocumentLines out;
    if (doc.kind().finishedLine) {
        DocumentLine f;
        f.SrNo = 1;
        f.ItemID = h.item.id();
        f.Narration = h.item.text.trimmed();
        f.Batch = h.batch.trimmed();
        f.Quantity = modData::ToDBAmt(h.quantity);
        f.Unit = h.unit.text.trimmed();
        f.Remark = QStringLiteral("");
        f.InvSign = kProduced;
        f.LocID = kLocation;
        out.lines << f;
    }
    out.append(DocumentLines::read(doc.IGC(), nullptr, kLines, kLocation));
    DocumentLines produced = DocumentLines::read(doc.IGP(), nullptr, kProduced, kLocation);
    // After the finished item's line 1.
    if (doc.kind().finishedLine)
        for (DocumentLine& l : produced.lines) ++l.SrNo;
    out.append(produced);
    return out;
}

// The steps capture these locals by reference, which holds because runSave is called before this
// function returns. The header h is a reference too, so the steps see the document as it is when
// they run.
SaveResult save(ProductionDocument& doc, DocumentView& view, const DbConn& conn, const QString& user)
{
    const DocumentRef ref = doc.ref();
    const ProductionHeader& h = doc.header();
    const TradeDocKind& row = doc.kindRow();
    // What prepare makes and write writes.
    HeaderValues header;
    DocumentLines stock;
    QVariantList extension;
    DocumentStore::ExtensionId id;

    SaveSteps steps;
    steps.where = doc.where("cmdSave_Click");
    steps.failure = QStringLiteral("The document could not be saved.");
    steps.isDuplicate = [&] { return IsDuplicate(doc, view, conn); };
    steps.duplicateReason = QStringLiteral("This Item already exists.");
    steps.isValid = [&] { return IsValidate(doc, view); };
    steps.invalidReason = QStringLiteral("This field can not be empty.");
    steps.prepare = [&]() -> QString {
        header = headerValues(doc);
        stock = lines(doc);
        // The order must be that of the row's extensionColumns: bill, item, quantity, unit.
        extension = {h.bill.id(), h.item.id(), QVariant::fromValue(modData::ToDBAmt(h.quantity)), h.unit.text.trimmed()};
        id = DocumentStore::reserveExtensionId(conn, row.stored.extensionTable, doc.DocID(), user);
        return {};
    };
    // The conn parameter hides the outer one, so the three writes use the connection runSave
    // passes in. A reason from the header write returns at once, before extension and lines are
    // touched.
    steps.write = [&](const DbConn& conn, SavedIds& saved) -> QString {
        if (const QString reason = DocumentStore::writeSaveHeader(conn, ref, header, h.DocNoType, h.version, view);
            !reason.isEmpty())
            return reason;
        // Read after the header has been written, so that showSaved compares the box with the
        // header's final number.
        saved = {header.DocNo, id.id()};
        DocumentStore::writeExtension(conn, ref, row.stored.extensionTable, row.stored.extensionColumns, extension,
                                      id.id(), id.insert());
        DocumentStore::replaceLines(conn, ref, stock);
        return {};
    };
    steps.showSaved = [&](const SavedIds& saved) {
        // The box is rewritten only when the numbers differ; otherwise the user's own typing
        // stays, such as "007" for 7.
        if (saved.number != numberOf(h)) doc.header().docNo = QString::number(saved.number);
    };
    // Points into the document itself, not at a copy, so a version set through it is what the next
    // save reads.
    steps.version = &doc.header().version;
    return DocumentSave::runSave(doc, conn, steps);
}

}  // namespace ProductionSave

}  // namespace ovik::documents
