// The statements a new year ships, run as a user runs them: "&All Reports",
// the category, the report, Print, its parameters typed in the dialog's
// General grid, OK to Print Preview, the pages read off the viewer. The
// year is made as New Company makes it; its masters are saved by their
// logic and its documents by the engine's save and their windows. The
// figures are the ones worked by hand, on either backend.
#include "BomStore.h"
#include "FontSubstitutions.h"
#include "ReportDataProvider.h"
#include "FormFixture.h"
#include "ItemGrid.h"
#include "Items.h"
#include "Locations.h"
#include "OpeningStock.h"
#include "Parties.h"
#include "PickBox.h"
#include "ProductionForm.h"
#include "ReportRuntime.h"
#include "ReportViewers.h"
#include "NewCompanyYear.h"
#include "SavedDocuments.h"
#include "SignedInYear.h"
#include "Statements.h"
#include "SystemDb.h"
#include "Vouchers.h"
#include "dlgRptParams.h"
#include "engine/PageDocument.h"
#include "frmReportViewerAR.h"
#include "frmReports.h"
#include "widgets/ReportViewer.h"

#include <QApplication>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>

using namespace ovik;
using namespace ovik::reports;
using namespace ovik::reports::shipped;
namespace forms = ovik::test;

namespace {

const QDate kToday(2026, 6, 15);
// The year's maker, who holds every right of the new year.
constexpr qint32 kMaker = 3;

// Masters: Washer for the documents of the accounts, the others for the
// stock; Acme and Bharat customers, Supreme a supplier.
constexpr qint64 kWasher = 7, kBolt = 8, kNut = 9, kKit = 10, kPack = 11;
constexpr qint64 kAcme = 41, kBharat = 42, kSupreme = 43;
constexpr qint64 kGodown = 2;

// One line of a printed page: the text of each control on it.
using Line = QMap<QString, QString>;

// The fields that grow: a line holding nothing else goes on the one above.
const QStringList kGrowing{u"txtType"_qs, u"txtParticulars"_qs, u"txtItem"_qs};

// The lines of every page in order, each the controls at one height, a
// text wrapped onto further lines joined again.
QList<Line> linesOf(const rk::PageDocument& doc)
{
    QList<Line> out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        QMap<int, Line> page;
        for (const rk::PageItem& it : doc.page(p).items)
            if (!it.text.isEmpty()) page[int(it.box.top() / 10)][it.controlName] = it.text;
        for (const Line& l : page) {
            const QStringList controls = l.keys();
            const bool goesOn = !out.isEmpty() && std::all_of(controls.begin(), controls.end(), [&](const QString& c) {
                return kGrowing.contains(c) && out.last().contains(c);
            });
            if (!goesOn) {
                out << l;
                continue;
            }
            for (auto it = l.begin(); it != l.end(); ++it) out.last()[it.key()] += u' ' + it.value();
        }
    }
    return out;
}

// The lines that hold a text of control.
QList<Line> withControl(const QList<Line>& lines, const QString& control)
{
    QList<Line> out;
    for (const Line& l : lines)
        if (l.contains(control)) out << l;
    return out;
}

// One detail line of a ledger: date, type, number, particulars, Dr, Cr, balance.
QString ledgerLine(const Line& l)
{
    QStringList v;
    for (const char* c : {"txtDate", "txtType", "txtNumber", "txtParticulars", "txtDebit", "txtCredit", "txtBalance"})
        v << l.value(QString::fromLatin1(c));
    return v.join(u'|');
}

}  // namespace

class TstStatements : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void ledgerAsWorkedByHand_data();
    void ledgerAsWorkedByHand();
    void trialBalanceOfEveryKind();
    void stockByLocation_data();
    void stockByLocation();
    void aRequiredValueLeftOut();

