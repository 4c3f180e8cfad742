#pragma once
// What the tests of the compiled reports share: the texts a report
// printed, and customers and receipts saved as their dialog and window
// save them.
#include "FormFixture.h"
#include "SavedDocuments.h"
#include "ReportViewers.h"

#include "FontSubstitutions.h"
#include "OvikRS.h"
#include "ReportDataProvider.h"
#include "ReportParams.h"
#include "ReportRuntime.h"
#include "NewCompanyYear.h"
#include "RunState.h"
#include "SystemDb.h"
#include "Vouchers.h"
#include "frmReportViewerAR.h"

#include "Accounts.h"
#include "Groups.h"
#include "Items.h"
#include "Parties.h"
#include "PrcCats.h"
#include "TaxColumns.h"
#include "VoucherForm.h"
#include "engine/PageDocument.h"

#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "PickBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

namespace ovik::test {

// The texts of one control on every page, top to bottom.
inline QStringList textsOf(const rk::PageDocument& doc, const QString& control)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        std::vector<const rk::PageItem*> items;
        for (const rk::PageItem& it : doc.page(p).items)
            if (it.type == rk::PageItem::Text && it.controlName == control) items.push_back(&it);
        std::stable_sort(items.begin(), items.end(),
                         [](const rk::PageItem* a, const rk::PageItem* b) { return a->baseline.y() < b->baseline.y(); });
        for (const rk::PageItem* it : items) out << it->text;
    }
    return out;
}

// Every text of the document in page order, top to bottom, left to right.
inline QStringList textsDown(const rk::PageDocument& doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        std::vector<const rk::PageItem*> items;
        for (const rk::PageItem& it : doc.page(p).items)
            if (it.type == rk::PageItem::Text) items.push_back(&it);
        std::stable_sort(items.begin(), items.end(), [](const rk::PageItem* a, const rk::PageItem* b) {
            return a->baseline.y() != b->baseline.y() ? a->baseline.y() < b->baseline.y() : a->baseline.x() < b->baseline.x();
        });
        for (const rk::PageItem* it : items) out << it->text;
    }
    return out;
}

// How often each text stands among the texts.
inline QList<qsizetype> countsOf(const QStringList& texts, const QStringList& each)
{
    QList<qsizetype> out;
    for (const QString& text : each) out << texts.count(text);
    return out;
}

// A credit customer of the group, saved as its dialog saves it; its account.
inline qint64 saveCustomer(const DbConn& c, qint64 id, const QString& code, const QString& name, const QString& group,
                           qint64 prcCat = 0, const QString& sstNo = {})
{
    masters::PartyDetails p;
    p.id = id;
    p.kind = QStringLiteral("Customer");
    p.code = code;
    p.name = name;
    p.group = group;
    p.prcCatId = prcCat;
    p.credit = true;
    p.sstNo = sstNo;
    p.telNo = QStringLiteral("0891-%1").arg(id);
    p.bAddress = name + QStringLiteral("\nMain Road\nVizag");
    return masters::SaveParty(c, p, true, {}, QStringLiteral("Asha"));
}

// Customers' groups on two levels under "Dealers" ("Town" below it), one
// without customers ("Idle"), a suppliers' group of a customer group's
// name, and the customers' price category "Retail" (id 1).
inline void saveCustomerGroups(const DbConn& c)
{
    masters::SavePrcCat(c, {.id = 1, .partyType = u"Customer"_qs, .srNo = 1, .name = u"Retail"_qs}, true);
    masters::SaveGroup(c, {.id = 7, .mstName = u"Customers"_qs, .name = u"Dealers"_qs, .levelNo = 1, .groupSrNo = 1}, true);
    masters::SaveGroup(c, {.id = 8, .mstName = u"Customers"_qs, .name = u"Town"_qs, .parentId = 7, .levelNo = 2, .groupSrNo = 1},
                       true);
    masters::SaveGroup(c, {.id = 9, .mstName = u"Customers"_qs, .name = u"Idle"_qs, .levelNo = 1, .groupSrNo = 2}, true);
    masters::SaveGroup(c, {.id = 10, .mstName = u"Suppliers"_qs, .name = u"Dealers"_qs, .levelNo = 1, .groupSrNo = 1}, true);
}

