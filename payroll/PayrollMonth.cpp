/*
 * Reads, saves and deletes payroll months over three tables: PayMST holds one header per month,
 * PayHED one row per employee of the month, PayDET one row per employee and head. OpenMonthHeads
 * settles the columns of a month, ReadPayMonth and ReadPayRows supply its contents, and
 * SavePayMonth writes the whole month back, copying employee and head texts into it so that later
 * changes to the masters do not alter it. Dates are brought to the first of the month before they
 * are compared or stored, which is what lets a plain equality find a duplicate month.
 */
#include "PayrollMonth.h"

#include "BulkInsert.h"
#include "ListProps.h"
#include "OvikError.h"
#include "SqlDialect.h"
#include "StoredValues.h"
#include "Transaction.h"

#include <QSet>
#include <QSqlQuery>

namespace ovik::payroll {

namespace {

const QString kWhere = QStringLiteral("Payroll");

using stored::numberText;
using stored::textOf;

using stored::dateOf;

// Anything that is not EARNING, an empty text included, is stored as DEDUCTION: " earning "
// becomes EARNING, "Other" becomes DEDUCTION.
QString headType(const QString& type)
{
    return type.trimmed().compare(QStringLiteral("EARNING"), Qt::CaseInsensitive) == 0 ? QStringLiteral("EARNING")
                                                                                       : QStringLiteral("DEDUCTION");
}

}  // namespace

QString PayHeadCol::caption() const
{
    // A head "Basic" of type "EARNING" reads "Basic (E)".
    return name + QStringLiteral(" (") + type.left(1) + u')';
}

QString PayHeadCol::headerTag() const
{
    // A head known only from a stored month has no method or formula to carry, so its tag is the
    // bare id. A current one gives, for id 7 with LWP "Yes", "7#Y#" followed by the method, "#"
    // and the formula.
    if (!current) return QString::number(id);
    return QString::number(id) + u'#' + lwp.left(1) + u'#' + method + u'#' + formula;
}

QList<PayHeadCol> CurrentPayHeads(const DbConn& conn)
{
    QList<PayHeadCol> out;
    // Heads with the same SrNo fall back on their id, so the column order, which the calculation
    // follows from left to right, does not change between reads.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT TabSrNo, HeadName, HeadSName, HeadType, LWPAppl, CalcMethod, CalcFormula "
                                           "FROM TAB_SalHeads ORDER BY SrNo, TabSrNo"));
    while (q.next())
        out << PayHeadCol{q.value(0).toLongLong(), textOf(q.value(1)), textOf(q.value(2)), textOf(q.value(3)),
                          textOf(q.value(4)), textOf(q.value(5)), textOf(q.value(6)), true};
    return out;
}

QList<PayHeadCol> StoredPayHeads(const DbConn& conn, qint64 payId)
{
    QList<PayHeadCol> out;
    QSet<int> seen;
    // PayDET repeats a head for each employee, so the first row of each SrNo stands for the
    // column; ordering by EmpID as well makes that the row of the lowest employee id.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT SrNo, SalHeadID, HeadName, HeadSName, HeadType FROM PayDET WHERE PayID = ? "
                                           "ORDER BY SrNo, EmpID"),
                            {payId});
    while (q.next()) {
        const int srNo = q.value(0).toInt();
        if (seen.contains(srNo)) continue;
        seen.insert(srNo);
        // The LWP, method and formula are not kept with the month and stay empty; the final false
        // marks the head as not current.
        out << PayHeadCol{q.value(1).toLongLong(), textOf(q.value(2)), textOf(q.value(3)), textOf(q.value(4)), {}, {}, {}, false};
    }
    return out;
}

QList<PayHeadCol> OpenMonthHeads(const DbConn& conn, qint64 payId)
{
    QList<PayHeadCol> out = CurrentPayHeads(conn);
    QSet<qint64> ids;
    for (const PayHeadCol& h : out) ids.insert(h.id);
    // A head removed since keeps its column, so that a save drops nothing.
    for (const PayHeadCol& h : StoredPayHeads(conn, payId))
        if (!ids.contains(h.id)) out << h;
    return out;
}

