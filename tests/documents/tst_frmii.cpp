/*
 * Drives the invoice windows of the kinds "II" and "IR" as a user would and checks what reaches
 * the screen, the message boxes and the tables of a year database. Before a case runs, init()
 * opens the year, picks the seed rows from the case's name and starts the session; tabKeys() seeds
 * itself, since its kind comes with its data row. A case then opens a form through open() or
 * openIR(), types, picks, saves or closes, and reads the results back through c_. Dialogs,
 * printing and stock settlement are replaced by recorders kept as members, which cleanup() resets
 * because one test object serves all the cases. Anything a form reads while loading, such as the
 * type's defaults or a stored document, has to be written before the form is opened.
 */
#include "CatalogueBuilder.h"
#include "Conversions.h"
#include "dlgFlyAnCat.h"
#include "dlgItem.h"
#include "dlgParty.h"
#include "DocNo.h"
#include "DocumentForm.h"
#include "Documents.h"
#include "FormFixture.h"
#include "frmTrans.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "ItemGridSettings.h"
#include "LinePicks.h"
#include "Locks.h"
#include "Masters.h"
#include "PickBox.h"
#include "RecordingHooks.h"
#include "RecordStore.h"
#include "RunState.h"
#include "SaveFixture.h"
#include "Session.h"
#include "ShellLogic.h"
#include "SignedInForms.h"
#include "TradeDocForm.h"
#include "WindowKeys.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
namespace forms = ovik::test;
namespace saved = ovik::documents::test;
using forms::Answer;

namespace {

// Counts the keys a control receives.
class KeyCounter : public QObject {
public:
    // Presses seen so far, the Ctrl and Shift presses left out, so that one "Ctrl+3" counts as one
    // key.
    int keys = 0;
    // Returns false on each path, so the filter only watches: the control still gets the key, and
    // the focus and text checks made afterwards see normal behaviour.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Qt Test sends a separate press for a modifier before the key it modifies. Without this
        // test "Ctrl+4, Ctrl+3" would count four keys in place of two.
        if (k != Qt::Key_Control && k != Qt::Key_Shift) ++keys;
        return false;
    }
};

// A settlement that permits each line and keeps what it was given. Its pending writes and discards
// do nothing, so a case using it can judge the offers alone, without settlement rows.
class AskedSettlement : public StockSettlement {
public:
    // Answering true keeps a refusal from standing between the line and its offer; the line is
    // still recorded in asked.
    bool allowed(const SettlementLine& line) override
    {
        asked << line;
        return true;
    }
    void offer(const SettlementLine& line) override { offers << line; }
    void writePending(const DbConn&, qint64, const LineKeys&) override {}
    void discardPending(qint64) override {}
    // Lines in the order they came: asked by the permission check, offers by the offer itself.
    QList<SettlementLine> asked, offers;
};

// The seeded purchase type's line columns.
enum Col { cNarration = 1, cQuantity = 3, cUnit = 4, cRate = 5, cAmount = 6 };

// The type's caption as the forms show it. Window titles are built around it: "Adding record to "
// + kTypeName + " ...". It has to match the name stored with the seeded "IR" type.
const QString kTypeName = QStringLiteral("Purchase invoice (invoice received)");

}  // namespace

// An invoice form with a control of its own, as a later kind adds one:
// the hooks it is built, shown and gathered through, in their order.
class HookedII : public TradeDocForm {
public:
    // Passes the ordinary "II" kind to the base, so that the stored header and the TAB_II row load
    // as for a plain sales invoice and only the overridden hooks differ.
    HookedII() : TradeDocForm(TradeDocKinds::get(QStringLiteral("II"))) {}
    // Null until addKindControls() has run. The other two hooks use it without a test, so they
    // rely on that order.
    QLineEdit* txtPONo = nullptr;
    // One word for each hook call, in call order; kindControlHooks() compares the whole list, so a
    // repeated or early call shows as well.
    QStringList calls;

protected:
    // Puts the box on the third header page, whose frame must exist by then. The frame is its Qt
    // parent and deletes it.
    void addKindControls() override
    {
        calls << QStringLiteral("add");
        txtPONo = new QLineEdit(frHead[2]);
    }
    // Reads the value from the document and not from the table, so the document must have been
    // loaded before this runs. A missing key gives an empty box.
    void showKindFields() override
    {
        calls << QStringLiteral("show");
        txtPONo->setText(document()->header().kindFields.value(QStringLiteral("PONo")).toString());
    }
    // The way back: the box's text replaces the value under the same key, "PONo", that
    // showKindFields() reads.
    void gatherKindFields() override
    {
        calls << QStringLiteral("gather");
        document()->header().kindFields.insert(QStringLiteral("PONo"), txtPONo->text());
    }
};

// The sales and purchase invoices' windows ("II", "IR"), opened as the
// document browser opens them. A case takes its kind from its name's
// prefix ("purchase"; none: the sales invoice) or from its row.
class TstFrmII : public QObject, private forms::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each case, and before each data row of a case that has rows, so no
    // row sees the data of the one before.
    void init();
    // Qt Test calls this after each case or data row, also after a failed one.
    void cleanup();

    // Qt Test runs the private slots in the order declared here. A slot ending in _data is not a
    // case: it fills the table of rows for the slot of the same name.
    void newInvoice();
    void newInvoiceThroughTheBrowser();
    void storedInvoiceReopens();
    void newInvoiceWithItsTemplate();
    void missingHeaderCloses();
    void tabKeys_data();
    void tabKeys();
    void closingFreesTheLock_data();
    void closingFreesTheLock();
    void chargeGridsDesigned();
    void kindControlHooks();

    // The commands besides Save and the question on closing.
    void cancelOfANewOneDropsItsAnalysis();
    void cancelOfASavedOneDeletesNothing();
    void closeQuestion_data();
    void closeQuestion();
    void shellStopsWhenAFormStays();
    void printAfterARefusedSave();
    void analysisWindow();
    void newItemByTwoUsersAtOnce();
    void newItemRefusedByTheLock();
    void newPartyOfTheCustomers();
    void newMastersNeedTheAddRight();

    // The header boxes as a new user meets them.
    void dueDateFollowsTheDate();
    void noDueDateStaysNone();
    void creditDaysBox();
    void workingDateKept();

    // The purchase invoice ("IR", the seeded type): what it shows, what
    // its picks fill from the purchase side, its keys.
    void purchaseNewInvoice();
    void purchaseNewInvoiceThroughTheBrowser();
    void purchaseStoredInvoiceReopens_data();
    void purchaseStoredInvoiceReopens();
    void purchaseItemPicked_data();
    void purchaseItemPicked();
    void purchaseSupplierPicked_data();
    void purchaseSupplierPicked();
    void purchaseSupplierWithoutARowClearsTheAccountName();
    void purchaseChargesAndTotals();
    void purchaseSettlementAgainstReceivedChallans();
    void purchaseCreditDaysKeys();
    void purchaseHeaderChecks_data();
    void purchaseHeaderChecks();
    void purchaseLinesWithoutAccounts();
    void purchaseChargeRepairs_data();
    void purchaseChargeRepairs();
    void purchaseSaveReopenEditSave();
    void purchaseChargeRewriteMovesItsChargePosting();
    void purchasePrintAfterARefusedSave();
    void purchaseCancelOfASavedInvoiceDeletesNothing();
    void purchaseNewSupplierByTwoUsers_data();
    void purchaseNewSupplierByTwoUsers();

private:
    // A new year's masters, the kind's own type or the seeded one's
    // defaults, Asha signed in on 10 April 2026.
    void setUpKind(const QString& kind);
    void salesSetUp();
    void purchaseSetUp();
    TradeDocForm* open(qint64 id, bool add);
    // Counts the lock rows of all users and documents, not just the open form's. A case that also
    // takes a lock as Ravi therefore expects 2.
    int locks() const { return c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(); }
    // How many analysis values remain for one document: 2 after storeAnalysis() for the ids 5, 6
    // and 7, and 0 once they are dropped.
    int analysisRows(qint64 docId) const
    {
        return c_.scalar(QStringLiteral("SELECT COUNT(*) FROM AnCatsDoc WHERE DocID = ?"), {docId}).toInt();
    }
    // Analysis values of the documents 5, 6 and 7, two of each.
    void storeAnalysis() const;
    // Numbers typed by hand, and the form's one another invoice holds:
    // every save of the form refuses it. Before the form opens.
    void numberTaken() const;
    // The dialogs run by the commands, as (caption, id or document id).
    void recordDialogs();
    // In the order the dialogs opened. A dialog opened from within another comes after it, since
    // the outer one is recorded before inDialog_ runs.
    QList<QPair<QString, qint64>> dialogs_;
    // Used up by the first dialog: the runner empties it before calling it, so a dialog opened by
    // the function itself does not start it again.
    std::function<void()> inDialog_;  // what happens while a dialog is open
    // Notes the ids whose pending settlements a form discards. A case has to install it, and the
    // list is emptied in cleanup().
    forms::RecordingSettlement settlement_;
    // Notes what was printed, so an empty list after a click on Print proves that nothing went
    // out.
    forms::RecordingPrinter printer_;
    frmIR* openIR(qint64 id, bool add = true);
    bool saveNewInvoice();
    // The answers in more go to the lists that follow the item's own, the account first and then
    // the register column. Left empty, those lists count as cancelled.
    void pickItem(frmIR* f, int Row, const QString& key, const QString& name, const QList<Answer>& more = {});

    // Adds up the rows of the five tables a purchase invoice is stored in. Zero shows that a
    // refused save wrote nothing; the same sum before and after a Cancel shows that the stored
    // rows stayed.
    int savedRows() const
    {
        int n = 0;
        // A table name cannot be bound as a parameter, so it is joined into the text; the names
        // come only from this fixed list.
        for (const char* t : {"TAB_DOCHdr", "TAB_IR", "ColVals", "ACCPST", "DocCharges"})
            n += c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt();
        return n;
    }
};

// Chooses the seed from the function's name: purchaseItemPicked starts with "purchase" and gets
// "IR", newInvoice gets "II". A new purchase case has to keep the prefix, or it runs on the sales
// masters.
void TstFrmII::init()
{
    // Comes first, because the set-up writes its masters through the connection to this year.
    openYear();
    const QByteArray name(QTest::currentTestFunction());
    // tabKeys is left out because its rows mix both kinds. The name alone cannot tell them apart,
    // and seeding here would put one kind's masters in before the row asks for its own.
    if (name != "tabKeys") setUpKind(name.startsWith("purchase") ? QStringLiteral("IR") : QStringLiteral("II"));
}

// Writes the kind's masters, then starts the session on the day from which the expected dates are
// counted: 30 credit days from 10 April give 10 May 2026.
void TstFrmII::setUpKind(const QString& kind)
{
    if (kind == u"IR") purchaseSetUp();
    else salesSetUp();
    startForms(QDate(2026, 4, 10));
}

// Takes out the hooks first and closes the forms last. A form that closes unsaved discards its
// pending settlements, and the settlement that purchaseSettlementAgainstReceivedChallans()
// installs is a local which no longer exists by now; with the hook already null, closing does not
// reach it.
void TstFrmII::cleanup()
{
    // The runner's lambda captures this test object and records into dialogs_, so it must not stay
    // for a case that expects none.
    shell::setDialogRunner({});
    installStockSettlement(nullptr);
    setDocumentPrinter(nullptr);
    // These members outlive the case. Entries left here would be counted by the next one, which
    // compares exact sizes.
    dialogs_.clear();
    inDialog_ = {};
    settlement_.discarded.clear();
    printer_.printed.clear();
    closeForms();
}

// Seeds a year with a single document type, "II", so the UPDATE further down needs no WHERE. The
// type gets a default account and location but no charge template; newInvoiceWithItsTemplate()
// adds that itself.
void TstFrmII::salesSetUp()
{
    // The case's own invoice type in place of the template's types.
    c_.exec(QStringLiteral("DELETE FROM DOCMST"));
    forms::CatalogueBuilder b(c_);
    b.docType({1, "II", "MANUAL", "AUTO", "MANUAL", QVariant(), QVariant(), "/"});
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocName = 'Invoice Issue', DefAccID = 11, DefLocID = 21, DocDAccCode = 'I;'"));
    // The ids return in the stored documents: 11 is the type's default header account, 12 the
    // header account of stored invoices and 401 the account their line is posted to.
    forms::addAccounts(c_, {{11, "Cash A/c", "Cash"}, {12, "Acme Traders", "Customer"}, {401, "Sales A/c", "Income"}});
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (21, 'Godown')"));
    // No credit days are given here. Cases that need them set them, as dueDateFollowsTheDate()
    // does, and the "30" in storedInvoiceReopens() has to come from the dates.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress) VALUES (41, 'C', "
                           "'Acme Traders', '1 Mill Road')"));
    // A template of three rows: the goods, a tax on them, the total.
    forms::salesVatTemplate(c_, {});
}

