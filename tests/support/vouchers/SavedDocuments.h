#pragma once

#include "DocumentLoader.h"
#include "DocumentSave.h"
#include "DocumentTotals.h"
#include "DocumentView.h"
#include "FormFixture.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "Numbering.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "VoucherForm.h"

#include <QDateEdit>
#include <QPushButton>
#include <QtTest>

// Documents saved as their forms save them, for tests of what reads them:
// a trading document through the engine's save, a voucher through its
// window. Header only: for programs that link vouchers/.
namespace ovik::test {

// A save's view with no window behind it.
class NoView : public documents::DocumentView {
public:
    documents::PickResult openList(QObject*, const QString&, const ovik::ListParameter&, const QString&, const QString&) override
    {
        return {};
    }
    void focusControl(const QString&) override {}
    void setCurrentCell(const QString&, int, int) override {}
};

// One line of a trading document: the item (its id as the pick's tag),
// the quantity, unit and rate as typed, the account it posts to, and the
// register column the item's pick gives it (empty: "Sales" or "Purchase").
struct SavedLine {
    QString item;
    qint64 itemId = 0;
    QString quantity, unit, rate;
    qint64 accId = 0;
    QString regCol = {};
};

// A trading document of kind type (sales "II", purchase "IR", returns ...)
// for the party and its account, without charges (with the type's default
// charge template when withTemplate, or the template of id templateId,
// its grid filled as the form fills it), at the location (0: none), due on dueDate (invalid: none, as a
// return's unticked box; a null QDate keeps the form's default when
// keepDue), to the consignee when one is named. True when it saved.
struct TradingSave {
    QString type;
    qint64 id = 0;
    qint64 partyId = 0;
    qint64 accId = 0;
    QList<SavedLine> lines;
    QDate date;
    QDate dueDate;
    bool keepDue = true;
    qint64 location = 0;
    bool withTemplate = false;
    QString consignee = {}, consigneeAddress = {};
    qint64 templateId = 0;
};
inline bool saveTrading(const DbConn& c, const TradingSave& s)
{
    ItemGridModel IG, IC;
    NoFieldRows fields;
    PlainDocNoBox number;
    IG.InitNewGrid();
    IC.InitNewGrid();
    documents::TradeDocument doc(documents::TradeDocKinds::get(s.type), s.type, s.id, true, IG, IC, fields, number);
    documents::SetLists(doc, c, 123, 6000);
    documents::DocumentLoader(c, s.date, QDate(2026, 4, 1), QDate(2027, 3, 31)).loadNew(doc);
    number.no = static_cast<qint32>(s.id);
    doc.header().party = {QString::number(s.partyId), QStringLiteral("Party")};
    doc.header().headerAccount = {QString::number(s.accId), QStringLiteral("Party")};
    doc.header().docDate = s.date;
    if (!s.keepDue) {
        doc.header().dueDate = s.dueDate;
        doc.header().dueDateNull = !s.dueDate.isValid();
    }
    if (!s.consignee.isEmpty()) {
        doc.header().consineeName = s.consignee;
        doc.header().consineeAddress = s.consigneeAddress;
    }
    if (s.location) doc.header().location = {QString::number(s.location), QString()};
    if (s.templateId) doc.header().chargeTmpl = {QString::number(s.templateId), QString()};
    if (s.withTemplate) documents::SetChargeGrid(doc, c, 6000, 123);
    else doc.header().chargeTmpl = {};
    const int n = IG.ColPos(QStringLiteral("Narration"));
    for (int r = 1; r <= s.lines.size(); ++r) {
        const SavedLine& l = s.lines[r - 1];
        while (IG.Rows() < r) IG.AddRow(IG.Rows() + 1);
        IG.setTextMatrix(r, 0, QString::number(r));
        IG.setTextMatrix(r, n, l.item);
        IG.setCellTag(r, n, QString::number(l.itemId));
        IG.setCellTag(r, 0, !l.regCol.isEmpty() ? l.regCol : s.type == u"IR" ? QStringLiteral("Purchase") : QStringLiteral("Sales"));
        IG.setTextMatrix(r, IG.ColPos(QStringLiteral("Quantity")), l.quantity);
        IG.setTextMatrix(r, IG.ColPos(QStringLiteral("Unit")), l.unit);
        IG.setTextMatrix(r, IG.ColPos(QStringLiteral("Rate")), l.rate);
        IG.setRowData(r, int(l.accId));
    }
    doc.setModified(true);
    NoView view;
    return documents::DocumentSave::save(doc, view, c, QStringLiteral("Asha")).ok;
}

// The voucher window's Save clicked on its filled, changed document; true
// when the save closed the window.
inline bool saveAndClose(vouchers::VoucherForm* f)
{
    f->document()->setModified(true);
    return saveClosesWindow(f);
}

// A receipt ("RCT") or payment ("PAY") through its window, as the browser
// opens it: the header account (Cash unless named) against the lines, each
// of the amount on the account. True when Save closed the window.
inline bool saveVoucherThroughWindow(const DbConn& c, const QString& kind, qint64 id, qint64 accId,
                                     const QStringList& amounts, const QDate& date, qint64 headerId = 1,
                                     const QString& headerName = QStringLiteral("Cash"))
{
    vouchers::VoucherForm* f = openOfType<vouchers::VoucherForm>(c, kind, kind, id, true);
    if (!f) return false;
    f->txtDocDate->setDate(date);
    f->txtHeaderAccount->setText(headerName);
    f->txtHeaderAccount->setTag(QString::number(headerId));
    ItemGridModel& IG = f->IG->model();
    for (int r = 1; r <= amounts.size(); ++r) {
        while (IG.Rows() < r) IG.AddRow(IG.Rows() + 1);
        IG.setTextMatrix(r, 0, QString::number(r));
        IG.setRowData(r, int(accId));
        IG.setTextMatrix(r, IG.ColPos(QStringLiteral("Account")), QStringLiteral("Party"));
        IG.setTextMatrix(r, IG.ColPos(QStringLiteral("Amount")), amounts[r - 1]);
    }
    return saveAndClose(f);
}

}  // namespace ovik::test
