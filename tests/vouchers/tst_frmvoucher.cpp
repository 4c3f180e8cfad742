/*
 * Drives the voucher entry windows through real widgets, clicks and key presses, and checks the
 * result in the form and in the database. init() prepares a year, rights, ledgers and registered
 * windows; a test then opens a voucher through the browser, through the main window's registry or
 * directly by open(). Message boxes are gathered in a sink and modal dialogs are answered by a
 * runner, so a test can read what was reported without a user. The lock and reservation tables are
 * counted around opening and closing, because a window must give back what was taken for it.
 */
#include "DocNo.h"
#include "FormFixture.h"
#include "FormKit.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "MDIMain.h"
#include "Masters.h"
#include "PickBox.h"
#include "RunState.h"
#include "SignedInForms.h"
#include "VoucherForm.h"
#include "VoucherWindows.h"
#include "Vouchers.h"
#include "dlgFlyAnCat.h"

#include <QSysInfo>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

using namespace ovik;
using namespace ovik::vouchers;
namespace forms = ovik::test;

// The voucher windows as a user opens them from the transaction list, in a
// year as New Company makes it: the seeded voucher types with their line
// columns, the starter ledgers and a bank account added.
class TstFrmVoucher : public QObject, private forms::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after each data row, not just each slot, so rows
    // share no forms.
    void init();
    void cleanup();

    void newThroughTheBrowser_data();
    void newThroughTheBrowser();
    void maximisedInTheMainWindow_data();
    void maximisedInTheMainWindow();
    void storedVoucherReopens();
    void stoppedLayoutIsReported();
    void tabs_data();
    void tabs();
    void keys_data();
    void keys();
    void analysis();
    void closing_data();
    void closing();
    void secondOpening();

private:
    // Gives null when the window is refused, which secondOpening() relies on, so callers check the
    // pointer before use. With add true the id is opened as a new record and needs no stored row;
    // with false it must be a stored voucher.
    VoucherForm* open(const QString& DocSName, qint64 id, bool add)
    {
        return forms::openForm<VoucherForm>(DocSName, DocSName, typeName(DocSName), id, add);
    }
    QString typeName(const QString& DocSName) const { return forms::docTypeName(c_, DocSName); }
    // Counts the rows of one document. The header table is keyed by TABSrNo, the others by DocID.
    // The table name is joined into the statement because SQL cannot bind an identifier; the id is
    // bound.
    int count(const char* table, qint64 id) const
    {
        const QString key = QString::fromLatin1(table) == u"TAB_DOCHdr" ? QStringLiteral("TABSrNo") : QStringLiteral("DocID");
        return c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table) + QStringLiteral(" WHERE ") +
                             key + QStringLiteral(" = ?"),
                         {id})
            .toInt();
    }
    // Counts the whole table, not one document's rows, so an expected 1 also means that nothing
    // else is locked.
    int locks() const { return c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(); }
    int reserved() const { return c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(); }
    // Key and focus tests need an active window, since Qt gives keyboard focus only there. A
    // failed QVERIFY here marks the test as failed but returns only from this helper.
    static void activate(QWidget* f)
    {
        f->activateWindow();
        QApplication::setActiveWindow(f);
        QVERIFY(QTest::qWaitForWindowActive(f));
    }
    QStringList boxes() const { return env_->sink().texts(); }

    QList<QPair<QString, qint64>> dialogs_;  // the analysis windows run: (code|source, document id)
};

void TstFrmVoucher::init()
{
    // The year comes first: the rights and ledgers below are written into its database.
    openYear();
    // Asha may add and edit every voucher type.
    forms::grantVoucherForms(c_, {"PAY", "RCT", "CrN", "DrN", "JV", "CD", "CW", "CT", "BT"});
    // The ids are fixed because storedVoucherReopens() posts to them: 6 is the bank in the header,
    // 7 the expense on the lines.
    c_.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name, AccountType, LedgerType, IsSystemAccount, Status, "
                           "AccGroup) VALUES (6, '', 'State Bank', 'Asset', 'Bank', 'N', 'ACTIVE', 'Bank Accounts'), "
                           "(7, '', 'Rent', 'Asset', 'Indirect Expense', 'N', 'ACTIVE', 'Indirect Expenses')"));
    // kVoucherDay is also the day a new voucher must show as its document, due and reference date.
    startForms(forms::kVoucherDay, [] {
        vouchers::registerWindows();
        masters::registerWindows();
    });
    // The same test object serves every slot, so entries of an earlier test would otherwise
    // remain.
    dialogs_.clear();
    // Every dialog passed to the runner is answered with Rejected at once. An analysis window is
    // noted first, for example as "PAY|DOC HEADER" with id 5; other dialogs leave no entry.
    shell::setDialogRunner([this](QDialog& d) {
        if (auto* an = qobject_cast<dlgFlyAnCat*>(&d)) dialogs_.append({an->strTXNType + u'|' + an->strSource, an->lnMSTID});
        return int(QDialog::Rejected);
    });
}