private:
    // The statement run from "&All Reports" with the values typed by the
    // General grid's captions; its pages.
    QList<Line> run(const QString& category, const QString& caption, const QMap<QString, QString>& values);
    void trading(const QString& type, qint64 id, qint64 party, const QList<forms::SavedLine>& lines, const QDate& date,
                 qint64 location = 0);
    void voucher(const QString& kind, qint64 id, qint64 header, const QString& headerName, qint64 account,
                 const QStringList& amounts, const QDate& date);
    void stockDocument(const QString& kind, qint64 id, qint64 bill, const QString& billName, const QDate& date);
    qint64 accountOf(qint64 party) const;

    std::unique_ptr<forms::TestEnv> env_;
    forms::QueuedPicker picker_;
    FlyListPicker* oldPicker_ = nullptr;
    DbConn c_;
    QHash<qint64, qint64> accounts_;
};

qint64 TstStatements::accountOf(qint64 party) const
{
    return accounts_.value(party);
}

void TstStatements::trading(const QString& type, qint64 id, qint64 party, const QList<forms::SavedLine>& lines,
                            const QDate& date, qint64 location)
{
    QVERIFY2(forms::saveTrading(c_, {.type = type, .id = id, .partyId = party, .accId = accountOf(party), .lines = lines,
                                     .date = date, .location = location}),
             qPrintable(type + u": "_qs + env_->sink().texts().join(u'|')));
}

// A voucher through its window, as the browser opens it: the header
// account, each line an amount on the account.
void TstStatements::voucher(const QString& kind, qint64 id, qint64 header, const QString& headerName, qint64 account,
                            const QStringList& amounts, const QDate& date)
{
    QVERIFY2(forms::saveVoucherThroughWindow(c_, kind, id, account, amounts, date, header, headerName),
             qPrintable(kind + u": "_qs + env_->sink().texts().join(u'|')));
}

// A production or a stock journal through its window: the bill picked
// with the list key, the date, Save.
void TstStatements::stockDocument(const QString& kind, qint64 id, qint64 bill, const QString& billName, const QDate& date)
{
    documents::ProductionForm* f = forms::openOfType<documents::ProductionForm>(c_, kind, kind, id, true);
    QVERIFY2(f, qPrintable(kind));
    f->txtDocDate->setDate(date);
    picker_.answers << std::pair<QString, QString>{QString::number(bill), billName};
    QTest::keyClick(f->txtBOMName, Qt::Key_F12);
    QPointer<documents::ProductionForm> alive(f);
    f->cmdSave_Click();
    QTest::qWait(20);
    QVERIFY2(!alive, qPrintable(kind + u": "_qs + env_->sink().texts().join(u'|')));
}

