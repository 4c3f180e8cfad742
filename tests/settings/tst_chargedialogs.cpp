// The charge template dialog, its row dialog, the charge-type dialog and
// the excise window, driven as a user drives them; and a template built
// from the Masters menu through the master list.
#include "../masters/MasterDialogFixture.h"
#include "Catalogue.h"
#include "Charges.h"
#include "Locks.h"
#include "MasterDialog.h"
#include "MasterDispatch.h"
#include "Masters.h"
#include "MenuCatalogue.h"
#include "PickBox.h"
#include "PickList.h"
#include "RunState.h"
#include "SettingsWindows.h"
#include "WindowKeys.h"
#include "dlgCharge.h"
#include "dlgChargeFormula.h"
#include "dlgChargeTemplate.h"
#include "dlgChargeTypes.h"
#include "frmExciseSlabs.h"
#include "frmMaster.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

using namespace ovik;
using namespace ovik::settings;

class TstChargeDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newTemplateStartsEmpty();
    void storedStatusAndAccounts();
    void templateNameChecks();
    void rowsAddedAreNumberedOn();
    void cancelOfNewTemplateTakesItsRows();
    void editOpensTheSelectedLine();
    void gappedRowsEditNothing();
    void emptyRowSaved();
    void totalsShowTwoTabs();
    void brokenFormulaRefusedOnItsPage();
    void rewriteWithoutAccountRefused();
    void formulaBuilderChangesNothing();
    void chargeTypeChecks();
    void chargeTypeBoxes();
    void exciseTables();
    void templateFromTheMastersMenu();
    void pickListsOffer_data();
    void pickListsOffer();

private:
    using Step = std::function<int(QDialog&)>;
    // Shared by the tests and reset around each of them. A test sets picker.key and picker.text
    // before the key or click that opens a pick list, and reads the messages in order of
    // appearance.
    MasterDialogFixture f_;
    // Answers for dialogs yet to open, taken from the front. The order of queueing must match the
    // order of opening, nested dialogs included.
    QList<Step> steps_;
    // Counts dialogs that reach the runner, including those rejected for want of a step, so 0
    // proves that nothing was opened.
    int opened_ = 0;

    // Gives a loaded dialog that is never run modally, so a test clicks its buttons and reads
    // result() afterwards. The id and the add flag go in before Form_Load(), because loading has
    // to know which record it is for and whether that record is new.
    static std::unique_ptr<dlgChargeTemplate> openTemplate(qint64 id, bool add)
    {
        auto d = std::make_unique<dlgChargeTemplate>();
        d->strMSTSrNo = static_cast<qint32>(id);
        d->flgAdd = add;
        d->Form_Load();
        return d;
    }
    // Same pattern as openTemplate(), for one row of a template. The template itself need not be
    // stored: emptyRowSaved() adds rows to template 5, which has no record in TAB_Charges.
    static std::unique_ptr<dlgCharge> openRow(qint64 tmpl, int srNo, bool add)
    {
        auto d = std::make_unique<dlgCharge>();
        d->TmplNo = static_cast<qint32>(tmpl);
        d->SrNo = srNo;
        d->flgAdd = add;
        d->Form_Load();
        return d;
    }
    // The next row dialog gets these boxes and is saved.
    void expectRow(const QString& name, const QString& type, const QString& method, const QString& rate, const QString& formula,
                   int* srNo = nullptr)
    {
        // Captures by copy because the step runs after this function has returned and its string
        // arguments may be gone. Only the pointer srNo is copied, so the int it points to must
        // outlive the step.
        steps_ << [=](QDialog& dlg) {
            // A cast to a reference throws if another kind of dialog turns up, so steps queued in
            // the wrong order fail here and don't fill the wrong boxes.
            auto& d = dynamic_cast<dlgCharge&>(dlg);
            // Read before anything is typed, so it is the number given by whoever opened the
            // dialog.
            if (srNo) *srNo = d.SrNo;
            d.txtName->setText(name);
            d.txtCaption->setText(name.toLower());
            d.txtType->setText(type);
            d.txtMethod->setText(method);
            d.txtDefRate->setText(rate);
            d.txtFormula->setText(formula);
            d.cmdSave->click();
            // Accepted after a successful save. A refused save leaves the dialog's result at
            // Rejected, and the caller sees it as cancelled.
            return d.result();
        };
    }
    // Writes the row straight to the table, past the row dialog's checks, so a test can set up
    // numbering gaps or formulas of its choice. The method is fixed at NONE, and no TAB_Charges
    // record is made for the template.
    static void storeRow(qint64 tmpl, int srNo, const QString& name, const QString& type = QStringLiteral("SUBTOTAL"),
                         const QString& formula = {})
    {
        cnCompany().execute(QStringLiteral("INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, RowFormula, "
                                           "RowSRCol, RowPRCol) VALUES (?, ?, ?, ?, ?, 'NONE', ?, '', '')"),
                            {tmpl, srNo, name, name.toLower(), type, formula});
    }
    // Turns each grid line into one string for comparison. A cell without an item counts as empty,
    // so a seven-column line with nothing in columns 5 and 6 reads
    // "1|GOODS|goods|COLUMNTOTAL|NONE||".
    static QStringList listed(const dlgChargeTemplate& d)
    {
        QStringList out;
        for (int r = 0; r < d.IGCharges->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < d.IGCharges->columnCount(); ++c)
                cells << (d.IGCharges->item(r, c) ? d.IGCharges->item(r, c)->text() : QString());
            out << cells.join(u'|');
        }
        return out;
    }
};