// Keeps the seeded types and changes only "IR". Sales and purchase values differ in the items and
// the template, so a form that took the sales side would show a wrong account or column at once.
void TstFrmII::purchaseSetUp()
{
    // The template's own purchase type, with defaults and the ledger types
    // of its header (supplier, cash) and its lines (purchase, expense).
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefAccID = 11, DefLocID = 21, DefTmplID = 31, DocHAccCode = 'SR;C;', "
                           "DocDAccCode = 'PAC;E;' WHERE DocSName = 'IR'"));
    // A failure here leaves only this function, not the case that called it. A caller that must
    // not go on, such as tabKeys(), has to ask currentTestFailed().
    QVERIFY(forms::grantDocTypes(c_, {QStringLiteral("IR")}));
    // By their ledger types 403 and 404 may stand on a purchase line, 11 and 12 on the header. 401
    // is income and fits neither, which the item Washer relies on.
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (11, 'Cash A/c', 'Cash'), "
                           "(12, 'Bolt Makers', 'Supplier'), (401, 'Sales A/c', 'Income'), "
                           "(403, 'Purchases', 'Purchase Account'), (404, 'Carriage', 'Expense')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (21, 'Godown')"));
    // Supplier 41 has an account of its own and 30 days. Supplier 42 has account 0, meaning none,
    // so its pick must fall back on the type's default account, with 7 days.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress, PrcCatID, AccID, CreditDays) "
                           "VALUES (41, 'S', 'Bolt Makers', '2 Dock Street', 52, 12, 30), "
                           "(42, 'S', 'Nut House', '3 Quay', 52, 0, 7)"));
    // Both suppliers point at this category, so picking either one also settles which rates the
    // items take.
    c_.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (52, 'S', 1, 'Wholesale')"));
    // Each item's sales columns differ from its purchase ones.
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID, SRegCol, PAccID, PRegCol) VALUES "
                           "(7, 'Bolt', 'I', 401, 'VAT 4%', 403, 'Input VAT'), "
                           "(8, 'Carriage note', 'N', 401, 'VAT 4%', 404, 'Freight In'), "
                           "(9, 'Nut', 'I', 401, 'VAT 4%', NULL, NULL), "
                           "(10, 'Washer', 'I', 403, 'VAT 4%', 401, 'Input VAT')"));
    // The rates hang on the price category. In category 52 a Bolt costs 2.5, so 40 of them make
    // 100, and the carriage note is 100; the amounts expected after a save follow from these two.
    c_.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                           "(7, 52, 'Nos', 2.5, 'Y'), (8, 52, 'Job', 100, 'Y'), (9, 52, 'Box', 5, 'Y'), "
                           "(10, 52, 'Nos', 1, 'Y')"));
    // After the new year's columns "Sales" and "Purchase".
    c_.exec(QStringLiteral("INSERT INTO TaxRegisterCols (TaxType, SrNo, ColName) VALUES ('Sales', 2, 'VAT 4%'), "
                           "('Purchase', 2, 'Input VAT')"));
    // A template with both sides' columns: the goods, a tax, the total.
    c_.exec(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus) VALUES (31, 'Purchases 4%', "
                           "'ACTIVE')"));
    // Row 1 adds up the Amount column, row 2 takes 4 percent of it, row 3 adds both. Lines of 100
    // and 100 give goods 200, VAT 8 and a total of 208. The VAT row has account 301 for sales and
    // 302 for purchases; its rounding "N" and 2 show up in the grid as the tag ending "#N(2)".
    c_.exec(QStringLiteral("INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, RowRate, "
                           "RowRoundOffTo, RowRoundOffValue, RowFormula, RowSRCol, RowPRCol, RowSAccID, RowPAccID) VALUES "
                           "(31, 1, 'GOODS', 'Goods', 'COLUMNTOTAL', 'NONE', 0, '', 0, '{Amount}', NULL, NULL, 0, 0), "
                           "(31, 2, 'VAT', 'VAT', 'TAX', 'PERCENTAGE', 4, 'N', 2, '[GOODS]*[VATRATE]/100', 'VAT 4%', "
                           "'Input VAT', 301, 302), "
                           "(31, 3, 'TOTAL', 'Total', 'GRANDTOTAL', 'NONE', 0, '', 0, '[GOODS]+[VAT]', NULL, NULL, 0, 0)"));
}

// As the browser does: the lock first, then the form by its kind's key.
TradeDocForm* TstFrmII::open(qint64 id, bool add)
{
    // The caption follows the mode: a new document reads "Adding record to Invoice Issue ...", a
    // stored one "Editing record to Invoice Issue ...".
    return forms::openInvoice(id, add,
                             (add ? QStringLiteral("Adding record to ") : QStringLiteral("Editing record to ")) +
                                 QStringLiteral("Invoice Issue ..."));
}

// Opens document 5, which has no stored row, and checks what a fresh form fills in from the type,
// the year and the working date.
void TstFrmII::newInvoice()
{
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    QCOMPARE(f->objectName(), QStringLiteral("frmII"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Adding record to Invoice Issue ..."));
    QCOMPARE(f->lblDocCaption->text(), QStringLiteral("Invoice Issue"));
    // No invoice is stored yet, so the automatic number starts at 1.
    QCOMPARE(f->txtDocNo->DocNoValue(), 1);
    QCOMPARE(f->txtDocDate->date(), QDate(2026, 4, 10));
    // Without credit days the due date is the document's own date.
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 4, 10));
    // The date box is held to the year that is open, 1 April 2026 to 31 March 2027.
    QCOMPARE(f->txtDocDate->minimumDate(), QDate(2026, 4, 1));
    QCOMPARE(f->txtDocDate->maximumDate(), QDate(2027, 3, 31));
    QCOMPARE(f->txtDocDate->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Cash A/c"));
    QCOMPARE(f->txtHeaderAccount->Tag(), QStringLiteral("11"));
    QCOMPARE(f->txtLocation->text(), QStringLiteral("Godown"));
    QCOMPARE(f->IG->Rows(), 5);
    QCOMPARE(f->IG->ColName(1), QStringLiteral("Narration"));
    QCOMPARE(f->IC->Cols(), 2);
    // A column is found only by its name in braces. The bare name answers -1, which a caller must
    // not use as a column index.
    QCOMPARE(f->GetColPos(QStringLiteral("{Quantity}")), 3);
    QCOMPARE(f->GetColPos(QStringLiteral("Quantity")), -1);
    // A new document starts at 1. A stored one opens with its version already raised by one, as
    // storedInvoiceReopens() shows.
    QCOMPARE(f->document()->header().version, 1);
    // Filling in the defaults must not count as a change, or closing an untouched form would ask
    // whether to save it.
    QVERIFY(!f->document()->modified());
    QCOMPARE(f->TabHead->count(), 4);
    const QStringList captions{"Customer Details", "Consinee Details", "Other Details", "Custom Fields"};
    const QStringList keys{"CustomerDetails", "ConsineeDetails", "OtherDetails", "CustomFields"};
    // The caption is for the user, the tab's data is the key a page is known by; both have to keep
    // the same order.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(f->TabHead->tabText(i), captions[i]);
        QCOMPARE(f->TabHead->tabData(i).toString(), keys[i]);
    }
    // Only the frame of the current page is visible; the next one stays hidden until its tab is
    // chosen.
    QVERIFY(f->frHead[0]->isVisible());
    QVERIFY(!f->frHead[1]->isVisible());
    QCOMPARE(f->cmdSave->text(), QStringLiteral("&Save"));
    QCOMPARE(f->cmdAnCats->text(), QStringLiteral("Set &Analysis Categories"));
    QCOMPARE(f->cmdNewItem->text(), QStringLiteral("New Item..."));
    QVERIFY(f->cmdSave->isEnabled());
    QCOMPARE(f->grCustom->TabName(), QStringLiteral("II"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// As a new user would: Transactions, the type, New; closing frees what
// the browser held.
void TstFrmII::newInvoiceThroughTheBrowser()
{
    // The heading has to be stored before the browser opens and reads its tree.
    c_.exec(QStringLiteral("INSERT INTO DOCHeads (HeadSrNo, SName, Name, Enable, ImageID) VALUES (901, 'SALES', 'Sales', 1, 0)"));
    const auto [w, f] = forms::newThroughTheBrowser<TradeDocForm>(QStringLiteral("II"));
    // Takes over the browser at once, so it is deleted also when one of the checks below ends the
    // case early.
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(w);
    QVERIFY(f);
    // The text of the first box becomes the failure message. value(0) gives an empty box when
    // there is none, so the message can be built in either case.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->objectName(), QStringLiteral("frmII"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Adding record to Invoice Issue ..."));
    QCOMPARE(f->txtDocNo->DocNoValue(), 1);
    QCOMPARE(f->txtDocDate->date(), QDate(2026, 4, 10));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Cash A/c"));
    QCOMPARE(f->txtLocation->text(), QStringLiteral("Godown"));
    QCOMPARE(f->IG->Rows(), 5);
    QCOMPARE(forms::closeFreesItsHold(c_, f), QStringLiteral("1|0|0"));
}

// Writes an invoice by hand into the header, lines, postings, charges and extension tables and
// checks that the form puts it together again: 4 at 25 makes 100, the tax row adds 5, the total is
// 105.
void TstFrmII::storedInvoiceReopens()
{
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, ChargeTmplID, ACCID, PartyID, DocPrcCatID, DueDate) "
                           "VALUES (7, 'II', '', '15', '', '/', ?, 2, 31, 12, 41, 0, ?)"),
            {QDate(2026, 4, 1), QDate(2026, 5, 1)});
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                           "InvSign, LocID, Remark) VALUES ('II', 7, 1, 3, 'Bolt', '', 4, 'Nos', 25, 'OUT', 21, '')"));
    // A posting belongs to a line through the same SrNo, here 1. SrNo 0 is the header's own
    // posting on account 12.
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES ('II', 7, 1, '', 3, 'Bolt', 100, 401, "
                           "'Cr', '0', '', 'Goods', 'S'), ('II', 7, 0, '', 0, 'Grand Total', 100, 12, 'Dr', '0', '', '', 'S')"));
    // The stored charges say 5 percent with the column "VAT 5%"; the checks below expect these
    // values in the grid.
    c_.exec(QStringLiteral("INSERT INTO DocCharges (DocID, TmplID, RowSrNo, ChargeRate, RowType, ChargeValue, RegColName, "
                           "RegSign, RoundOff) VALUES (7, 31, 1, 0, 'COLUMNTOTAL', 100, '', 'S', ''), "
                           "(7, 31, 2, 5, 'TAX', 5, 'VAT 5%', 'S', 'N(2)'), (7, 31, 3, 0, 'GRANDTOTAL', 105, '', 'S', '')"));
    // A charge's posting carries the ChargeType "V" and the charge row's number, 2. The type keeps
    // it apart from a second line's posting, which would have the number 2 as well.
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES ('II', 7, 2, 'V', 0, 'VAT', 5, 333, "
                           "'Cr', '0', '', 'VAT 5%', 'S')"));
    // The extension row's own id, 3, differs from the document's, 7, so the check on grCustom
    // shows which of the two it holds.
    c_.exec(QStringLiteral("INSERT INTO TAB_II (TABSrNo, DocID) VALUES (3, 7)"));
    TradeDocForm* f = open(7, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->txtDocNo->DocNoValue(), 15);
    QCOMPARE(f->txtPartyName->text(), QStringLiteral("Acme Traders"));
    QCOMPARE(f->txtPartyAddress->text(), QStringLiteral("1 Mill Road"));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Acme Traders"));
    // Worked out from the two dates: 1 April to 1 May is 30 days. The party itself has no credit
    // days here.
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("30"));
    QCOMPARE(f->IG->TextMatrix(1, 1), QStringLiteral("Bolt"));
    QCOMPARE(f->IG->TextMatrix(1, 6), QStringLiteral("100.00"));
    // The line grid keeps the line's account id as the row's data; 401 comes from the posting with
    // the line's number.
    QCOMPARE(f->IG->RowData(1), 401);
    QCOMPARE(f->grCustom->TabSrNo(), 3);
    QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Sales VAT"));
    QCOMPARE(f->IC->Rows(), 3);
    QCOMPARE(f->IC->TextMatrix(2, 1), QStringLiteral("5.00"));
    // The tag joins two stored values with "#": the register column before it, the rounding after
    // it.
    QCOMPARE(f->IC->CellTag(2, 2), QStringLiteral("VAT 5%#N(2)"));
    // Account 333 occurs only in the stored posting, so the row took its account from there and
    // not from the template.
    QCOMPARE(f->IC->RowData(2), 333);
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("105.00"));
    // The amount column is computed, never typed.
    QCOMPARE(f->IG->CellLock(1, 6), 2);
    // Stored as 2 and opened as 3: the version is raised on loading, ready for the next save.
    QCOMPARE(f->document()->header().version, 3);
    QVERIFY(f->cmdSave->isEnabled());
}