void TstFrmVoucher::cleanup()
{
    // The runner captured this object, so it is taken out again instead of staying set between
    // tests.
    shell::setDialogRunner({});
    closeForms();
}

// Values are streamed in the order of the columns. The trailing space in some reference labels is
// part of the expected text, as the comparison is exact.
void TstFrmVoucher::newThroughTheBrowser_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("numberLabel");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QString>("reference");
    QTest::newRow("PAY") << "PAY" << "Payment No" << "Cash" << true << "Referance ";
    QTest::newRow("RCT") << "RCT" << "Receipt No" << "Cash" << true << "Referance ";
    QTest::newRow("CrN") << "CrN" << "Document No" << "" << false << "Referance";
    QTest::newRow("DrN") << "DrN" << "Document No" << "" << false << "Referance";
    QTest::newRow("JV") << "JV" << "Document No" << "" << false << "Referance";
    // These four kinds differ from the notes and the journal only in the label's trailing space.
    for (const char* code : {"CD", "CW", "CT", "BT"})
        QTest::newRow(code) << code << "Document No" << "" << false << "Referance ";
}

// Transactions, the type, New: the voucher's caption, number, dates,
// default account, tabs and lines; closing frees what the browser took.
void TstFrmVoucher::newThroughTheBrowser()
{
    QFETCH(QString, code);
    QFETCH(QString, numberLabel);
    QFETCH(QString, account);
    QFETCH(bool, maximised);
    QFETCH(QString, reference);
    const auto [browser, f] = forms::newThroughTheBrowser<VoucherForm>(code);
    // Takes ownership before the first check, so the browser is deleted even when a failing
    // QVERIFY leaves the test early.
    std::unique_ptr<frmTrans> owner(browser);
    QVERIFY(f);
    // Checked ahead of the fields, so that an error the form reported is printed instead of a
    // later mismatch.
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(boxes().join(u'\n')));
    const QString name = typeName(code);
    QCOMPARE(f->objectName(), QStringLiteral("frm") + code);
    QCOMPARE(f->windowTitle(), QStringLiteral("Adding record to ") + name + QStringLiteral(" ..."));
    QCOMPARE(f->lblDocCaption->text(), name);
    QCOMPARE(f->lblNumber->text(), numberLabel);
    QCOMPARE(f->lblReferance->text(), reference);
    QCOMPARE(f->isMaximized(), maximised);
    QCOMPARE(f->txtDocNo->DocNoValue(), 1);
    QCOMPARE(f->txtDocDate->date(), forms::kVoucherDay);
    // The date field itself is limited to the financial year, 1 April to 31 March.
    QCOMPARE(f->txtDocDate->minimumDate(), QDate(2026, 4, 1));
    QCOMPARE(f->txtDocDate->maximumDate(), QDate(2027, 3, 31));
    QCOMPARE(f->txtDueDate->date(), forms::kVoucherDay);
    QCOMPARE(f->txtRefDate->date(), forms::kVoucherDay);
    QCOMPARE(f->txtHeaderAccount->text(), account);
    QCOMPARE(f->TabHead->count(), 2);
    QCOMPARE(f->TabHead->tabText(0), QStringLiteral("Header Account"));
    QCOMPARE(f->TabHead->tabText(1), QStringLiteral("Custom Fields"));
    QCOMPARE(f->TabHead->currentIndex(), 0);
    // isVisible() is true only when all parents are shown too, so this also proves that the form
    // is on screen.
    QVERIFY(f->frHead[0]->isVisible());
    QVERIFY(!f->frHead[1]->isVisible());
    QCOMPARE(f->IG->Rows(), 5);  // four added to the grid's own empty line
    QCOMPARE(f->document()->header().version, 1);
    QCOMPARE(f->cmdAnCats->text(), QStringLiteral("Set &Analysis Categories"));
    QCOMPARE(f->cmdSave->text(), QStringLiteral("&Save"));
    QCOMPARE(f->cmdCancel->text(), QStringLiteral("&Cancel"));
    QCOMPARE(locks(), 1);
    // QPointer turns null when the form is destroyed. Deletion on close is left to the event loop,
    // so the check below must keep processing events instead of testing once.
    QPointer<VoucherForm> alive(f);
    f->close();
    QTRY_VERIFY(!alive);
    QCOMPARE(locks(), 0);
    QCOMPARE(reserved(), 0);
}

