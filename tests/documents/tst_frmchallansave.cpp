#include "CatalogueBuilder.h"
#include "DocNo.h"
#include "ChallanFixture.h"
#include "DocumentTestNames.h"
#include "FormCases.h"
#include "FormFixture.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "Masters.h"
#include "PickBox.h"
#include "PickList.h"
#include "RecordingHooks.h"
#include "SaveFixture.h"
#include "Session.h"
#include "SignedInForms.h"
#include "StockAdjustment.h"
#include "dlgAdjStk.h"
#include "dlgFlyAnCat.h"
#include "frmChallan.h"
#include "frmOrder.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QtTest>

namespace {
// Columns of a challan line, counted from 1 because column 0 holds the line's number as text. The
// order window has its own layout, so order() uses plain numbers for its later columns.
enum Col { cNarration = 1, cBatch = 2, cQuantity = 3, cUnit = 4, cRate = 5, cRemark = 6 };

using ovik::test::kChallanKinds;
using ovik::test::challanParty;
using ovik::test::challanPartyName;


// A stock hook that allows as told and records what it was offered.
class ScriptedSettlement : public StockSettlement {
public:
    // Records the question before answering it, so a test can tell an offer the hook refused from
    // one that was never considered.
    bool allowed(const SettlementLine& l) override
    {
        asked << l;
        return allow;
    }
    void offer(const SettlementLine& l) override { offers << l; }
    // Writes nothing, so a save made under this hook would store no links; settlementOffer, which
    // installs it, never saves.
    void writePending(const DbConn&, qint64, const LineKeys&) override {}
    void discardPending(qint64 DocID) override { discarded << DocID; }
    bool allow = true;
    QList<SettlementLine> asked, offers;
    QList<qint64> discarded;
};

// A settlement line in the order its members are set.
QString offered(const SettlementLine& l)
{
    // Joined with bars, a line reads for example "POR|41|1|/1|5|10/04/2026|7|Bolt|2.00|Nos|". The
    // batch comes last and untrimmed, so an empty batch leaves the bar at the end.
    return QStringList{l.adjType, QString::number(l.partyId), QString::number(l.srNo), l.docNo, l.docId, l.docDate,
                       QString::number(l.itemId), l.itemText, l.quantity, l.unit, l.batch}
        .join(u'|');
}
}  // namespace

// The challans' save, their settlement against open orders, print and
// analysis categories, over the year template's challan and order types
// opened as the document browser opens them.
class TstFrmChallanSave : public QObject, private forms::FormCases {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // QtTest calls a slot ending in _data first to fill the rows of the test with the same name,
    // then runs the test once per row with init() and cleanup() around it. A renamed test needs
    // its _data slot renamed as well.
    void duplicate_data();
    void duplicate();
    void checks_data();
    void checks();
    void extensionIds();
    void whatIsStored();
    void typeWithoutStockSign();
    void editRemovesARow();
    void editWithoutExtensionRow();
    void failureMidLines();
    void savedThreeTimes();
    void settlementOffer_data();
    void settlementOffer();
    void allocationOfANewChallanCancelled();
    void allocationFollowsItsLine();
    void orderFallsOnlyWhenSaved();
    void quantityBelowItsAllocation_data();
    void quantityBelowItsAllocation();
    void invoicesSettleAgainstBillableChallans();
    void print_data();
    void print();
    void analysis_data();
    void analysis();
    void closeYes();
    void closeNoDropsPending();

private:
    ChallanForm* open(const QString& code, qint64 id, bool add);
    void line(ChallanForm* f, int Row, const QString& key, const QString& name, const QString& batch,
              const QString& qty, const QString& unit = QStringLiteral("Nos"));
    // The answer is false when the save was refused, which quantityBelowItsAllocation compares
    // with its expected result.
    bool save(ChallanForm* f) { return saveAndWait(f); }
    // A challan of the kind for its side's party, one line of item 7.
    ChallanForm* entered(const QString& code, qint64 id, const QString& qty = QStringLiteral("2"));
    // A "PO Received" of the customer 41 for qty of Bolt, saved in its window.
    void order(qint64 id, const QString& qty);
    // The open quantity of an order's line.
    Decimal openOf(qint64 order, int srNo) const;
    // The settlement dialog's next script.
    void whenOffered(std::function<void(dlgAdjStk&)> script) { script_ = std::move(script); }
    static void adjust(dlgAdjStk& d, int row, const QString& qty);
    QStringList links() const;

    forms::RecordingPrinter printer_;
    // The printer in place before init(), put back by cleanup() so that no later code prints into
    // a destroyed test object.
    DocumentPrinter* oldPrinter_ = nullptr;
    // Consumed by the first settlement dialog that opens; a dialog that finds it empty is counted
    // and left as it is.
    std::function<void(dlgAdjStk&)> script_;
    // Counts the settlement dialogs opened, with or without a script, so a test can prove that
    // leaving a line offered exactly one.
    int stockDialogs_ = 0;
    // One entry per analysis dialog, as type|source|document id|category names.
    QStringList dialogs_;
};

// Runs before every data row, so document ids, numbers and counts in the tests can start from an
// empty set of challans.
void TstFrmChallanSave::init()
{
    // The two order types join the challan kinds because challans settle against them. Customer 41
    // and supplier 43 have different price categories, 52 and 53, so the 52 that whatIsStored
    // finds in the header can only belong to the party picked.
    openYearWith(kChallanKinds + QStringList{"POR", "POI"},
                 {QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES "
                                 "(52, 'C', 1, 'Retail'), (53, 'S', 1, 'Trade')"),
                  QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, SAddress, PrcCatID) VALUES "
                                 "(41, 'C', 'Asha Traders', '1 Mill Road', '9 Ship Lane', 52), "
                                 "(43, 'S', 'Kiran Mills', '2 Dock Road', '5 Yard Lane', 53)"),
                  QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, ItemCat) VALUES "
                                 "(7, 'Bolt', 'I', 'Hardware'), (8, 'Nut', 'I', 'Hardware')"),
                  QStringLiteral("INSERT INTO TAB_ItemMST (TabSrNo, ItemID, Stockunit) VALUES (1, 7, 'Nos'), (2, 8, 'Nos')"),
                  QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (71, 'Main Store')")});
    // The date is fixed because the tests expect it literally, as 10/04/2026 in the settlement
    // offer and as 10 April 2026 in the stored header.
    startForms(QDate(2026, 4, 10));
    rs().opt.op_var_NarrationGroupSelection = false;
    oldPrinter_ = setDocumentPrinter(&printer_);
    printer_.printed.clear();
    script_ = {};
    stockDialogs_ = 0;
    // Takes the place of running a dialog modally, so no test stops to wait for a user. The type
    // of the dialog decides what is done with it.
    shell::setDialogRunner([this](QDialog& d) {
        if (auto* a = qobject_cast<dlgAdjStk*>(&d)) {
            ++stockDialogs_;
            // The script is taken out of script_ before it runs, so a second dialog cannot repeat
            // it, and a script may queue the next one.
            if (auto s = std::exchange(script_, {})) s(*a);
            // The result is whatever the script's clicks left in the dialog.
            return d.result();
        }
        if (auto* an = qobject_cast<dlgFlyAnCat*>(&d)) {
            QStringList names;
            // Rows count from 1, and rows with a blank name are skipped so that spare grid lines
            // do not show up in the list.
            for (int r = 1; r <= an->IG->model().Rows(); ++r)
                if (!an->IG->TextMatrix(r, 0).isEmpty()) names << an->IG->TextMatrix(r, 0);
            dialogs_ << an->strTXNType + u'|' + an->strSource + u'|' + QString::number(an->lnMSTID) + u'|' +
                            names.join(u',');
        }
        // An analysis dialog ends here too: its contents are noted and it is then rejected, like
        // any dialog of another type.
        return int(QDialog::Rejected);
    });
}