// Template 31 is made the type's default before the form opens. The lines are still empty, so the
// three charge rows appear but the total stays 0.00.
void TstFrmII::newInvoiceWithItsTemplate()
{
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefTmplID = 31"));
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Sales VAT"));
    QCOMPARE(f->txtChargeTmpl->Tag(), QStringLiteral("31"));
    QCOMPARE(f->IC->Rows(), 3);
    QCOMPARE(f->IC->TextMatrix(1, 0), QStringLiteral("Goods"));
    // The tax row's sales account. The purchase counterpart expects 302 from its own template.
    QCOMPARE(f->IC->RowData(2), 301);
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("0.00"));
}

// Document 9 is not stored. The form is still handed back, tells the user once and then closes
// itself through the event loop, so the checks have to wait for it.
void TstFrmII::missingHeaderCloses()
{
    TradeDocForm* f = open(9, false);
    QVERIFY(f);
    // The pointer turns null when the form is deleted, which lets the wait below test it without
    // touching freed memory.
    QPointer<TradeDocForm> alive(f);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("This record no longer exists."));
    // Either end is accepted, deleted or just hidden; what matters then is that the lock is gone
    // too.
    QTRY_VERIFY(!alive || !alive->isVisible());
    QCOMPARE(locks(), 0);
}

// The two directions differ at the ends: Right goes on from tab 4 to tab 1, Left stays on tab 1. A
// number key leaves the focus where it was, while Left and Right move it to the tab strip.
void TstFrmII::tabKeys_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("keys");  // from tab 1: "1".."4", "R", "L", "S2" (Ctrl+Shift+2), "K2" (keypad)
    QTest::addColumn<int>("tab");
    // True when the focus is expected on the tab strip after the last key.
    QTest::addColumn<bool>("stripFocused");
    QTest::newRow("Ctrl+2") << "II" << "2" << 2 << false;
    QTest::newRow("Ctrl+4 then Ctrl+3") << "II" << "4 3" << 3 << false;
    QTest::newRow("Ctrl+1 after Ctrl+4") << "II" << "4 1" << 1 << false;
    QTest::newRow("Ctrl+Right on 4 wraps to 1") << "II" << "4 R" << 1 << true;
    QTest::newRow("Ctrl+Right") << "II" << "R" << 2 << true;
    QTest::newRow("Ctrl+Left on 1 stays") << "II" << "L" << 1 << true;
    QTest::newRow("Ctrl+Left on 3") << "II" << "3 L" << 2 << true;
    QTest::newRow("Ctrl+Shift+2 does nothing") << "II" << "S2" << 1 << false;
    QTest::newRow("Ctrl+keypad 2 does nothing") << "II" << "K2" << 1 << false;
    QTest::newRow("purchase: Ctrl+Left on tab 1 stays") << "IR" << "L" << 1 << true;
    QTest::newRow("purchase: Ctrl+Right on tab 4 goes to tab 1") << "IR" << "4 R" << 1 << true;
    QTest::newRow("purchase: Ctrl+Right from tab 1") << "IR" << "R" << 2 << true;
    QTest::newRow("purchase: Ctrl+3 then Ctrl+Left") << "IR" << "3 L" << 2 << true;
}

// The keys reach the form before its controls and go on to them; one page
// shows at a time.
void TstFrmII::tabKeys()
{
    // The row is read before the set-up, as its kind decides which masters are written.
    QFETCH(QString, kind);
    QFETCH(QString, keys);
    QFETCH(int, tab);
    QFETCH(bool, stripFocused);
    setUpKind(kind);
    // A failed check in the set-up returns only from there; without this line the case would go on
    // to open a form on half the masters.
    if (QTest::currentTestFailed()) return;
    TradeDocForm* f = kind == u"IR" ? openIR(5) : open(5, true);
    QVERIFY(f);
    // Lives as long as this function. Qt drops an event filter by itself when the filter object is
    // destroyed.
    KeyCounter counter;
    f->txtLocation->installEventFilter(&counter);
    // From a box outside the pages, which no page change hides.
    forms::checkTabKeys(f, f->txtLocation, keys, tab, stripFocused);
    // Once the strip has the focus the later keys go there, so the count at the location box means
    // something only in the other rows.
    if (!QTest::currentTestFailed() && !stripFocused) {
        QCOMPARE(QApplication::focusWidget(), f->txtLocation);
        // The form took no key from the control.
        QCOMPARE(counter.keys, static_cast<int>(keys.split(u' ').size()));
    }
}

// Registering the trading forms registers their charge grids as designed.
void TstFrmII::chargeGridsDesigned()
{
    // No form is opened here. Columns 0 to 2 hold a charge's caption, rate and amount: three in
    // the design, while Cols() on an open form answers 2, as newInvoice() shows.
    for (const char* form : {"frmII", "frmIR"}) {
        const QVariantMap d = ItemGridSettings::designed(QString::fromLatin1(form), QStringLiteral("IC"));
        QCOMPARE(d.value(QStringLiteral("Cols")).toInt(), 3);
        QCOMPARE(d.value(QStringLiteral("AutoNumbering")).toBool(), false);
    }
}

// Loads and saves a form made by hand, without the browser and its lock, and follows one extra
// field from TAB_II to the box and back to the document.
void TstFrmII::kindControlHooks()
{
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocDate, "
                           "Version) VALUES (9, 'II', '', '3', '', ?, 1)"),
            {QDate(2026, 4, 5)});
    c_.exec(QStringLiteral("INSERT INTO TAB_II (TABSrNo, DocID, PONo) VALUES (1, 9, 'PO-7')"));
    HookedII f;
    // The fields an opener would set have to be there before Form_Load(), which loads the document
    // they name.
    f.strDocID = QStringLiteral("9");
    f.strDocName = QStringLiteral("II");
    f.strUser = QStringLiteral("Asha");
    f.Form_Load();
    // The control is added before the values are shown, and nothing is gathered by loading alone.
    QCOMPARE(f.calls, (QStringList{"add", "show"}));
    QCOMPARE(f.txtPONo->text(), QStringLiteral("PO-7"));
    f.txtPONo->setText(QStringLiteral("PO-8"));
    // Only the gathering matters here, so the save's result is not read; the changed "PO-8" must
    // have reached the document.
    f.saveDocument();
    QCOMPARE(f.calls, (QStringList{"add", "show", "gather"}));
    QCOMPARE(f.document()->header().kindFields.value(QStringLiteral("PONo")).toString(), QStringLiteral("PO-8"));
}

void TstFrmII::closingFreesTheLock_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("close box") << false;
    QTest::newRow("Ctrl+F4") << true;
}

// Closes the form once by its close box and once by key, then opens the same document again, which
// works only if the first lock is gone.
void TstFrmII::closingFreesTheLock()
{
    QFETCH(bool, byKey);
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    QCOMPARE(locks(), 1);
    QPointer<TradeDocForm> alive(f);
    if (byKey) {
        // A key reaches the form only while its window is active, so the activation is waited for
        // first.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // Sent to the control that has the focus, as a real key would be, and to the form itself
        // only when nothing has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_F4, Qt::ControlModifier);
    } else {
        f->close();
    }
    // Waits with the event loop running, because the closing and the deletion need not be finished
    // when the call returns.
    QTRY_COMPARE(locks(), 0);
    QTRY_VERIFY(!alive);
    // A second opening of the same document succeeds.
    TradeDocForm* again = open(5, true);
    QVERIFY(again);
    QCOMPARE(locks(), 1);
}

// Three owners for three questions: 5 is the new document a case opens, 7 the stored one, and 6 a
// bystander whose values must survive whatever happens to the others.
void TstFrmII::storeAnalysis() const
{
    c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel, ColNo) VALUES "
                           "(5, 1, 4, 'North', 'DOC HEADER', 0), (5, 2, 0, 'Rush', 'DOC HEADER', 0), "
                           "(6, 1, 5, 'South', 'DOC HEADER', 0), (6, 2, 0, 'Slow', 'DOC HEADER', 0), "
                           "(7, 1, 4, 'North', 'DOC HEADER', 0), (7, 2, 0, 'Kept', 'DOC HEADER', 0)"));
}

// Makes the numbers manual and stores invoice 8 under number 1. A case then gives its form the
// number 1 too, and the save has to refuse it.
void TstFrmII::numberTaken() const
{
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoType = 'MANUAL'"));
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version) VALUES (8, 'II', '', '1', '', '/', ?, 1)"),
            {QDate(2026, 4, 1)});
}

// Replaces the running of dialogs by a recorder: a command builds its dialog as usual, but instead
// of waiting for a user the runner notes its caption and id and returns at once.
void TstFrmII::recordDialogs()
{
    masters::registerWindows();
    // Full rights on the items and the customers.
    forms::grantMasterLists(c_, {QStringLiteral("Items"), QStringLiteral("Customers")});
    // The type of the dialog decides what is noted. A party dialog adds its party type after a bar
    // and the analysis window gives its document kind and source, so one list can serve all the
    // cases.
    shell::setDialogRunner([this](QDialog& d) {
        if (auto* item = qobject_cast<dlgItem*>(&d)) dialogs_.append({d.windowTitle(), item->strMSTSrNo});
        else if (auto* party = qobject_cast<dlgParty*>(&d))
            dialogs_.append({d.windowTitle() + u'|' + party->txtType->text(), party->strMSTSrNo});
        else if (auto* an = qobject_cast<dlgFlyAnCat*>(&d))
            dialogs_.append({an->strTXNType + u'|' + an->strSource, an->lnMSTID});
        // The function is moved out before it is called. When it opens a second dialog, the runner
        // comes here again, finds nothing and simply returns.
        if (inDialog_) std::exchange(inDialog_, {})();
        // A QDialog that was never run has the result 0, which is Rejected, so the command goes on
        // as if the user had cancelled the dialog.
        return d.result();
    });
}

// Cancel asks nothing, even for a modified document, and leaves none of the
// new document's values for the next document given its id.
void TstFrmII::cancelOfANewOneDropsItsAnalysis()
{
    storeAnalysis();
    installStockSettlement(&settlement_);
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    // Typing marks the document as modified, which is why the click on Cancel brings up the close
    // question once.
    QTest::keyClicks(f->txtConsinee, QStringLiteral("Ravi"));
    QVERIFY(f->document()->modified());
    QPointer<TradeDocForm> alive(f);
    // Cancel asks as the close does; No drops the changes.
    env_->sink().answers = {MsgResult::No};
    QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    QTRY_VERIFY(!alive);
    QCOMPARE(forms::boxesShown(env_->sink()), QStringList{forms::closeQuestionBox()});
    // The values of the unsaved document 5 go with it, while those of document 6 remain.
    QCOMPARE(analysisRows(5), 0);
    QCOMPARE(analysisRows(6), 2);
    QCOMPARE(settlement_.discarded, QList<qint64>{5});
    QCOMPARE(locks(), 0);
    // The id reserved for the new document is given back as well.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
}

// The stored counterpart: document 7 is untouched, so no question comes and no answer is queued.
// Its analysis values, header and line must all still be there, while its pending settlements are
// discarded as for a new one.
void TstFrmII::cancelOfASavedOneDeletesNothing()
{
    storeAnalysis();
    installStockSettlement(&settlement_);
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, ChargeTmplID, ACCID, PartyID, DocPrcCatID, DueDate) "
                           "VALUES (7, 'II', '', '15', '', '/', ?, 2, 0, 12, 41, 0, ?)"),
            {QDate(2026, 4, 1), QDate(2026, 5, 1)});
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                           "InvSign, LocID, Remark) VALUES ('II', 7, 1, 3, 'Bolt', '', 4, 'Nos', 25, 'OUT', 21, '')"));
    TradeDocForm* f = open(7, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QPointer<TradeDocForm> alive(f);
    QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    QTRY_VERIFY(!alive);
    QCOMPARE(analysisRows(7), 2);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 7")).toInt(), 1);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocID = 7")).toInt(), 1);
    // Its pending settlements must not reach a later save.
    QCOMPARE(settlement_.discarded, QList<qint64>{7});
    QCOMPARE(locks(), 0);
}