// The flags must agree with the maximised column of newThroughTheBrowser_data().
void TstFrmVoucher::maximisedInTheMainWindow_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("PAY") << "PAY" << true;
    QTest::newRow("RCT") << "RCT" << true;
    QTest::newRow("JV") << "JV" << false;
    QTest::newRow("CD") << "CD" << false;
    QTest::newRow("BT") << "BT" << false;
}

// Inside the main window, as the program shows it: maximised there, or at
// its design size; closing it frees the lock.
void TstFrmVoucher::maximisedInTheMainWindow()
{
    QFETCH(QString, code);
    QFETCH(bool, maximised);
    auto main = std::make_unique<MDIMain>();
    main->show();
    // The registry is called directly here, so the test takes the lock that the window is expected
    // to free on closing.
    QVERIFY(modData::LockTab(QStringLiteral("Asha"), code, 5));
    QVERIFY(shell::WindowRegistry::instance().open(documents::DocumentFormKey(code),
                                                   {{QStringLiteral("strDocID"), 5},
                                                    {QStringLiteral("strDocName"), code},
                                                    {QStringLiteral("flgAdd"), true},
                                                    {QStringLiteral("DocName"), typeName(code)}}));
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    QMdiSubWindow* sub = main->mdiArea()->subWindowList().first();
    QVERIFY(qobject_cast<VoucherForm*>(sub->widget()));
    // Retried, because the window state may settle only after pending events are handled.
    QTRY_COMPARE(sub->isMaximized(), maximised);
    // The form is measured, not the subwindow, whose frame adds to the size. At 15 twips to the
    // pixel the expected size is 790 by 571.
    if (!maximised) QCOMPARE(sub->widget()->size(), QSize(twipsToPixels(11850), twipsToPixels(8565)));
    sub->close();
    QTRY_VERIFY(main->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(locks(), 0);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// A stored payment from the bank with three lines, a cheque on the second.
void TstFrmVoucher::storedVoucherReopens()
{
    c_.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                           "DocDate, Version, ACCID, DueDate, RefDate, RefNo) VALUES (9, 'PAY', '', 4, '', '/', ?, 1, 6, ?, "
                           "?, 'Bill 12')"),
            {QDate(2026, 5, 2), QDate(2026, 5, 20), QDate(2026, 4, 28)});
    // SrNo 0 is the header's posting and 1 to 3 are the grid lines. The entry balances: 300
    // credited to the bank against 100 + 150 + 50 debited.
    c_.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, AccSign, "
                           "RecnlFlg, Remark) VALUES ('PAY', 9, 0, '', 30, 'May rent', 300, 6, 'Cr', '0', ''), "
                           "('PAY', 9, 1, '', 0, 'Shop', 100, 7, 'Dr', '0', 'front'), "
                           "('PAY', 9, 2, '', 0, 'Godown', 150, 7, 'Dr', '0', 'back'), "
                           "('PAY', 9, 3, '', 0, 'Float', 50, 1, 'Dr', '0', '')"));
    c_.exec(QStringLiteral("INSERT INTO Cheques (ChequeID, DocID, SrNo, ChequeNo, ChequeDate, BankName, Branch, Amount, "
                           "DrawnOn, InvSign) VALUES (1, 9, 2, '000123', ?, 'State Bank', 'Camp', 150, 'Pune', 'OUT')"),
            {QDate(2026, 5, 3)});
    // The company's own list key, not F12, opens the grid's lists.
    rs().opt.op_var_ListKey = 113;
    // Opened only after the list key is set, since the grid's key is compared straight away.
    VoucherForm* f = open(QStringLiteral("PAY"), 9, false);
    // This stands before the check on the pointer, so a null form yields 0 and a plain mismatch
    // instead of a crash.
    QCOMPARE(f ? f->IG->model().ListKeyCode() : 0, 113);
    QVERIFY(f);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(boxes().join(u'\n')));
    QCOMPARE(f->windowTitle(), QStringLiteral("Editing record to ") + typeName(QStringLiteral("PAY")) + QStringLiteral(" ..."));
    QCOMPARE(f->txtDocNo->DocNoValue(), 4);
    QCOMPARE(f->txtDocDate->date(), QDate(2026, 5, 2));
    QCOMPARE(f->txtDueDate->date(), QDate(2026, 5, 20));
    QCOMPARE(f->txtRefDate->date(), QDate(2026, 4, 28));
    QCOMPARE(f->txtReferance->text(), QStringLiteral("Bill 12"));
    QCOMPARE(f->txtHeaderAccount->text(), QStringLiteral("State Bank"));
    // The box shows the account's name and carries its id as text in the tag.
    QCOMPARE(f->txtHeaderAccount->Tag(), QStringLiteral("6"));
    QCOMPARE(f->txtHeaderNarration->toPlainText(), QStringLiteral("May rent"));
    // The tag carries the NarrID of the header posting.
    QCOMPARE(f->headerNarrationTag(), QStringLiteral("30"));
    // Stored as version 1, the voucher is held as version 2 once opened for editing.
    QCOMPARE(f->document()->header().version, 2);
    const ItemGridModel& IG = f->IG->model();
    // Finds the column by name, so the checks do not depend on the order of the columns.
    auto cell = [&](int r, const char* name) { return IG.TextMatrix(r, IG.ColPos(QString::fromLatin1(name))); };
    // Row 0 lies above the entries, so three lines make four rows.
    QCOMPARE(IG.Rows(), 4);
    QCOMPARE((QStringList{cell(1, "Account"), cell(2, "Account"), cell(3, "Account")}),
             (QStringList{"Rent", "Rent", "Cash"}));
    QCOMPARE((QStringList{cell(1, "Amount"), cell(2, "Amount"), cell(3, "Amount")}),
             (QStringList{"100.00", "150.00", "50.00"}));
    QCOMPARE((QStringList{cell(1, "ChequeNo"), cell(2, "ChequeNo"), cell(3, "ChequeNo")}),
             (QStringList{"", "000123", ""}));
    // Dates are shown day first: this is 3 May 2026.
    QCOMPARE(cell(2, "ChequeDate"), QStringLiteral("03/05/2026"));
    QCOMPARE(IG.RowData(3), 1);
    QVERIFY(f->cmdSave->isEnabled());
    QCOMPARE(locks(), 1);
    QPointer<VoucherForm> alive(f);
    QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    QTRY_VERIFY(!alive);
    QCOMPARE(locks(), 0);
    // Cancel wrote nothing and dropped nothing of a stored voucher.
    QCOMPARE(count("TAB_DOCHdr", 9), 1);
    // The header posting and the three lines.
    QCOMPARE(count("ACCPST", 9), 4);
    QCOMPARE(count("Cheques", 9), 1);
}