// Runs after every data row, also after one that failed part way, so everything init() or a test
// installed is undone here and not in the tests.
void TstFrmChallanSave::cleanup()
{
    shell::setDialogRunner({});
    // The hook of settlementOffer is a local variable that has already ended, so its pointer has
    // to be dropped before closeForms() closes forms that might still call it.
    installStockSettlement(nullptr);
    setDocumentPrinter(oldPrinter_);
    dialogs_.clear();
    closeForms();
}

// With add true a new challan is opened under the given id; with add false the stored challan of
// that id is opened again.
ChallanForm* TstFrmChallanSave::open(const QString& code, qint64 id, bool add)
{
    return forms::openChallan(c_, code, id, add);
}

// Enters one line and stays on it. The item goes through the pick list so that its key is stored
// with the cell; the remaining cells are written straight into the model. The caller decides when
// the line is left, and so when the settlement is offered. Calling this for a further row leaves
// the row before it.
void TstFrmChallanSave::line(ChallanForm* f, int Row, const QString& key, const QString& name, const QString& batch,
                             const QString& qty, const QString& unit)
{
    // Into the line as the user comes to it; its cells typed without
    // leaving it (SetActiveCell raises the row events each time).
    listKeyInCell(f->IG, Row, cNarration, {Answer{key, name}});
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(Row, cBatch, batch);
    IG.setTextMatrix(Row, cQuantity, qty);
    IG.setTextMatrix(Row, cUnit, unit);
    // Set by hand so that Save and the close question see a changed document whatever the direct
    // cell writes do to the flag.
    f->document()->setModified(true);
}