// Qt Test calls this before every test function, and before every data row of pickListsOffer(), on
// the same object. Steps and counter are reset here so that nothing carries over from the test
// before.
void TstChargeDialogs::init()
{
    f_.init();
    steps_.clear();
    opened_ = 0;
    shell::setDialogRunner([this](QDialog& d) {
        ++opened_;
        // Without a queued step the dialog is turned down at once, so an unexpected dialog can't
        // leave the test waiting for input.
        if (steps_.isEmpty()) {
            d.reject();
            return int(QDialog::Rejected);
        }
        // The step leaves the list before it runs. A step may therefore queue further steps and
        // open dialogs itself: those find their own steps at the front, as
        // templateFromTheMastersMenu() relies on.
        return steps_.takeFirst()(d);
    });
    // Account 7 is picked in storedStatusAndAccounts() and has its place in the account lists
    // expected by pickListsOffer_data().
    const DbConn c = cnCompany();
    // Beside the new year's ledgers, "Round Off" (4) among them.
    c.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name) VALUES (7, 'R2', 'Purchase Round Off')"));
}

// Steps left over may hold references to locals of a test that has ended, so they are dropped
// before the fixture is taken down.
void TstChargeDialogs::cleanup()
{
    steps_.clear();
    f_.cleanup();
}

void TstChargeDialogs::newTemplateStartsEmpty()
{
    // The first id after the new year's template "Standard".
    auto d = openTemplate(2, true);
    QCOMPARE(d->IGCharges->rowCount(), 0);
    QCOMPARE(d->IGCharges->columnCount(), 7);
    QCOMPARE(d->IGCharges->horizontalHeaderItem(5)->text(), QStringLiteral("Sales Reg Column"));
    QVERIFY(d->chkActive->isChecked());
    QCOMPARE(d->chkActive->text(), QStringLiteral("ACTIVE"));
    // Tag() holds the account's id beside the visible name, and "0" stands for no account. The
    // same 0 is stored when the template is saved.
    QCOMPARE(d->txtSalesAcc->Tag(), QStringLiteral("0"));
    QCOMPARE(d->txtPurchaseAcc->Tag(), QStringLiteral("0"));
    // The spaces around the name must be gone in the stored record checked below.
    d->txtTemplateName->setText(QStringLiteral("  Local Sale "));
    d->cmdSave->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT TemplateName, TmplStatus, SaleRoundOffAcc, PurRoundOffAcc FROM TAB_Charges "
                                                       "WHERE TabSrNo = 2")),
             QStringLiteral("Local Sale|ACTIVE|0|0"));
}

void TstChargeDialogs::storedStatusAndAccounts()
{
    // The status is in lower case on purpose: only the exact text ACTIVE ticks the box, so
    // 'active' loads as inactive.
    cnCompany().execute(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus, SaleRoundOffAcc, PurRoundOffAcc) "
                                       "VALUES (2, 'Old', 'active', 4, 0)"));
    auto d = openTemplate(2, false);
    QVERIFY(!d->chkActive->isChecked());
    QCOMPARE(d->chkActive->text(), QStringLiteral("INACTIVE"));
    QVERIFY(d->chkActive->font().bold());
    // The record holds the id 4; loading looks up the name for display and keeps the id in Tag().
    QCOMPARE(d->txtSalesAcc->text(), QStringLiteral("Round Off"));
    QCOMPARE(d->txtSalesAcc->Tag(), QStringLiteral("4"));
    // Ctrl+Delete gives up the sales account; the purchase one is picked.
    QTest::keyClick(d->txtSalesAcc, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(d->txtSalesAcc->text(), QString());
    f_.picker.key = QStringLiteral("7");
    f_.picker.text = QStringLiteral("Purchase Round Off");
    QTest::keyClick(d->txtPurchaseAcc, Qt::Key_F12);
    QCOMPARE(f_.picker.requests.size(), 1);
    QCOMPARE(d->txtPurchaseAcc->text(), QStringLiteral("Purchase Round Off"));
    d->cmdSave->click();
    // Saving writes the status as the box shows it, so the stored 'active' becomes INACTIVE. The
    // cleared sales account goes back to 0.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT TmplStatus, SaleRoundOffAcc, PurRoundOffAcc FROM TAB_Charges WHERE TabSrNo = 2")),
             QStringLiteral("INACTIVE|0|7"));
    QVERIFY(f_.sink().boxes.isEmpty());
}

void TstChargeDialogs::templateNameChecks()
{
    // The doubled quote is SQL for a single apostrophe. The name checks must cope with it both
    // when reading the record and when looking for duplicates.
    cnCompany().execute(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus) VALUES (11, 'O''Hara Sale', 'ACTIVE')"));
    // Its own unchanged name passes.
    auto own = openTemplate(11, false);
    // The duplicate check has to leave out the record being edited, or no template could be saved
    // without renaming it.
    own->cmdSave->click();
    QCOMPARE(own->result(), int(QDialog::Accepted));
    auto d = openTemplate(12, true);
    d->txtTemplateName->setText(QStringLiteral("O'Hara Sale"));
    d->cmdSave->click();
    // A name of spaces counts as empty, because it is trimmed before the check.
    d->txtTemplateName->setText(QStringLiteral("   "));
    d->cmdSave->click();
    QCOMPARE(f_.messages(), (QStringList{QStringLiteral("This Charge Template already exists."), QStringLiteral("Template Name can not be empty.")}));
    QCOMPARE(f_.sink().boxes[0].title, QStringLiteral("Dulicate Entry."));
    QCOMPARE(f_.sink().boxes[1].title, QStringLiteral("Empty Field."));
    QVERIFY(d->result() != QDialog::Accepted);
    // "Standard" and record 11: neither refused save has written anything.
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Charges")), 2);
}

