#pragma once

#include "CatalogueBuilder.h"
#include "DocumentForm.h"
#include "Documents.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "Locks.h"
#include "PickBox.h"
#include "PickList.h"
#include "RecordStore.h"
#include "RunState.h"
#include "Session.h"
#include "ShellLogic.h"
#include "StockSettlement.h"
#include "TestEnv.h"
#include "TradeDocForm.h"
#include "WindowKeys.h"
#include "YearTemplate.h"
#include "frmTrans.h"

#include <QApplication>
#include <QLineEdit>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <utility>

// The trading-document windows in a signed-in session, opened as the
// document browser opens them.
namespace ovik::test {

using documents::DocumentForm;
using documents::DocumentFormKey;
using documents::TradeDocForm;

// The pick-list window as a script of answers, one a list; none left:
// Cancel. onPick, when set, runs as each list opens (to see what the form
// shows then).
class QueuedPicker : public FlyListPicker {
public:
    void pick(const FlyListRequest& r) override
    {
        if (onPick) onPick();
        requests << r;
        const auto a = answers.isEmpty() ? std::pair<QString, QString>() : answers.takeFirst();
        rs().FlyListKey = a.first;
        rs().FlyListText = a.second;
    }
    QList<FlyListRequest> requests;
    QList<std::pair<QString, QString>> answers;
    std::function<void()> onPick;
};

// Asha (user 1) granted every right on the document types of codes, as
// the rights window grants them.
inline bool grantDocTypes(const DbConn& c, const QStringList& codes)
{
    for (const QString& code : codes) {
        const QVariant type = c.scalar(QStringLiteral("SELECT DocID FROM DOCMST WHERE DocSName = ?"), {code});
        if (type.isNull() || !type.isValid()) return false;
        c.execute(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 4, ?, '111')"),
                  {type});
    }
    return true;
}

// Asha (user 1, granted the transactions' menu) in module 1 of the year
// 2026-27 on workDate, with the documents' windows registered.
inline void startSession(const DbConn& c, const QDate& workDate)
{
    c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 4, 1, '111')"));
    shell::Session& s = shell::Session::instance();
    s.signIn({1, QStringLiteral("Asha"), QStringLiteral("111111111")});
    s.openCompany(shell::YearEntry{.fyid = 1});
    s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c, 1, 1));
    rs().CurComp.FYStart = QDate(2026, 4, 1);
    rs().CurComp.FYEnd = QDate(2027, 3, 31);
    rs().opt.op_var_AutoDateUpdate = false;
    rs().setWorkDate(workDate);
    documents::registerWindows();
}

// Every document window closed, the registry emptied, Asha signed out.
inline void endSession()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<DocumentForm*>(w)) delete w;
    shell::WindowRegistry::instance().clear();
    shell::Session::instance().signOut();
}

// The lock first, then the invoice's form by its kind's key, with the
// caption when one is given; nullptr when either is refused.
inline TradeDocForm* openInvoice(qint64 id, bool add, const QString& caption = {})
{
    if (!modData::LockTab(QStringLiteral("Asha"), QStringLiteral("II"), id)) return nullptr;
    QVariantMap args{{QStringLiteral("strDocID"), id},
                     {QStringLiteral("strDocName"), QStringLiteral("II")},
                     {QStringLiteral("flgAdd"), add},
                     {QStringLiteral("DocName"), QStringLiteral("Invoice Issue")}};
    if (!caption.isEmpty()) args.insert(QStringLiteral("Caption"), caption);
    if (!shell::WindowRegistry::instance().open(DocumentFormKey(QStringLiteral("II")), args)) return nullptr;
    TradeDocForm* f = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TradeDocForm*>(t); d && d->docId() == id && d->isVisible()) f = d;
    return f;
}

// Ledger accounts as the account window adds them: id, name, ledger type.
struct LedgerAccount {
    int id;
    QString name, ledgerType;
};

inline void addAccounts(const DbConn& c, const QList<LedgerAccount>& accounts)
{
    for (const LedgerAccount& a : accounts)
        c.execute(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (?, ?, ?)"),
                  {a.id, a.name, a.ledgerType});
}

