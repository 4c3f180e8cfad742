/*
 * Works out document numbers and fills the number box of a form. Stored numbers are texts that may
 * have letters around the digits, so splitNumber takes them apart and the largest is found in
 * code. GetDocNoEx counts within one prefix and suffix and therefore settles these in the box
 * first, while GetDocNo looks at all documents of the type and returns a single text. Nothing is
 * written to the database here, so a number is only a proposal until a save stores it.
 */
#include "Numbering.h"

#include "Conversions.h"
#include "Db.h"
#include "DocTypes.h"
#include "OvikError.h"
#include "RunState.h"
#include "StoredValues.h"

#include <QSqlQuery>

namespace modData {

namespace {

const QString kAuto = QStringLiteral("AUTO");
const QString kManual = QStringLiteral("MANUAL");

// A stored number text split around its first run of digits: the forms
// with one number box keep the whole number ("PR15") in DocNo, the others
// only the digits.
struct NumberParts {
    QString lead;
    qint64 number = -1;  // -1: no digits
    QString trail;
};

// "PR15/A" gives lead "PR", number 15 and trail "/A". Only the first run of digits counts: "A1-20"
// gives number 1 and trail "-20".
NumberParts splitNumber(const QString& s)
{
    NumberParts p;
    qsizetype i = 0;
    while (i < s.size() && !s[i].isDigit()) ++i;
    qsizetype j = i;
    while (j < s.size() && s[j].isDigit()) ++j;
    // Any 18 digits fit into a qint64. A longer run is treated like a text without digits: all of
    // it goes to lead and number stays -1.
    if (i == j || j - i > 18) {
        p.lead = s;
        return p;
    }
    p.lead = s.left(i);
    p.number = s.mid(i, j - i).toLongLong();
    p.trail = s.mid(j);
    return p;
}

// Without a valid date the part is empty, whatever the picture says.
QString fromPicture(const QString& picture, const std::optional<QDate>& date)
{
    if (!date || !date->isValid()) return {};
    return FormatDatePicture(*date, picture);
}

}  // namespace

DocInfo GetDocInfo(const QString& DocSName)
{
    DocInfo d;
    try {
        // Nothing of the charge template belongs to the record, so the type's
        // row is read alone.
        const std::optional<ovik::doctypes::DocType> t = ovik::doctypes::typeBySName(cnCompany(), DocSName);
        if (!t) return d;
        d.DocID = t->DocID;
        d.TXNType = t->TXNType;
        d.DocName = t->DocName;
        d.DocSName = t->DocSName;
        d.DocNoStart = t->DocNoStart.value_or(1);
        d.DocNoRenumber = t->DocNoRenumber;
        d.DocInvSign = t->DocInvSign;
        d.DefPartyID = t->DefPartyID;
        d.DefAccID = t->DefAccID;
        d.DefTmplID = t->DefTmplID;
        d.DocAnCatPrompt = t->DocAnCatPrompt;
        d.DocEnable = t->DocEnable;
        d.DocNoPrefix = t->DocNoPrefix;
        d.DocNoSuffix = t->DocNoSuffix;
        d.DocNoSepChar = t->DocNoSepChar;
        d.DocNoPrefixType = t->DocNoPrefixType;
        d.DocNoSuffixType = t->DocNoSuffixType;
        d.DocNoType = t->DocNoType;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("GetDocInfo"));
    }
    return d;
}

qint32 NextDocNo(const ovik::DbConn& conn, const QString& DocSName, const QString& Prefix, const QString& Suffix)
{
    // The numbers are texts in the headers: the largest is found here
    // rather than by the database's text order. A NULL part counts as empty.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT DOCNo FROM DOCs WHERE DocSName=? AND COALESCE(DocNoPrefix,'')=? "
                                           "AND COALESCE(DocNoSuffix,'')=?"),
                            {DocSName, Prefix, Suffix});
    // Starting at 0 makes the first number 1 and keeps the -1 of a text without digits from
    // counting. Stored "9" and "10" give 11, whereas text order would take "9" for the largest.
    qint64 largest = 0;
    while (q.next()) largest = std::max(largest, splitNumber(ovik::stored::textOf(q.value(0))).number);
    return static_cast<qint32>(largest + 1);
}