void TstChargeDialogs::rowsAddedAreNumberedOn()
{
    cnCompany().execute(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus) VALUES (11, 'Sale', 'ACTIVE')"));
    // Stored beforehand as row 1, so that [GOODS] in the formulas below refers to a row that
    // exists.
    storeRow(11, 1, QStringLiteral("GOODS"), QStringLiteral("COLUMNTOTAL"), QStringLiteral("{Amount}"));
    auto d = openTemplate(11, false);
    QCOMPARE(listed(*d), QStringList{QStringLiteral("1|GOODS|goods|COLUMNTOTAL|NONE||")});
    int first = 0, second = 0;
    // The step writes into first while cmdAddCharge is being clicked, so the number can be checked
    // once the click returns.
    expectRow(QStringLiteral("VAT"), QStringLiteral("VAT"), QStringLiteral("PERCENTAGE"), QStringLiteral("4"),
              QStringLiteral("[GOODS]*[VATRATE]/100"), &first);
    d->cmdAddCharge->click();
    expectRow(QStringLiteral("TOTAL"), QStringLiteral("GRANDTOTAL"), QStringLiteral("NONE"), QString(), QStringLiteral("[GOODS]+[VAT]"), &second);
    d->cmdAddCharge->click();
    QCOMPARE(first, 2);
    // The grid still shows one line at this point, so the number 3 can't come from its line count:
    // the row just saved has to be counted too.
    QCOMPARE(second, 3);
    QVERIFY(f_.sink().boxes.isEmpty());
    // The list is not read again until the template is opened again.
    QCOMPARE(d->IGCharges->rowCount(), 1);
    QCOMPARE(openTemplate(11, false)->IGCharges->rowCount(), 3);
}

// Added rows are stored at once, before their template has a record. Cancel on a new template must
// therefore delete them, or they would stay behind under an id that the next new template could
// take.
void TstChargeDialogs::cancelOfNewTemplateTakesItsRows()
{
    auto d = openTemplate(3, true);
    expectRow(QStringLiteral("GOODS"), QStringLiteral("COLUMNTOTAL"), QStringLiteral("NONE"), QString(), QStringLiteral("{Amount}"));
    d->cmdAddCharge->click();
    expectRow(QStringLiteral("TOTAL"), QStringLiteral("GRANDTOTAL"), QStringLiteral("NONE"), QString(), QStringLiteral("[GOODS]"));
    d->cmdAddCharge->click();
    QCOMPARE(CountChargeRows(cnCompany(), 3), 2);
    d->cmdCancel->click();
    QCOMPARE(CountChargeRows(cnCompany(), 3), 0);
    // Only the new year's "Standard" is left, so Cancel stored no template record either.
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Charges")), 1);

    // A saved template keeps its rows on Cancel.
    cnCompany().execute(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus) VALUES (4, 'Kept', 'ACTIVE')"));
    auto e = openTemplate(4, false);
    expectRow(QStringLiteral("GOODS"), QStringLiteral("COLUMNTOTAL"), QStringLiteral("NONE"), QString(), QStringLiteral("{Amount}"));
    e->cmdAddCharge->click();
    e->cmdCancel->click();
    // The template was opened with flgAdd false, so Cancel drops only changes to the template's
    // own boxes. The row saved through its dialog stays.
    QCOMPARE(CountChargeRows(cnCompany(), 4), 1);
}

void TstChargeDialogs::editOpensTheSelectedLine()
{
    auto empty = openTemplate(11, true);
    // With no line to edit, the button does nothing; a dialog would have raised opened_ before
    // being rejected.
    empty->cmdEditCharge->click();
    QCOMPARE(opened_, 0);

    cnCompany().execute(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus) VALUES (11, 'Sale', 'ACTIVE')"));
    storeRow(11, 1, QStringLiteral("GOODS"), QStringLiteral("COLUMNTOTAL"), QStringLiteral("{Amount}"));
    storeRow(11, 2, QStringLiteral("NET"), QStringLiteral("SUBTOTAL"), QStringLiteral("[GOODS]"));
    auto d = openTemplate(11, false);
    // Loading selects the first line, so Edit has a target before the user has clicked anywhere.
    QCOMPARE(d->IGCharges->currentRow(), 0);
    QList<std::pair<int, bool>> seen;
    // Notes how each row dialog was opened and turns it down, so the table stays as it was.
    auto record = [&](QDialog& dlg) {
        auto& r = dynamic_cast<dlgCharge&>(dlg);
        seen << std::pair{r.SrNo, r.flgAdd};
        return int(QDialog::Rejected);
    };
    steps_ << record << record << record << record;
    d->IGCharges->setCurrentCell(1, 2);
    QTest::keyClick(d->IGCharges, Qt::Key_Return);
    QTest::keyClick(d->IGCharges, Qt::Key_Insert);
    // Delete neither opens a dialog nor removes a row: no pair appears for it in the list below,
    // and the row count at the end is still 2.
    QTest::keyClick(d->IGCharges, Qt::Key_Delete);
    d->IGCharges->setCurrentCell(0, 1);
    // Emits the signal directly in place of a mouse event. The current cell is moved first because
    // the line to edit is the current one.
    emit d->IGCharges->cellDoubleClicked(0, 1);
    d->IGCharges->setCurrentCell(0, 0);
    d->cmdEditCharge->click();
    // In order: Return on the second line edits row 2, Insert adds row 3, and the double click and
    // the Edit button each edit row 1.
    QCOMPARE(seen, (QList<std::pair<int, bool>>{{2, false}, {3, true}, {1, false}, {1, false}}));
    QCOMPARE(CountChargeRows(cnCompany(), 11), 2);
}