// Two more columns of the sales register, "VAT4" and "VAT12", after the
// year's own "Sales", and the items Bolt and Nut whose sales go in one each.
inline void saveRegisterItems(const DbConn& c, qint64 boltId, qint64 nutId)
{
    QVERIFY(masters::SaveTaxColumn(c, u"Sales"_qs, 2, u"VAT4"_qs, true).refusal.isEmpty());
    QVERIFY(masters::SaveTaxColumn(c, u"Sales"_qs, 3, u"VAT12"_qs, true).refusal.isEmpty());
    for (const auto& [id, name, reg] : {std::tuple{boltId, u"Bolt"_qs, u"VAT4"_qs}, {nutId, u"Nut"_qs, u"VAT12"_qs}}) {
        masters::ItemDetails item;
        item.id = id;
        item.name = name;
        item.code = name.left(1);
        item.sAccId = 2;
        item.sRegCol = reg;
        item.stockUnit = u"Nos"_qs;
        masters::SaveItem(c, item, true, {}, {});
    }
}

// The bank account "State Bank" as its dialog saves it.
inline void saveBank(const DbConn& c, qint64 id)
{
    masters::AccountDetails bank;
    bank.id = id;
    bank.name = u"State Bank"_qs;
    bank.ledgerType = u"Bank"_qs;
    bank.group = u"Cash-in-Hand"_qs;
    masters::SaveAccount(c, bank, true, {});
}

// A receipt through its window: the header account (Cash or a bank) with
// its narration, one line of the amount on the party's account. True when
// Save closed the window.
inline bool saveReceipt(const DbConn& c, qint64 id, qint64 headerAcc, const QString& headerName, const QString& narration,
                        qint64 partyAcc, const QString& amount, const QDate& date)
{
    const QString name = c.scalar(QStringLiteral("SELECT DocName FROM DOCMST WHERE DocSName = 'RCT'")).toString();
    auto* f = openForm<vouchers::VoucherForm>(QStringLiteral("RCT"), QStringLiteral("RCT"), name, id, true);
    if (!f) return false;
    f->txtDocDate->setDate(date);
    f->txtHeaderAccount->setText(headerName);
    f->txtHeaderAccount->setTag(QString::number(headerAcc));
    f->txtHeaderNarration->setPlainText(narration);
    ItemGridModel& IG = f->IG->model();
    if (IG.Rows() < 1) IG.AddRow(1);
    IG.setTextMatrix(1, 0, QStringLiteral("1"));
    IG.setRowData(1, int(partyAcc));
    IG.setTextMatrix(1, IG.ColPos(QStringLiteral("Account")), QStringLiteral("Party"));
    IG.setTextMatrix(1, IG.ColPos(QStringLiteral("Amount")), amount);
    return saveAndClose(f);
}

// The library's tests' year (see test::newCompanyYear) opened with the report
// connection and runtime, the library registered, Asha granted receipts
// and signed in on the working date within the year.
inline qint32 openLibraryYear(const QString& sName, const QString& company, const QDate& from, const QDate& to,
                              const QDate& workDate)
{
    const qint32 fyid = ovik::test::newCompanyYear(sName, company, from, to);
    if (!fyid) return 0;
    const DbConn c = cnCompany();
    SystemDb::openReportsConnection();
    reports::installFontSubstitutions();
    reports::installReportRuntime();
    report_library::registerReports();
    c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) SELECT 1, 1, 4, DocID, '111' "
                          "FROM DOCMST WHERE FormType = 'RCT'"));
    startSession(c, workDate);
    rs().CurComp.FYStart = from;
    rs().CurComp.FYEnd = to;
    vouchers::registerWindows();
    return fyid;
}

// The base of a library test: the installation and the year's
// connection; each case starts with no messages and no parameters and
// ends with the viewers closed; the last ends the session.
class LibraryTest : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<TestEnv> env_;
    DbConn c_;

private Q_SLOTS:
    void init()
    {
        env_->sink().clear();
        report_library::reportParams() = {};
    }
    void cleanup() { closeReportViewers(); }
    void cleanupTestCase()
    {
        endSession();
        c_ = DbConn();
        env_.reset();
    }
};

}  // namespace ovik::test