// Returns null when the form does not open, so callers check the pointer before using it. The line
// entered stays the active one, which means no settlement has been offered yet on return.
ChallanForm* TstFrmChallanSave::entered(const QString& code, qint64 id, const QString& qty)
{
    ChallanForm* f = open(code, id, true);
    if (!f) return nullptr;
    // The party is looked up by the form's kind and not by the type code passed in, since one kind
    // can have several types, as analysis() shows.
    const QString kind = f->kind().code;
    pick(f->txtPartyName, challanParty(kind), challanPartyName(kind));
    line(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"), QString(), qty);
    return f;
}

// Saves through the real order window so that the order reaches the views the settlement reads. A
// check that fails in here marks the test as failed but returns from this helper only.
void TstFrmChallanSave::order(qint64 id, const QString& qty)
{
    OrderForm* f = forms::openForm<frmPOR>(QStringLiteral("POR"), QStringLiteral("POR"), QStringLiteral("PO Received"),
                                           id, true);
    QVERIFY(f);
    // The answer is queued before the key press because F12 asks the picker at once; an answer
    // queued later would come too late.
    picker_.answers << Answer{QStringLiteral("41"), QStringLiteral("Asha Traders")};
    QTest::keyClick(f->txtPartyName, Qt::Key_F12);
    f->IG->SetActiveCell(1, cNarration);
    picker_.answers << Answer{QStringLiteral("7"), QStringLiteral("Bolt")};
    f->IG->model().keyDown(Qt::Key_F12, Qt::NoModifier);
    f->IG->SetActiveCell(1, 3);
    f->IG->model().setEditText(qty);
    // Moving to another cell takes over the text typed as quantity; without the move it would
    // still sit in the editor.
    f->IG->SetActiveCell(1, 7);
    f->IG->model().setTextMatrix(1, 4, QStringLiteral("Nos"));
    QPointer<OrderForm> alive(f);
    f->cmdSave_Click();
    // A closed window may be deleted or merely hidden. The guarded pointer turns null on deletion,
    // so both ends are accepted without touching a dead object.
    QTRY_VERIFY(!alive || !alive->isVisible());
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
}

// Quantity ordered less quantity settled, as the database has it: an order of 10 with 4 linked
// gives 6. A missing line gives -1, which cannot be mistaken for a fully settled line's 0. Both
// values go through Decimal and are rounded to 4 places, so the column's number type does not
// disturb the comparison.
Decimal TstFrmChallanSave::openOf(qint64 order, int srNo) const
{
    QSqlQuery q = c_.exec(QStringLiteral("SELECT BQuantity, BTotAdjQuantity FROM V_DOCAdj WHERE DocID = ? AND SrNo = ?"),
                          {order, srNo});
    if (!q.next()) return Decimal(-1);
    return (Decimal::fromVariant(q.value(0)) - Decimal::fromVariant(q.value(1))).round(4);
}

// Types the quantity into the open line at the given row, counted from 1, and clicks Adjust. The
// column is found by its key, so it may move within the dialog's grid. This makes the allocation
// pending; the link is written when the challan is saved.
void TstFrmChallanSave::adjust(dlgAdjStk& d, int row, const QString& qty)
{
    ItemGridModel& m = d.IG->model();
    m.SetActiveCell(row, m.ColPos(QStringLiteral("AdjQty")));
    m.setEditText(qty);
    QTest::mouseClick(d.cmdAdjust, Qt::LeftButton);
}

QStringList TstFrmChallanSave::links() const
{
    return saved::rowsOf(c_, QStringLiteral("SELECT DocID, DocSrNo, LinkDocID, LinkSrNo, ItemID, Batch, Quantity, Unit "
                                            "FROM DOCLinks ORDER BY DocID, DocSrNo, LinkDocID"));
}

void TstFrmChallanSave::duplicate_data()
{
    QTest::addColumn<QString>("first");   // type|prefix|number|suffix stored as document 5
    QTest::addColumn<QString>("second");  // the same of the new document 6
    QTest::addColumn<QString>("boxes");   // what the save of 6 shows; "" saved
    // Text and title of the one box expected. The test joins all boxes shown, so a second message
    // would fail the comparison too.
    const QString dup = QStringLiteral("This Document Number already exists.|Dulicate Entry.");
    QTest::newRow("same type, prefix, number, suffix: refused") << "CBI|A|3|X" << "CBI|A|3|X" << dup;
    QTest::newRow("another type: saved") << "CBI|A|3|X" << "CNBR|A|3|X" << "";
    QTest::newRow("another prefix: saved") << "CBI|A|3|X" << "CBI|B|3|X" << "";
    QTest::newRow("another suffix: saved") << "CBI|A|3|X" << "CBI|A|3|Y" << "";
    QTest::newRow("own number: saved") << "CBI|A|3|X" << "own" << "";
    // This row also leaves the party empty, so the duplicate, the number and the party are all
    // wrong at once, and the single box shows which check comes first.
    QTest::newRow("number 0 another document has: the duplicate first") << "CBI|A|0|X" << "CBI|A|0|X" << dup;
}

// A typed number another document of the type has is refused before the
// header is checked, and nothing is written.
void TstFrmChallanSave::duplicate()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, boxes);
    // Manual numbering for both types, as the test sets prefix, number and suffix itself.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoType = 'MANUAL' WHERE DocSName IN ('CBI', 'CNBR')"));
    // Section 0 of the text is the type, so for "CBI|A|3|X" the prefix is A, the number 3 and the
    // suffix X.
    auto number = [](ChallanForm* f, const QString& parts) {
        f->txtDocNo->setPrefix(parts.section(u'|', 1, 1));
        f->txtDocNo->setDocNo(parts.section(u'|', 2, 2).toInt());
        f->txtDocNo->setSuffix(parts.section(u'|', 3, 3));
    };
    ChallanForm* f = entered(first.section(u'|', 0, 0), 5);
    QVERIFY(f);
    // The first document is saved as A, 3, X in every row; the row with number 0 changes it in the
    // table afterwards.
    number(f, first.section(u'|', 0, 0) + QStringLiteral("|A|3|X"));
    QVERIFY(save(f));
    // An old document of number 0, as the number box no longer lets one be saved.
    if (first.section(u'|', 2, 2) == u"0") c_.exec(QStringLiteral("UPDATE TAB_DOCHdr SET DocNo = 0"));
    // Taken after the first document is complete, including a number set to 0 by hand, so any
    // later difference comes from the second save.
    const QStringList before = saved::savedTables(c_);
    const bool own = second == u"own";
    // The own number is tested by opening document 5 again: the duplicate check must not count the
    // document being saved, and one header must remain instead of two.
    f = own ? open(QStringLiteral("CBI"), 5, false) : entered(second.section(u'|', 0, 0), 6);
    QVERIFY(f);
    if (!own) number(f, second);
    // "own" has no bars, so its third section is empty and the party is left alone in that row.
    if (second.section(u'|', 2, 2) == u"0") f->txtPartyName->setText(QString());
    f->document()->setModified(true);
    QPointer<ChallanForm> alive(f);
    f->cmdSave_Click();
    // A refused form gives no event to wait for, so a short run of the event loop lets a close
    // that was wrongly queued take effect before the checks.
    QTest::qWait(20);
    QStringList shown;
    for (const auto& b : env_->sink().boxes) shown << b.text + u'|' + b.title;
    QCOMPARE(shown.join(u';'), boxes);
    if (boxes.isEmpty()) {
        QVERIFY(!alive || !alive->isVisible());
        QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), own ? 1 : 2);
        return;
    }
    QVERIFY(alive && alive->isVisible());
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
    // Compares the contents of the saved tables with the earlier copy, which also catches a
    // changed row that a count would miss.
    QCOMPARE(saved::savedTables(c_), before);
}

void TstFrmChallanSave::checks_data()
{
    QTest::addColumn<QString>("empty");  // what is left empty: "party", "number", "date"
    QTest::addColumn<int>("tab");        // the tab shown as Save is clicked
    QTest::addColumn<QString>("focus");  // the box focused afterwards ("" the focus stays)
    QTest::newRow("no party and number 0: the party's message only") << "party number" << 1 << "txtPartyName";
    // The party box is not on the tab shown here, so the refusal must neither change the tab's
    // focus nor move it to the party.
    QTest::newRow("no party while tab 4 is shown: refused, the focus stays") << "party" << 4 << "";
    QTest::newRow("number 0") << "number" << 1 << "txtDocNo";
    QTest::newRow("no date: the date focused") << "date" << 1 << "txtChallanDate";
}