void TstChargeDialogs::gappedRowsEditNothing()
{
    cnCompany().execute(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus) VALUES (11, 'Sale', 'ACTIVE')"));
    storeRow(11, 1, QStringLiteral("GOODS"), QStringLiteral("COLUMNTOTAL"), QStringLiteral("{Amount}"));
    storeRow(11, 2, QStringLiteral("NET"), QStringLiteral("SUBTOTAL"), QStringLiteral("[GOODS]"));
    // With rows 1, 2 and 4, the number 4 sits at grid index 2. Index plus one is 3, which matches
    // no stored row.
    storeRow(11, 4, QStringLiteral("TOTAL"), QStringLiteral("GRANDTOTAL"), QStringLiteral("[NET]"));
    auto d = openTemplate(11, false);
    QCOMPARE(d->IGCharges->rowCount(), 3);
    QCOMPARE(d->IGCharges->item(2, 0)->text(), QStringLiteral("4"));
    // The starting "?" tells a step that never ran from one that found the name box empty.
    QString loaded = QStringLiteral("?");
    steps_ << [&](QDialog& dlg) {
        auto& r = dynamic_cast<dlgCharge&>(dlg);
        loaded = r.txtName->text();
        r.txtName->setText(QStringLiteral("X"));
        r.cmdSave->click();
        return r.result();
    };
    d->IGCharges->setCurrentCell(2, 0);
    d->cmdEditCharge->click();
    QCOMPARE(loaded, QString());
    // Saving the edit of a row that isn't there ends in this message, and the query below shows
    // that no row was inserted or renamed in its place.
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("This record no longer exists.")});
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT COUNT(*) FROM ChargeTmpls WHERE RowName = 'X'")), QStringLiteral("0"));
}

// A row may be saved with nothing filled in. Texts are then stored empty, while accounts, rate and
// rounding step read back as 0.
void TstChargeDialogs::emptyRowSaved()
{
    auto d = openRow(5, 1, true);
    QCOMPARE(d->windowTitle(), QStringLiteral("Row Properties"));
    QCOMPARE(d->tabKeys(), (QStringList{"Formula", "Settings", "Accounts", "TaxRegisterColumns"}));
    d->cmdSave->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    // Eight empty columns followed by the two account ids, which fall back to 0.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT RowName, RowCaption, RowType, RowMethod, RowRoundOffTo, RowFormula, "
                                                       "RowSRCol, RowPRCol, RowSAccID, RowPAccID FROM ChargeTmpls WHERE TmplID = 5 AND RowSrNo = 1")),
             QStringLiteral("||||||||0|0"));
    const auto empty = ReadChargeRow(cnCompany(), 5, 1);
    QCOMPARE(empty->rate.toString(), QStringLiteral("0"));
    QCOMPARE(empty->roundBy.toString(), QStringLiteral("0"));

    // "NEAREST" with "by" left empty, and an apostrophe in the name.
    auto n = openRow(5, 2, true);
    n->txtName->setText(QStringLiteral("O'Brien"));
    // The box shows the word NEAREST, but the table holds the letter N. Opening the row again must
    // turn the letter back into the word, as checked at the end.
    f_.picker.key = QStringLiteral("2");
    f_.picker.text = QStringLiteral("NEAREST");
    QTest::keyClick(n->txtRoundTo, Qt::Key_F12);
    n->cmdSave->click();
    const auto row = ReadChargeRow(cnCompany(), 5, 2);
    // Stops the test if the row wasn't found, before the lines below dereference the result.
    QVERIFY(row);
    QCOMPARE(row->name, QStringLiteral("O'Brien"));
    QCOMPARE(row->roundTo, QStringLiteral("N"));
    QCOMPARE(row->roundBy.toString(), QStringLiteral("0"));
    auto again = openRow(5, 2, false);
    QCOMPARE(again->txtRoundTo->text(), QStringLiteral("NEAREST"));
}

// The tabs depend on how the row was loaded: a stored GRANDTOTAL shows only Formula and Settings.
// Typing the type into a new row doesn't take tabs away.
void TstChargeDialogs::totalsShowTwoTabs()
{
    storeRow(11, 1, QStringLiteral("TOTAL"), QStringLiteral("GRANDTOTAL"), QStringLiteral("1"));
    auto d = openRow(11, 1, false);
    QCOMPARE(d->txtName->text(), QStringLiteral("TOTAL"));
    QCOMPARE(d->tabKeys(), (QStringList{"Formula", "Settings"}));
    QCOMPARE(d->TabStrip->currentIndex(), 0);
    // A new row keeps all four whatever type is picked.
    auto n = openRow(11, 2, true);
    n->txtType->setText(QStringLiteral("GRANDTOTAL"));
    QCOMPARE(n->tabKeys().size(), 4);
}