QList<PayEmployee> PayEmployees(const DbConn& conn)
{
    QList<PayEmployee> out;
    QSqlQuery q = conn.exec(QStringLiteral("SELECT TabSrNo, EmpCode, EmpName FROM TAB_Employees ORDER BY TabSrNo"));
    while (q.next()) out << PayEmployee{q.value(0).toLongLong(), textOf(q.value(1)), textOf(q.value(2))};
    return out;
}

std::optional<PayMonthHeader> ReadPayMonth(const DbConn& conn, qint64 id)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT CloseFlag, PayFor, DaysInMonth, WeeklyOffs, PaidHolidays FROM PayMST WHERE PayID = ?"), {id});
    if (!q.next()) return std::nullopt;
    PayMonthHeader h;
    h.id = id;
    h.closeFlag = textOf(q.value(0));
    h.payFor = dateOf(q.value(1));
    h.daysInMonth = numberText(q.value(2));
    h.weeklyOffs = numberText(q.value(3));
    h.paidHolidays = numberText(q.value(4));
    return h;
}

QList<PayStoredRow> ReadPayRows(const DbConn& conn, qint64 id)
{
    QList<PayStoredRow> out;
    // Employee id to position in the result, so that the detail rows, read in no set order, each
    // find their employee.
    QHash<qint64, qsizetype> byEmp;
    QSqlQuery h = conn.exec(QStringLiteral("SELECT EmpID, EmpCode, EmpName, DaysPresent, LWP FROM PayHED WHERE PayID = ? ORDER BY EmpID"), {id});
    while (h.next()) {
        byEmp.insert(h.value(0).toLongLong(), out.size());
        out << PayStoredRow{h.value(0).toLongLong(), textOf(h.value(1)), textOf(h.value(2)), numberText(h.value(3)), numberText(h.value(4)), {}};
    }
    QSqlQuery d = conn.exec(QStringLiteral("SELECT EmpID, SalHeadID, Amount, FullAmount FROM PayDET WHERE PayID = ?"), {id});
    while (d.next()) {
        const auto it = byEmp.constFind(d.value(0).toLongLong());
        // A detail row whose employee has no PayHED row in this month is left out.
        if (it == byEmp.constEnd()) continue;
        PayAmount a{Decimal::fromVariant(d.value(2)), std::nullopt};
        // A null full amount stays unset, which is different from a stored zero.
        if (!d.value(3).isNull()) a.full = Decimal::fromVariant(d.value(3));
        out[*it].amounts.insert(d.value(1).toLongLong(), a);
    }
    return out;
}

QDate PayMonthOf(const QDate& d)
{
    // 17 March becomes 1 March.
    return QDate(d.year(), d.month(), 1);
}

bool IsDuplicatePayMonth(const DbConn& conn, qint64 id, const QDate& payFor)
{
    // The month's own id is excluded, so saving it again under the same date does not count as a
    // duplicate.
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM PayMST WHERE PayFor = ? AND PayID <> ?"), {PayMonthOf(payFor), id}).toInt() > 0;
}

std::optional<QString> DaysOverMonth(const QString& daysInMonth, const QString& present, const QString& lwp, int row)
{
    // Reaching the month's length is allowed: in a 30 day month 26 present and 4 LWP pass, 27 and
    // 4 do not.
    if (masters::WholeNumber(present) + masters::WholeNumber(lwp) <= masters::WholeNumber(daysInMonth)) return std::nullopt;
    return QStringLiteral("Present Days and LWP of row %1 are more than the days in month.").arg(row);
}