// A column row with a NULL width: reported once, the form still opens on
// its first tab with the columns laid out before it.
void TstFrmVoucher::stoppedLayoutIsReported()
{
    // Remark is chosen so that Amount, laid out earlier, can prove below that the columns before
    // the fault survive.
    c_.exec(QStringLiteral("UPDATE COLProp SET ColWidth = NULL WHERE DocSName = 'JV' AND ColName = 'Remark'"));
    VoucherForm* f = open(QStringLiteral("JV"), 5, true);
    QVERIFY(f);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY2(boxes()[0].contains(QStringLiteral("ColWidth")), qPrintable(boxes()[0]));
    QCOMPARE(f->IG->model().ColName(3), QStringLiteral("Amount"));
    // The empty lines are still added after the layout stopped, as many as in an undisturbed new
    // voucher.
    QCOMPARE(f->IG->Rows(), 5);
    QVERIFY(f->frHead[0]->isVisible());
}

// True means that the narration box hides together with the first frame; otherwise it stays
// visible on both tabs.
void TstFrmVoucher::tabs_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("narrationOnTab1");
    QTest::newRow("PAY") << "PAY" << false;
    QTest::newRow("CrN") << "CrN" << true;
    QTest::newRow("CW") << "CW" << false;
}

// A click on "Custom Fields" shows the custom fields in the frame's place;
// the same tab again keeps them; the header narration goes with the first
// frame where the kind puts it there.
void TstFrmVoucher::tabs()
{
    QFETCH(QString, code);
    QFETCH(bool, narrationOnTab1);
    VoucherForm* f = open(code, 5, true);
    QVERIFY(f);
    // Kept from before the switch, to prove that the second frame takes exactly this position.
    const QPoint place = f->frHead[0]->pos();
    QVERIFY(f->txtHeaderNarration->isVisible());
    // tabRect() is in the tab bar's own coordinates, as mouseClick() expects, so the click lands
    // on the tab whatever its width.
    QTest::mouseClick(f->TabHead, Qt::LeftButton, {}, f->TabHead->tabRect(1).center());
    QCOMPARE(f->TabHead->currentIndex(), 1);
    QVERIFY(!f->frHead[0]->isVisible());
    QVERIFY(f->frHead[1]->isVisible());
    QVERIFY(f->grCustom->isVisible());
    QCOMPARE(f->frHead[1]->pos(), place);
    QCOMPARE(f->txtHeaderNarration->isVisible(), !narrationOnTab1);
    // The tab is already current, so QTabBar sends no currentChanged; the click must not flip the
    // page back.
    QTest::mouseClick(f->TabHead, Qt::LeftButton, {}, f->TabHead->tabRect(1).center());
    QVERIFY(f->grCustom->isVisible());
    QVERIFY(!f->frHead[0]->isVisible());
    QTest::mouseClick(f->TabHead, Qt::LeftButton, {}, f->TabHead->tabRect(0).center());
    QVERIFY(f->frHead[0]->isVisible());
    QVERIFY(!f->frHead[1]->isVisible());
    QVERIFY(f->txtHeaderNarration->isVisible());
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Keys are separated by spaces and pressed in order: "2 R" is Ctrl+2, then Ctrl+Right. The tab
// column counts from 1.
void TstFrmVoucher::keys_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("keys");  // from tab 1 with the focus in the grid: "2", "R", "L", "3", "S1", "A1", "K1"
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("stripFocused");
    for (const char* code : {"PAY", "CrN", "CD", "BT"}) {
        // Returns a reference, so that the caller streams the remaining columns into the same row.
        // The code in the row name, as in "PAY: Ctrl+3", keeps the names distinct across kinds.
        auto row = [code](const char* name) -> QTestData& { return QTest::addRow("%s: %s", code, name) << QString::fromLatin1(code); };
        row("Ctrl+2 in the grid") << "2" << 2 << false;
        // Ctrl+Right wraps from the last tab to the first, while Ctrl+Left stops at the first.
        // Both arrows move the focus to the tab strip, even when the tab stays the same.
        row("Ctrl+Right on 2") << "2 R" << 1 << true;
        row("Ctrl+Right on 1") << "R" << 2 << true;
        row("Ctrl+Left on 1") << "L" << 1 << true;
        row("Ctrl+Left on 2") << "2 L" << 1 << true;
        // From here on nothing may change: there is no third tab, and Shift, Alt or the keypad
        // digit does not count as Ctrl+2.
        row("Ctrl+3") << "3" << 1 << false;
        row("Ctrl+Shift+2") << "S2" << 1 << false;
        row("Alt+2") << "A2" << 1 << false;
        row("Ctrl+keypad 2") << "K2" << 1 << false;
    }
}