void TstChargeDialogs::brokenFormulaRefusedOnItsPage()
{
    storeRow(11, 1, QStringLiteral("GOODS"), QStringLiteral("COLUMNTOTAL"), QStringLiteral("{Amount}"));
    auto d = openRow(11, 2, true);
    d->txtName->setText(QStringLiteral("VAT"));
    d->txtType->setText(QStringLiteral("VAT"));
    // [VATRATE] needs a method with a rate. With NONE the formula is refused, and the message
    // names the offending part.
    d->txtMethod->setText(QStringLiteral("NONE"));
    d->txtFormula->setText(QStringLiteral("[GOODS]*[VATRATE]/100"));
    // Moves away from the formula page first, so the check for index 0 below proves that the
    // refusal brings the user back to it.
    d->TabStrip->setCurrentIndex(2);
    d->cmdSave->click();
    QVERIFY(d->result() != QDialog::Accepted);
    QCOMPARE(f_.sink().boxes.size(), 1);
    QCOMPARE(f_.sink().boxes[0].icon, MsgIcon::Critical);
    QVERIFY(f_.sink().boxes[0].text.contains(QStringLiteral("[VATRATE]")));
    QCOMPARE(d->TabStrip->currentIndex(), 0);
    // Still only the stored GOODS row: the formula is checked before anything is written.
    QCOMPARE(CountChargeRows(cnCompany(), 11), 1);
    // Written the other way round, it is refused for its whole-number division.
    d->txtMethod->setText(QStringLiteral("PERCENTAGE"));
    // In whole numbers 4/100 is 0, which would make the whole charge 0. Multiplying first keeps
    // the value: 250*4/100 gives 10. The refusal suggests that order.
    d->txtFormula->setText(QStringLiteral("[VATRATE]/100*[GOODS]"));
    d->cmdSave->click();
    // Takes the last box because the list still holds the first refusal.
    QVERIFY(f_.sink().boxes.last().text.contains(QStringLiteral("[GOODS]*[VATRATE]/100")));
    d->txtFormula->setText(QStringLiteral("[GOODS]*[VATRATE]/100"));
    d->cmdSave->click();
    // A refused dialog stays usable: the same one is corrected and saved.
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(CountChargeRows(cnCompany(), 11), 2);
}

void TstChargeDialogs::rewriteWithoutAccountRefused()
{
    storeRow(11, 1, QStringLiteral("GOODS"), QStringLiteral("COLUMNTOTAL"), QStringLiteral("{Amount}"));
    storeRow(11, 2, QStringLiteral("VAT"), QStringLiteral("VAT"), QStringLiteral("[GOODS]/10"));
    auto d = openRow(11, 2, false);
    QCOMPARE(d->tabKeys().size(), 4);
    d->txtCaption->setText(QStringLiteral("changed"));
    // Ticking this asks for the account to be rewritten, which needs an account to be chosen; the
    // box for it is empty here.
    d->chkUpdateSAcc->setChecked(true);
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("Select account for this Charge.")});
    QVERIFY(d->result() != QDialog::Accepted);
    // Index 2 is the Accounts page, so the user lands where the missing entry belongs.
    QCOMPARE(d->TabStrip->currentIndex(), 2);
    // The changed caption was not stored, so the refusal comes before any part of the row is
    // written.
    QCOMPARE(ReadChargeRow(cnCompany(), 11, 2)->caption, QStringLiteral("vat"));
}

// Whatever is typed, checked and saved in the builder, the row dialog keeps its own formula, and
// the builder's buttons raise no message.
void TstChargeDialogs::formulaBuilderChangesNothing()
{
    auto d = openRow(11, 1, true);
    d->txtFormula->setText(QStringLiteral("[A]+1"));
    QString caption;
    steps_ << [&](QDialog& dlg) {
        auto& b = dynamic_cast<dlgChargeFormula&>(dlg);
        caption = b.windowTitle();
        b.txtFormula->setText(QStringLiteral("999"));
        b.cmdCheck->click();
        b.cmdSave->click();
        return b.result();
    };
    d->cmdFormulaBuilder->click();
    QCOMPARE(caption, QStringLiteral("Charge Formula"));
    QCOMPARE(d->txtFormula->text(), QStringLiteral("[A]+1"));
    QVERIFY(f_.sink().boxes.isEmpty());
}

void TstChargeDialogs::chargeTypeChecks()
{
    auto d = std::make_unique<dlgChargeTypes>();
    d->strMSTSrNo = 1;
    // A wrong table name is set on purpose. Form_Load() must replace it, and the unchanged count
    // of TAB_Units further down shows that the save didn't go there.
    d->strTabName = QStringLiteral("Units");
    d->flgAdd = true;
    d->Form_Load();
    QCOMPARE(d->strTabName, QStringLiteral("ChargeTypes"));
    d->cmdSave->click();
    // Name and operator are both empty, yet only the name is reported: checks run in that order
    // and stop at the first failure.
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("Charge Name can not be empty.")});
    // Messages add up until cleared, so without this the next comparison would also see the one
    // just checked.
    f_.sink().clear();
    d->txtChargeName->setText(QStringLiteral(" O'Neil Cess "));
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("Operator can not be empty.")});
    QCOMPARE(f_.sink().boxes[0].title, QStringLiteral("Empty Field."));
    f_.sink().clear();
    d->txtOperator->setText(QStringLiteral("+"));
    d->cmdSave->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    // The name is stored trimmed, with its apostrophe intact, and an empty group is allowed.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT TabSrNo, ChargeName, Operator, ChargeGroup FROM TAB_ChargeTypes")),
             QStringLiteral("1|O'Neil Cess|+|"));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Units")), MasterDialogFixture::kStarterUnits);

    auto dup = std::make_unique<dlgChargeTypes>();
    dup->strMSTSrNo = 2;
    dup->flgAdd = true;
    dup->Form_Load();
    // Differs from the stored name in case only, and still counts as a duplicate.
    dup->txtChargeName->setText(QStringLiteral("o'neil cess"));
    dup->txtOperator->setText(QStringLiteral("-"));
    dup->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("This Charge already exists.")});
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_ChargeTypes")), 1);

    auto edit = std::make_unique<dlgChargeTypes>();
    edit->strMSTSrNo = 1;
    edit->flgAdd = false;
    edit->Form_Load();
    QCOMPARE(edit->txtChargeName->text(), QStringLiteral("O'Neil Cess"));
    QCOMPARE(edit->txtOperator->text(), QStringLiteral("+"));
}

