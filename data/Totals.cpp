#include "Totals.h"

#include "Db.h"
#include "OvikError.h"
#include "Transaction.h"

namespace modData {

using namespace ovik;

Decimal RoundValue(const Decimal& Value, int Digits, const QString& Mode)
{
    // Multiples of 1/10^(Digits - 1) are the numbers of Digits - 1 decimals.
    const int decimals = Digits - 1;
    if (Mode == u"U") return Value.round(decimals, Decimal::RoundMode::AwayFromZero);
    if (Mode == u"N") return Value.round(decimals, Decimal::RoundMode::HalfAwayFromZero);
    if (Mode == u"D") return Value.round(decimals, Decimal::RoundMode::TowardZero);
    return Value;
}

bool PostRoundOff(qlonglong DocID, const QString& DocSName, qlonglong ChargeTmplID, bool IsSale)
{
    try {
        const DbConn c = cnCompany();
        TransactionScope tx(c);
        // Summed here as exact decimals: SQLite keeps money as doubles, and
        // its SUM of 0.1 and 0.2 is not 0.3.
        Decimal dr, cr;
        QSqlQuery q = c.exec(QStringLiteral("SELECT AccSign, Amount FROM ACCPST WHERE DocID = ? AND "
                                            "(AccSign = 'Dr' OR AccSign = 'Cr')"),
                             {DocID});
        while (q.next()) {
            if (q.value(1).isNull()) continue;
            const Decimal amount = Decimal::fromVariant(q.value(1));
            if (q.value(0).toString().compare(QStringLiteral("Dr"), Qt::CaseInsensitive) == 0) dr += amount;
            else cr += amount;
        }
        q.finish();

        qlonglong account = 0;
        QString regSign = QStringLiteral("");  // empty text, not NULL
        QSqlQuery t = c.exec(QStringLiteral("SELECT SaleRoundOffAcc, PurRoundOffAcc FROM TAB_Charges WHERE TabSrNo = ?"),
                             {ChargeTmplID});
        if (t.next()) {
            account = Decimal::fromVariant(t.value(IsSale ? 0 : 1)).toLongLong();
            regSign = IsSale ? QStringLiteral("S") : QStringLiteral("P");
        }
        t.finish();

        if (dr == cr) {
            tx.commit();
            return true;
        }
        const bool crGreater = cr > dr;
        c.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                              "AccSign, RecnlFlg, Remark, RegColName, RegSign) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {DocSName, DocID, 999, QStringLiteral(""), 0, QStringLiteral("Roundoff differance adjusted."),
                QVariant::fromValue(crGreater ? cr - dr : dr - cr), account,
                crGreater ? QStringLiteral("Dr") : QStringLiteral("Cr"), 0, QStringLiteral(""), QStringLiteral("Round Off"),
                regSign});
        tx.commit();
        return true;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("PostRoundOff"));
        return false;
    }
}

}  // namespace modData