void TstStatements::initTestCase()
{
    env_ = std::make_unique<forms::TestEnv>();
    const qint32 fyid = ovik::test::newCompanyYear(u"ST"_qs, u"Ravi's Traders"_qs);
    QVERIFY(fyid > 0);
    c_ = cnCompany();
    SystemDb::openReportsConnection();
    reports::installFontSubstitutions();
    reports::installReportRuntime();
    shell::Session& s = shell::Session::instance();
    s.signIn({kMaker, QStringLiteral("Admin"), QStringLiteral("111111111")});
    s.openCompany(shell::YearEntry{.fyid = fyid});
    s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c_, kMaker, 1));
    rs().opt.op_var_AutoDateUpdate = false;
    rs().opt.op_var_ListKey = 123;
    rs().setWorkDate(kToday);
    documents::registerWindows();
    vouchers::registerWindows();
    reports::registerWindows();
    oldPicker_ = setFlyListPicker(&picker_);

    // The masters as their dialogs save them.
    masters::SaveLocation(c_, {.id = kGodown, .name = QStringLiteral("Godown")}, true);
    for (const auto& [id, name] : {std::pair{kWasher, "Washer"}, std::pair{kBolt, "Bolt"}, std::pair{kNut, "Nut"},
                                   std::pair{kKit, "Kit"}, std::pair{kPack, "Bolt Pack"}}) {
        masters::ItemDetails item;
        item.id = id;
        item.name = QString::fromLatin1(name);
        item.code = item.name.left(1) + QString::number(id);
        item.sAccId = 2;
        item.pAccId = 3;
        item.stockUnit = QStringLiteral("Nos");
        masters::SaveItem(c_, item, true, {}, {});
    }
    for (const auto& [id, name, kind, opening] :
         {std::tuple{kAcme, "Acme Traders", "Customer", "1000"}, std::tuple{kBharat, "Bharat Stores", "Customer", "0"},
          std::tuple{kSupreme, "Supreme Supplies", "Supplier", "0"}}) {
        masters::PartyDetails p;
        p.id = id;
        p.kind = QString::fromLatin1(kind);
        p.name = QString::fromLatin1(name);
        p.credit = true;
        p.accGroup = p.kind == u"Customer" ? QStringLiteral("Sundry Debtors") : QStringLiteral("Sundry Creditors");
        p.opening = *Decimal::parse(QString::fromLatin1(opening));
        p.openingSign = p.kind == u"Customer" ? QStringLiteral("Dr") : QStringLiteral("Cr");
        accounts_.insert(id, masters::SaveParty(c_, p, true, {}, QStringLiteral("Admin")));
        QVERIFY(accounts_.value(id) > 0);
    }
    // Stock at the year's start, at the year's own location.
    settings::SaveOpeningStock(c_, 1,
                               {{1, kBolt, QStringLiteral("Bolt"), {}, *Decimal::parse(u"20"_qs), QStringLiteral("Nos"),
                                 *Decimal::parse(u"10"_qs), {}},
                                {2, kNut, QStringLiteral("Nut"), {}, *Decimal::parse(u"10"_qs), QStringLiteral("Nos"),
                                 *Decimal::parse(u"2"_qs), {}}});
    // A kit of two bolts and two nuts; a pack of five bolts: each bill with
    // its lines in one save, as the bill dialog saves it.
    const auto line = [](const char* sign, int pos, qint64 item, const char* name, const char* qty) {
        return inventory::BomGridLine{.invSign = QString::fromLatin1(sign), .detSrNo = pos, .itemId = item,
                                      .narration = QString::fromLatin1(name), .quantity = QString::fromLatin1(qty),
                                      .unit = u"Nos"_qs};
    };
    inventory::SaveBomGrid(c_, {.id = 1, .name = u"Kit Bill"_qs, .itemId = kKit, .quantity = *Decimal::parse(u"1"_qs),
                                .unit = u"Nos"_qs},
                           true, {line("OUT", 1, kBolt, "Bolt", "2"), line("OUT", 2, kNut, "Nut", "2")}, u"Admin"_qs);
    inventory::SaveBomGrid(c_, {.id = 2, .name = u"Pack Bill"_qs, .itemId = kPack, .quantity = *Decimal::parse(u"1"_qs),
                                .unit = u"Nos"_qs},
                           true, {line("OUT", 1, kBolt, "Bolt", "5"), line("IN", 1, kPack, "Bolt Pack", "1")}, u"Admin"_qs);

    // Acme's account: 1,000 Dr at the start; invoices of 200 (10 April),
    // 500 (20 April) and 300 (10 May); a receipt of 450 (25 April) into
    // Cash; a credit note of 50 (28 April) against Sales.
    const auto washers = [](const char* qty) {
        return QList<forms::SavedLine>{{u"Washer"_qs, kWasher, QString::fromLatin1(qty), u"Nos"_qs, u"100"_qs, 2}};
    };
    trading(u"II"_qs, 101, kAcme, washers("2"), QDate(2026, 4, 10));
    trading(u"II"_qs, 102, kAcme, washers("5"), QDate(2026, 4, 20));
    voucher(u"RCT"_qs, 103, 1, u"Cash"_qs, accountOf(kAcme), {u"450"_qs}, QDate(2026, 4, 25));
    voucher(u"CrN"_qs, 104, 2, u"Sales"_qs, accountOf(kAcme), {u"50"_qs}, QDate(2026, 4, 28));
    trading(u"II"_qs, 105, kAcme, washers("3"), QDate(2026, 5, 10));

    // The stock: bought into the godown, sold from the year's location, a
    // kit made and bolts packed there.
    trading(u"IR"_qs, 201, kSupreme,
            {{u"Bolt"_qs, kBolt, u"20"_qs, u"Nos"_qs, u"8"_qs, 3}, {u"Nut"_qs, kNut, u"8"_qs, u"Nos"_qs, u"1.5"_qs, 3}},
            QDate(2026, 5, 21), kGodown);
    trading(u"II"_qs, 202, kBharat, {{u"Bolt"_qs, kBolt, u"4"_qs, u"Nos"_qs, u"15"_qs, 2}}, QDate(2026, 5, 12), 1);
    QVERIFY(forms::grantDocTypes(c_, {u"IPR"_qs, u"SJV"_qs}));
    stockDocument(u"IPR"_qs, 203, 1, u"Kit Bill"_qs, QDate(2026, 5, 20));
    stockDocument(u"SJV"_qs, 204, 2, u"Pack Bill"_qs, QDate(2026, 5, 25));

    // One document of every other kind that posts, on Bharat's and
    // Supreme's accounts.
    qint64 id = 300;
    for (const char* k : {"II", "SR", "EII", "PPSP", "SPSP", "QI", "POR", "CBI", "CNBI"})
        trading(QString::fromLatin1(k), ++id, kBharat, washers("1"), QDate(2026, 6, 2));
    for (const char* k : {"IR", "PR", "QR", "POI", "CBR", "CNBR"})
        trading(QString::fromLatin1(k), ++id, kSupreme, washers("1"), QDate(2026, 6, 3));
    for (const char* k : {"RCT", "JV", "CrN", "CD", "CW", "CT", "BT"})
        voucher(QString::fromLatin1(k), ++id, 1, u"Cash"_qs, accountOf(kBharat), {u"40"_qs, u"2.5"_qs}, QDate(2026, 6, 4));
    for (const char* k : {"PAY", "DrN"})
        voucher(QString::fromLatin1(k), ++id, 1, u"Cash"_qs, accountOf(kSupreme), {u"30"_qs}, QDate(2026, 6, 5));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'|')));

    QVERIFY(shell::WindowRegistry::instance().open(keys::frmReports));
    QVERIFY(frmReports::current());
}