void TstFrmII::closeQuestion_data()
{
    // Whether something is typed first; only then can the question appear.
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QString>("how");  // "box" (the close box) or "key" (Ctrl+F4)
    QTest::addColumn<int>("answer");   // a MsgResult
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    // Whether the values kept under the new document's id are gone afterwards. In each row this
    // goes with closing, since document 5 is never saved here.
    QTest::addColumn<bool>("dropped");
    const int yes = int(MsgResult::Yes), no = int(MsgResult::No), cancel = int(MsgResult::Cancel);
    // The queued Yes is never used in this row: without a change there is no question, yet the
    // values of the new document are dropped.
    QTest::newRow("unmodified: closes at once") << false << "box" << yes << false << true << true;
    // Its number is taken: the save refuses it, and it stays.
    QTest::newRow("Yes, the save refuses: stays") << true << "box" << yes << true << false << false;
    QTest::newRow("No: closes unsaved") << true << "box" << no << true << true << true;
    QTest::newRow("Cancel: stays") << true << "box" << cancel << true << false << false;
    QTest::newRow("Ctrl+F4, Cancel: stays") << true << "key" << cancel << true << false << false;
    QTest::newRow("Ctrl+F4, No: closes") << true << "key" << no << true << true << true;
    // Cancel closes as the window's own close does.
    QTest::newRow("Cancel, unmodified: closes at once") << false << "cancel" << yes << false << true << true;
    QTest::newRow("Cancel, Cancel: stays") << true << "cancel" << cancel << true << false << false;
    QTest::newRow("Cancel, No: closes unsaved") << true << "cancel" << no << true << true << true;
}

void TstFrmII::closeQuestion()
{
    QFETCH(bool, modify);
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    QFETCH(bool, dropped);
    storeAnalysis();
    installStockSettlement(&settlement_);
    // Has to come before open(), because the form takes the way its type numbers documents when it
    // loads.
    numberTaken();
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    // The number invoice 8 already holds. The check on modified() below shows that setting it from
    // code does not count as a change.
    f->txtDocNo->setDocNo(1);
    if (modify) QTest::keyClicks(f->txtConsinee, QStringLiteral("Ravi"));
    QCOMPARE(f->document()->modified(), modify);
    // The answer waits in the queue until a box asks for one.
    env_->sink().answers = {MsgResult(answer)};
    QPointer<TradeDocForm> alive(f);
    if (how == u"key") {
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_F4, Qt::ControlModifier);
    } else if (how == u"cancel") {
        QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    } else {
        f->close();
    }
    // The two outcomes need different waits: for the form to vanish, or for the question to have
    // been shown.
    if (closes) {
        QTRY_VERIFY(!alive);
        QCOMPARE(locks(), 0);
    } else {
        QTRY_VERIFY(!env_->sink().boxes.isEmpty());
        // Gives a close that is still under way the time to happen; without the pause a form about
        // to vanish would pass as one that stayed.
        QTest::qWait(20);
        QVERIFY(alive && alive->isVisible());
        // The rows that stay all typed "Ravi" first, and the text must not be lost.
        QCOMPARE(f->txtConsinee->text(), QStringLiteral("Ravi"));
        QCOMPARE(locks(), 1);
    }
    // Asked first; a refusing save shows its own reason after.
    const QStringList shown = forms::boxesShown(env_->sink());
    // value(0) is an empty string when no box was shown, which is just what the rows without a
    // question expect.
    QCOMPARE(shown.value(0), asked ? forms::closeQuestionBox() : QString());
    // The number of boxes is left open for the rows that ask and stay, since a refused save adds a
    // message of its own after the question.
    if (!asked || closes) QCOMPARE(shown.size(), asked ? 1 : 0);
    QCOMPARE(analysisRows(5), dropped ? 0 : 2);
    QCOMPARE(analysisRows(6), 2);
    // The discarding goes with the closing: a form that stays still needs its pending settlements.
    QCOMPARE(settlement_.discarded, dropped ? QList<qint64>{5} : QList<qint64>{});
}

// Credit days 30: the due date made from them follows a date changed
// after the party was picked.
void TstFrmII::dueDateFollowsTheDate()
{
    // Written before the form opens and the party is picked; the pick reads the days.
    c_.exec(QStringLiteral("UPDATE TAB_Parties SET CreditDays = 30 WHERE TabSrNo = 41"));
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Acme Traders"));
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("30"));
    // 10 April and 30 days.
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 5, 10));
    // Changed after the pick, so the due date has to be worked out again from the days in the box:
    // 20 April and 30 days give 20 May.
    f->txtDocDate->setDate(QDate(2026, 4, 20));
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 5, 20));
    // The document's header has to follow as well as the box, because it is what a save works
    // from.
    QCOMPARE(f->document()->header().dueDate, QDate(2026, 5, 20));
}

// A stored invoice without a due date keeps none when saved, until the
// user sets one.
void TstFrmII::noDueDateStaysNone()
{
    // The due date is NULL in the table. A date box has to show some date, so the form must
    // remember that there was none.
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, ChargeTmplID, ACCID, PartyID, DocPrcCatID, DueDate) "
                           "VALUES (7, 'II', '', '15', '', '/', ?, 2, 0, 12, 41, 0, NULL)"),
            {QDate(2026, 4, 1)});
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                           "InvSign, LocID, Remark) VALUES ('II', 7, 1, 3, 'Bolt', '', 4, 'Nos', 25, 'OUT', 21, '')"));
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES ('II', 7, 1, '', 3, 'Bolt', 100, 401, "
                           "'Cr', '0', '', 'Goods', 'S'), ('II', 7, 0, '', 0, 'Grand Total', 100, 12, 'Dr', '0', '', '', 'S')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_II (TABSrNo, DocID) VALUES (3, 7)"));
    const QString due = QStringLiteral("SELECT DueDate FROM TAB_DOCHdr WHERE TABSrNo = 7");
    // Two rounds on the same stored invoice. The first saves an unrelated change and the column
    // must still be NULL; the second opens what the first saved and sets a date.
    for (const bool setByUser : {false, true}) {
        TradeDocForm* f = open(7, false);
        QVERIFY(f);
        // A change that has nothing to do with the due date gives the save something to write.
        QTest::keyClicks(f->txtConsinee, QStringLiteral("Ravi"));
        if (setByUser) f->txtDueDate->setDate(QDate(2026, 6, 1));
        QPointer<TradeDocForm> alive(f);
        f->cmdSave_Click();
        // A successful save closes the form. If it stays, the texts of the boxes shown say why.
        QTRY_VERIFY2(!alive, qPrintable(env_->sink().texts().join(u'|')));
        if (setByUser) QCOMPARE(c_.scalar(due).toDate(), QDate(2026, 6, 1));
        else QVERIFY(c_.scalar(due).isNull());
    }
}

// The credit days as a number box: its text selected on entering and by
// Ctrl+A, so 15 typed over 15 stays 15; past 9999 days the save refuses.
void TstFrmII::creditDaysBox()
{
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    f->show();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Acme Traders"));
    f->txtCrLimitDays->setText(QStringLiteral("15"));
    // The focus leaves the box and returns, since the text is selected on entering and not when it
    // is set from code.
    f->txtConsinee->setFocus();
    f->txtCrLimitDays->setFocus();
    QTRY_COMPARE(f->txtCrLimitDays->selectedText(), QStringLiteral("15"));
    // Moving the cursor drops the selection, so the one found after the next key can only come
    // from Ctrl+A.
    f->txtCrLimitDays->setCursorPosition(2);
    QTest::keyClick(f->txtCrLimitDays, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f->txtCrLimitDays->selectedText(), QStringLiteral("15"));
    // The first digit replaces the selected text; without the selection the box would end up
    // longer than "15".
    QTest::keyClicks(f->txtCrLimitDays, QStringLiteral("15"));
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("15"));
    // 10 April and the 15 days typed.
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 4, 25));

    // Text and tag are set together, as a pick would leave them, so that the credit days are the
    // only thing left for the save to refuse.
    f->txtHeaderAccount->setText(QStringLiteral("Acme Traders"));
    f->txtHeaderAccount->setTag(QStringLiteral("12"));
    // Five digits can stand in the box; the limit of 9999 is enforced by the save.
    f->txtCrLimitDays->setText(QStringLiteral("15151"));
    env_->sink().clear();
    f->cmdSave_Click();
    QCOMPARE(env_->sink().texts(), QStringList{"Credit Days must be between 0 and 9999."});
    // The refusal leads the user back to the box it is about.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->txtCrLimitDays));
    QVERIFY(f->isVisible());
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
}

// The working date chosen (15 November) stays through an invoice and a
// report's date, the automatic update on: it moves only with the day.
void TstFrmII::workingDateKept()
{
    // Switched on for this case and off again at its end, because the options belong to the run
    // state shared by the forms.
    rs().opt.op_var_AutoDateUpdate = true;
    rs().setWorkDate(QDate(2026, 11, 15));
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    // The new invoice takes the chosen date and not the session's 10 April; it lies inside the
    // year, so the date box accepts it.
    QCOMPARE(f->txtDocDate->date(), QDate(2026, 11, 15));
    QCOMPARE(modData::GetSysDate(0, QStringLiteral("dd-MMM-yyyy")), QStringLiteral("15-Nov-2026"));
    QCOMPARE(modData::GetSysDateValue(), QDate(2026, 11, 15));
    rs().opt.op_var_AutoDateUpdate = false;
}

// The shell closes its child windows as a group and stops when one stays
// (Close Company, Log Off, Exit).
void TstFrmII::shellStopsWhenAFormStays()
{
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    QTest::keyClicks(f->txtConsinee, QStringLiteral("Ravi"));
    // A plain area takes the place of the shell's. The form becomes the content of a subwindow,
    // and closing that subwindow asks the form first.
    QMdiArea area;
    QMdiSubWindow* sub = area.addSubWindow(f);
    // A closed subwindow deletes itself; otherwise it could stay in the area's list and the last
    // check on that list would fail.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    sub->show();
    // The same group close runs twice: Cancel keeps the window and its lock, No lets both go.
    env_->sink().answers = {MsgResult::Cancel};
    area.closeAllSubWindows();
    QCOMPARE(area.subWindowList().size(), 1);
    QCOMPARE(locks(), 1);
    env_->sink().answers = {MsgResult::No};
    area.closeAllSubWindows();
    QTRY_VERIFY(area.subWindowList().isEmpty());
    QCOMPARE(locks(), 0);
    // One question for each of the two attempts.
    QCOMPARE(forms::boxesShown(env_->sink()), QStringList(2, forms::closeQuestionBox()));
}

// Print saves first; a refused save prints nothing and loses nothing.
void TstFrmII::printAfterARefusedSave()
{
    // Gives the type a report, so that the missing printout is owed to the refused save and not to
    // a type that has nothing to print.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = 7, DocRptPrmName = 'DocID=<P0>'"));
    setDocumentPrinter(&printer_);
    // Needed before the form opens; with number 1 set further down it makes the save fail.
    numberTaken();
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    f->txtDocNo->setDocNo(1);
    // Written straight into the grid. The text must still be there after the refusal, as must the
    // consignee typed next.
    f->IG->setTextMatrix(1, 1, QStringLiteral("Bolt"));
    QTest::keyClicks(f->txtConsinee, QStringLiteral("Ravi"));
    QTest::mouseClick(f->cmdPrint, Qt::LeftButton);
    QTest::qWait(20);
    QVERIFY(printer_.printed.isEmpty());
    QVERIFY(f->isVisible());
    QCOMPARE(f->IG->TextMatrix(1, 1), QStringLiteral("Bolt"));
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("Ravi"));
    QCOMPARE(locks(), 1);
}

// The values can be entered before the document is saved: they are kept
// under its reserved id.
void TstFrmII::analysisWindow()
{
    // Installs the recorder before the command runs, since the command would otherwise start its
    // dialog for real.
    recordDialogs();
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    QTest::mouseClick(f->cmdAnCats, Qt::LeftButton);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(dialogs_.size(), 1);
    QCOMPARE(dialogs_[0].first, QStringLiteral("II|DOC HEADER"));
    // The id the form was opened with, though no document row has been stored under it.
    QCOMPARE(dialogs_[0].second, qint64(5));
    QVERIFY(f->isVisible());
    // Opening the analysis window is not a change to the document, so closing the invoice
    // afterwards would ask nothing.
    QVERIFY(!f->document()->modified());
}

