#include "CatalogueBuilder.h"
#include "Conversions.h"
#include "DocNo.h"
#include "DocumentForm.h"
#include "Documents.h"
#include "FormFixture.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "ItemGridSettings.h"
#include "Locks.h"
#include "Masters.h"
#include "RecordStore.h"
#include "RecordingHooks.h"
#include "dlgFlyAnCat.h"
#include "dlgItem.h"
#include "dlgParty.h"
#include "PickBox.h"
#include "RunState.h"
#include "Session.h"
#include "ShellLogic.h"
#include "SignedInForms.h"
#include "TradeDocForm.h"
#include "WindowKeys.h"
#include "frmTrans.h"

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

namespace {

// Counts the keys a control receives.
class KeyCounter : public QObject {
public:
    int keys = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k != Qt::Key_Control && k != Qt::Key_Shift) ++keys;
        return false;
    }
};

}  // namespace

// An invoice form with a control of its own, as a later kind adds one:
// the hooks it is built, shown and gathered through, in their order.
class HookedII : public TradeDocForm {
public:
    HookedII() : TradeDocForm(TradeDocKinds::get(QStringLiteral("II"))) {}
    QLineEdit* txtPONo = nullptr;
    QStringList calls;

protected:
    void addKindControls() override
    {
        calls << QStringLiteral("add");
        txtPONo = new QLineEdit(frHead[2]);
    }
    void showKindFields() override
    {
        calls << QStringLiteral("show");
        txtPONo->setText(document()->header().kindFields.value(QStringLiteral("PONo")).toString());
    }
    void gatherKindFields() override
    {
        calls << QStringLiteral("gather");
        document()->header().kindFields.insert(QStringLiteral("PONo"), txtPONo->text());
    }
};

// The sales invoice's window, opened as the document browser opens it.
class TstFrmII : public QObject, private test::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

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

private:
    TradeDocForm* open(qint64 id, bool add);
    int locks() const { return c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(); }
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
    QList<QPair<QString, qint64>> dialogs_;
    std::function<void()> inDialog_;  // what happens while a dialog is open
    test::RecordingSettlement settlement_;
    test::RecordingPrinter printer_;
};

void TstFrmII::init()
{
    openYear();
    // The case's own invoice type in place of the template's types.
    c_.exec(QStringLiteral("DELETE FROM DOCMST"));
    test::CatalogueBuilder b(c_);
    b.docType({1, "II", "MANUAL", "AUTO", "MANUAL", QVariant(), QVariant(), "/"});
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocName = 'Invoice Issue', DefAccID = 11, DefLocID = 21, DocDAccCode = 'I;'"));
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Name, LedgerType) VALUES (11, 'Cash A/c', 'Cash'), "
                           "(12, 'Acme Traders', 'Customer'), (401, 'Sales A/c', 'Income')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (21, 'Godown')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name, BAddress) VALUES (41, 'C', "
                           "'Acme Traders', '1 Mill Road')"));
    // A template of three rows: the goods, a tax on them, the total.
    c_.exec(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus) VALUES (31, 'Sales VAT', 'ACTIVE')"));
    c_.exec(QStringLiteral("INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, RowRate, "
                           "RowFormula, RowSRCol, RowSAccID) VALUES "
                           "(31, 1, 'GOODS', 'Goods', 'COLUMNTOTAL', 'NONE', 0, '{Amount}', NULL, 0), "
                           "(31, 2, 'VAT', 'VAT', 'TAX', 'PERCENTAGE', 4, '[GOODS]*[VATRATE]/100', 'VAT 4%', 301), "
                           "(31, 3, 'TOTAL', 'Total', 'GRANDTOTAL', 'NONE', 0, '[GOODS]+[VAT]', NULL, 0)"));

    startForms(QDate(2026, 4, 10));
}

void TstFrmII::cleanup()
{
    shell::setDialogRunner({});
    installStockSettlement(nullptr);
    setDocumentPrinter(nullptr);
    dialogs_.clear();
    inDialog_ = {};
    settlement_.discarded.clear();
    printer_.printed.clear();
    closeForms();
}