// Asha granted every right on the master lists named in lists ("'Items',
// 'Customers'"), the module's menu read again.
inline void grantMasterLists(const DbConn& c, const QStringList& lists)
{
    for (const QString& list : lists)
        c.execute(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) SELECT 1, 1, 2, "
                                 "MSTIndex, '111' FROM MSTMST WHERE lstName = ?"),
                  {list});
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c, 1, 1));
}

// The record locks held, the form closed by its box, then the locks and the
// reserved ids left: "1|0|0" for a form that held one lock and gave
// everything back.
template <typename Form>
QString closeFreesItsHold(const DbConn& c, Form* f)
{
    const auto count = [&c](const char* table) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt();
    };
    const int before = count("TABLOCK");
    QPointer<Form> alive(f);
    f->close();
    if (!QTest::qWaitFor([&alive] { return !alive; }, 5000)) return QStringLiteral("still open");
    return QStringLiteral("%1|%2|%3").arg(before).arg(count("TABLOCK")).arg(count("IDRESERVE"));
}

// A settlement offer as "type|party|item|unit|line|number|id|date".
inline QString offerText(const documents::SettlementLine& l)
{
    return QStringList{l.adjType, QString::number(l.partyId), QString::number(l.itemId), l.unit,
                       QString::number(l.srNo), l.docNo, l.docId, l.docDate}
        .join(u'|');
}

// A fresh company's year with the template's rows; records locked per user.
inline DbConn yearWithRows(TestEnv& env)
{
    DbConn c = env.openCompany();
    c.executeBatch(YearTemplate::rowsScript());
    rs().MultiUserLock = true;
    return c;
}

// Charge template 31 "Sales VAT" of three rows: the goods, VAT 4% to
// account 301, the total in the register column totalColumn (none: NULL).
inline void salesVatTemplate(const DbConn& c, const QString& totalColumn)
{
    c.exec(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus) VALUES (31, 'Sales VAT', 'ACTIVE')"));
    c.exec(QStringLiteral("INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, RowRate, "
                          "RowFormula, RowSRCol, RowSAccID) VALUES "
                          "(31, 1, 'GOODS', 'Goods', 'COLUMNTOTAL', 'NONE', 0, '{Amount}', NULL, 0), "
                          "(31, 2, 'VAT', 'VAT', 'TAX', 'PERCENTAGE', 4, '[GOODS]*[VATRATE]/100', 'VAT 4%', 301)"));
    c.execute(QStringLiteral("INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, RowRate, "
                             "RowFormula, RowSRCol, RowSAccID) VALUES (31, 3, 'TOTAL', 'Total', 'GRANDTOTAL', 'NONE', 0, "
                             "'[GOODS]+[VAT]', ?, 0)"),
              {totalColumn.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(totalColumn)});
}

// One invoice type, "II" ("Invoice Issue", numbered automatically, charge
// template 31 "Sales VAT": the goods, VAT 4% to account 301, the total), in
// place of the year template's types; the customer Acme Traders (account
// 12, party 41) and the sales account 401.
inline void invoiceTypeWithVat(const DbConn& c)
{
    c.exec(QStringLiteral("DELETE FROM DOCMST"));
    CatalogueBuilder(c).docType({1, "II", "MANUAL", "AUTO", "MANUAL", QVariant(), QVariant(), "/"});
    c.exec(QStringLiteral("UPDATE DOCMST SET DocName = 'Invoice Issue', DefTmplID = 31, DocInvSign = 'OUT'"));
    addAccounts(c, {{12, "Acme Traders", "Customer"}, {401, "Sales A/c", "Income"}, {301, "VAT", "Duties"}});
    c.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress) VALUES (41, 'C', "
                          "'Acme Traders', '1 Mill Road')"));
    salesVatTemplate(c, QStringLiteral("Total"));
}

// What a user enters on a new invoice of invoiceTypeWithVat: the customer
// and its account as their pick lists leave them, a line of 4 Bolts at 25
// as the item pick fills it, the consignee typed.
inline void fillInvoice(TradeDocForm* f)
{
    f->txtPartyName->setText(QStringLiteral("Acme Traders"));
    f->txtPartyName->setTag(QStringLiteral("41"));
    f->txtHeaderAccount->setText(QStringLiteral("Acme Traders"));
    f->txtHeaderAccount->setTag(QStringLiteral("12"));
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(1, 1, QStringLiteral("Bolt"));
    IG.setCellTag(1, 1, QStringLiteral("3"));
    IG.setRowData(1, 401);
    IG.setCellTag(1, 0, QStringLiteral("Goods"));
    IG.setTextMatrix(1, 3, QStringLiteral("4"));
    IG.setTextMatrix(1, 4, QStringLiteral("Nos"));
    IG.setTextMatrix(1, 5, QStringLiteral("25"));
    QTest::keyClicks(f->txtConsinee, QStringLiteral("O'Brien"));
}