// Each user's new item gets its own reserved id, locked while its dialog
// is open.
void TstFrmII::newItemByTwoUsersAtOnce()
{
    recordDialogs();
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    // Runs while Asha's dialog counts as open: the session becomes Ravi's, New Item is called a
    // second time on the same form, and Asha is put back before her own call goes on.
    inDialog_ = [&] {
        modData::SetStstUser(QStringLiteral("Ravi"), 2);
        f->cmdNewItem_Click();
        modData::SetStstUser(QStringLiteral("Asha"), 1);
    };
    QTest::mouseClick(f->cmdNewItem, Qt::LeftButton);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    // Asha's dialog is first and Ravi's second, since the outer one is noted before the inner one
    // opens.
    QCOMPARE(dialogs_.size(), 2);
    QCOMPARE(dialogs_[0].first, QStringLiteral("Adding record to Item..."));
    QCOMPARE(dialogs_[1].first, QStringLiteral("Adding record to Item..."));
    // The first id is still reserved when the second is asked for, so the two must differ.
    QVERIFY(dialogs_[0].second != dialogs_[1].second);
    QCOMPARE(locks(), 1);  // the invoice's own
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);  // both ids given back
    QVERIFY(f->isVisible());
}

// An id another user holds by its lock opens no dialog for a second user.
void TstFrmII::newItemRefusedByTheLock()
{
    recordDialogs();
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    // The id New Item is about to ask for. Ravi's lock on it, under the list's name "Items", plays
    // the part of his open dialog.
    const qint64 next = modData::NextId(c_, QStringLiteral("TAB_NarrMst"));
    QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Items"), next));
    QTest::mouseClick(f->cmdNewItem, Qt::LeftButton);
    QVERIFY(dialogs_.isEmpty());
    // One message and no dialog, and it names the user who holds the lock.
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY2(env_->sink().boxes[0].text.contains(QStringLiteral("Ravi")), qPrintable(env_->sink().boxes[0].text));
    QCOMPARE(locks(), 2);  // the invoice's and Ravi's
    // The refused attempt must leave no reservation behind, or the id would be lost to later
    // users.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
    QVERIFY(f->isVisible());
}

// New Party on a sales invoice opens the customer's dialog. The text after the bar is the party
// type shown in it.
void TstFrmII::newPartyOfTheCustomers()
{
    recordDialogs();
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    QTest::mouseClick(f->cmdNewParty, Qt::LeftButton);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(dialogs_.size(), 1);
    QCOMPARE(dialogs_[0].first, QStringLiteral("Adding record to Customer...|Customer"));
    // 41 is the highest party id in the seed, so a new one has to lie above it.
    QVERIFY(dialogs_[0].second > 41);
    // Nothing on the invoice changes.
    QCOMPARE(f->txtPartyName->text(), QString());
    // The dialog comes back as cancelled, so neither the party box nor the modified state may
    // change.
    QVERIFY(!f->document()->modified());
    QCOMPARE(locks(), 1);
}

// Without the list's Add right the invoice's New Item and New Party open
// nothing and take no id and no lock.
void TstFrmII::newMastersNeedTheAddRight()
{
    recordDialogs();
    // Comes after recordDialogs(), which grants full rights on both lists; the other way round the
    // grant would undo it.
    c_.exec(QStringLiteral("UPDATE MODUSRS SET GrantCode = '011' WHERE MenuType = 2"));
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    QTest::mouseClick(f->cmdNewItem, Qt::LeftButton);
    QTest::mouseClick(f->cmdNewParty, Qt::LeftButton);
    QVERIFY(dialogs_.isEmpty());
    QStringList texts;
    for (const auto& b : env_->sink().boxes) texts << b.text;
    // One refusal for each command, in the order of the clicks, each naming its own list.
    QCOMPARE(texts, (QStringList{QStringLiteral("You do not have the rights to add a record to Items."),
                                 QStringLiteral("You do not have the rights to add a record to Customers.")}));
    QCOMPARE(locks(), 1);  // the invoice's own
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
    QVERIFY(f->isVisible());
}

// The purchase counterpart of open(), typed as frmIR so that the cases can reach the members of
// that form.
frmIR* TstFrmII::openIR(qint64 id, bool add)
{
    return forms::openForm<frmIR>(QStringLiteral("IR"), QStringLiteral("IR"), kTypeName, id, add);
}

// Puts the item's answer ahead of the others, because the lists are answered in the order they
// open.
void TstFrmII::pickItem(frmIR* f, int Row, const QString& key, const QString& name, const QList<Answer>& more)
{
    listKeyInCell(f->IG, Row, cNarration, QList<Answer>{{key, name}} + more);
}

// The same first look as newInvoice(), for the purchase type: its supplier page, the defaults
// shown by name and the purchase side of the template.
void TstFrmII::purchaseNewInvoice()
{
    frmIR* f = openIR(5);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->objectName(), QStringLiteral("frmIR"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Adding record to ") + kTypeName + QStringLiteral(" ..."));
    QCOMPARE(f->lblDocCaption->text(), kTypeName);
    // The labels are looked up by their text among all the form's children, so the check does not
    // depend on where they stand.
    QStringList labels;
    for (const QLabel* l : f->findChildren<QLabel*>()) labels << l->text();
    for (const char* t : {"Invoice No", "Date", "Grand Total", "Contact Person", "Credit Days", "Due Date",
                          "Delivery Address", "Payment Terms", "Delivery Terms", "Mode of Delivery", "Destination",
                          "Price Category", "Location", "Charge Template"})
        QVERIFY2(labels.contains(QString::fromLatin1(t)), t);

    // The supplier's page first, shown.
    const QStringList captions{"Supplier Details", "Consinee Details", "Other Details", "Custom Fields"};
    const QStringList keys{"SupplierDetails", "ConsineeDetails", "OtherDetails", "CustomFields"};
    QCOMPARE(f->TabHead->count(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(f->TabHead->tabText(i), captions[i]);
        QCOMPARE(f->TabHead->tabData(i).toString(), keys[i]);
    }
    QCOMPARE(f->TabHead->currentIndex(), 0);
    QVERIFY(f->frHead[0]->isVisible());
    QVERIFY(!f->frHead[1]->isVisible());

    // The number, the dates, the type's defaults by name, five lines.
    QCOMPARE(f->txtDocNo->DocNoValue(), 1);
    QCOMPARE(f->txtDocDate->date(), QDate(2026, 4, 10));
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 4, 10));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Cash A/c"));
    QCOMPARE(f->txtHeaderAccount->Tag(), QStringLiteral("11"));
    QCOMPARE(f->txtLocation->text(), QStringLiteral("Godown"));
    QCOMPARE(f->txtLocation->Tag(), QStringLiteral("21"));
    QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Purchases 4%"));
    QCOMPARE(f->txtChargeTmpl->Tag(), QStringLiteral("31"));
    QCOMPARE(f->IG->Rows(), 5);
    QCOMPARE(f->IG->ColName(cNarration), QStringLiteral("Narration"));
    QCOMPARE(f->document()->header().version, 1);
    QVERIFY(!f->document()->modified());

    // The charge rows take the template's purchase columns.
    QCOMPARE(f->IC->Rows(), 3);
    // Made from the template's purchase column and its rounding. The sales column of the same row
    // would give "VAT 4%#N(2)".
    QCOMPARE(f->IC->CellTag(2, 2), QStringLiteral("Input VAT#N(2)"));
    QCOMPARE(f->IC->RowData(2), 302);

    // The contact person's box is filled by nothing.
    QVERIFY(f->Text2->text().isEmpty());
    QVERIFY(f->Text2->isReadOnly());
    QCOMPARE(f->grCustom->IncludeString(), QStringLiteral("IR"));
    QCOMPARE(f->grCustom->TabName(), QStringLiteral("IR"));
    // There is no extension row yet; the first save creates one.
    QCOMPARE(f->grCustom->TabSrNo(), 0);
    QCOMPARE(f->cmdSave->text(), QStringLiteral("&Save"));
    QCOMPARE(f->cmdPrint->text(), QStringLiteral("&Print"));
    QCOMPARE(f->cmdCancel->text(), QStringLiteral("&Cancel"));
    QCOMPARE(f->cmdAnCats->text(), QStringLiteral("Set &Analysis Categories"));
    QCOMPARE(f->cmdNewItem->text(), QStringLiteral("New Item..."));
    QVERIFY(f->cmdNewParty);
    QVERIFY(f->cmdSave->isEnabled());
    QVERIFY(f->cmdPrint->isEnabled());
}

// As a new user would: Transactions, the purchase type, New; closing frees
// what the browser held.
void TstFrmII::purchaseNewInvoiceThroughTheBrowser()
{
    const auto [w, f] = forms::newThroughTheBrowser<frmIR>(QStringLiteral("IR"));
    std::unique_ptr<frmTrans> browser(w);
    QVERIFY(w);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->windowTitle(), QStringLiteral("Adding record to ") + kTypeName + QStringLiteral(" ..."));
    QCOMPARE(f->TabHead->tabText(0), QStringLiteral("Supplier Details"));
    QCOMPARE(f->txtDocNo->DocNoValue(), 1);
    QCOMPARE(f->IG->Rows(), 5);
    QCOMPARE(forms::closeFreesItsHold(c_, f), QStringLiteral("1|0|0"));
}

// Two ways in which a stored invoice can point at nothing: no charge template at all, and a
// supplier id, 99, that has no row.
void TstFrmII::purchaseStoredInvoiceReopens_data()
{
    // A variant, so that a row can also say NULL.
    QTest::addColumn<QVariant>("tmpl");
    QTest::addColumn<qint64>("party");
    QTest::addColumn<QString>("partyName");
    QTest::addColumn<QString>("address");
    QTest::newRow("saved without a template")
        << QVariant(QMetaType(QMetaType::LongLong)) << qint64(41) << "Bolt Makers" << "2 Dock Street";
    QTest::newRow("supplier deleted since") << QVariant(qint64(31)) << qint64(99) << "" << "";
}