// As the browser does: the lock first, then the form by its kind's key.
TradeDocForm* TstFrmII::open(qint64 id, bool add)
{
    return test::openInvoice(id, add,
                             (add ? QStringLiteral("Adding record to ") : QStringLiteral("Editing record to ")) +
                                 QStringLiteral("Invoice Issue ..."));
}

void TstFrmII::newInvoice()
{
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    QCOMPARE(f->objectName(), QStringLiteral("frmII"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Adding record to Invoice Issue ..."));
    QCOMPARE(f->lblDocCaption->text(), QStringLiteral("Invoice Issue"));
    QCOMPARE(f->txtDocNo->DocNoValue(), 1);
    QCOMPARE(f->txtDocDate->date(), QDate(2026, 4, 10));
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 4, 10));
    QCOMPARE(f->txtDocDate->minimumDate(), QDate(2026, 4, 1));
    QCOMPARE(f->txtDocDate->maximumDate(), QDate(2027, 3, 31));
    QCOMPARE(f->txtDocDate->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Cash A/c"));
    QCOMPARE(f->txtHeaderAccount->Tag(), QStringLiteral("11"));
    QCOMPARE(f->txtLocation->text(), QStringLiteral("Godown"));
    QCOMPARE(f->IG->Rows(), 5);
    QCOMPARE(f->IG->ColName(1), QStringLiteral("Narration"));
    QCOMPARE(f->IC->Cols(), 2);
    QCOMPARE(f->GetColPos(QStringLiteral("{Quantity}")), 3);
    QCOMPARE(f->GetColPos(QStringLiteral("Quantity")), -1);
    QCOMPARE(f->document()->header().version, 1);
    QVERIFY(!f->document()->modified());
    QCOMPARE(f->TabHead->count(), 4);
    const QStringList captions{"Customer Details", "Consinee Details", "Other Details", "Custom Fields"};
    const QStringList keys{"CustomerDetails", "ConsineeDetails", "OtherDetails", "CustomFields"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(f->TabHead->tabText(i), captions[i]);
        QCOMPARE(f->TabHead->tabData(i).toString(), keys[i]);
    }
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
    c_.exec(QStringLiteral("INSERT INTO DOCHeads (HeadSrNo, SName, Name, Enable, ImageID) VALUES (901, 'SALES', 'Sales', 1, 0)"));
    QVERIFY(shell::WindowRegistry::instance().open(keys::frmTrans));
    frmTrans* w = frmTrans::current();
    QVERIFY(w);
    QTreeWidgetItem* type = nullptr;
    for (QTreeWidgetItemIterator it(w->TreeItems); *it; ++it)
        if ((*it)->data(0, frmTrans::KeyRole).toString() == u"II") type = *it;
    QVERIFY(type);
    w->TreeItems->setCurrentItem(type);
    Q_EMIT w->TreeItems->itemClicked(type, 0);
    w->cmdNew_Click();
    TradeDocForm* f = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TradeDocForm*>(t); d && d->isVisible()) f = d;
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->objectName(), QStringLiteral("frmII"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Adding record to Invoice Issue ..."));
    QCOMPARE(f->txtDocNo->DocNoValue(), 1);
    QCOMPARE(f->txtDocDate->date(), QDate(2026, 4, 10));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Cash A/c"));
    QCOMPARE(f->txtLocation->text(), QStringLiteral("Godown"));
    QCOMPARE(f->IG->Rows(), 5);
    QCOMPARE(locks(), 1);
    QPointer<TradeDocForm> alive(f);
    f->close();
    QTRY_VERIFY(!alive);
    QCOMPARE(locks(), 0);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
    delete w;
}

void TstFrmII::storedInvoiceReopens()
{
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, ChargeTmplID, ACCID, PartyID, DocPrcCatID, DueDate) "
                           "VALUES (7, 'II', '', '15', '', '/', ?, 2, 31, 12, 41, 0, ?)"),
            {QDate(2026, 4, 1), QDate(2026, 5, 1)});
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                           "InvSign, LocID, Remark) VALUES ('II', 7, 1, 3, 'Bolt', '', 4, 'Nos', 25, 'OUT', 21, '')"));
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES ('II', 7, 1, '', 3, 'Bolt', 100, 401, "
                           "'Cr', '0', '', 'Goods', 'S'), ('II', 7, 0, '', 0, 'Grand Total', 100, 12, 'Dr', '0', '', '', 'S')"));
    c_.exec(QStringLiteral("INSERT INTO DocCharges (DocID, TmplID, RowSrNo, ChargeRate, RowType, ChargeValue, RegColName, "
                           "RegSign, RoundOff) VALUES (7, 31, 1, 0, 'COLUMNTOTAL', 100, '', 'S', ''), "
                           "(7, 31, 2, 5, 'TAX', 5, 'VAT 5%', 'S', 'N(2)'), (7, 31, 3, 0, 'GRANDTOTAL', 105, '', 'S', '')"));
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, "
                           "AccSign, RecnlFlg, Remark, RegColName, RegSign) VALUES ('II', 7, 2, 'V', 0, 'VAT', 5, 333, "
                           "'Cr', '0', '', 'VAT 5%', 'S')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_II (TABSrNo, DocID) VALUES (3, 7)"));
    TradeDocForm* f = open(7, false);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(f->txtDocNo->DocNoValue(), 15);
    QCOMPARE(f->txtPartyName->text(), QStringLiteral("Acme Traders"));
    QCOMPARE(f->txtPartyAddress->text(), QStringLiteral("1 Mill Road"));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("Acme Traders"));
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("30"));
    QCOMPARE(f->IG->TextMatrix(1, 1), QStringLiteral("Bolt"));
    QCOMPARE(f->IG->TextMatrix(1, 6), QStringLiteral("100.00"));
    QCOMPARE(f->IG->RowData(1), 401);
    QCOMPARE(f->grCustom->TabSrNo(), 3);
    QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Sales VAT"));
    QCOMPARE(f->IC->Rows(), 3);
    QCOMPARE(f->IC->TextMatrix(2, 1), QStringLiteral("5.00"));
    QCOMPARE(f->IC->CellTag(2, 2), QStringLiteral("VAT 5%#N(2)"));
    QCOMPARE(f->IC->RowData(2), 333);
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("105.00"));
    // The amount column is computed, never typed.
    QCOMPARE(f->IG->CellLock(1, 6), 2);
    QCOMPARE(f->document()->header().version, 3);
    QVERIFY(f->cmdSave->isEnabled());
}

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
    QCOMPARE(f->IC->RowData(2), 301);
    QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("0.00"));
}