// The order of the steps matters: the prefix must be in the box before it is compared with the
// stored header, and both parts before the next number is looked for.
void GetDocNoEx(const QString& DocSName, const QString& PrefixType, const QString& DocNoType,
                const QString& SuffixType, QString& SepChar, const std::optional<QDate>& DocDate,
                ovik::DocNoBox& DocNoBox, qint64 DocID)
{
    try {
        const ovik::DbConn c = cnCompany();
        QString prefixPicture, suffixPicture;
        {
            QSqlQuery q = c.exec(
                QStringLiteral("SELECT DocNoPrefix, DocNoSuffix, DocNoSepChar FROM DOCMST WHERE DocSName=?"), {DocSName});
            if (q.next()) {
                prefixPicture = ovik::stored::textOf(q.value(0));
                suffixPicture = ovik::stored::textOf(q.value(1));
                // A NULL separator leaves SepChar as the caller passed it, and that value goes to
                // the box.
                if (!q.value(2).isNull()) SepChar = q.value(2).toString();
            }
        }
        DocNoBox.setPrefixEnabled(PrefixType != kAuto);
        // A type without a picture leaves the prefix already in the box, such as one typed by
        // hand. A picture without a date empties it.
        if (!prefixPicture.isEmpty()) DocNoBox.setPrefix(fromPicture(prefixPicture, DocDate));
        DocNoBox.setSuffixEnabled(SuffixType != kAuto);
        if (!suffixPicture.isEmpty()) DocNoBox.setSuffix(fromPicture(suffixPicture, DocDate));
        DocNoBox.setSeperatorString(SepChar);

        bool kept = false;
        {
            // A DocID without a header finds no row here and gets the next number instead. So does
            // a saved document whose new date turns its prefix from, say, "04" into "05".
            QSqlQuery q = c.exec(
                QStringLiteral("SELECT DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar FROM TAB_DocHdr WHERE TabSrNo=?"),
                {DocID});
            // A saved document keeps its number while its date leaves the prefix as it was.
            if (q.next() && ovik::stored::textOf(q.value(0)) == DocNoBox.Prefix()) {
                DocNoBox.setPrefix(ovik::stored::textOf(q.value(0)));
                // A stored number without digits comes back as -1 and is shown as 0.
                DocNoBox.setDocNo(static_cast<qint32>(std::max<qint64>(0, splitNumber(ovik::stored::textOf(q.value(1))).number)));
                // The suffix takes no part in the comparison, so the stored one replaces the one
                // made from the date above.
                DocNoBox.setSuffix(ovik::stored::textOf(q.value(2)));
                // A header without a separator shows the type's.
                if (!q.value(3).isNull()) DocNoBox.setSeperatorString(q.value(3).toString());
                kept = true;
            }
        }
        // Both parts are read back from the box, so the series counted is the one the user sees.
        if (!kept) DocNoBox.setDocNo(NextDocNo(c, DocSName, DocNoBox.Prefix(), DocNoBox.Suffix()));

        // Any other DocNoType leaves the number part enabled or disabled as it was.
        if (DocNoType == kAuto) DocNoBox.setDocNoEnabled(false);
        else if (DocNoType == kManual) DocNoBox.setDocNoEnabled(true);
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("GetDocNoEx"));
    }
}

QString GetDocNo(const QString& DocSName)
{
    try {
        const ovik::DbConn c = cnCompany();
        QString bestPrefix, bestSuffix;
        qint64 best = -1;
        {
            QSqlQuery q = c.exec(
                QStringLiteral("SELECT DocNoPrefix, DOCNo, DocNoSuffix FROM DOCs WHERE DocSName=? ORDER BY TabSrNo"),
                {DocSName});
            while (q.next()) {
                const NumberParts p = splitNumber(ovik::stored::textOf(q.value(1)));
                // An equal number is let through, so among duplicates the document with the
                // highest TabSrNo supplies the prefix and suffix.
                if (p.number < 0 || p.number < best) continue;
                best = p.number;
                // The texts around the digits are kept with the header's own parts: prefix "A",
                // number "PR15/X" and suffix "B" lead to "APR16/XB".
                bestPrefix = ovik::stored::textOf(q.value(0)) + p.lead;
                bestSuffix = p.trail + ovik::stored::textOf(q.value(2));
            }
        }
        if (best >= 0) return bestPrefix + QString::number(best + 1) + bestSuffix;

        const std::optional<ovik::doctypes::DocType> t = ovik::doctypes::typeBySName(c, DocSName);
        if (!t) return {};
        // The type's prefix and suffix are date pictures, as for the
        // three-part box; a new document is dated with the working date.
        QDate today = ovik::rs().workDate();
        if (!today.isValid()) today = QDate::currentDate();
        // A start number that is NULL, zero or negative counts as 1 below.
        const qint32 start = t->DocNoStart.value_or(0);
        const QString prefix = t->DocNoPrefix, suffix = t->DocNoSuffix;
        return (prefix.isEmpty() ? QString() : fromPicture(prefix, today)) + QString::number(start > 0 ? start : 1) +
               (suffix.isEmpty() ? QString() : fromPicture(suffix, today));
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("GetDocNo"));
        return {};
    }
}

}  // namespace modData