void TstStatements::cleanup()
{
    ovik::test::closeReportViewers();
    shell::setDialogRunner({});
    env_->sink().clear();
}

void TstStatements::cleanupTestCase()
{
    if (frmReports* w = frmReports::current()) w->close();
    setFlyListPicker(oldPicker_);
    forms::endSession();
    c_ = DbConn();
    env_.reset();
}

QList<Line> TstStatements::run(const QString& category, const QString& caption, const QMap<QString, QString>& values)
{
    frmReports* list = frmReports::current();
    if (!list) return {};
    const QList<QTreeWidgetItem*> node = list->TreeItems->findItems(category, Qt::MatchExactly);
    if (node.isEmpty()) return {};
    list->TreeItems->setCurrentItem(node.first());
    list->TreeItems_NodeClick(node.first());
    int row = -1;
    for (int r = 0; r < list->ListVals->rowCount(); ++r)
        if (list->ListVals->item(r, 2)->text() == caption) row = r;
    if (row < 0) return {};
    list->ListVals->selectRow(row);
    QStringList asked;
    shell::setDialogRunner([&](QDialog& d) {
        auto* p = qobject_cast<dlgRptParams*>(&d);
        if (!p) return int(QDialog::Rejected);
        p->TabStrip->setCurrentIndex(p->tabIndex(u"General"_qs));
        for (int r = 1; r <= p->IG->Rows(); ++r) {
            const QString name = p->IG->TextMatrix(r, 1);
            asked << name;
            p->IG->model().clickCell(r, 2);
            p->IG->model().setEditText(values.value(name));
        }
        p->TabStrip->setCurrentIndex(0);
        p->cmdPrintDest[0]->setChecked(true);
        QTest::mouseClick(p->cmdOK, Qt::LeftButton);
        return d.result();
    });
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    list->cmdPrint->click();
    shell::setDialogRunner({});
    QStringList expected = values.keys();
    std::sort(asked.begin(), asked.end());
    if (asked != expected) {
        qWarning() << "asked for" << asked;
        return {};
    }
    frmReportViewerAR* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmReportViewerAR*>(w); v && !before.contains(w)) shown = v;
    if (!shown) return {};
    for (int i = 0; i < 3000 && shown->arv->running(); ++i) QTest::qWait(10);
    if (shown->arv->running() || shown->arv->lastError() || !shown->arv->pages()) return {};
    if (shown->windowTitle() != caption) return {};
    return linesOf(*shown->arv->pages());
}