// The header's checks: the first failure alone, "This field can not be
// empty." under the program's title; nothing written.
void TstFrmChallanSave::checks()
{
    QFETCH(QString, empty);
    QFETCH(int, tab);
    QFETCH(QString, focus);
    ChallanForm* f = open(QStringLiteral("CBR"), 5, true);
    QVERIFY(f);
    QVERIFY(forms::activated(f));
    if (!empty.contains(u"party")) pick(f->txtPartyName, QStringLiteral("43"), QStringLiteral("Kiran Mills"));
    line(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"), QString(), QStringLiteral("1"));
    if (empty.contains(u"number")) f->txtDocNo->setDocNo(0);
    // Cleared in the document's header directly, not through the date box.
    if (empty.contains(u"date")) f->document()->header().docDate = QDate();
    f->txtLocation->setFocus();
    // Ctrl with a digit changes the tab. For tab 4 the key is Qt::Key_4, and since currentIndex()
    // counts from 0 it is then 3, hence the 1 added in the check.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_0 + tab), Qt::ControlModifier);
    QCOMPARE(f->TabHead->currentIndex() + 1, tab);
    QWidget* before = QApplication::focusWidget();
    if (empty.contains(u"date")) {
        // Without a date the check is called directly, so this row covers its answer, its message
        // and the focus, but not the Save button.
        QVERIFY(!f->IsValidate());
    } else {
        QPointer<ChallanForm> alive(f);
        f->cmdSave_Click();
        QTest::qWait(20);
        QVERIFY(alive && alive->isVisible());
    }
    // The whole list of boxes is compared, so with both party and number missing a second message
    // would fail the test.
    QCOMPARE(ovik::test::boxesShown(env_->sink()),
             QStringList{QStringLiteral("This field can not be empty.|%1|%2|%3")
                             .arg(int(MsgIcon::Critical))
                             .arg(int(MsgButtons::Ok))
                             .arg(AppTitle)});
    QWidget* now = QApplication::focusWidget();
    if (focus.isEmpty()) QCOMPARE(now, before);
    else {
        QWidget* box = f->findChild<QWidget*>(focus);
        QVERIFY(box);
        // The named box may be made of several widgets with the focus on an inner one, so a
        // focused child counts as well.
        QVERIFY2(now && (now == box || box->isAncestorOf(now)), qPrintable(now ? now->objectName() : QStringLiteral("none")));
    }
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
}

// The extension rows take ids of their own kind's table, from 1, whatever
// the document ids; the custom fields are stored under them.
void TstFrmChallanSave::extensionIds()
{
    // The column and its catalogue entry are both set up before a form opens, so that the form
    // finds the field and shows one row in its custom grid.
    for (const char* t : {"TAB_CBI", "TAB_CBR"})
        c_.exec(QStringLiteral("ALTER TABLE ") + QString::fromLatin1(t) + QStringLiteral(" ADD Vehicle varchar(20)"));
    ovik::test::CatalogueBuilder(c_).customField(9001, QStringLiteral("CBI"), QStringLiteral("Vehicle"), 20,
                                                 QStringLiteral("CBI"));
    ovik::test::CatalogueBuilder(c_).customField(9002, QStringLiteral("CBR"), QStringLiteral("Vehicle"), 20,
                                                 QStringLiteral("CBR"));
    // Ids far from 1 make a document id stored in place of the table's own id visible: 57 and 58
    // must get 1 and 2, and 59 starts again at 1 in the other table.
    const std::pair<const char*, qint64> docs[] = {{"CBI", 57}, {"CBI", 58}, {"CBR", 59}};
    for (const auto& [code, id] : docs) {
        ChallanForm* f = entered(QString::fromLatin1(code), id);
        QVERIFY(f);
        QCOMPARE(f->grCustom->Rows(), 1);
        // The custom grid counts its rows from 0, unlike the item grid, and column 10 takes the
        // value. The blanks around it must be gone in the stored row.
        f->grCustom->setTextMatrix(0, 10, QStringLiteral("  MH-12 %1 ").arg(id));
        QVERIFY(save(f));
    }
    // NULL is printed as a word and an empty text as nothing, so the expected rows also fix that
    // PartyCode is stored as '' while PONo and PODate are NULL.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocID, PONo, PODate, PartyCode, Vehicle FROM TAB_CBI "
                                              "ORDER BY TABSrNo")),
             (QStringList{"1|57|NULL|NULL||MH-12 57", "2|58|NULL|NULL||MH-12 58"}));
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocID, PartyCode, Vehicle FROM TAB_CBR")),
             QStringList{"1|59||MH-12 59"});
}

// What one challan stores: the header as typed, the lines of a picked
// item only, trimmed, each with the type's sign and the location.
void TstFrmChallanSave::whatIsStored()
{
    ChallanForm* f = open(QStringLiteral("CBI"), 5, true);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    // The apostrophe checks that the text reaches the database whole. The blank at the end is
    // expected back, because header texts are stored as typed while line texts are trimmed.
    f->txtConsinee->setText(QStringLiteral("O'Brien "));
    f->txtConAddress->setText(QStringLiteral(" 3 Quay"));
    f->txtPTerms->setText(QStringLiteral("Cash"));
    f->txtReferance->setText(QStringLiteral("Ref 'A'"));
    // The blanks around the batch must be removed and the grouped quantity read as a number, so
    // "1,250.50" is stored as 1250.5.
    line(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"), QStringLiteral(" B1 "), QStringLiteral("1,250.50"));
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(1, cRemark, QStringLiteral(" Fragile "));
    // Text without a picked item: not stored.
    IG.setTextMatrix(2, cNarration, QStringLiteral("Typed only"));
    IG.setTextMatrix(2, cQuantity, QStringLiteral("4"));
    // Entered on row 3 to leave the unpicked text of row 2 between two stored lines. The result
    // keeps the numbers 1 and 3; the gap is not closed.
    line(f, 3, QStringLiteral("7"), QStringLiteral("Bolt"), QString(), QStringLiteral("2"));
    QVERIFY(save(f));
    // The three dates are compared inside the query and come back as the word 'day', so the
    // expected text does not depend on how the database writes dates.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                                              "CASE WHEN DocDate = ? AND DueDate = ? AND RefDate = ? THEN 'day' END, "
                                              "Version, PartyID, DocPrcCatID, ConsineeName, ConsineeAddress, "
                                              "PaymentTerms, DeliveryTerms, DeliveredThru, Destination, RefNo, "
                                              "ChargeTmplID, ACCID, ConsineeID, WAmount FROM TAB_DOCHdr"),
                           {QDate(2026, 4, 10), QDate(2026, 4, 10), QDate(2026, 4, 10)}),
             QStringList{"5|CBI||1||/|day|1|41|52|O'Brien | 3 Quay|Cash||||Ref 'A'|NULL|NULL|NULL|NULL"});
    // No location was picked, which is stored as 0, and no rate was typed, which is stored as 0 as
    // well.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, "
                                              "Rate, InvSign, LocID, Remark FROM ColVals ORDER BY SrNo")),
             (QStringList{"CBI|5|1|7|Bolt|B1|1250.5|Nos|0|OUT|0|Fragile", "CBI|5|3|7|Bolt||2|Nos|0|OUT|0|"}));
    // Counts cannot be negative, so a sum of 0 proves that each of the three tables is empty.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCPST")).toInt()
                 + c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DocCharges")).toInt()
                 + c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DocTCs")).toInt(),
             0);
}

// A type that moves no stock stores '' as every line's sign; the location
// picked goes on every line.
void TstFrmChallanSave::typeWithoutStockSign()
{
    // Changed before the form opens, so the form starts out with a type that has no sign.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocInvSign = NULL WHERE DocSName = 'CNBI'"));
    ChallanForm* f = entered(QStringLiteral("CNBI"), 5);
    QVERIFY(f);
    pick(f->txtLocation, QStringLiteral("71"), QStringLiteral("Main Store"));
    line(f, 2, QStringLiteral("8"), QStringLiteral("Nut"), QString(), QStringLiteral("3"));
    QVERIFY(save(f));
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT SrNo, InvSign, LocID FROM ColVals ORDER BY SrNo")),
             (QStringList{"1||71", "2||71"}));
}