// The header loads whatever master is gone; the lines and postings come
// back on their purchase accounts and columns.
void TstFrmII::purchaseStoredInvoiceReopens()
{
    QFETCH(QVariant, tmpl);
    QFETCH(qint64, party);
    QFETCH(QString, partyName);
    QFETCH(QString, address);
    // Each terms field gets a text of its own, so that two swapped boxes would show. The quote in
    // O'Brien is doubled for the SQL literal.
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, ChargeTmplID, ACCID, PartyID, DocPrcCatID, DueDate, ConsineeName, "
                           "ConsineeAddress, PaymentTerms, DeliveryTerms, DeliveredThru, Destination) "
                           "VALUES (7, 'IR', '', '15', '', '/', ?, 2, ?, 12, ?, 52, ?, 'O''Brien Stores', '4 Pier', "
                           "'Net 30', 'Ex works', 'Road', 'Pune')"),
            {QDate(2026, 4, 1), tmpl, party, QDate(2026, 5, 1)});
    // The second line has no unit, which is what marks it as a narration when it is loaded.
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                           "InvSign, LocID, Remark) VALUES ('IR', 7, 1, 7, 'Bolt', '', 4, 'Nos', 25, 'IN', 21, ''), "
                           "('IR', 7, 2, 8, 'Carriage note', '', 1, '', 30, 'IN', 21, '')"));
    // The two lines are debits of 100 and 30, and the header's row 0 is the credit of 130 on the
    // supplier's account.
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES "
                           "('IR', 7, 1, '', 7, 'Bolt', 100, 403, 'Dr', '0', '', 'Input VAT', 'P'), "
                           "('IR', 7, 2, '', 8, 'Carriage note', 30, 404, 'Dr', '0', '', 'Freight In', 'P'), "
                           "('IR', 7, 0, '', 0, 'Grand Total', 130, 12, 'Cr', '0', '', '', 'P')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_IR (TABSrNo, DocID) VALUES (3, 7)"));
    frmIR* f = openIR(7, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->windowTitle(), QStringLiteral("Editing record to ") + kTypeName + QStringLiteral(" ..."));
    QCOMPARE(f->txtDocNo->DocNoValue(), 15);
    QCOMPARE(f->txtDocDate->date(), QDate(2026, 4, 1));
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 5, 1));
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("30"));
    QCOMPARE(f->txtPartyName->text(), partyName);
    // The tag keeps the stored id even when the supplier is gone and the name is blank, so the
    // reference is not lost by opening the invoice.
    QCOMPARE(f->txtPartyName->Tag(), QString::number(party));
    QCOMPARE(f->txtPartyAddress->text(), address);
    // The account's name comes from the account master, so it shows also in the row where the
    // supplier no longer exists.
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Bolt Makers"));
    QCOMPARE(f->txtHeaderAccount->Tag(), QStringLiteral("12"));
    QCOMPARE(f->txtPriceCat->text(), QStringLiteral("Wholesale"));
    QCOMPARE(f->txtLocation->text(), QStringLiteral("Godown"));
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("O'Brien Stores"));
    QCOMPARE(f->txtConAddress->text(), QStringLiteral("4 Pier"));
    QCOMPARE(f->txtPTerms->text(), QStringLiteral("Net 30"));
    QCOMPARE(f->txtDTerms->text(), QStringLiteral("Ex works"));
    QCOMPARE(f->txtMode->text(), QStringLiteral("Road"));
    QCOMPARE(f->txtDestination->text(), QStringLiteral("Pune"));
    // The two lines and an empty one after them.
    QCOMPARE(f->IG->Rows(), 3);
    QCOMPARE(f->IG->TextMatrix(3, cNarration), QString());
    QCOMPARE(f->IG->TextMatrix(1, cNarration), QStringLiteral("Bolt"));
    QCOMPARE(f->IG->RowData(1), 403);
    // A line's register column is kept as the tag of its column 0, next to the account id in the
    // row's data.
    QCOMPARE(f->IG->CellTag(1, 0), QStringLiteral("Input VAT"));
    QCOMPARE(f->IG->TextMatrix(1, cAmount), QStringLiteral("100.00"));
    // A line without a unit is a narration: both cells locked, quantity 1.
    QCOMPARE(f->IG->CellLock(2, cUnit), 2);
    QCOMPARE(f->IG->CellLock(2, cQuantity), 2);
    QCOMPARE(f->IG->TextMatrix(2, cQuantity), QStringLiteral("1.00"));
    QCOMPARE(f->IG->RowData(2), 404);
    QCOMPARE(f->grCustom->TabSrNo(), 3);
    QCOMPARE(f->document()->header().version, 3);
    // Without a template the charge grid keeps one blank row, locked in both its rate and amount
    // cells.
    if (tmpl.isNull()) {
        QCOMPARE(f->txtChargeTmpl->text(), QString());
        QCOMPARE(f->txtChargeTmpl->Tag(), QString());
        QCOMPARE(f->IC->Rows(), 1);
        QCOMPARE(f->IC->TextMatrix(1, 0), QString());
        QCOMPARE(f->IC->CellLock(1, 1), 2);
        QCOMPARE(f->IC->CellLock(1, 2), 2);
    } else {
        QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Purchases 4%"));
        QCOMPARE(f->IC->Rows(), 3);
        // No charges were stored, so they are worked out from the template: 4 percent of 130 is
        // 5.20, which makes 135.20.
        QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("135.20"));
    }
    QVERIFY(f->cmdSave->isEnabled());
    // Working out the charges and adding the blank line while loading must not count as the user's
    // change.
    QVERIFY(!f->document()->modified());
}

void TstFrmII::purchaseItemPicked_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("priceCat");   // a price category chosen first
    QTest::addColumn<QString>("lineCodes");  // the type's DocDAccCode
    QTest::addColumn<int>("before");        // the line's account before the pick
    QTest::addColumn<QList<Answer>>("answers");  // the lists the pick asks
    // unit, quantity, rate, account, register column of the line
    QTest::addColumn<QStringList>("line");
    QTest::addColumn<QList<int>>("locks");  // unit, quantity
    // each list asked after the item's: key suffix|start text|caption (the
    // form's own list rows give theirs)
    QTest::addColumn<QStringList>("lists");

    // No answers queued: a list that opens is then cancelled.
    const QList<Answer> none;
    QTest::newRow("item: its purchase account and column")
        << "7" << true << "PAC;E;" << 0 << none << QStringList{"Nos", "0.00", "2.50", "403", "Input VAT"}
        << QList<int>{1, 0} << QStringList();
    // The item's own account and column do not wait for a price category.
    QTest::newRow("no price category: all but the rate")
        << "7" << false << "PAC;E;" << 0 << none << QStringList{"", "0.00", "", "403", "Input VAT"} << QList<int>{1, 0}
        << QStringList();
    // Without line accounts the type asks for no account and no column, opens no list and leaves
    // the quantity blank; the item still brings its unit and rate.
    QTest::newRow("type without line accounts: unit and rate only")
        << "7" << true << "" << 0 << none << QStringList{"Nos", "", "2.50", "0", ""} << QList<int>{1, 0}
        << QStringList();
    // Item 8 is of type "N". Its rate row names the unit "Job", yet the line's unit stays blank
    // and the quantity is fixed at 1.
    QTest::newRow("narration: quantity 1, both locked")
        << "8" << true << "PAC;E;" << 0 << none << QStringList{"", "1.00", "100.00", "404", "Freight In"}
        << QList<int>{2, 2} << QStringList();
    // Washer's purchase account is 401, an income account, which "PAC;E;" does not admit. The 404
    // set on the line beforehand stays, while the register column is taken over.
    QTest::newRow("purchase account of a type the lines may not take: the earlier one kept")
        << "10" << true << "PAC;E;" << 404 << none << QStringList{"Nos", "0.00", "1.00", "404", "Input VAT"}
        << QList<int>{1, 0} << QStringList();
    // Nut has neither value, so both lists open, the account first. The first answer gives 403,
    // the second the column's name.
    QTest::newRow("neither purchase account nor column: both asked on the purchase lists")
        << "9" << true << "PAC;E;" << 0
        << QList<Answer>{{QStringLiteral("403"), QStringLiteral("Purchases")}, {QStringLiteral("1"), QStringLiteral("Input VAT")}}
        << QStringList{"Box", "0.00", "5.00", "403", "Input VAT"} << QList<int>{1, 0}
        << QStringList{"Account|<Select Purchase Account for - Nut.>|Purchase Accounts",
                       "SRegCol|<Select Purchase Register Column for - Nut.>|Purchase Register Columns"};
    // Cancelling leaves account 0 and an empty column but keeps the item on its line; the save
    // asks for them again, as purchaseLinesWithoutAccounts() shows.
    QTest::newRow("both lists cancelled")
        << "9" << true << "PAC;E;" << 0 << none << QStringList{"Box", "0.00", "5.00", "0", ""} << QList<int>{1, 0}
        << QStringList{"Account|<Select Purchase Account for - Nut.>|Purchase Accounts",
                       "SRegCol|<Select Purchase Register Column for - Nut.>|Purchase Register Columns"};
}

// Picking on a line of the real form: the item's purchase columns, never
// its sales ones; the lists are the purchase ones of the form's own rows.
void TstFrmII::purchaseItemPicked()
{
    QFETCH(QString, item);
    QFETCH(bool, priceCat);
    QFETCH(QString, lineCodes);
    QFETCH(int, before);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, line);
    QFETCH(QList<int>, locks);
    QFETCH(QStringList, lists);
    // An empty code is stored as NULL, the state of a type without line accounts. Done before the
    // form opens, which reads the type.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocDAccCode = ? WHERE DocSName = 'IR'"),
            {lineCodes.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(lineCodes)});
    frmIR* f = openIR(5);
    QVERIFY(f);
    if (priceCat) pick(f->txtPriceCat, QStringLiteral("52"), QStringLiteral("Wholesale"));
    // Gives the line an earlier account, so it can be seen whether the pick keeps or replaces it.
    if (before) f->IG->setRowData(1, before);
    // Drops the request the price category's list may have made, so that the item's list is number
    // 0 below.
    picker_.requests.clear();
    const QString name =
        c_.scalar(QStringLiteral("SELECT ItemName FROM TAB_NarrMst WHERE TabSrNo = ?"), {item.toLongLong()}).toString();
    pickItem(f, 1, item, name, answers);
    QCOMPARE(f->IG->TextMatrix(1, cNarration), name);
    // The cell shows the item's name, its tag holds the item's id.
    QCOMPARE(f->IG->CellTag(1, cNarration), item);
    QCOMPARE((QStringList{f->IG->TextMatrix(1, cUnit), f->IG->TextMatrix(1, cQuantity), f->IG->TextMatrix(1, cRate),
                          QString::number(f->IG->RowData(1)), f->IG->CellTag(1, 0)}),
             line);
    // The locks are compared only where a price category and line accounts are both present.
    if (priceCat && !lineCodes.isEmpty())
        QCOMPARE((QList<int>{f->IG->CellLock(1, cUnit), f->IG->CellLock(1, cQuantity)}), locks);
    QStringList asked;
    // Starts at 1, since request 0 is the item's own list.
    for (qsizetype i = 1; i < picker_.requests.size(); ++i) {
        const FlyListRequest& r = picker_.requests[i];
        QCOMPARE(r.strFormName, QStringLiteral("frmIR"));
        asked << r.strExtraFldName + u'|' + r.strDefValue + u'|' + r.strListCaption;
        // Only the ledger types behind the type's codes may be offered; "PAC;E;" stands for the
        // purchase and expense accounts in the query.
        if (r.strExtraFldName == u"Account") {
            QVERIFY2(r.strQuery.contains(QStringLiteral("LedgerType='Purchase Account' OR LedgerType='Expense'")),
                     qPrintable(r.strQuery));
        } else {
            // The register columns come from the purchase side, so the sales column "VAT 4%"
            // cannot be offered.
            QVERIFY2(r.strQuery.contains(QStringLiteral("TaxType = 'Purchase'")), qPrintable(r.strQuery));
        }
    }
    QCOMPARE(asked, lists);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
}

// One pick fills seven boxes and the due date. The rows differ in the supplier's account and in
// whether the type has line accounts.
void TstFrmII::purchaseSupplierPicked_data()
{
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("lineCodes");  // the type's DocDAccCode
    // name, address, price category, its tag, header account, its tag,
    // credit days
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QDate>("due");
    // 10 April and the supplier's 30 days give 10 May.
    QTest::newRow("supplier with its account")
        << "41" << "PAC;E;"
        << QStringList{"Bolt Makers", "2 Dock Street", "Wholesale", "52", "Bolt Makers", "12", "30"}
        << QDate(2026, 5, 10);
    // Nut House has 7 days, so 17 April. With account 0 the header keeps the type's account 11,
    // Cash A/c.
    QTest::newRow("no account (0, the schema's none): the type's default")
        << "42" << "PAC;E;" << QStringList{"Nut House", "3 Quay", "Wholesale", "52", "Cash A/c", "11", "7"}
        << QDate(2026, 4, 17);
    // The tag still gets the account id 12, but the box shows no name for it.
    QTest::newRow("type without line accounts: the header account unnamed")
        << "41" << "" << QStringList{"Bolt Makers", "2 Dock Street", "Wholesale", "52", "", "12", "30"}
        << QDate(2026, 5, 10);
}