void TstFrmII::missingHeaderCloses()
{
    TradeDocForm* f = open(9, false);
    QVERIFY(f);
    QPointer<TradeDocForm> alive(f);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("This record no longer exists."));
    QTRY_VERIFY(!alive || !alive->isVisible());
    QCOMPARE(locks(), 0);
}

void TstFrmII::tabKeys_data()
{
    QTest::addColumn<QString>("keys");  // from tab 1: "1".."4", "R", "L", "S2" (Ctrl+Shift+2), "K2" (keypad)
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("stripFocused");
    QTest::newRow("Ctrl+2") << "2" << 2 << false;
    QTest::newRow("Ctrl+4 then Ctrl+3") << "4 3" << 3 << false;
    QTest::newRow("Ctrl+1 after Ctrl+4") << "4 1" << 1 << false;
    QTest::newRow("Ctrl+Right on 4 wraps to 1") << "4 R" << 1 << true;
    QTest::newRow("Ctrl+Right") << "R" << 2 << true;
    QTest::newRow("Ctrl+Left on 1 stays") << "L" << 1 << true;
    QTest::newRow("Ctrl+Left on 3") << "3 L" << 2 << true;
    QTest::newRow("Ctrl+Shift+2 does nothing") << "S2" << 1 << false;
    QTest::newRow("Ctrl+keypad 2 does nothing") << "K2" << 1 << false;
}

// The keys reach the form before its controls and go on to them; one page
// shows at a time.
void TstFrmII::tabKeys()
{
    QFETCH(QString, keys);
    QFETCH(int, tab);
    QFETCH(bool, stripFocused);
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    KeyCounter counter;
    f->txtLocation->installEventFilter(&counter);
    // From a box outside the pages, which no page change hides.
    test::checkTabKeys(f, f->txtLocation, keys, tab, stripFocused);
    if (!QTest::currentTestFailed() && !stripFocused) {
        QCOMPARE(QApplication::focusWidget(), f->txtLocation);
        // The form took no key from the control.
        QCOMPARE(counter.keys, static_cast<int>(keys.split(u' ').size()));
    }
}