// An edit replaces the lines: a row removed is gone, the others keep the
// numbers the grid shows.
void TstFrmChallanSave::editRemovesARow()
{
    ChallanForm* f = entered(QStringLiteral("CBI"), 5);
    QVERIFY(f);
    line(f, 2, QStringLiteral("8"), QStringLiteral("Nut"), QString(), QStringLiteral("3"));
    line(f, 3, QStringLiteral("7"), QStringLiteral("Bolt"), QString(), QStringLiteral("4"));
    QVERIFY(save(f));
    f = open(QStringLiteral("CBI"), 5, false);
    QVERIFY(f);
    f->IG->model().DelRow(1);
    f->document()->setModified(true);
    QVERIFY(save(f));
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT SrNo, ItemID, Quantity FROM ColVals ORDER BY SrNo")),
             (QStringList{"1|8|3", "2|7|4"}));
}

// A stored challan without extension row gets one at its next save, with
// its custom field; the row's party code, once stored, is kept.
void TstFrmChallanSave::editWithoutExtensionRow()
{
    c_.exec(QStringLiteral("ALTER TABLE TAB_CNBR ADD Vehicle varchar(20)"));
    ovik::test::CatalogueBuilder(c_).customField(9001, QStringLiteral("CNBR"), QStringLiteral("Vehicle"), 20,
                                                 QStringLiteral("CNBR"));
    ChallanForm* f = entered(QStringLiteral("CNBR"), 5);
    QVERIFY(f);
    QVERIFY(save(f));
    // Produces a stored challan without its extension row, since the form's own save has just
    // written one.
    c_.exec(QStringLiteral("DELETE FROM TAB_CNBR"));
    f = open(QStringLiteral("CNBR"), 5, false);
    QVERIFY(f);
    f->grCustom->setTextMatrix(0, 10, QStringLiteral("MH-12"));
    f->document()->setModified(true);
    QVERIFY(save(f));
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocID, PONo, PartyCode, Vehicle FROM TAB_CNBR")),
             QStringList{"1|5|NULL||MH-12"});
    // Both columns are filled behind the form's back to tell them apart: the next save sets PONo
    // to NULL again but leaves the party code as it is.
    c_.exec(QStringLiteral("UPDATE TAB_CNBR SET PartyCode = 'AC-7', PONo = 'PO-1'"));
    f = open(QStringLiteral("CNBR"), 5, false);
    QVERIFY(f);
    f->document()->setModified(true);
    QVERIFY(save(f));
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TABSrNo, PONo, PartyCode, Vehicle FROM TAB_CNBR")),
             QStringList{"1|NULL|AC-7|MH-12"});
}

// A save that fails at line 300 changes nothing and leaves the form open
// with its entries; the next Save runs the whole road and goes through.
void TstFrmChallanSave::failureMidLines()
{
    ChallanForm* f = entered(QStringLiteral("CBI"), 5);
    QVERIFY(f);
    ItemGridModel& IG = f->IG->model();
    for (int r = 2; r <= 320; ++r) {
        // Rows are added only beyond those the grid already has, so the loop does not depend on
        // how many it starts with.
        if (r > IG.Rows()) IG.AddRow(IG.Rows() + 1);
        IG.setTextMatrix(r, 0, QString::number(r));
        IG.setTextMatrix(r, cNarration, QStringLiteral("Nut"));
        // The tag holds the key of the picked item. Without it the row would count as typed text
        // and would not be stored, as whatIsStored shows.
        IG.setCellTag(r, cNarration, QStringLiteral("8"));
        IG.setTextMatrix(r, cQuantity, QStringLiteral("1"));
    }
    {
        // The trigger lasts for this block only; the second save has to run after the block's end,
        // or it would be refused as well.
        saved::RefusingTrigger refuse(c_, false, 300);
        QPointer<ChallanForm> alive(f);
        f->cmdSave_Click();
        QTest::qWait(20);
        QVERIFY(alive && alive->isVisible());
        QCOMPARE(env_->sink().boxes.size(), 1);
        // IDRESERVE is included because a failed save must not leave reserved ids behind either.
        for (const char* t : {"TAB_DOCHdr", "TAB_CBI", "ColVals", "IDRESERVE"})
            QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt(), 0);
    }
    // Removes the box of the refused save, so that the second save is judged by its own messages.
    env_->sink().clear();
    QCOMPARE(IG.TextMatrix(300, cNarration), QStringLiteral("Nut"));
    QVERIFY(save(f));
    // One line from entered() and 319 from the loop make 320, so no line is lost or doubled by the
    // failed attempt.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocID = 5")).toInt(), 320);
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocID FROM TAB_CBI")), QStringList{"1|5"});
}

// Each save of a stored challan writes the next version.
void TstFrmChallanSave::savedThreeTimes()
{
    ChallanForm* f = entered(QStringLiteral("CBR"), 5);
    QVERIFY(f);
    QVERIFY(save(f));
    for (int i = 0; i < 2; ++i) {
        f = open(QStringLiteral("CBR"), 5, false);
        QVERIFY(f);
        f->document()->setModified(true);
        QVERIFY(save(f));
    }
    // The first save stores version 1 and the two later ones raise it to 2 and 3.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Version FROM TAB_DOCHdr WHERE TABSrNo = 5")).toInt(), 3);
}

void TstFrmChallanSave::settlementOffer_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("party");
    QTest::addColumn<QString>("batch");
    QTest::addColumn<QString>("move");    // "row": to the next line; "col": within the line; "empty": from an empty line
    QTest::addColumn<bool>("allow");
    QTest::addColumn<QString>("offer");   // as offered(); "" none
    // In the expected text "/1" is the number with an empty prefix, 5 the challan's id and 41 the
    // party. The quantity typed as 2 is offered as 2.00, and the batch keeps its blanks because
    // trimming happens at the save.
    QTest::newRow("CBI: against orders received")
        << "CBI" << true << " B1 " << "row" << true << "POR|41|1|/1|5|10/04/2026|7|Bolt|2.00|Nos| B1 ";
    QTest::newRow("CBR: against orders issued") << "CBR" << true << "" << "row" << true
                                                << "POI|43|1|/1|5|10/04/2026|7|Bolt|2.00|Nos|";
    QTest::newRow("CNBI: against orders issued") << "CNBI" << true << "" << "row" << true
                                                 << "POI|43|1|/1|5|10/04/2026|7|Bolt|2.00|Nos|";
    QTest::newRow("CNBR: against orders received") << "CNBR" << true << "" << "row" << true
                                                   << "POR|41|1|/1|5|10/04/2026|7|Bolt|2.00|Nos|";
    // Without a party the offer is still made, with 0 in the party's place.
    QTest::newRow("no party: party 0") << "CBI" << false << "" << "row" << true
                                       << "POR|0|1|/1|5|10/04/2026|7|Bolt|2.00|Nos|";
    QTest::newRow("a move within the line: none") << "CBI" << true << "" << "col" << true << "";
    QTest::newRow("an empty item cell: none") << "CBI" << true << "" << "empty" << true << "";
    QTest::newRow("the hook says no: none") << "CBI" << true << "" << "row" << false << "";
}