void TstFrmII::purchaseSupplierPicked()
{
    QFETCH(QString, party);
    QFETCH(QString, lineCodes);
    QFETCH(QStringList, boxes);
    QFETCH(QDate, due);
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocDAccCode = ? WHERE DocSName = 'IR'"), {lineCodes});
    frmIR* f = openIR(5);
    QVERIFY(f);
    const QString name =
        c_.scalar(QStringLiteral("SELECT Name FROM TAB_Parties WHERE TabSrNo = ?"), {party.toLongLong()}).toString();
    // Queued before the key is pressed, because the list opens and is answered within that key
    // press.
    picker_.answers << Answer{party, name};
    // A letter typed in the supplier's box opens its list instead of being entered as text.
    QTest::keyClick(f->txtPartyName, Qt::Key_B);
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(picker_.requests[0].strFormName, QStringLiteral("frmIR"));
    QVERIFY(picker_.requests[0].strQuery.contains(QStringLiteral("PartyType = 'S'")));
    QCOMPARE((QStringList{f->txtPartyName->text(), f->txtPartyAddress->text(), f->txtPriceCat->text(),
                          f->txtPriceCat->Tag(), f->txtHeaderAccount->text(), f->txtHeaderAccount->Tag(),
                          f->txtCrLimitDays->text()}),
             boxes);
    QCOMPARE(f->txtDueDate->date(), due);
    QVERIFY(f->document()->modified());
    // The header account's list takes the type's header ledger types.
    picker_.requests.clear();
    // F12 opens the list as well. The query must follow the type's header codes "SR;C;", which
    // stand for supplier and cash accounts.
    QTest::keyClick(f->txtHeaderAccount, Qt::Key_F12);
    QVERIFY2(picker_.requests.value(0).strQuery.contains(QStringLiteral("LedgerType='Supplier' OR LedgerType='Cash'")),
             qPrintable(picker_.requests.value(0).strQuery));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// A supplier without a row leaves no name on the header account unless its
// tag still names an account the header may take.
void TstFrmII::purchaseSupplierWithoutARowClearsTheAccountName()
{
    frmIR* f = openIR(5);
    QVERIFY(f);
    // The first pick still finds the supplier and leaves account 12, 30 days and the price
    // category on the form.
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Bolt Makers"));
    // Both gone meanwhile.
    c_.exec(QStringLiteral("DELETE FROM TAB_Parties WHERE TabSrNo = 41"));
    // The account goes too; otherwise tag 12 would still name an account the header may take, and
    // its name would stay.
    c_.exec(QStringLiteral("DELETE FROM TAB_AccMst WHERE TabSrNo = 12"));
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    QCOMPARE(f->txtHeaderAccount->text(), QString());
    // Only the name is cleared; the tag keeps the id.
    QCOMPARE(f->txtHeaderAccount->Tag(), QStringLiteral("12"));
    // Its terms stay as they were.
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("30"));
    QCOMPARE(f->txtPriceCat->text(), QStringLiteral("Wholesale"));
    // A tag naming an account the header may take shows its name again.
    pick(f->txtHeaderAccount, QStringLiteral("11"), QStringLiteral("Cash A/c"));
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Cash A/c"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// A template picked on the form fills the purchase columns; the totals
// follow the lines.
void TstFrmII::purchaseChargesAndTotals()
{
    // Takes the default template away, so that the charges can come only from the pick further
    // down.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefTmplID = 0 WHERE DocSName = 'IR'"));
    frmIR* f = openIR(5);
    QVERIFY(f);
    // No template: one empty row that takes no entry.
    QCOMPARE(f->IC->Rows(), 1);
    QCOMPARE(f->IC->CellLock(1, 1), 2);
    QCOMPARE(f->IC->CellLock(1, 2), 2);
    // The supplier brings price category 52, from which the Bolt gets its rate of 2.5.
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    pickItem(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"));
    // Typing in a cell: make it active, set the edit text, then move to another cell. Only the
    // move commits the 40 and works out the amount, 40 at 2.5.
    f->IG->SetActiveCell(1, cQuantity);
    f->IG->model().setEditText(QStringLiteral("40"));
    f->IG->SetActiveCell(2, cNarration);
    QCOMPARE(f->IG->TextMatrix(1, cAmount), QStringLiteral("100.00"));
    // Ends the editing of the grid as leaving it would, before the next pick is made in another
    // box.
    f->IG->model().focusLost();
    pick(f->txtChargeTmpl, QStringLiteral("31"), QStringLiteral("Purchases 4%"));
    QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Purchases 4%"));
    QCOMPARE(f->IC->Rows(), 3);
    QCOMPARE(f->IC->CellTag(2, 2), QStringLiteral("Input VAT#N(2)"));
    QCOMPARE(f->IC->RowData(2), 302);
    // 4 percent of the goods, 100.00; the total below is 100 and 4.
    QCOMPARE(f->IC->TextMatrix(2, 2), QStringLiteral("4.00"));
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("104.00"));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
}

void TstFrmII::purchaseSettlementAgainstReceivedChallans()
{
    AskedSettlement s;
    // The address of a local object is installed; cleanup() takes it out again before it closes
    // the form.
    installStockSettlement(&s);
    frmIR* f = openIR(5);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    pickItem(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"));
    // Leaving the line is the last step before the check; one finished line must make exactly one
    // offer.
    f->IG->SetActiveCell(2, cNarration);
    QCOMPARE(s.offers.size(), 1);
    // Among the values joined here are the supplier 41, the item 7 with its unit, the invoice's
    // full number, its id 5 and its date as day/month/year.
    QCOMPARE(forms::offerText(s.offers[0]), QStringLiteral("CBR|41|7|Nos|1|") + f->txtDocNo->FullDocNo() +
                                                QStringLiteral("|5|10/04/2026"));
}

// One decimal point; the due date moves by the whole days.
void TstFrmII::purchaseCreditDaysKeys()
{
    frmIR* f = openIR(5);
    QVERIFY(f);
    // Emptied first, so that the keys below are the box's whole content.
    f->txtCrLimitDays->clear();
    f->txtCrLimitDays->setFocus();
    // The second point and the letter are not taken, which leaves "1.5". The due date counts the
    // whole day only: 10 April and 1 day.
    QTest::keyClicks(f->txtCrLimitDays, QStringLiteral("1.5.x"));
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("1.5"));
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 4, 11));
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Each row breaks one thing, except the first, where the supplier and the account are both empty
// and only the supplier may be reported.
void TstFrmII::purchaseHeaderChecks_data()
{
    QTest::addColumn<int>("change");  // 0 nothing picked, 1 number 0, 2 no date
    QTest::addColumn<QString>("focus");
    QTest::newRow("supplier and account empty: the supplier's message only") << 0 << "txtPartyName";
    QTest::newRow("number 0") << 1 << "txtDocNo";
    QTest::newRow("no date") << 2 << "txtDocDate";
}

// The header's first failure alone, the focus on its box.
void TstFrmII::purchaseHeaderChecks()
{
    QFETCH(int, change);
    QFETCH(QString, focus);
    frmIR* f = openIR(5);
    QVERIFY(f);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    if (change == 0) {
        // The type's default account is on the form from the start, so it has to be cleared both
        // in the document and in its box.
        f->document()->header().headerAccount = {};
        f->txtHeaderAccount->setText(QString());
    } else {
        // With the supplier in place, the number or the date becomes the first thing the check
        // finds.
        pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
        if (change == 1) f->txtDocNo->setDocNo(0);
        else f->document()->header().docDate = QDate();
    }
    // Runs the form's check on its own, without a save; exactly one message may come of it.
    QVERIFY(!f->IsValidate());
    QCOMPARE(env_->sink().texts(), QStringList{QStringLiteral("This field can not be empty.")});
    QWidget* focused = QApplication::focusWidget();
    QWidget* box = f->findChild<QWidget*>(focus);
    QVERIFY(box);
    // A box made of several controls gives the focus to one of its children, so an ancestor of the
    // focused control is accepted as well.
    QVERIFY2(focused == box || box->isAncestorOf(focused), qPrintable(focused ? focused->objectName() : QString()));
}

// Two lines without purchase accounts and columns: each asked for in row
// order; what was picked passes the next time.
void TstFrmII::purchaseLinesWithoutAccounts()
{
    // A second item with no purchase account or column. Its sales values are filled, so taking
    // those by mistake would let the line pass.
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID, SRegCol) VALUES "
                           "(11, 'Rivet', 'I', 401, 'VAT 4%')"));
    c_.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                           "(11, 52, 'Nos', 3, 'Y')"));
    frmIR* f = openIR(5);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    // The lists the picks open are cancelled.
    pickItem(f, 1, QStringLiteral("9"), QStringLiteral("Nut"));
    pickItem(f, 2, QStringLiteral("11"), QStringLiteral("Rivet"));
    QCOMPARE(f->IG->RowData(1), 0);
    QCOMPARE(f->IG->CellTag(2, 0), QString());
    picker_.requests.clear();
    picker_.answers << Answer{QStringLiteral("403"), QStringLiteral("Purchases")}
                    << Answer{QStringLiteral("1"), QStringLiteral("Input VAT")}
                    << Answer{QStringLiteral("404"), QStringLiteral("Carriage")}
                    << Answer{QStringLiteral("1"), QStringLiteral("Input VAT")};
    // This save is refused, with nothing written.
    QVERIFY(!f->saveDocument());
    // Although each missing value was picked on the way, the save that found them missing stops
    // there.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
    QCOMPARE(env_->sink().texts(),
             (QStringList{"Select account for Detail Narration.", "Select Purchase Register Column for Detail Narration.",
                          "Select account for Detail Narration.",
                          "Select Purchase Register Column for Detail Narration."}));
    QStringList lists;
    for (const FlyListRequest& r : picker_.requests) lists << r.strExtraFldName + u'|' + r.strDefValue;
    QCOMPARE(lists, (QStringList{"Account|<Select Purchase Account for - Nut.>",
                                 "SRegCol|<Select Purchase Register Column for - Nut.>",
                                 "Account|<Select Purchase Account for - Rivet.>",
                                 "SRegCol|<Select Purchase Register Column for - Rivet.>"}));
    // The picks went into the grid, each on its own line: 403 on the first, 404 on the second.
    QCOMPARE((QList<int>{f->IG->RowData(1), f->IG->RowData(2)}), (QList<int>{403, 404}));
    QCOMPARE(f->IG->CellTag(1, 0), QStringLiteral("Input VAT"));
    QCOMPARE(f->IG->TextMatrix(1, cNarration), QStringLiteral("Nut"));
    QCOMPARE(f->IG->TextMatrix(2, cNarration), QStringLiteral("Rivet"));
    // The next one saves what was picked.
    env_->sink().clear();
    QVERIFY(f->saveDocument());
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    // An empty ChargeType and a SrNo above 0 leave only the lines' postings; the charges and the
    // header's row are not wanted here.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT SrNo, AccID, RegColName FROM ACCPST WHERE DocID = 5 "
                                             "AND ChargeType = '' AND SrNo > 0 ORDER BY SrNo")),
             (QStringList{"1|403|Input VAT", "2|404|Input VAT"}));
}

// One thing is missing from the VAT row each time. The part of the tag after "#" must come through
// the repair unchanged, and where there was none, none may be added.
void TstFrmII::purchaseChargeRepairs_data()
{
    QTest::addColumn<QString>("tag");    // the charge's register tag before the check
    QTest::addColumn<int>("account");    // its account before the check
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("lists");  // key suffix|start text
    QTest::addColumn<QString>("after");  // the tag after the pick
    QTest::newRow("register picked, rounding kept")
        << "#N(2)" << 302 << QStringList{"Select Purchase Register Column for this Charge."}
        << QStringList{"SRegCol|<Select Purchase Register Column for - VAT.>"} << "Input VAT#N(2)";
    QTest::newRow("register picked, no rounding") << "" << 302
                                                  << QStringList{"Select Purchase Register Column for this Charge."}
                                                  << QStringList{"SRegCol|<Select Purchase Register Column for - VAT.>"}
                                                  << "Input VAT";
    // With the register column present only the account is asked for, and the tag stays as it was.
    QTest::newRow("no account") << "Input VAT#N(2)" << 0 << QStringList{"Select account for Charges."}
                                << QStringList{"Account|<Select Account for - VAT>"} << "Input VAT#N(2)";
}

// A charge row's repairs on the purchase wording; the rounding after the
// "#" stays with the register picked.
void TstFrmII::purchaseChargeRepairs()
{
    QFETCH(QString, tag);
    QFETCH(int, account);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, lists);
    QFETCH(QString, after);
    frmIR* f = openIR(5);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    pickItem(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"));
    // Breaks row 2 of the charge grid, the VAT row, after the form has filled it from the
    // template.
    f->IC->setCellTag(2, 2, tag);
    f->IC->setRowData(2, account);
    picker_.requests.clear();
    // The row's account decides which list will open: if it has one the register column is
    // missing, otherwise the account.
    picker_.answers << (account ? Answer{QStringLiteral("1"), QStringLiteral("Input VAT")}
                                : Answer{QStringLiteral("404"), QStringLiteral("Carriage")});
    // The check still answers no, although the pick has just repaired the row; the second check at
    // the end is the one that passes.
    QVERIFY(!f->IsValidate());
    QCOMPARE(env_->sink().texts(), messages);
    QStringList asked;
    for (const FlyListRequest& r : picker_.requests) asked << r.strExtraFldName + u'|' + r.strDefValue;
    QCOMPARE(asked, lists);
    QCOMPARE(f->IC->CellTag(2, 2), after);
    QCOMPARE(f->IC->RowData(2), account ? account : 404);
    // The repair must not touch the charge's caption.
    QCOMPARE(f->IC->TextMatrix(2, 0), QStringLiteral("VAT"));
    env_->sink().clear();
    QVERIFY(f->IsValidate());
}