void TstStatements::ledgerAsWorkedByHand_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("lines");  // date|type|number|particulars|Dr|Cr|balance
    QTest::addColumn<QString>("totals");     // Dr|Cr
    QTest::addColumn<QString>("closing");
    const QString invoice = u"Sales invoice (invoice issued)"_qs;
    QTest::newRow("the year's first month")
        << u"01/04/2026"_qs << u"30/04/2026"_qs
        << QStringList{u"01/04/2026|Opening Balance|||1,000.00||1,000.00 Dr"_qs,
                       u"10/04/2026|"_qs + invoice + u"|#101|Sales|200.00||1,200.00 Dr"_qs,
                       u"20/04/2026|"_qs + invoice + u"|#102|Sales|500.00||1,700.00 Dr"_qs,
                       u"25/04/2026|Receipt voucher|#103|Cash||450.00|1,250.00 Dr"_qs,
                       u"28/04/2026|Credit note|#104|Sales||50.00|1,200.00 Dr"_qs}
        << u"1,700.00|500.00"_qs << u"1,200.00 Dr"_qs;
    // From the middle of April: the first invoice is part of the opening.
    QTest::newRow("from the 15th") << u"15/04/2026"_qs << u"31/05/2026"_qs
                                   << QStringList{u"15/04/2026|Opening Balance|||1,200.00||1,200.00 Dr"_qs,
                                                  u"20/04/2026|"_qs + invoice + u"|#102|Sales|500.00||1,700.00 Dr"_qs,
                                                  u"25/04/2026|Receipt voucher|#103|Cash||450.00|1,250.00 Dr"_qs,
                                                  u"28/04/2026|Credit note|#104|Sales||50.00|1,200.00 Dr"_qs,
                                                  u"10/05/2026|"_qs + invoice + u"|#105|Sales|300.00||1,500.00 Dr"_qs}
                                   << u"2,000.00|500.00"_qs << u"1,500.00 Dr"_qs;
    // Before anything: the opening alone, which is the closing.
    QTest::newRow("before the first invoice")
        << u"01/04/2026"_qs << u"09/04/2026"_qs << QStringList{u"01/04/2026|Opening Balance|||1,000.00||1,000.00 Dr"_qs}
        << u"1,000.00|0.00"_qs << u"1,000.00 Dr"_qs;
}