// Leaving a line with an item offers its settlement against the kind's
// orders, the values in the order the dialog takes them; nothing comes
// back into the line.
void TstFrmChallanSave::settlementOffer()
{
    QFETCH(QString, code);
    QFETCH(bool, party);
    QFETCH(QString, batch);
    QFETCH(QString, move);
    QFETCH(bool, allow);
    ScriptedSettlement s;
    s.allow = allow;
    ChallanForm* f = open(code, 5, true);
    QVERIFY(f);
    // The form keeps working with this local hook, so nothing may leave a line after the function
    // has ended until cleanup() has removed it.
    installStockSettlement(&s);
    if (party) pick(f->txtPartyName, challanParty(code), challanPartyName(code));
    if (move == u"empty") {
        // A batch is typed on a line whose item cell is empty; leaving that line must not lead to
        // an offer.
        f->IG->SetActiveCell(1, cBatch);
        f->IG->model().setEditText(QStringLiteral("B1"));
        f->IG->SetActiveCell(2, cNarration);
    } else {
        line(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"), batch, QStringLiteral("2"));
        // Moving to row 2 leaves the line and triggers the offer, while Tab stays within row 1.
        if (move == u"row") f->IG->SetActiveCell(2, cNarration);
        else f->IG->model().keyDown(Qt::Key_Tab, Qt::NoModifier);
    }
    QFETCH(QString, offer);
    QCOMPARE(s.offers.size(), offer.isEmpty() ? 0 : 1);
    if (!offer.isEmpty()) QCOMPARE(offered(s.offers[0]), offer);
    // Asked once and offered nothing: the hook's refusal, and not a missed event, is why there is
    // no offer.
    if (!allow) QCOMPARE(s.asked.size(), 1);
    // The batch must read as it was entered, so neither the offer nor the row change writes into
    // the line.
    QCOMPARE(f->IG->model().TextMatrix(1, cBatch), move == u"empty" ? QStringLiteral("B1") : batch);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// An allocation made for a new challan that is then cancelled is never
// written: the order stays open as it was.
void TstFrmChallanSave::allocationOfANewChallanCancelled()
{
    order(21, QStringLiteral("10"));
    ChallanForm* f = entered(QStringLiteral("CBI"), 5, QStringLiteral("3"));
    QVERIFY(f);
    whenOffered([](dlgAdjStk& d) { adjust(d, 1, QStringLiteral("3")); });
    f->IG->SetActiveCell(2, cNarration);
    QCOMPARE(stockDialogs_, 1);
    QPointer<ChallanForm> alive(f);
    // Cancel asks as the close does; No drops the allocation.
    env_->sink().clear();
    env_->sink().answers = {MsgResult::No};
    f->cmdCancel_Click();
    // Waits for the form to be deleted, so whatever it does on closing has happened before the
    // links are read.
    QTRY_VERIFY(!alive);
    QVERIFY(links().isEmpty());
    QCOMPARE(openOf(21, 1), Decimal(10));
    QCOMPARE(env_->sink().texts(), QStringList{"Do you want to save the changes to this document?"});
}

// Line 2 of 3 deleted before the save: line 3's allocation is written
// under the number line 3 is stored with, 2.
void TstFrmChallanSave::allocationFollowsItsLine()
{
    order(21, QStringLiteral("10"));
    ChallanForm* f = open(QStringLiteral("CBI"), 5, true);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Asha Traders"));
    line(f, 1, QStringLiteral("8"), QStringLiteral("Nut"), QString(), QStringLiteral("1"));
    line(f, 2, QStringLiteral("8"), QStringLiteral("Nut"), QString(), QStringLiteral("1"));
    line(f, 3, QStringLiteral("7"), QStringLiteral("Bolt"), QString(), QStringLiteral("4"));
    whenOffered([](dlgAdjStk& d) { adjust(d, 1, QStringLiteral("4")); });
    f->IG->SetActiveCell(4, cNarration);
    QCOMPARE(stockDialogs_, 1);
    f->IG->model().DelRow(2);
    QVERIFY(save(f));
    QCOMPARE(links(), QStringList{"5|2|21|1|7||4|Nos"});
    QCOMPARE(openOf(21, 1), Decimal(6));
}

// The road end to end: an order of 10, a challan issued of 4 allocated
// against it lowers its open quantity only when saved; another allocating
// 3 and cancelled leaves it at 6. The challan reopened shows its
// allocation, is edited and printed.
void TstFrmChallanSave::orderFallsOnlyWhenSaved()
{
    // A report and its selection text are needed for the print at the end; with report 0 the form
    // would save and close without printing. <P0> is replaced by the document's id.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = 12, DocRptPrmName = '{ID} = <P0>' WHERE DocSName = 'CBI'"));
    order(21, QStringLiteral("10"));
    QCOMPARE(openOf(21, 1), Decimal(10));
    ChallanForm* f = entered(QStringLiteral("CBI"), 5, QStringLiteral("4"));
    QVERIFY(f);
    whenOffered([this](dlgAdjStk& d) {
        QCOMPARE(d.strAdjType, QStringLiteral("POR"));
        QCOMPARE(d.txtDocDate->text(), QStringLiteral("10/04/2026"));
        adjust(d, 1, QStringLiteral("4"));
        // Checked inside the dialog right after Adjust: the allocation is pending and the order
        // must still show its full 10.
        QCOMPARE(openOf(21, 1), Decimal(10));
    });
    f->IG->SetActiveCell(2, cNarration);
    QCOMPARE(stockDialogs_, 1);
    QCOMPARE(openOf(21, 1), Decimal(10));
    QVERIFY(save(f));
    QCOMPARE(openOf(21, 1), Decimal(6));
    QCOMPARE(links(), QStringList{"5|1|21|1|7||4|Nos"});

    // The second challan is offered the 6 left, and its pending 3 must leave no trace once it is
    // cancelled.
    ChallanForm* other = entered(QStringLiteral("CBI"), 6, QStringLiteral("3"));
    QVERIFY(other);
    whenOffered([](dlgAdjStk& d) { adjust(d, 1, QStringLiteral("3")); });
    other->IG->SetActiveCell(2, cNarration);
    QPointer<ChallanForm> alive(other);
    env_->sink().answers = {MsgResult::No};
    other->cmdCancel_Click();
    QTRY_VERIFY(!alive);
    QCOMPARE(openOf(21, 1), Decimal(6));

    f = open(QStringLiteral("CBI"), 5, false);
    QVERIFY(f);
    f->txtConsinee->setText(QStringLiteral("Edited"));
    // setText() does not emit textEdited(), so the signal is sent by hand to make the form treat
    // the change as typed.
    Q_EMIT f->txtConsinee->textEdited(QStringLiteral("Edited"));
    QPointer<ChallanForm> printed(f);
    f->cmdPrint_Click();
    QTRY_VERIFY(!printed);
    QCOMPARE(printer_.printed.size(), 1);
    QCOMPARE(printer_.printed[0].selection, QStringLiteral("{ID} = 5"));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT ConsineeName FROM TAB_DOCHdr WHERE TABSrNo = 5")).toString(),
             QStringLiteral("Edited"));
    // The link must be there once and unchanged after the second save, neither dropped nor doubled
    // when the lines are replaced.
    QCOMPARE(links(), QStringList{"5|1|21|1|7||4|Nos"});
    QCOMPARE(openOf(21, 1), Decimal(6));
}

void TstFrmChallanSave::quantityBelowItsAllocation_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<bool>("saved");
    // The line is saved with 5, of which 4 settle the order. 3.5 is below that 4 and is refused;
    // exactly 4 is the lowest quantity accepted.
    QTest::newRow("below what it settles") << QStringLiteral("3.5") << false;
    QTest::newRow("what it settles") << QStringLiteral("4") << true;
}

