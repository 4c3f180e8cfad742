#include "VoucherLoader.h"

#include "Conversions.h"
#include "Decimal.h"
#include "DocTypes.h"
#include "FieldType.h"
#include "ItemGridModel.h"
#include "LoadRun.h"
#include "Messages.h"
#include "OvikError.h"
#include "PhaseClock.h"
#include "SqlText.h"
#include "StoredValues.h"
#include "VoucherDocument.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ovik::vouchers {

namespace {

using stored::wholeOf;

// A stored value as a cell takes it: numbers in their plain form (no
// binary fractions of a double), dates as the screen shows them, texts as
// they are.
QString cellText(const QVariant& v, bool dateColumn)
{
    if (dateColumn || v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        const QDate d = stored::dateOf(v);
        if (d.isValid()) return d.toString(ScreenDateFormat);
    }
    return stored::cellText(v);
}

using PhaseClock = documents::PhaseClock<VoucherLoadPhases>;

}  // namespace

void startVoucher(VoucherBase& doc, const DbConn& conn)
{
    VoucherHeader& h = doc.header();
    doc.recDocInfo = modData::GetDocInfo(doc.DocSName());
    const DocInfo& info = doc.recDocInfo;
    QString sep = info.DocNoSepChar;
    modData::GetDocNoEx(doc.DocSName(), info.DocNoPrefixType, info.DocNoType, info.DocNoSuffixType, sep, h.docDate,
                        doc.txtDocNo(), doc.DocID());
    doc.recDocInfo.DocNoSepChar = sep;

    if (const std::optional<doctypes::DocType> t = doctypes::typeBySName(conn, doc.DocSName())) {
        // No default account (NULL or 0) leaves the box empty.
        if (t->DefAccID != 0) h.headerAccount.tag = QString::number(t->DefAccID);
        doc.strHAccCode = t->DocHAccCode;
        doc.strDAccCode = t->DocDAccCode;
    }
}

bool readStoredHeader(VoucherBase& doc, const DbConn& conn)
{
    VoucherHeader& h = doc.header();
    // A deleted header account no longer hides the stored number, dates,
    // version and narration.
    QSqlQuery hq = conn.exec(
        QStringLiteral("SELECT H.DocNoPrefix, H.DocNo, H.DocNoSuffix, H.DocDate, H.DueDate, H.Version, A.Name, "
                       "H.ACCID, H.RefDate, H.RefNo, H.DocSName "
                       "FROM TAB_DOCHdr H LEFT JOIN TAB_AccMst A ON A.TabSrNo = H.ACCID WHERE H.TABSrNo = ?"),
        {doc.DocID()});
    if (!hq.next()) {
        doc.setMissing(true);
        MsgBox(QStringLiteral("This record no longer exists."), MsgIcon::Exclamation);
        return false;
    }
    // The right checked was the type's the form was opened for: a voucher
    // of another type is not shown under it.
    if (hq.value(10).toString().trimmed().compare(doc.DocSName().trimmed(), Qt::CaseInsensitive) != 0) {
        doc.setMissing(true);
        MsgBox(QStringLiteral("This document belongs to another document type."), MsgIcon::Exclamation);
        return false;
    }
    if (!hq.value(0).isNull()) doc.txtDocNo().setPrefix(hq.value(0).toString());
    if (!hq.value(1).isNull()) doc.txtDocNo().setDocNo(static_cast<qint32>(hq.value(1).toString().trimmed().toLongLong()));
    if (!hq.value(2).isNull()) doc.txtDocNo().setSuffix(hq.value(2).toString());
    if (!hq.value(3).isNull()) h.docDate = modData::DateFromDb(hq.value(3));
    if (!hq.value(4).isNull()) h.dueDate = modData::DateFromDb(hq.value(4));
    // A NULL version counts as 0: the next save writes 1.
    h.version = wholeOf(hq.value(5)) + 1;
    if (!hq.value(6).isNull()) h.headerAccount.text = hq.value(6).toString();
    if (!hq.value(7).isNull()) h.headerAccount.tag = QString::number(wholeOf(hq.value(7)));
    if (!hq.value(8).isNull()) h.refDate = modData::DateFromDb(hq.value(8));
    if (!hq.value(9).isNull()) h.refNo = hq.value(9).toString();
    return true;
}