// The keys reach the form before the grid and go on to it; exactly one
// frame shows.
void TstFrmVoucher::keys()
{
    QFETCH(QString, code);
    QFETCH(QString, keys);
    QFETCH(int, tab);
    QFETCH(bool, stripFocused);
    VoucherForm* f = open(code, 5, true);
    QVERIFY(f);
    activate(f);
    f->IG->SetActiveCell(1, 1);
    f->IG->setFocus();
    // The focus lands on a child widget of the grid, and isAncestorOf() is false for the grid
    // itself, so this waits for that child.
    QTRY_VERIFY(QApplication::focusWidget() && f->IG->isAncestorOf(QApplication::focusWidget()));
    // Remembered both as the target of the key presses and to prove afterwards that a digit key
    // left the focus alone.
    QWidget* inGrid = QApplication::focusWidget();
    QVERIFY(forms::pressTabKeys(f, inGrid, keys));
    QCOMPARE(f->TabHead->currentIndex() + 1, tab);
    QCOMPARE(forms::headPagesShown(f), QString::number(tab));
    if (stripFocused) QCOMPARE(QApplication::focusWidget(), f->TabHead);
    else QCOMPARE(QApplication::focusWidget(), inGrid);
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Alt+A on a new voucher opens the analysis window on its reserved id and
// kind, whatever was entered.
void TstFrmVoucher::analysis()
{
    VoucherForm* f = open(QStringLiteral("PAY"), 5, true);
    QVERIFY(f);
    activate(f);
    // The focus is put in an ordinary field, so the access key has to work from there.
    f->txtReferance->setFocus();
    QVERIFY(pressAccessKey(f, QKeySequence(Qt::ALT | Qt::Key_A)));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(boxes().join(u'\n')));
    // The whole list is compared, so a second analysis window would fail the test too.
    QCOMPARE(dialogs_, (QList<QPair<QString, qint64>>{{QStringLiteral("PAY|DOC HEADER"), 5}}));
    // The runner rejected the dialog; that must not close the voucher.
    QVERIFY(f->isVisible());
}