// A saved line's quantity cut below what it settles is refused, and what
// was stored stays.
void TstFrmChallanSave::quantityBelowItsAllocation()
{
    QFETCH(QString, qty);
    QFETCH(bool, saved);
    order(21, QStringLiteral("10"));
    ChallanForm* f = entered(QStringLiteral("CBI"), 5, QStringLiteral("5"));
    QVERIFY(f);
    whenOffered([](dlgAdjStk& d) { adjust(d, 1, QStringLiteral("4")); });
    f->IG->SetActiveCell(2, cNarration);
    QVERIFY(save(f));
    f = open(QStringLiteral("CBI"), 5, false);
    QVERIFY(f);
    f->IG->model().setTextMatrix(1, cQuantity, qty);
    f->document()->setModified(true);
    env_->sink().clear();
    QCOMPARE(save(f), saved);
    if (!saved)
        QCOMPARE(env_->sink().texts(),
                 QStringList{"The Total Adjusted Quantity can not be greater than the Item Quantity."});
    // Holds in both rows: the link stays at 4 whether the cut was refused or saved.
    QCOMPARE(links(), QStringList{"5|1|21|1|7||4|Nos"});
    QCOMPARE(Decimal::fromVariant(c_.scalar(QStringLiteral("SELECT Quantity FROM ColVals WHERE DocID = 5 AND SrNo = 1")))
                 .round(4),
             saved ? Decimal(4) : Decimal(5));
}

// An invoice line of the item is offered the billable challan's line of
// the party, never a non-billable one's; no kind settles against those.
void TstFrmChallanSave::invoicesSettleAgainstBillableChallans()
{
    // Both challans are for party 41 and hold Bolt in Nos, so what sets them apart for the invoice
    // is their kind.
    ChallanForm* f = entered(QStringLiteral("CBI"), 5, QStringLiteral("4"));
    QVERIFY(f);
    QVERIFY(save(f));
    f = entered(QStringLiteral("CNBR"), 6, QStringLiteral("5"));
    QVERIFY(f);
    QVERIFY(save(f));
    // Goes through all kinds, so a kind added later with such a setting fails here and is named in
    // the message.
    for (const TradeDocKind& k : TradeDocKinds::all())
        QVERIFY2(k.settleAgainst != u"CNBI" && k.settleAgainst != u"CNBR", qPrintable(k.code));
    SettlementLine l;
    // The line is built by hand for an invoice 31 that is not stored; the kind's own setting
    // supplies the type it settles against.
    l.adjType = TradeDocKinds::get(QStringLiteral("II")).settleAgainst;
    l.partyId = 41;
    l.itemId = 7;
    l.unit = QStringLiteral("Nos");
    l.quantity = QStringLiteral("9");
    l.docId = QStringLiteral("31");
    l.rowKey = -1;
    QVERIFY(modData::Allow_dlgAdjStk(c_, l.adjType, 41, 7, QString(), QStringLiteral("Nos")));
    // A store of its own, so allocations pending elsewhere cannot change the quantities offered.
    StockPendingStore store;
    StockAdjustment offer(c_, store, l);
    QStringList open;
    for (const settlement::PendingLine& p : offer.page(0, 10))
        open << QString::number(p.line.docId) + u':' + QString::number(p.line.srNo);
    QCOMPARE(open, QStringList{"5:1"});
}

void TstFrmChallanSave::print_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("format");   // DocRptID|DocRptPrmName (the column holds no NULL)
    QTest::addColumn<QString>("printed");  // form|type|destination|report|selection|ids|caption; "" nothing
    QTest::newRow("a refused save: nothing printed, open") << true << "12|{ID} = <P0>" << "";
    QTest::newRow("a new challan that saves: printed once under its id")
        << false << "12|{ID} = <P0>" << "frmTrans|CBI|2|12|{ID} = 5|5|";
    // The replacement respects case: both <P0> become 5 and the small <p0> stays in the text.
    QTest::newRow("<P0> twice: both replaced")
        << false << "12|{ID} = <P0> OR {Ref} = <P0> OR {x} = <p0>" << "frmTrans|CBI|2|12|{ID} = 5 OR {Ref} = 5 OR {x} = <p0>|5|";
    QTest::newRow("no print format: saved, closed, no message") << false << "0|{ID} = <P0>" << "";
}