void SavePayMonth(const DbConn& conn, const PayMonthSave& m, bool add)
{
    // All rows are checked before the transaction starts, so a refusal here leaves the database
    // untouched. Rows count from 0 here and from 1 in the message and the box name.
    for (int i = 0; i < m.rows.size(); ++i)
        if (const auto over = DaysOverMonth(m.daysInMonth, m.rows[i].present, m.rows[i].lwp, i + 1))
            Refuse(*over, QString(), QStringLiteral("IGP/%1").arg(i + 1));
    const QDate month = PayMonthOf(m.payFor);
    try {
        TransactionScope tx(conn);
        if (IsDuplicatePayMonth(conn, m.id, month)) Refuse(kPayrollExists, QStringLiteral("Dulicate Entry."), QStringLiteral("txtDocDate"));
        // Bound by position to both the INSERT and the UPDATE below, which is why PayID comes
        // last; a change of order must be made in all three places.
        const QVariantList header{month, masters::WholeNumber(m.daysInMonth), masters::LeadingNumber(m.weeklyOffs).toVariant(),
                                  masters::LeadingNumber(m.paidHolidays).toVariant(), m.id};
        if (add) {
            if (conn.execute(QStringLiteral("INSERT INTO PayMST (PayFor, DaysInMonth, WeeklyOffs, PaidHolidays, PayID, CloseFlag) "
                                            "VALUES (?, ?, ?, ?, ?, 'N')"),
                             header) != 1)
                Raise(err::Database, kWhere, QStringLiteral("The payroll month was not written."), QStringLiteral("PayMST"));
        } else {
            // The flag is read again inside the transaction, because the month may have been
            // closed or deleted since it was opened.
            const QVariant flag = conn.scalar(QStringLiteral("SELECT CloseFlag FROM PayMST WHERE PayID = ?"), {m.id});
            if (!flag.isValid()) Raise(err::RecordDeleted, kWhere, QStringLiteral("This record no longer exists."), QStringLiteral("PayMST"));
            if (flag.toString() == u"Y") Refuse(QStringLiteral("This Payroll is closed."), QString());
            conn.execute(QStringLiteral("UPDATE PayMST SET PayFor = ?, DaysInMonth = ?, WeeklyOffs = ?, PaidHolidays = ? WHERE PayID = ?"), header);
            // An existing month's rows are replaced, not merged: an employee or head absent from
            // the save is gone afterwards.
            conn.execute(QStringLiteral("DELETE FROM PayDET WHERE PayID = ?"), {m.id});
            conn.execute(QStringLiteral("DELETE FROM PayHED WHERE PayID = ?"), {m.id});
        }
        // The employees' texts as they are now, read once.
        QHash<qint64, QVariantList> texts;
        QSqlQuery e = conn.exec(QStringLiteral("SELECT TabSrNo, EmpName, EmpCode, Address, Branch, Department, EmpSection, Designation, Grade "
                                               "FROM TAB_Employees"));
        while (e.next()) {
            QVariantList t;
            // The eight texts keep the order of the SELECT, which must match EmpName to Grade in
            // the PayHED column list below.
            for (int i = 1; i <= 8; ++i) t << textOf(e.value(i));
            texts.insert(e.value(0).toLongLong(), t);
        }
        // Stands in for an employee no longer in TAB_Employees: eight blanks keep the row at its
        // thirteen values.
        const QVariantList none(8, QString());
        BulkInsert hed(conn, QStringLiteral("PayHED"),
                       {"PayID", "EmpID", "EmpName", "EmpCode", "Address", "Branch", "Department", "EmpSection", "Designation", "Grade",
                        "DaysPresent", "LWP", "Leaves"});
        BulkInsert det(conn, QStringLiteral("PayDET"),
                       {"PayID", "EmpID", "SrNo", "SalHeadID", "HeadName", "HeadSName", "HeadType", "Amount", "FullAmount"});
        QList<QVariantList> columns;
        for (const PayHeadCol& h : m.heads) columns << QVariantList{h.id, h.name, h.shortName, headType(h.type)};
        for (const PaySaveRow& r : m.rows) {
            QVariantList b{m.id, r.empId};
            b << texts.value(r.empId, none);
            b << masters::WholeNumber(r.present) << masters::WholeNumber(r.lwp) << 0;
            hed.add(b);
            for (qsizetype c = 0; c < m.heads.size(); ++c) {
                // A row with fewer amounts than there are heads still gets a detail row for each
                // head.
                const PayAmount a = c < r.amounts.size() ? r.amounts[c] : PayAmount{};
                const QVariantList& col = columns[c];
                // The column's position, from 1, is the SrNo by which StoredPayHeads later
                // rebuilds the columns. The amount keeps 2 decimals and the full amount 6; an
                // unset full amount is written as null, as ReadPayRows expects.
                det.add({m.id, r.empId, static_cast<int>(c + 1), col[0], col[1], col[2], col[3], a.amount.round(2).toVariant(),
                         a.full ? a.full->round(6).toVariant() : QVariant()});
            }
        }
        // Both inserts are flushed before the commit, so their last rows belong to the same
        // transaction as the header.
        hed.flush();
        det.flush();
        tx.commit();
    } catch (const OvikException& e) {
        // Another user saved the month between the check and the write.
        if ((e.info().number == err::DuplicateKey || conn.dialect().isUniqueViolation(e.info())) && IsDuplicatePayMonth(conn, m.id, month))
            Refuse(kPayrollExists, QStringLiteral("Dulicate Entry."), QStringLiteral("txtDocDate"));
        // Other failures reach the caller unchanged, as does a unique violation that no other row
        // for this month explains.
        throw;
    }
}