// Operator and group can't be typed into, only picked. They differ in how the list opens: a double
// click works on the operator but not on the group, which is opened with F12 here.
void TstChargeDialogs::chargeTypeBoxes()
{
    auto d = std::make_unique<dlgChargeTypes>();
    d->strMSTSrNo = 1;
    d->flgAdd = true;
    d->Form_Load();
    QCOMPARE(d->txtChargeName->maxLength(), 25);
    f_.picker.key = QStringLiteral("1");
    f_.picker.text = QStringLiteral("+");
    QTest::keyClicks(d->txtOperator, QStringLiteral("x"));
    QTest::keyClicks(d->txtGroup, QStringLiteral("x"));
    QTest::mouseDClick(d->txtGroup, Qt::LeftButton);
    // Neither the typed letters nor the double click on the group has asked for a list.
    QVERIFY(f_.picker.requests.isEmpty());
    QCOMPARE(d->txtOperator->text(), QString());
    QTest::mouseDClick(d->txtOperator, Qt::LeftButton);
    QCOMPARE(d->txtOperator->text(), QStringLiteral("+"));
    f_.picker.text = QStringLiteral("Duties");
    QTest::keyClick(d->txtGroup, Qt::Key_F12);
    QCOMPARE(d->txtGroup->text(), QStringLiteral("Duties"));
    // One request from the operator's double click and one from F12 on the group.
    QCOMPARE(f_.picker.requests.size(), 2);
}

void TstChargeDialogs::exciseTables()
{
    // A guarded pointer, because closing may delete the window; it then turns null and can still
    // be tested at the end.
    QPointer<frmExciseSlabs> w = frmExciseSlabs::open();
    QVERIFY(w);
    // A second open() returns the window already there.
    QCOMPARE(frmExciseSlabs::open(), w.data());
    QCOMPARE(w->windowTitle(), QStringLiteral("Excise Settings"));
    auto headers = [&] {
        QStringList out;
        for (int c = 0; c < w->ListVals->columnCount(); ++c) out << w->ListVals->horizontalHeaderItem(c)->text();
        return out;
    };
    // Reads all cells in one flat list, line by line, hidden ID column included.
    auto cells = [&] {
        QStringList out;
        for (int r = 0; r < w->ListVals->rowCount(); ++r)
            for (int c = 0; c < w->ListVals->columnCount(); ++c)
                out << (w->ListVals->item(r, c) ? w->ListVals->item(r, c)->text() : QString());
        return out;
    };
    QCOMPARE(headers(), (QStringList{"ID", "Commodity Name", "Tariff Head No."}));
    // An empty table is shown as one blank line, not as a grid without lines.
    QCOMPARE(w->ListVals->rowCount(), 1);
    QCOMPARE(cells(), (QStringList{"", "", ""}));
    QVERIFY(w->ListVals->isColumnHidden(0));

    cnCompany().execute(QStringLiteral("INSERT INTO TAB_TariffHeads (TabSrNo, CommodityName, TariffHeadNo) VALUES (1, 'Cement', '2523')"));
    cnCompany().execute(QStringLiteral("INSERT INTO TAB_TariffHeads (TabSrNo, CommodityName, TariffHeadNo) VALUES (2, 'Steel', '7208')"));
    // Tab 0 is already current, so setting the index would emit no change signal. Emitting the
    // click checks that clicking the current tab reads the table again.
    emit w->tsMain->tabBarClicked(0);
    QCOMPARE(cells(), (QStringList{"1", "Cement", "2523", "2", "Steel", "7208"}));
    // Changing tabs swaps both headers and rows; the second table is empty and again shows one
    // blank line.
    w->tsMain->setCurrentIndex(1);
    QCOMPARE(headers(), (QStringList{"ID", "Notification No.", "Notification Date", "With Effective from"}));
    QCOMPARE(cells(), (QStringList{"", "", "", ""}));
    QVERIFY(w->ListVals->isColumnHidden(0));
    w->tsMain->setCurrentIndex(0);
    QCOMPARE(w->ListVals->rowCount(), 2);
    QVERIFY(f_.sink().boxes.isEmpty());
    w->cmdClose->click();
    // Closing may finish in a later turn of the event loop, so this waits for the window to be
    // gone or hidden.
    QTRY_VERIFY(!w || !w->isVisible());
    // Deletes a window that was merely hidden. If it is already gone the pointer is null, and
    // deleting null does nothing.
    delete w.data();
}