// Print saves first and prints only after a save that went through, then
// the form closes once; a refused save keeps the form and its entries.
void TstFrmChallanSave::print()
{
    QFETCH(bool, refused);
    QFETCH(QString, format);
    QFETCH(QString, printed);
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = ?, DocRptPrmName = ? WHERE DocSName = 'CBI'"),
            {format.section(u'|', 0, 0).toInt(), format.section(u'|', 1)});
    // The refused case opens the challan without a party or lines, so its save stops at the empty
    // party.
    ChallanForm* f = refused ? open(QStringLiteral("CBI"), 5, true) : entered(QStringLiteral("CBI"), 5);
    QVERIFY(f);
    f->txtConsinee->setText(QStringLiteral("Kept"));
    int closes = 0;
    connect(f, &QObject::destroyed, this, [&closes] { ++closes; });
    QPointer<ChallanForm> alive(f);
    f->cmdPrint_Click();
    QTest::qWait(30);
    if (refused) {
        QVERIFY(alive && alive->isVisible());
        QCOMPARE(f->txtConsinee->text(), QStringLiteral("Kept"));
        QVERIFY(printer_.printed.isEmpty());
        QCOMPARE(env_->sink().texts(), QStringList{QStringLiteral("This field can not be empty.")});
        QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
        return;
    }
    QTRY_VERIFY(!alive);
    QCOMPARE(closes, 1);
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 1);
    QStringList out;
    // The text ends in a bar when the caption is empty, as in "frmTrans|CBI|2|12|{ID} = 5|5|".
    // Joining all prints means that a second one would fail the test.
    for (const auto& p : printer_.printed) {
        QStringList ids;
        for (qint32 i : p.ids) ids << QString::number(i);
        out << QStringList{p.formName, p.DocSName, QString::number(p.destination), QString::number(p.rptId),
                           p.selection, ids.join(u','), p.caption}
                   .join(u'|');
    }
    QCOMPARE(out.join(u';'), printed);
}

void TstFrmChallanSave::analysis_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CBI") << "CBI" << "CBI|DOC HEADER|5|Route";
    QTest::newRow("a second type of CBI") << "CBI2" << "CBI|DOC HEADER|5|Route";
    // Returnable comes before Route because the list follows AnCatSrNo, 0 before 1, and not the
    // categories' ids.
    QTest::newRow("CNBR") << "CNBR" << "CNBR|DOC HEADER|5|Returnable,Route";
    QTest::newRow("a second type of CNBR") << "CNBR2" << "CNBR|DOC HEADER|5|Returnable,Route";
}

// The categories of the kind, whichever of its types opened the form,
// before the first save.
void TstFrmChallanSave::analysis()
{
    QFETCH(QString, type);
    masters::registerWindows();
    setFlyListPicker(&picker_);
    // By hand: a copy of the year's own type, which the builder cannot read.
    for (const char* kind : {"CBI", "CNBR"})
        c_.exec(QStringLiteral("INSERT INTO DOCMST (DocID, TXNType, FormType, DocSName, DocName, DocInvSign, DocAccSign, "
                               "DocNoPrefixType, DocNoType, DocNoSuffixType, DocNoPrefix, DocNoSuffix, DocNoStart, "
                               "DocNoSepChar, DocNoRenumber, DocEnable) SELECT DocID + 100, TXNType, FormType, "
                               "DocSName || '2', 'Second ' || DocName, DocInvSign, DocAccSign, DocNoPrefixType, DocNoType, "
                               "DocNoSuffixType, DocNoPrefix, DocNoSuffix, DocNoStart, DocNoSepChar, DocNoRenumber, "
                               "DocEnable FROM DOCMST WHERE DocSName = ?"),
                {QString::fromLatin1(kind)});
    QVERIFY(forms::grantDocTypes(c_, {"CBI2", "CNBR2"}));
    // Grade is registered for the type CBI2, which no kind has as its code. It must not appear
    // even when CBI2 opened the form, which proves that the categories are looked up by the kind
    // CBI.
    c_.exec(QStringLiteral("INSERT INTO AnCatMst (AnCatID, AnCatName, AnCatSrNo, AnCatLevel, AnCatValueType, AnCatAskAt, "
                           "AnCatMandetoy, AnCatTXNType) VALUES (1, 'Route', 1, 'HEADER', 'ANY', 'START', 0, ';CBI;CNBR;'), "
                           "(2, 'Returnable', 0, 'HEADER', 'ANY', 'START', 0, ';CNBR;'), "
                           "(3, 'Grade', 2, 'HEADER', 'ANY', 'START', 0, ';CBI2;II;')"));
    ChallanForm* f = open(type, 5, true);
    QVERIFY(f);
    QTest::mouseClick(f->cmdAnCats, Qt::LeftButton);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QFETCH(QString, shown);
    // The challan has not been saved, yet the dialog must already get its id 5.
    QCOMPARE(dialogs_, QStringList{shown});
    QVERIFY(f->isVisible());
}

// The close box on a modified challan: Yes saves and closes.
void TstFrmChallanSave::closeYes()
{
    ChallanForm* f = entered(QStringLiteral("CNBI"), 5);
    QVERIFY(f);
    env_->sink().answers << MsgResult::Yes;
    QPointer<ChallanForm> alive(f);
    f->close();
    QTRY_VERIFY(!alive || !alive->isVisible());
    QCOMPARE(ovik::test::boxesShown(env_->sink()), QStringList{ovik::test::closeQuestionBox()});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocSName, PartyID FROM TAB_DOCHdr")),
             QStringList{"5|CNBI|43"});
    // The lock table must be empty once the form is closed, so that the challan can be opened
    // again.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
}

// No on a saved challan edited with an allocation pending: closed, the
// allocation dropped, nothing written.
void TstFrmChallanSave::closeNoDropsPending()
{
    order(21, QStringLiteral("10"));
    ChallanForm* f = entered(QStringLiteral("CBI"), 5, QStringLiteral("4"));
    QVERIFY(f);
    // Saved without leaving the line, so no settlement was offered and the stored challan has no
    // link.
    QVERIFY(save(f));
    const QStringList before = saved::savedTables(c_);
    f = open(QStringLiteral("CBI"), 5, false);
    QVERIFY(f);
    whenOffered([](dlgAdjStk& d) { adjust(d, 1, QStringLiteral("4")); });
    // The quantity changes together with the allocation, so the comparison with the earlier copy
    // covers an ordinary edit and a pending link at once.
    f->IG->model().setTextMatrix(1, cQuantity, QStringLiteral("5"));
    f->document()->setModified(true);
    f->IG->SetActiveCell(2, cNarration);
    QCOMPARE(stockDialogs_, 1);
    env_->sink().answers << MsgResult::No;
    QPointer<ChallanForm> alive(f);
    f->close();
    QTRY_VERIFY(!alive || !alive->isVisible());
    QVERIFY(links().isEmpty());
    QCOMPARE(saved::savedTables(c_), before);
    QCOMPARE(openOf(21, 1), Decimal(10));
    // The allocation is gone from the pending store too: saved again, nothing is linked.
    f = open(QStringLiteral("CBI"), 5, false);
    QVERIFY(f);
    f->document()->setModified(true);
    // The close question is still recorded, so it is removed before the next save is judged.
    env_->sink().clear();
    QVERIFY(save(f));
    QVERIFY(links().isEmpty());
}

// Supplies main() with a QApplication, which the windows need. The test class is defined in a
// source file, so its moc code has to be included below, after the class.
QTEST_MAIN(TstFrmChallanSave)
#include "tst_frmchallansave.moc"