void readBankDetails(const DbConn& conn, qint64 accountId, BankDetails& bank)
{
    if (accountId == 0) return;
    // A bank row left behind by a deleted account shows nothing.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT B.BankName, B.Branch, B.AccountNo FROM TAB_Banks B "
                                           "INNER JOIN TAB_AccMst A ON A.TabSrNo = B.AccountID WHERE B.AccountID = ?"),
                            {accountId});
    if (!q.next()) return;
    if (!q.value(0).isNull()) bank.BankName = q.value(0).toString();
    if (!q.value(1).isNull()) bank.Branch = q.value(1).toString();
    if (!q.value(2).isNull()) bank.AccountNo = q.value(2).toString();
}

VoucherLoader::VoucherLoader(DbConn conn, QDate workingDate, QDate yearStart, QDate yearEnd)
    : conn_(std::move(conn)), workingDate_(workingDate), yearStart_(yearStart), yearEnd_(yearEnd)
{
}

void VoucherLoader::commonStart(VoucherDocument& doc) const
{
    VoucherHeader& h = doc.header();
    h.minDate = yearStart_;
    h.maxDate = yearEnd_;
    h.docDate = workingDate_;
    // Copied before a stored date is loaded: a stored voucher without a due
    // date shows the working date.
    h.dueDate = h.docDate;
    h.refDate = workingDate_;

    startVoucher(doc, conn_);
}

void VoucherLoader::accountName(VoucherDocument& doc) const
{
    PickValue& a = doc.header().headerAccount;
    QSqlQuery q = conn_.exec(QStringLiteral("SELECT Name FROM TAB_AccMst WHERE TabSrNo = ?"), {a.id()});
    // A default account deleted since keeps its id and shows no name.
    a.text = q.next() ? q.value(0).toString() : QString();
}

bool VoucherLoader::loadNew(VoucherDocument& doc) const
{
    return runLoad(doc, false, [&] {
        commonStart(doc);
        accountName(doc);
        doc.header().version = 1;
        for (int i = 0; i < 4; ++i) doc.IG().AddRow(1);
        doc.keyNewLines();
        // A kind keyed by the document id finds its custom fields there.
        doc.header().customRecordId = doc.kind().extensionKeyIsDocId ? doc.DocID() : 0;
    });
}

bool VoucherLoader::loadSaved(VoucherDocument& doc) const
{
    const bool read = runLoad(doc, true, [&] {
        if (phases_) *phases_ = VoucherLoadPhases();
        readSaved(doc);
    });
    return read && !doc.missing();
}

void VoucherLoader::readSaved(VoucherDocument& doc) const
{
    PhaseClock clock(phases_);
    commonStart(doc);
    if (!readHeader(doc)) return;
    clock.mark(&VoucherLoadPhases::header);
    readLines(doc);
    clock.mark(&VoucherLoadPhases::lines);
    readCustomKey(doc);
    clock.mark(&VoucherLoadPhases::custom);
}

bool VoucherLoader::readHeader(VoucherDocument& doc) const
{
    VoucherHeader& h = doc.header();
    const qint64 id = doc.DocID();
    if (!readStoredHeader(doc, conn_)) return false;
    // The date box holds no day outside the year: a save would store
    // another date than the voucher's.
    if (h.docDate.isValid() && ((h.minDate.isValid() && h.docDate < h.minDate) ||
                                (h.maxDate.isValid() && h.docDate > h.maxDate))) {
        doc.setReadOnly(true);
        MsgBox(QStringLiteral("This voucher is dated outside the financial year. It opens read-only."),
               MsgIcon::Exclamation);
    }
    if (doc.kind().bankBoxes) readBankDetails(conn_, h.headerAccount.id(), h.bank);

    // The header narration, whatever became of the header account.
    {
        QSqlQuery nq = conn_.exec(
            QStringLiteral("SELECT NarrID, Narration FROM ACCPST WHERE DocID = ? AND SrNo = 0"), {id});
        if (nq.next()) {
            if (!nq.value(0).isNull()) h.headerNarration.tag = QString::number(wholeOf(nq.value(0)));
            if (!nq.value(1).isNull()) h.headerNarration.text = nq.value(1).toString();
        }
    }
    return true;
}