// A customer's opening balance, two invoices, a receipt and a credit note:
// the opening (the balance at the start and what came before the from
// date), each posting with its counter-account and the balance after it,
// the totals and the closing balance.
void TstStatements::ledgerAsWorkedByHand()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, lines);
    QFETCH(QString, totals);
    QFETCH(QString, closing);
    const QList<Line> page =
        run(u"Accounts"_qs, u"Account Ledger"_qs,
            {{u"Account"_qs, u"Acme Traders"_qs}, {u"From Date"_qs, from}, {u"To Date"_qs, to}});
    QVERIFY2(!page.isEmpty(), qPrintable(env_->sink().texts().join(u'|')));
    QCOMPARE(page.first().value(u"txtCompany"_qs), u"Ravi's Traders"_qs);
    QVERIFY(withControl(page, u"lblTitle"_qs).size() == 1);
    QCOMPARE(withControl(page, u"txtCovers1"_qs).value(0).value(u"txtCovers1"_qs), from);
    QCOMPARE(withControl(page, u"txtCovers2"_qs).value(0).value(u"txtCovers2"_qs), to);
    QCOMPARE(withControl(page, u"txtAccount"_qs).value(0).value(u"txtAccount"_qs), u"Acme Traders"_qs);
    // The documents' numbers as their saves gave them.
    for (QString& l : lines)
        for (const char* id : {"101", "102", "103", "104", "105"})
            l.replace(u"|#"_qs + QLatin1StringView(id) + u'|',
                      u'|' + c_.scalar(u"SELECT FDocNo FROM DOCs WHERE TabSrNo = "_qs + QLatin1StringView(id)).toString() + u'|');
    QStringList got;
    for (const Line& l : withControl(page, u"txtBalance"_qs)) got << ledgerLine(l);
    QCOMPARE(got, lines);
    const Line total = withControl(page, u"lblTotal"_qs).value(0);
    QCOMPARE(total.value(u"txtTotalDebit"_qs) + u'|' + total.value(u"txtTotalCredit"_qs), totals);
    QCOMPARE(withControl(page, u"txtClosing"_qs).value(0).value(u"txtClosing"_qs), closing);
    QCOMPARE(withControl(page, u"txtPage"_qs).value(0).value(u"txtPage"_qs), u"Page 1 of 1"_qs);
}

// Every kind saved: the two columns' totals are equal, and each account's
// balance is its ledger's closing over the year.
void TstStatements::trialBalanceOfEveryKind()
{
    const QList<Line> page = run(u"Accounts"_qs, u"Trial Balance"_qs, {{u"As On Date"_qs, u"31/03/2027"_qs}});
    QVERIFY2(!page.isEmpty(), qPrintable(env_->sink().texts().join(u'|')));
    const Line total = withControl(page, u"lblTotal"_qs).value(0);
    QVERIFY(!total.value(u"txtTotalDebit"_qs).isEmpty());
    QCOMPARE(total.value(u"txtTotalDebit"_qs), total.value(u"txtTotalCredit"_qs));
    // Every account with a balance is there, once, under its group.
    QStringList groups;
    for (const Line& l : withControl(page, u"txtGroup"_qs)) groups << l.value(u"txtGroup"_qs);
    QVERIFY2(groups.contains(u"Sundry Debtors"_qs) && groups.contains(u"Sales Accounts"_qs), qPrintable(groups.join(u'|')));
    const QList<Line> accounts = withControl(page, u"txtAccount"_qs);
    QStringList names;
    for (const Line& l : accounts) names << l.value(u"txtAccount"_qs);
    for (const char* n : {"Acme Traders", "Bharat Stores", "Supreme Supplies", "Cash", "Sales", "Purchase"})
        QVERIFY2(names.count(QString::fromLatin1(n)) == 1, qPrintable(names.join(u'|')));
    // Acme's opening balance has no other side: it stands last.
    QCOMPARE(accounts.last().value(u"txtAccount"_qs), u"Difference in Opening Balances"_qs);
    QCOMPARE(accounts.last().value(u"txtCredit"_qs), u"1,000.00"_qs);
    for (const Line& l : accounts) {
        const QString name = l.value(u"txtAccount"_qs);
        const QString dr = l.value(u"txtDebit"_qs), cr = l.value(u"txtCredit"_qs);
        QVERIFY2(dr.isEmpty() != cr.isEmpty(), qPrintable(name));
        if (&l == &accounts.last()) break;
        const QList<Line> ledger = run(u"Accounts"_qs, u"Account Ledger"_qs,
                                       {{u"Account"_qs, name}, {u"From Date"_qs, u"01/04/2026"_qs}, {u"To Date"_qs, u"31/03/2027"_qs}});
        const QString closing = withControl(ledger, u"txtClosing"_qs).value(0).value(u"txtClosing"_qs);
        QCOMPARE(closing, dr.isEmpty() ? cr + u" Cr"_qs : dr + u" Dr"_qs);
    }
    // Acme as worked: 1,000 + 200 + 500 - 450 - 50 + 300.
    for (const Line& l : accounts)
        if (l.value(u"txtAccount"_qs) == u"Acme Traders") QCOMPARE(l.value(u"txtDebit"_qs), u"1,500.00"_qs);
}