// Invoice 5 as a user enters it on the window, saved: the supplier, 40
// Bolts and a carriage note, the consignee and terms typed, the type's
// template; true once the form closed without a message.
bool TstFrmII::saveNewInvoice()
{
    frmIR* f = openIR(5);
    if (!f) return false;
    // The supplier comes first: the pick settles the price category, and the items take their
    // rates from it.
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Bolt Makers"));
    pickItem(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"));
    // 40 Bolts at 2.5 make 100, and the carriage note adds 100. VAT at 4 percent of 200 is 8, so
    // the invoice is stored with a total of 208.
    f->IG->SetActiveCell(1, cQuantity);
    f->IG->model().setEditText(QStringLiteral("40"));
    pickItem(f, 2, QStringLiteral("8"), QStringLiteral("Carriage note"));
    // Leaves the second line before the other boxes are filled, as a user moving on would.
    f->IG->SetActiveCell(3, cNarration);
    // The apostrophes have to come back unchanged from the table, which shows that typed text is
    // not read as SQL.
    QTest::keyClicks(f->txtConsinee, QStringLiteral("O'Brien"));
    QTest::keyClicks(f->txtPTerms, QStringLiteral("O'Brien's terms"));
    return saveAndWait(f);
}

// The charge row's purchase account changed for the earlier documents too:
// this invoice's charge posting of that row moves; its line of the same
// number and its header stay.
void TstFrmII::purchaseChargeRewriteMovesItsChargePosting()
{
    QVERIFY(saveNewInvoice());
    // Row 2 of template 31, the VAT row; its purchase account is still 302.
    std::optional<settings::ChargeRow> row = settings::ReadChargeRow(c_, 31, 2);
    QVERIFY(row);
    row->pAccId = 404;
    settings::ChargeRewrites rewrites;
    // Only the purchase account is to be carried into the documents already stored.
    rewrites.pAcc = true;
    settings::SaveChargeRow(c_, *row, false, rewrites);
    // The posting "V|2" has moved from 302 to 404. The line numbered 2 was on 404 before and keeps
    // its column "Freight In", and the header's credit stays on 12.
    QCOMPARE(saved::postingsOf(c_, 5),
             (QStringList{"|0|Cr|208|12||P", "|1|Dr|100|403|Input VAT|P", "|2|Dr|100|404|Freight In|P",
                          "V|2|Dr|8|404|Input VAT|P"}));
}

// Saved through the window, reopened, edited and saved again: the purchase
// postings balance each time, the extension row is the year's first and
// kept.
void TstFrmII::purchaseSaveReopenEditSave()
{
    // A sales invoice's extension row does not count for the purchase ones.
    c_.exec(QStringLiteral("INSERT INTO TAB_II (TABSrNo, DocID) VALUES (9, 99)"));
    QVERIFY(saveNewInvoice());
    // A first save stores version 1, the template, the supplier's account and the supplier. The
    // CASE turns WAmount into 1 when it is filled, so its wording is not compared.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version, ChargeTmplID, ACCID, PartyID, ConsineeName, PaymentTerms, "
                                             "CASE WHEN WAmount IS NULL THEN 0 ELSE 1 END FROM TAB_DOCHdr")),
             QStringList{"1|31|12|41|O'Brien|O'Brien's terms|1"});
    // The column may come back with a time after the date, so only the first ten characters, the
    // ISO date, are read: 10 April and 30 days.
    QCOMPARE(QDate::fromString(c_.scalar(QStringLiteral("SELECT DueDate FROM TAB_DOCHdr")).toString().left(10),
                               Qt::ISODate),
             QDate(2026, 5, 10));
    // Number 1 although TAB_II already has a 9: the purchase rows are numbered in their own table.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocID, PONo, PODate, ChallanNo, ChallanDate FROM TAB_IR")),
             QStringList{"1|5|NULL|NULL|NULL|NULL"});
    // Goods come in on a purchase, so the lines carry "IN" where the sales lines above carry
    // "OUT".
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT SrNo, ItemID, InvSign FROM ColVals WHERE DocID = 5 ORDER BY SrNo")),
             (QStringList{"1|7|IN", "2|8|IN"}));
    // Debits of 100, 100 and 8 against the supplier's credit of 208. "V" marks the VAT charge,
    // which has the same number, 2, as the second line.
    QCOMPARE(saved::postingsOf(c_, 5),
             (QStringList{"|0|Cr|208|12||P", "|1|Dr|100|403|Input VAT|P", "|2|Dr|100|404|Freight In|P",
                          "V|2|Dr|8|302|Input VAT|P"}));
    // The header row on the header account, as "Grand Total".
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Narration FROM ACCPST WHERE DocID = 5 AND SrNo = 0")),
             QStringList{"Grand Total"});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT RowSrNo, RegSign, CASE WHEN WChargeValue IS NULL THEN 0 ELSE 1 END "
                                             "FROM DocCharges WHERE DocID = 5 ORDER BY RowSrNo")),
             (QStringList{"1|P|1", "2|P|1", "3|P|1"}));
    // Debits less credits over all of the invoice's postings; anything but 0 would mean unbalanced
    // books.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT SUM(CASE WHEN AccSign = 'Dr' THEN Amount ELSE 0 END) - "
                                             "SUM(CASE WHEN AccSign = 'Cr' THEN Amount ELSE 0 END) FROM ACCPST "
                                             "WHERE DocID = 5")),
             QStringList{"0"});

    // Reopened and edited: rows replaced, the extension row kept.
    frmIR* f = openIR(5, false);
    QVERIFY(f);
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("O'Brien"));
    // 80 at 2.5 is 200 and the carriage 100, so the goods are 300, the VAT 12 and the total 312.
    f->IG->model().setTextMatrix(1, cQuantity, QStringLiteral("80"));
    f->IG->SetActiveCell(2, cNarration);
    QPointer<frmIR> alive(f);
    f->cmdSave_Click();
    QTRY_VERIFY(!alive || !alive->isVisible());
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    // The second save raises the stored version from 1 to 2.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version FROM TAB_DOCHdr")), QStringList{"2"});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocID FROM TAB_IR")), QStringList{"1|5"});
    QCOMPARE(saved::postingsOf(c_, 5),
             (QStringList{"|0|Cr|312|12||P", "|1|Dr|200|403|Input VAT|P", "|2|Dr|100|404|Freight In|P",
                          "V|2|Dr|12|302|Input VAT|P"}));
    // Still two lines: the second save replaced the first one's rows and did not add to them.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocID = 5")).toInt(), 2);
}

// Print saves first: a save its checks refuse prints nothing and keeps the
// window and its entries.
void TstFrmII::purchasePrintAfterARefusedSave()
{
    // The type can print, so the empty printer at the end is due to the refused save.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = 7, DocRptPrmName = 'DocID=<P0>' WHERE DocSName = 'IR'"));
    setDocumentPrinter(&printer_);
    frmIR* f = openIR(5);
    QVERIFY(f);
    // No supplier picked.
    pickItem(f, 1, QStringLiteral("7"), QStringLiteral("Bolt"));
    f->IG->SetActiveCell(2, cNarration);
    QTest::keyClicks(f->txtConsinee, QStringLiteral("Ravi"));
    QTest::mouseClick(f->cmdPrint, Qt::LeftButton);
    // Lets work still waiting in the event loop run, so that a late printout would be seen.
    QTest::qWait(20);
    QVERIFY(printer_.printed.isEmpty());
    // The missing supplier is reported once and nothing after it.
    QCOMPARE(env_->sink().texts(), QStringList{QStringLiteral("This field can not be empty.")});
    QVERIFY(f->isVisible());
    QCOMPARE(f->IG->TextMatrix(1, cNarration), QStringLiteral("Bolt"));
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("Ravi"));
    // None of the invoice's five tables got a row, and the form still holds its lock.
    QCOMPARE(savedRows(), 0);
    QCOMPARE(locks(), 1);
}

// Cancel of a stored invoice leaves every row it has.
void TstFrmII::purchaseCancelOfASavedInvoiceDeletesNothing()
{
    QVERIFY(saveNewInvoice());
    // An analysis value for the stored invoice. Its table is not among those savedRows() counts,
    // so it has a check of its own at the end.
    c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel, ColNo) VALUES "
                           "(5, 1, 4, 'North', 'DOC HEADER', 0)"));
    const int before = savedRows();
    // Guards the comparison at the end: two equal zeros would prove nothing.
    QVERIFY(before > 0);
    frmIR* f = openIR(5, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    // Typed onto the stored consignee, so the document is modified and Cancel has to ask.
    QTest::keyClicks(f->txtConsinee, QStringLiteral(" Ltd"));
    QPointer<frmIR> alive(f);
    // Cancel asks as the close does: No leaves the stored invoice as it was.
    env_->sink().answers = {MsgResult::No};
    QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    QTRY_VERIFY(!alive);
    QCOMPARE(env_->sink().texts(), QStringList{"Do you want to save the changes to this document?"});
    QCOMPARE(savedRows(), before);
    // The typed " Ltd" is gone and the stored name is as it was.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT ConsineeName FROM TAB_DOCHdr")), QStringList{"O'Brien"});
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM AnCatsDoc WHERE DocID = 5")).toInt(), 1);
    QCOMPARE(locks(), 0);
}

void TstFrmII::purchaseNewSupplierByTwoUsers_data()
{
    // Chooses between a user who really has a dialog open and one who only holds the lock on the
    // next id.
    QTest::addColumn<bool>("heldByLock");
    QTest::newRow("both dialogs open at once: an id each") << false;
    QTest::newRow("the id held by another user's lock: refused") << true;
}

// A new supplier's id is reserved and locked while its dialog is open; an
// id another user holds by its lock opens nothing.
void TstFrmII::purchaseNewSupplierByTwoUsers()
{
    QFETCH(bool, heldByLock);
    masters::registerWindows();
    // Rights on the suppliers' list alone, so the command on a purchase invoice has to ask for
    // that list and no other.
    forms::grantMasterLists(c_, {QStringLiteral("Suppliers")});
    // A shorter runner than the one in recordDialogs(): it notes party dialogs only, and it too
    // empties inDialog_ before calling it.
    shell::setDialogRunner([this](QDialog& d) {
        if (auto* party = qobject_cast<dlgParty*>(&d))
            dialogs_.append({d.windowTitle() + u'|' + party->txtType->text(), party->strMSTSrNo});
        if (inDialog_) std::exchange(inDialog_, {})();
        return d.result();
    });
    frmIR* f = openIR(5);
    QVERIFY(f);
    if (heldByLock) {
        // The id the command will ask for next; with Ravi's lock on it under "Suppliers" the
        // command has to refuse.
        const qint64 next = modData::NextId(c_, QStringLiteral("TAB_Parties"));
        QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Suppliers"), next));
    } else {
        // The second user's click happens inside the first one's dialog, while the first id is
        // still held.
        inDialog_ = [&] {
            modData::SetStstUser(QStringLiteral("Ravi"), 2);
            f->cmdNewParty_Click();
            modData::SetStstUser(QStringLiteral("Asha"), 1);
        };
    }
    QTest::mouseClick(f->cmdNewParty, Qt::LeftButton);
    if (heldByLock) {
        QVERIFY(dialogs_.isEmpty());
        QCOMPARE(env_->sink().boxes.size(), 1);
        QVERIFY2(env_->sink().boxes[0].text.contains(QStringLiteral("Ravi")), qPrintable(env_->sink().boxes[0].text));
        QCOMPARE(locks(), 2);  // the invoice's and Ravi's
    } else {
        QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
        QCOMPARE(dialogs_.size(), 2);
        QCOMPARE(dialogs_[0].first, QStringLiteral("Adding record to Supplier...|Supplier"));
        QCOMPARE(dialogs_[1].first, dialogs_[0].first);
        // 42 is the highest party id in the seed.
        QVERIFY(dialogs_[0].second > 42);
        QVERIFY(dialogs_[0].second != dialogs_[1].second);
        QCOMPARE(locks(), 1);  // the invoice's own
    }
    // Both ways end with no party id left reserved, whether the dialogs were cancelled or never
    // opened.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE WHERE TabName = 'TAB_Parties'")).toInt(), 0);
    // A cancelled or refused dialog must not put a supplier on the invoice.
    QCOMPARE(f->txtPartyName->text(), QString());
    QVERIFY(f->isVisible());
}

// Makes the program's main(), with a QApplication since the cases use widgets, and runs the slots
// of the class. The moc file is included after it because the class with Q_OBJECT is defined in a
// source file and not in a header.
QTEST_MAIN(TstFrmII)
#include "tst_frmii.moc"
