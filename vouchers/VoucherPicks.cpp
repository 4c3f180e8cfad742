/*
 * Carries the user's choices into a voucher document: list picks in the line grid and the header,
 * a new date, and the offer of a settlement for a line. Lists open through the view, and the
 * voucher is marked modified after a choice was taken, so a cancelled list leaves it untouched.
 * Header picks and line accounts share the type's account codes, strHAccCode and strDAccCode, as
 * their filters. Nothing here writes to the database; the settlement functions only read the
 * document.
 */
#include "VoucherPicks.h"

#include "PickValue.h"
#include "ItemGridModel.h"
#include "NarrationPick.h"
#include "Numbering.h"
#include "OvikError.h"
#include "PickList.h"
#include "VoucherDocument.h"
#include "VoucherLoader.h"

#include <cmath>

namespace ovik::vouchers::VoucherPicks {

using documents::DocumentView;
using documents::PickResult;

namespace {

// A number kept as text (a tag, a serial cell), rounded; empty or no
// number is 0.
qint64 wholeOf(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Halves round away from zero: "7.5" gives 8 and "-2.5" gives -3.
    return ok ? std::llround(v) : 0;
}

}  // namespace

void lineList(VoucherDocument& doc, int Row, int Col, bool byGroup, DocumentView& view)
{
    const ItemGridModel& IG = doc.IG();
    if (Col == IG.ColPos(QStringLiteral("Narration"))) {
        // A cancelled list leaves the cell as it was.
        if (documents::NarrationPick::pick(doc.IG(), Row, Col, byGroup, view)) doc.setModified(true);
    } else if (Col == IG.ColPos(QStringLiteral("Account"))) {
        // The result is not needed, as lineAccount marks the voucher modified itself.
        lineAccount(doc, Row, view);
    }
}

bool lineAccount(VoucherDocument& doc, int Row, DocumentView& view)
{
    ItemGridModel& IG = doc.IG();
    const PickResult p =
        view.openList(&IG, QStringLiteral("DetAccount"), modData::DocAccountCondition(doc.strDAccCode), {}, {});
    if (p.key.isEmpty()) return false;
    bool ok = false;
    const qint32 id = p.key.trimmed().toInt(&ok);
    // Raised before the row is touched, so a key such as "4a", or one beyond 32 bits, leaves the
    // old account in place.
    if (!ok)
        Raise(err::BadArgument, doc.kind().formName,
              QStringLiteral("The account list gave \"%1\", which is no account id.").arg(p.key));
    // The row's account id lives in RowData, not in the cell text; postedLines in the save skips a
    // row where it is 0.
    IG.setRowData(Row, id);
    // The text reaches the cell through the edit box, as the list left it.
    if (!p.text.isEmpty() && IG.Row() == Row) IG.setEditText(p.text);
    doc.setModified(true);
    return true;
}

bool headerAccountList(VoucherDocument& doc, QObject* box, DocumentView& view, const DbConn& conn)
{
    VoucherHeader& h = doc.header();
    const bool picked =
        documents::HeaderPicks::pick(h.headerAccount, box, modData::DocAccountCondition(doc.strHAccCode), view);
    if (!picked) return false;
    doc.setModified(true);
    if (doc.kind().bankBoxes) {
        // Emptied first: an account without details shows none, not the
        // previous account's.
        h.bank = BankDetails();
        // Must follow the pick, which has put the new id into h.headerAccount.
        readBankDetails(conn, h.headerAccount.id(), h.bank);
    }
    return true;
}

bool headerNarrationList(VoucherDocument& doc, QObject* box, DocumentView& view)
{
    const bool picked = documents::HeaderPicks::pick(doc.header().headerNarration, box,
                                                     modData::DocAccountCondition(doc.strHAccCode), view);
    if (picked) doc.setModified(true);
    return picked;
}

void dateChanged(VoucherDocument& doc, const QDate& date)
{
    doc.header().docDate = date;
    doc.setModified(true);
    if (!doc.kind().renumberOnDate) return;
    DocInfo& info = doc.recDocInfo;
    // Worked on as a copy, so recDocInfo keeps its old separator when GetDocNoEx raises; the date
    // is already changed by then.
    QString sep = info.DocNoSepChar;
    modData::GetDocNoEx(doc.DocSName(), info.DocNoPrefixType, info.DocNoType, info.DocNoSuffixType, sep, date,
                        doc.txtDocNo(), doc.DocID());
    info.DocNoSepChar = sep;
}

std::optional<documents::AmountLine> amountLine(const VoucherDocument& doc, int Row, const QString& fullDocNo,
                                                const QString& docDateText)
{
    const ItemGridModel& IG = doc.IG();
    const int narration = IG.ColPos(QStringLiteral("Narration"));
    // Grid rows count from 1 up to and including Rows(); row 0 gives no line.
    if (narration < 0 || Row < 1 || Row > IG.Rows()) return std::nullopt;
    if (IG.TextMatrix(Row, narration).isEmpty()) return std::nullopt;
    const int account = IG.ColPos(QStringLiteral("Account"));
    const int amount = IG.ColPos(QStringLiteral("Amount"));
    documents::AmountLine l;
    l.accId = IG.RowData(Row);
    // The serial number is read from the text of column 0.
    l.srNo = wholeOf(IG.TextMatrix(Row, 0));
    l.docNo = fullDocNo;
    l.docId = QString::number(doc.DocID());
    l.docDate = docDateText;
    l.accTag = QString::number(l.accId);
    l.accName = account < 0 ? QString() : IG.TextMatrix(Row, account);
    l.amount = amount < 0 ? QString() : IG.TextMatrix(Row, amount);
    l.narrId = wholeOf(IG.CellTag(Row, narration));
    l.rowKey = IG.RowKey(Row);
    return l;
}

void settlementOffer(const VoucherDocument& doc, int Row, const QString& fullDocNo, const QString& docDateText)
{
    documents::AmountSettlement* s = documents::amountSettlement();
    if (!s) return;
    const auto line = amountLine(doc, Row, fullDocNo, docDateText);
    // Asked in this order: an installed settlement, a line with a narration, then its own
    // permission.
    if (line && s->allowed(*line)) s->offer(*line);
}

}  // namespace ovik::vouchers::VoucherPicks