// Registering the trading forms registers their charge grids as designed.
void TstFrmII::chargeGridsDesigned()
{
    for (const char* form : {"frmII", "frmIR"}) {
        const QVariantMap d = ItemGridSettings::designed(QString::fromLatin1(form), QStringLiteral("IC"));
        QCOMPARE(d.value(QStringLiteral("Cols")).toInt(), 3);
        QCOMPARE(d.value(QStringLiteral("AutoNumbering")).toBool(), false);
    }
}

void TstFrmII::kindControlHooks()
{
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocDate, "
                           "Version) VALUES (9, 'II', '', '3', '', ?, 1)"),
            {QDate(2026, 4, 5)});
    c_.exec(QStringLiteral("INSERT INTO TAB_II (TABSrNo, DocID, PONo) VALUES (1, 9, 'PO-7')"));
    HookedII f;
    f.strDocID = QStringLiteral("9");
    f.strDocName = QStringLiteral("II");
    f.strUser = QStringLiteral("Asha");
    f.Form_Load();
    QCOMPARE(f.calls, (QStringList{"add", "show"}));
    QCOMPARE(f.txtPONo->text(), QStringLiteral("PO-7"));
    f.txtPONo->setText(QStringLiteral("PO-8"));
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

void TstFrmII::closingFreesTheLock()
{
    QFETCH(bool, byKey);
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    QCOMPARE(locks(), 1);
    QPointer<TradeDocForm> alive(f);
    if (byKey) {
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_F4, Qt::ControlModifier);
    } else {
        f->close();
    }
    QTRY_COMPARE(locks(), 0);
    QTRY_VERIFY(!alive);
    // A second opening of the same document succeeds.
    TradeDocForm* again = open(5, true);
    QVERIFY(again);
    QCOMPARE(locks(), 1);
}

void TstFrmII::storeAnalysis() const
{
    c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel, ColNo) VALUES "
                           "(5, 1, 4, 'North', 'DOC HEADER', 0), (5, 2, 0, 'Rush', 'DOC HEADER', 0), "
                           "(6, 1, 5, 'South', 'DOC HEADER', 0), (6, 2, 0, 'Slow', 'DOC HEADER', 0), "
                           "(7, 1, 4, 'North', 'DOC HEADER', 0), (7, 2, 0, 'Kept', 'DOC HEADER', 0)"));
}

void TstFrmII::numberTaken() const
{
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocNoType = 'MANUAL'"));
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version) VALUES (8, 'II', '', '1', '', '/', ?, 1)"),
            {QDate(2026, 4, 1)});
}

