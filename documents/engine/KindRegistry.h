#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The one list of document kinds: each family's table (the trading
// documents', the productions', the vouchers') registers its codes with the
// facts the engine, the browser and the settings read, as soon as the
// family's table is linked in.
namespace ovik::documents {

enum class KindFamily { Trading, Production, Voucher };
// What fills a kind's second grid: a charge template, a terms template, or
// nothing.
enum class KindLines { Charges, Terms, None };

struct KindFacts {
    QString code;                 // DOCMST.FormType, compared exactly
    KindFamily family = KindFamily::Trading;
    QString form;                 // the form's window key, "frm" + code
    KindLines lines = KindLines::None;
    bool ownCaption = false;      // the opening captions the window itself
    QString analysisKind;         // the kind its analysis values are filed under; "" for its own
    bool listed = true;           // one of the kinds a document type names (the browser's)

    QString analysisCode() const { return analysisKind.isEmpty() ? code : analysisKind; }
};

namespace KindRegistry {
// Adds a code's facts; a code already there takes the new facts.
void add(const KindFacts& facts);
// A family that runs on another's table claims the codes it serves.
void claim(const QString& code, KindFamily family);
// The facts of a code; null for a code no table registered.
const KindFacts* find(const QString& code);
// Every code, in the order registered.
const QList<KindFacts>& all();
// The codes a document type names, in the order registered.
const QStringList& listedCodes();
}  // namespace KindRegistry

}  // namespace ovik::documents