void DeletePayMonth(const DbConn& conn, qint64 id)
{
    // One transaction for the three tables, so that no employee or detail rows outlive their
    // header.
    TransactionScope tx(conn);
    conn.execute(QStringLiteral("DELETE FROM PayMST WHERE PayID = ?"), {id});
    conn.execute(QStringLiteral("DELETE FROM PayHED WHERE PayID = ?"), {id});
    conn.execute(QStringLiteral("DELETE FROM PayDET WHERE PayID = ?"), {id});
    tx.commit();
}

QString PayrollListSelect(const DbConn& conn)
{
    const SqlDialect& d = conn.dialect();
    const QString text = d.dateToText103(QStringLiteral("PayFor"));
    // The date text is dd/mm/yyyy, so the month is the two characters from 4 and the year the four
    // from 7: 01/03/2024 gives "03" and "2024", shown as "Mar/2024".
    QString month = QStringLiteral("(CASE SUBSTR(") + text + QStringLiteral(", 4, 2)");
    const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The month number is padded to two digits, since it is compared as text: "03", not "3".
    for (int i = 0; i < 12; ++i) month += QStringLiteral(" WHEN '%1' THEN '%2'").arg(i + 1, 2, 10, QChar(u'0')).arg(QLatin1String(names[i]));
    month += QStringLiteral(" END || '/' || SUBSTR(") + text + QStringLiteral(", 7, 4))");
    // Sorted by the date itself; the month text would put Apr before Jan.
    return QStringLiteral("SELECT PayID AS ") + d.quoteAlias(QStringLiteral("ID")) + QStringLiteral(", ") + month + QStringLiteral(" AS ") +
           d.quoteAlias(QStringLiteral("Month")) + QStringLiteral(", CloseFlag AS ") + d.quoteAlias(QStringLiteral("Closed")) +
           QStringLiteral(" FROM PayMST ORDER BY PayFor, PayID");
}

QString PaySlipSelection(const DbConn& conn, const QDate& payFor)
{
    // The date is used as given. Stored months are dated the first, so any other day of the month
    // matches nothing; PayForOf returns the stored date.
    return QStringLiteral("PAYMST.PayFor = ") + conn.dialect().dateLiteral(payFor);
}

std::optional<QDate> PayForOf(const DbConn& conn, qint64 id)
{
    const QVariant v = conn.scalar(QStringLiteral("SELECT PayFor FROM PayMST WHERE PayID = ?"), {id});
    // A missing month and a month without a date both give nullopt.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return dateOf(v);
}

}  // namespace ovik::payroll