void TstFrmII::recordDialogs()
{
    masters::registerWindows();
    // Full rights on the items and the customers.
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) SELECT 1, 1, 2, MSTIndex, "
                           "'111' FROM MSTMST WHERE lstName IN ('Items', 'Customers')"));
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c_, 1, 1));
    shell::setDialogRunner([this](QDialog& d) {
        if (auto* item = qobject_cast<dlgItem*>(&d)) dialogs_.append({d.windowTitle(), item->strMSTSrNo});
        else if (auto* party = qobject_cast<dlgParty*>(&d))
            dialogs_.append({d.windowTitle() + u'|' + party->txtType->text(), party->strMSTSrNo});
        else if (auto* an = qobject_cast<dlgFlyAnCat*>(&d))
            dialogs_.append({an->strTXNType + u'|' + an->strSource, an->lnMSTID});
        if (inDialog_) std::exchange(inDialog_, {})();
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
    QTest::keyClicks(f->txtConsinee, QStringLiteral("Ravi"));
    QVERIFY(f->document()->modified());
    QPointer<TradeDocForm> alive(f);
    // Cancel asks as the close does; No drops the changes.
    env_->sink().answers = {MsgResult::No};
    QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    QTRY_VERIFY(!alive);
    QCOMPARE(test::boxesShown(env_->sink()), QStringList{test::closeQuestionBox()});
    QCOMPARE(analysisRows(5), 0);
    QCOMPARE(analysisRows(6), 2);
    QCOMPARE(settlement_.discarded, QList<qint64>{5});
    QCOMPARE(locks(), 0);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
}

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
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QString>("how");  // "box" (the close box) or "key" (Ctrl+F4)
    QTest::addColumn<int>("answer");   // a MsgResult
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("dropped");
    const int yes = int(MsgResult::Yes), no = int(MsgResult::No), cancel = int(MsgResult::Cancel);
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
    numberTaken();
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    f->txtDocNo->setDocNo(1);
    if (modify) QTest::keyClicks(f->txtConsinee, QStringLiteral("Ravi"));
    QCOMPARE(f->document()->modified(), modify);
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
    if (closes) {
        QTRY_VERIFY(!alive);
        QCOMPARE(locks(), 0);
    } else {
        QTRY_VERIFY(!env_->sink().boxes.isEmpty());
        QTest::qWait(20);
        QVERIFY(alive && alive->isVisible());
        QCOMPARE(f->txtConsinee->text(), QStringLiteral("Ravi"));
        QCOMPARE(locks(), 1);
    }
    // Asked first; a refusing save shows its own reason after.
    const QStringList shown = test::boxesShown(env_->sink());
    QCOMPARE(shown.value(0), asked ? test::closeQuestionBox() : QString());
    if (!asked || closes) QCOMPARE(shown.size(), asked ? 1 : 0);
    QCOMPARE(analysisRows(5), dropped ? 0 : 2);
    QCOMPARE(analysisRows(6), 2);
    QCOMPARE(settlement_.discarded, dropped ? QList<qint64>{5} : QList<qint64>{});
}

// Credit days 30: the due date made from them follows a date changed
// after the party was picked.
void TstFrmII::dueDateFollowsTheDate()
{
    c_.exec(QStringLiteral("UPDATE TAB_Parties SET CreditDays = 30 WHERE TabSrNo = 41"));
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    pick(f->txtPartyName, QStringLiteral("41"), QStringLiteral("Acme Traders"));
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("30"));
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 5, 10));
    f->txtDocDate->setDate(QDate(2026, 4, 20));
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 5, 20));
    QCOMPARE(f->document()->header().dueDate, QDate(2026, 5, 20));
}

// A stored invoice without a due date keeps none when saved, until the
// user sets one.
void TstFrmII::noDueDateStaysNone()
{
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
    for (const bool setByUser : {false, true}) {
        TradeDocForm* f = open(7, false);
        QVERIFY(f);
        QTest::keyClicks(f->txtConsinee, QStringLiteral("Ravi"));
        if (setByUser) f->txtDueDate->setDate(QDate(2026, 6, 1));
        QPointer<TradeDocForm> alive(f);
        f->cmdSave_Click();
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
    f->txtConsinee->setFocus();
    f->txtCrLimitDays->setFocus();
    QTRY_COMPARE(f->txtCrLimitDays->selectedText(), QStringLiteral("15"));
    f->txtCrLimitDays->setCursorPosition(2);
    QTest::keyClick(f->txtCrLimitDays, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f->txtCrLimitDays->selectedText(), QStringLiteral("15"));
    QTest::keyClicks(f->txtCrLimitDays, QStringLiteral("15"));
    QCOMPARE(f->txtCrLimitDays->text(), QStringLiteral("15"));
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 4, 25));

    f->txtHeaderAccount->setText(QStringLiteral("Acme Traders"));
    f->txtHeaderAccount->setTag(QStringLiteral("12"));
    f->txtCrLimitDays->setText(QStringLiteral("15151"));
    env_->sink().clear();
    f->cmdSave_Click();
    QCOMPARE(env_->sink().texts(), QStringList{"Credit Days must be between 0 and 9999."});
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->txtCrLimitDays));
    QVERIFY(f->isVisible());
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
}