void TstChargeDialogs::templateFromTheMastersMenu()
{
    // Needed for the lock check further down, which expects a second user to be kept out of the
    // open template.
    rs().MultiUserLock = true;
    masters::registerWindows();
    settings::registerWindows();
    setFlyListPicker(&f_.picker);
    const DbConn c = cnCompany();
    // Rights on the masters "Charges" and "ChargeTypes" (menu numbers 11, 12)
    // and on the Administration items "Charge Types" and "Excise Slabs".
    for (const auto& [type, no] : QList<std::pair<int, int>>{{2, 11}, {2, 12}, {1, 2}, {1, 3}})
        c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, ?, ?, '111')"), {type, no});
    // The session is process-wide. Sign-in, company and module are set in that order, and the
    // module's menu state is read after the rights above have been inserted.
    shell::Session& s = shell::Session::instance();
    s.signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
    s.openCompany(shell::YearEntry{.fyid = 1});
    s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c, 1, 1));

    // Opens a menu item as the shell would, by its action name, then finds the list among the
    // top-level windows by its strMSTName. Gives null if the action is unknown, the window won't
    // open or no list matches.
    auto openList = [&](const QString& action) -> frmMaster* {
        for (const shell::MenuItem& i : shell::menuCatalogue()) {
            if (i.action != action) continue;
            if (!shell::WindowRegistry::instance().open(i.window, i.args)) return nullptr;
            const QString lst = i.args.value(QStringLiteral("strMSTName")).toString();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<frmMaster*>(w); m && m->strMSTName == lst) return m;
        }
        return nullptr;
    };
    QPointer<frmMaster> list = openList(QStringLiteral("mnuCharges"));
    QVERIFY(list);
    QStringList refusals;
    // Runs while cmdNew is being clicked below. It queues each row's step just before the click
    // that opens that row, so the runner finds the right one.
    steps_ << [&](QDialog& dlg) {
        auto& d = dynamic_cast<dlgChargeTemplate&>(dlg);
        d.txtTemplateName->setText(QStringLiteral("Retail VAT"));
        expectRow(QStringLiteral("GOODS"), QStringLiteral("COLUMNTOTAL"), QStringLiteral("NONE"), QString(), QStringLiteral("{Amount}"));
        d.cmdAddCharge->click();
        expectRow(QStringLiteral("DISC"), QStringLiteral("DISCOUNT"), QStringLiteral("PERCENTAGE"), QStringLiteral("2.5"),
                  QStringLiteral("[GOODS]*[DISCRATE]/100"));
        d.cmdAddCharge->click();
        // A broken formula first: refused with its reason, then mended.
        steps_ << [&](QDialog& rowDlg) {
            auto& r = dynamic_cast<dlgCharge&>(rowDlg);
            r.txtName->setText(QStringLiteral("VAT"));
            r.txtCaption->setText(QStringLiteral("vat"));
            r.txtType->setText(QStringLiteral("VAT"));
            r.txtMethod->setText(QStringLiteral("PERCENTAGE"));
            r.txtDefRate->setText(QStringLiteral("4"));
            // The template has no FREIGHT row, so this reference can't be resolved and the save is
            // refused.
            r.txtFormula->setText(QStringLiteral("([GOODS]-[DISC])*[VATRATE]/100+[FREIGHT]"));
            r.cmdSave->click();
            // Copied at this moment; exactly one message also shows that the two rows before were
            // saved without complaint.
            refusals = f_.messages();
            r.txtFormula->setText(QStringLiteral("([GOODS]-[DISC])*[VATRATE]/100"));
            r.cmdSave->click();
            return r.result();
        };
        d.cmdAddCharge->click();
        expectRow(QStringLiteral("TOTAL"), QStringLiteral("GRANDTOTAL"), QStringLiteral("NONE"), QString(),
                  QStringLiteral("[GOODS]-[DISC]+[VAT]"));
        d.cmdAddCharge->click();
        d.cmdSave->click();
        return d.result();
    };
    list->cmdNew->click();
    // An empty queue proves that the template dialog and all four of its rows were really opened.
    QVERIFY(steps_.isEmpty());
    QCOMPARE(refusals.size(), 1);
    QVERIFY(refusals[0].contains(QStringLiteral("[FREIGHT]")));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT TabSrNo, TemplateName, TmplStatus FROM TAB_Charges WHERE TabSrNo <> 1")),
             QStringLiteral("2|Retail VAT|ACTIVE"));

    // Reopened by Edit: the rows are listed, locked under the list's name.
    QStringList rows;
    bool othersLocked = false;
    steps_ << [&](QDialog& dlg) {
        auto& d = dynamic_cast<dlgChargeTemplate&>(dlg);
        rows = listed(d);
        // Tried while the dialog is open, for another user on record 2 of "Charges"; a failed
        // attempt means that the edit holds the lock.
        othersLocked = !modData::LockTab(QStringLiteral("Other"), QStringLiteral("Charges"), 2);
        f_.sink().clear();
        d.cmdCancel->click();
        return d.result();
    };
    // The list fills in the background, so the test waits for rows before selecting one.
    QTRY_VERIFY(list->model()->loadedRows() > 0);
    // First by name, before the new year's "Standard".
    list->ListVals->setCurrentIndex(list->model()->index(0, 1));
    list->cmdEdit->click();
    QCOMPARE(rows, (QStringList{"1|GOODS|goods|COLUMNTOTAL|NONE||", "2|DISC|disc|DISCOUNT|PERCENTAGE||", "3|VAT|vat|VAT|PERCENTAGE||",
                                "4|TOTAL|total|GRANDTOTAL|NONE||"}));
    QVERIFY(othersLocked);
    // Cancel after an edit has left the four rows in place.
    QCOMPARE(CountChargeRows(c, 2), 4);

    // Charge types, from Administration.
    QPointer<frmMaster> types = openList(QStringLiteral("mnuChargeTypes"));
    QVERIFY(types);
    steps_ << [&](QDialog& dlg) {
        auto& d = dynamic_cast<dlgChargeTypes&>(dlg);
        d.txtChargeName->setText(QStringLiteral("Cess"));
        d.txtOperator->setText(QStringLiteral("+"));
        d.cmdSave->click();
        return d.result();
    };
    types->cmdNew->click();
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT ChargeName, Operator FROM TAB_ChargeTypes")), QStringLiteral("Cess|+"));

    // The excise window, from Administration, once however often chosen.
    for (const shell::MenuItem& i : shell::menuCatalogue())
        if (i.action == u"mnuExciseSlabs") {
            QVERIFY(shell::WindowRegistry::instance().open(i.window, i.args));
            QPointer<frmExciseSlabs> first = frmExciseSlabs::current();
            QVERIFY(first);
            QVERIFY(shell::WindowRegistry::instance().open(i.window, i.args));
            QCOMPARE(frmExciseSlabs::current(), first.data());
            // Deleted here so that no window outlives the test.
            delete first.data();
        }

    // Windows, registry, delete extras and session belong to the process, not to this object, so
    // they are undone by hand before the next test.
    delete list.data();
    delete types.data();
    shell::WindowRegistry::instance().clear();
    masters::clearDeleteExtras();
    s.signOut();
}