// The shown form of kind Form on document id (any id for -1); nullptr for
// none.
template <typename Form>
Form* shownForm(qint64 id = -1)
{
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Form*>(t); d && d->isVisible() && (id < 0 || d->docId() == id)) return d;
    return nullptr;
}

// As the browser opens a kind's form: the lock on (type, id) first, then
// the form with the browser's caption and the type's name.
template <typename Form>
Form* openForm(const QString& kind, const QString& DocSName, const QString& DocName, qint64 id, bool add)
{
    if (!modData::LockTab(QStringLiteral("Asha"), DocSName, id)) return nullptr;
    const QString caption = (add ? QStringLiteral("Adding record to ") : QStringLiteral("Editing record to ")) +
                            DocName + QStringLiteral(" ...");
    if (!shell::WindowRegistry::instance().open(DocumentFormKey(kind), {{QStringLiteral("strDocID"), id},
                                                                        {QStringLiteral("strDocName"), DocSName},
                                                                        {QStringLiteral("flgAdd"), add},
                                                                        {QStringLiteral("Caption"), caption},
                                                                        {QStringLiteral("DocName"), DocName}}))
        return nullptr;
    return shownForm<Form>(id);
}

// The name of document type DocSName.
inline QString docTypeName(const DbConn& c, const QString& DocSName)
{
    return c.scalar(QStringLiteral("SELECT DocName FROM DOCMST WHERE DocSName = ?"), {DocSName}).toString();
}

// openForm under the type's own name, as the browser finds it.
template <typename Form>
Form* openOfType(const DbConn& c, const QString& kind, const QString& DocSName, qint64 id, bool add)
{
    return openForm<Form>(kind, DocSName, docTypeName(c, DocSName), id, add);
}

// Save clicked: whether the window went.
template <typename Form>
bool saveClosesWindow(Form* f)
{
    QPointer<Form> alive(f);
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !alive;
}

// As the browser's Edit opens a stored document for the signed-in user.
template <typename Form>
Form* editAsTheBrowser(const QString& kind, const QString& DocSName, const QString& DocName, qint64 id)
{
    if (!documents::EditDocument(kind, DocSName, DocName, id, modData::GetStstUser().UserName)) return nullptr;
    return shownForm<Form>(id);
}

// As the browser's New opens a kind no type list shows: an id reserved
// and locked for the signed-in user, then a form of the kind, which holds
// both until it closes.
template <typename Form>
Form* newAsTheBrowser(const DbConn& c, const QString& kind, const QString& DocSName, const QString& DocName)
{
    const QString user = modData::GetStstUser().UserName;
    modData::ReservedId id(c, QStringLiteral("TAB_DOCHdr"), user);
    modData::RecordLock lock(user, DocSName, id.id());
    if (!lock.held() || !documents::OpenDocumentForm(kind, DocSName, DocName, id.id(), true, user)) return nullptr;
    lock.handOver();
    id.handOver();
    return shownForm<Form>(id.id());
}

// Transactions, the type of DocSName in the tree, New: the browser (the
// caller deletes it) and the form it showed.
template <typename Form>
std::pair<::frmTrans*, Form*> newThroughTheBrowser(const QString& DocSName)
{
    if (!shell::WindowRegistry::instance().open(keys::frmTrans)) return {};
    frmTrans* w = frmTrans::current();
    if (!w) return {};
    QTreeWidgetItem* type = nullptr;
    for (QTreeWidgetItemIterator it(w->TreeItems); *it; ++it)
        if ((*it)->data(0, frmTrans::KeyRole).toString() == DocSName) type = *it;
    if (!type) return {w, nullptr};
    w->TreeItems->setCurrentItem(type);
    Q_EMIT w->TreeItems->itemClicked(type, 0);
    w->cmdNew_Click();
    return {w, shownForm<Form>()};
}

}  // namespace ovik::test