// The working date chosen (15 November) stays through an invoice and a
// report's date, the automatic update on: it moves only with the day.
void TstFrmII::workingDateKept()
{
    rs().opt.op_var_AutoDateUpdate = true;
    rs().setWorkDate(QDate(2026, 11, 15));
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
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
    QMdiArea area;
    QMdiSubWindow* sub = area.addSubWindow(f);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    sub->show();
    env_->sink().answers = {MsgResult::Cancel};
    area.closeAllSubWindows();
    QCOMPARE(area.subWindowList().size(), 1);
    QCOMPARE(locks(), 1);
    env_->sink().answers = {MsgResult::No};
    area.closeAllSubWindows();
    QTRY_VERIFY(area.subWindowList().isEmpty());
    QCOMPARE(locks(), 0);
    QCOMPARE(test::boxesShown(env_->sink()), QStringList(2, test::closeQuestionBox()));
}

// Print saves first; a refused save prints nothing and loses nothing.
void TstFrmII::printAfterARefusedSave()
{
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = 7, DocRptPrmName = 'DocID=<P0>'"));
    setDocumentPrinter(&printer_);
    numberTaken();
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    f->txtDocNo->setDocNo(1);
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
    recordDialogs();
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    QTest::mouseClick(f->cmdAnCats, Qt::LeftButton);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(dialogs_.size(), 1);
    QCOMPARE(dialogs_[0].first, QStringLiteral("II|DOC HEADER"));
    QCOMPARE(dialogs_[0].second, qint64(5));
    QVERIFY(f->isVisible());
    QVERIFY(!f->document()->modified());
}

// Each user's new item gets its own reserved id, locked while its dialog
// is open.
void TstFrmII::newItemByTwoUsersAtOnce()
{
    recordDialogs();
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    inDialog_ = [&] {
        modData::SetStstUser(QStringLiteral("Ravi"), 2);
        f->cmdNewItem_Click();
        modData::SetStstUser(QStringLiteral("Asha"), 1);
    };
    QTest::mouseClick(f->cmdNewItem, Qt::LeftButton);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(dialogs_.size(), 2);
    QCOMPARE(dialogs_[0].first, QStringLiteral("Adding record to Item..."));
    QCOMPARE(dialogs_[1].first, QStringLiteral("Adding record to Item..."));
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
    const qint64 next = modData::NextId(c_, QStringLiteral("TAB_NarrMst"));
    QVERIFY(modData::LockTab(QStringLiteral("Ravi"), QStringLiteral("Items"), next));
    QTest::mouseClick(f->cmdNewItem, Qt::LeftButton);
    QVERIFY(dialogs_.isEmpty());
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY2(env_->sink().boxes[0].text.contains(QStringLiteral("Ravi")), qPrintable(env_->sink().boxes[0].text));
    QCOMPARE(locks(), 2);  // the invoice's and Ravi's
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
    QVERIFY(f->isVisible());
}

void TstFrmII::newPartyOfTheCustomers()
{
    recordDialogs();
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    QTest::mouseClick(f->cmdNewParty, Qt::LeftButton);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(dialogs_.size(), 1);
    QCOMPARE(dialogs_[0].first, QStringLiteral("Adding record to Customer...|Customer"));
    QVERIFY(dialogs_[0].second > 41);
    // Nothing on the invoice changes.
    QCOMPARE(f->txtPartyName->text(), QString());
    QVERIFY(!f->document()->modified());
    QCOMPARE(locks(), 1);
}

// Without the list's Add right the invoice's New Item and New Party open
// nothing and take no id and no lock.
void TstFrmII::newMastersNeedTheAddRight()
{
    recordDialogs();
    c_.exec(QStringLiteral("UPDATE MODUSRS SET GrantCode = '011' WHERE MenuType = 2"));
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    QTest::mouseClick(f->cmdNewItem, Qt::LeftButton);
    QTest::mouseClick(f->cmdNewParty, Qt::LeftButton);
    QVERIFY(dialogs_.isEmpty());
    QStringList texts;
    for (const auto& b : env_->sink().boxes) texts << b.text;
    QCOMPARE(texts, (QStringList{QStringLiteral("You do not have the rights to add a record to Items."),
                                 QStringLiteral("You do not have the rights to add a record to Customers.")}));
    QCOMPARE(locks(), 1);  // the invoice's own
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
    QVERIFY(f->isVisible());
}

QTEST_MAIN(TstFrmII)
#include "tst_frmii.moc"