// Qt Test runs pickListsOffer() once for each of these rows, with init() and cleanup() around
// each. Order matters in the expected texts, since whole lists are compared.
void TstChargeDialogs::pickListsOffer_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("texts");  // the column the box takes, in the list's order
    const QStringList accounts{"Cash", "Discount", "Purchase", "Purchase Round Off", "Round Off", "Sales"};
    QTest::newRow("template sales account") << "dlgChargeTemplate" << "txtSalesAcc" << accounts;
    QTest::newRow("template purchase account") << "dlgChargeTemplate" << "txtPurchaseAcc" << accounts;
    QTest::newRow("row sales account") << "dlgCharge" << "txtSAcc" << accounts;
    QTest::newRow("row purchase account") << "dlgCharge" << "txtPAcc" << accounts;
    QTest::newRow("types") << "dlgCharge" << "txtType"
                           << QStringList{"COLUMNTOTAL", "SUBTOTAL", "GRANDTOTAL", "DISCOUNT", "VAT", "CST", "EXCISE",
                                          "SERVICE TAX", "FREIGHT", "CHARGE"};
    QTest::newRow("methods") << "dlgCharge" << "txtMethod" << QStringList{"FIXED", "PERCENTAGE", "NONE"};
    QTest::newRow("rounding") << "dlgCharge" << "txtRoundTo" << QStringList{"UPWARDS", "NEAREST", "DOWNWARDS"};
    // By name "VAT 12.5%" would come before "VAT 4%"; the expected order follows the column
    // numbers 2 and 3 given below.
    QTest::newRow("sales columns") << "dlgCharge" << "txtSRColumn" << QStringList{"Sales", "VAT 4%", "VAT 12.5%"};
    QTest::newRow("purchase columns") << "dlgCharge" << "txtPRColumn" << QStringList{"Purchase", "Input VAT"};
    QTest::newRow("operators") << "dlgChargeTypes" << "txtOperator" << QStringList{"+", "-"};
    QTest::newRow("groups") << "dlgChargeTypes" << "txtGroup" << QStringList{"Duties"};
}

// Takes the query behind a box from the catalogue, by form and box name, and runs it without
// opening the dialog.
void TstChargeDialogs::pickListsOffer()
{
    QFETCH(QString, form);
    QFETCH(QString, box);
    QFETCH(QStringList, texts);
    const DbConn c = cnCompany();
    // After the new year's columns "Sales" and "Purchase" and its groups.
    c.execute(QStringLiteral("INSERT INTO TaxRegisterCols (TaxType, SrNo, ColName) VALUES ('Sales', 2, 'VAT 4%')"));
    c.execute(QStringLiteral("INSERT INTO TaxRegisterCols (TaxType, SrNo, ColName) VALUES ('Sales', 3, 'VAT 12.5%')"));
    c.execute(QStringLiteral("INSERT INTO TaxRegisterCols (TaxType, SrNo, ColName) VALUES ('Purchase', 2, 'Input VAT')"));
    c.execute(QStringLiteral("INSERT INTO Groups (TabSrNo, MSTName, GroupName, LevelNo) VALUES (7, 'ChargeTypes', 'Duties', 1)"));
    // Belongs to another master, so it must not appear among the groups of "ChargeTypes".
    c.execute(QStringLiteral("INSERT INTO Groups (TabSrNo, MSTName, GroupName, LevelNo) VALUES (8, 'Locations', 'Godowns', 1)"));
    const auto link = catalogue::pickListLink(c, form, box);
    QVERIFY(link);
    QSqlQuery q = runListQuery(c, link->query);
    // Without a column number the second column, index 1, is taken.
    const int col = link->selColNo.isNull() ? 1 : link->selColNo.toInt();
    QStringList got;
    while (q.next()) got << q.value(col).toString();
    QCOMPARE(got, texts);
}

// Creates the application object that widgets need and runs the tests. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstChargeDialogs)
#include "tst_chargedialogs.moc"