void TstStatements::stockByLocation_data()
{
    QTest::addColumn<QString>("asOn");
    QTest::addColumn<QStringList>("lines");  // location|item|unit|opening|inward|outward|closing
    // The opening stock at the year's location; 4 bolts sold there on 12 May.
    QTest::newRow("before the purchase") << u"15/05/2026"_qs
                                         << QStringList{u"Main Location|Bolt|Nos|20.000|0.000|4.000|16.000"_qs,
                                                        u"Main Location|Nut|Nos|10.000|0.000|0.000|10.000"_qs};
    // Then bought into the godown (21 May: 20 bolts, 8 nuts), a kit made of
    // 2 bolts and 2 nuts (20 May) and 5 bolts packed into one pack (25 May)
    // at the year's location.
    QTest::newRow("after them all") << u"31/05/2026"_qs
                                    << QStringList{u"Godown|Bolt|Nos|0.000|20.000|0.000|20.000"_qs,
                                                   u"Godown|Nut|Nos|0.000|8.000|0.000|8.000"_qs,
                                                   u"Main Location|Bolt|Nos|20.000|0.000|11.000|9.000"_qs,
                                                   u"Main Location|Bolt Pack|Nos|0.000|1.000|0.000|1.000"_qs,
                                                   u"Main Location|Kit|Nos|0.000|1.000|0.000|1.000"_qs,
                                                   u"Main Location|Nut|Nos|10.000|0.000|2.000|8.000"_qs};
}

// A purchase, a sale, a production and a transfer by stock journal: each
// item's opening, inward, outward and closing quantity at each location.
void TstStatements::stockByLocation()
{
    QFETCH(QString, asOn);
    QFETCH(QStringList, lines);
    const QList<Line> page = run(u"Stock"_qs, u"Stock Summary"_qs, {{u"As On Date"_qs, asOn}});
    QVERIFY2(!page.isEmpty(), qPrintable(env_->sink().texts().join(u'|')));
    QCOMPARE(withControl(page, u"txtCovers1"_qs).value(0).value(u"txtCovers1"_qs), asOn);
    QStringList got;
    QString location;
    for (const Line& l : page) {
        if (l.contains(u"txtLocation"_qs)) location = l.value(u"txtLocation"_qs);
        if (!l.contains(u"txtItem"_qs) || l.value(u"txtItem"_qs) == u"Washer") continue;
        QStringList v{location};
        for (const char* c : {"txtItem", "txtUnit", "txtOpening", "txtInward", "txtOutward", "txtClosing"})
            v << l.value(QString::fromLatin1(c));
        got << v.join(u'|');
    }
    QCOMPARE(got, lines);
}

// OK with a required value left out: the dialog names it and stays open,
// nothing is run.
void TstStatements::aRequiredValueLeftOut()
{
    const QList<Line> page =
        run(u"Accounts"_qs, u"Account Ledger"_qs, {{u"Account"_qs, u"Acme Traders"_qs}, {u"From Date"_qs, u"01/04/2026"_qs},
                                                   {u"To Date"_qs, QString()}});
    QVERIFY(page.isEmpty());
    QCOMPARE(env_->sink().texts(), QStringList{u"To Date can not be blank."_qs});
}

QTEST_MAIN(TstStatements)
#include "tst_statements.moc"