void TstFrmVoucher::closing_data()
{
    QTest::addColumn<bool>("byCancel");
    QTest::newRow("Cancel") << true;
    QTest::newRow("close box") << false;
}

// A new voucher closed unsaved frees its lock and reserved id and leaves
// no row under the id, its analysis values included.
void TstFrmVoucher::closing()
{
    QFETCH(bool, byCancel);
    // Goes through the browser so that the id is a reserved one, which the counts below confirm
    // before anything is closed.
    const auto [browser, f] = forms::newThroughTheBrowser<VoucherForm>(QStringLiteral("PAY"));
    std::unique_ptr<frmTrans> owner(browser);
    QVERIFY(f);
    // Read now, because the form is gone by the time the tables are searched.
    const qint64 id = f->docId();
    QCOMPARE(locks(), 1);
    QCOMPARE(reserved(), 1);
    // The values the analysis window would have stored under the id.
    c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel, ColNo) VALUES "
                           "(?, 1, 0, 'North', 'DOC HEADER', 0)"),
            {id});
    QPointer<VoucherForm> alive(f);
    if (byCancel) QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    else f->close();
    QTRY_VERIFY(!alive);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(boxes().join(u'\n')));
    QCOMPARE(locks(), 0);
    QCOMPARE(reserved(), 0);
    // Searched by this id only, so rows of other documents would not matter.
    for (const char* t : {"TAB_DOCHdr", "TAB_PAY", "ACCPST", "Cheques", "AnCatsDoc"}) QCOMPARE(count(t, id), 0);
}

// While a voucher is open, opening it again is refused, the same user's
// second window too; with record locking off it opens.
void TstFrmVoucher::secondOpening()
{
    VoucherForm* f = open(QStringLiteral("RCT"), 5, true);
    QVERIFY(f);
    // The first window still holds the lock, so this call yields null and one message.
    QVERIFY(!open(QStringLiteral("RCT"), 5, true));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY2(boxes()[0].startsWith(QStringLiteral("Asha on ") + QSysInfo::machineHostName() + QStringLiteral(" is using this record. ")), qPrintable(boxes()[0]));
    QPointer<VoucherForm> alive(f);
    f->close();
    QTRY_VERIFY(!alive);
    // The refusal's message is still in the sink and would fail the next check for an empty one.
    env_->sink().clear();
    // Succeeds because closing the first window freed the lock. This window stays open on purpose:
    // the next opening has to meet a record in use.
    QVERIFY(open(QStringLiteral("RCT"), 5, true));
    QVERIFY(env_->sink().boxes.isEmpty());

    rs().MultiUserLock = false;
    VoucherForm* again = open(QStringLiteral("RCT"), 5, true);
    QVERIFY(again);
    QVERIFY(env_->sink().boxes.isEmpty());
    QPointer<VoucherForm> second(again);
    // Only the second window is closed here; the one opened before it is left to cleanup().
    again->close();
    QTRY_VERIFY(!second);
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TstFrmVoucher)
#include "tst_frmvoucher.moc"