void VoucherLoader::readLines(VoucherDocument& doc) const
{
    ItemGridModel& IG = doc.IG();
    const qint64 id = doc.DocID();
    // The lines in one statement, each with its cheque (a kind with
    // cheques); a line whose
    // account is gone still shows its values and id. Each grid column takes
    // the fields of its name, the later in the record's order (posting,
    // account, cheque) where it holds a value; column 0 is the grid's.
    {
        const QString sql =
            doc.kind().cheques
                ? QStringLiteral("SELECT P.*, A.*, C.ChequeNo, C.ChequeDate, C.BankName, C.Branch, C.DrawnOn, C.InvSign "
                                 "FROM ACCPST P LEFT JOIN TAB_AccMst A ON A.TabSrNo = P.AccID "
                                 "LEFT JOIN Cheques C ON C.DocID = P.DocID AND C.SrNo = P.SrNo "
                                 "WHERE P.DocID = ? AND P.SrNo > 0 ORDER BY P.SrNo")
                : QStringLiteral("SELECT P.*, A.* FROM ACCPST P LEFT JOIN TAB_AccMst A ON A.TabSrNo = P.AccID "
                                 "WHERE P.DocID = ? AND P.SrNo > 0 ORDER BY P.SrNo");
        QSqlQuery lq = conn_.exec(sql, {id});
        const QSqlRecord rec = lq.record();
        const int cols = IG.Cols();
        // The backends spell unquoted names differently (PostgreSQL folds
        // them to lower case): a field is the column's whatever its case.
        QList<QList<int>> fields(cols + 1);
        QList<bool> isDate(cols + 1, false);
        for (int c = 1; c <= cols; ++c) {
            const QString name = IG.ColName(c);
            if (name.isEmpty()) continue;
            for (int f = 0; f < rec.count(); ++f)
                if (rec.fieldName(f).compare(name, Qt::CaseInsensitive) == 0) fields[c] << f;
            isDate[c] = fieldTypeOf(IG.ColDataType(c)) == FieldType::Date;
        }
        const int fSrNo = rec.indexOf(QStringLiteral("SrNo"));
        const int fNarrID = rec.indexOf(QStringLiteral("NarrID"));
        const int fAccID = rec.indexOf(QStringLiteral("AccID"));
        const int fName = rec.indexOf(QStringLiteral("Name"));
        const int accountCol = IG.ColPos(QStringLiteral("Account"));
        const int narrationCol = IG.ColPos(QStringLiteral("Narration"));
        ItemGridModel::BulkUpdate bulk(IG);
        int r = 0;
        while (lq.next()) {
            IG.AddRow(++r);
            IG.setRowKey(r, wholeOf(lq.value(fSrNo)));
            if (narrationCol > 0 && !lq.value(fNarrID).isNull())
                IG.setCellTag(r, narrationCol, QString::number(wholeOf(lq.value(fNarrID))));
            if (!lq.value(fAccID).isNull()) IG.setRowData(r, static_cast<qint32>(wholeOf(lq.value(fAccID))));
            if (accountCol > 0 && !lq.value(fName).isNull()) IG.setTextMatrix(r, accountCol, lq.value(fName).toString());
            for (int c = 1; c <= cols; ++c) {
                for (auto it = fields[c].crbegin(); it != fields[c].crend(); ++it) {
                    const QVariant v = lq.value(*it);
                    if (v.isNull()) continue;
                    IG.setTextMatrix(r, c, cellText(v, isDate[c]));
                    break;
                }
            }
        }
    }
}

void VoucherLoader::readCustomKey(VoucherDocument& doc) const
{
    VoucherHeader& h = doc.header();
    const qint64 id = doc.DocID();
    // The custom fields' record: the extension row, 0 for none; a kind
    // keyed by the document id looks there whatever is stored.
    requireIdentifier(doc.kind().extensionTable, doc.kind().formName);
    const QVariant ext = conn_.scalar(
        QStringLiteral("SELECT TABSrNo FROM ") + doc.kind().extensionTable + QStringLiteral(" WHERE DocID = ?"), {id});
    h.customRecordId = wholeOf(ext);
    if (h.customRecordId == 0 && doc.kind().extensionKeyIsDocId) h.customRecordId = id;
}

}  // namespace ovik::vouchers
