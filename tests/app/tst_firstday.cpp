// A shop's first day, as a new user lives it on a fresh installation: the
// first run, a new company with its year, the masters an invoice needs, a
// purchase and a sale saved through their windows, then a register column
// added and a second company deleted. Nothing is written to the databases
// here but through the windows.
#include "CompanyDialogs.h"
#include "Decimal.h"
#include "Documents.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "MDIMain.h"
#include "Masters.h"
#include "PickBox.h"
#include "PickList.h"
#include "RunState.h"
#include "SettingsWindows.h"
#include "ShellDialogs.h"
#include "Startup.h"
#include "TestEnv.h"
#include "TradeDocForm.h"
#include "WindowKeys.h"
#include "dlgItem.h"
#include "dlgParty.h"
#include "dlgTaxColumn.h"
#include "dlgUnit.h"
#include "frmTaxColumns.h"
#include "frmMaster.h"
#include "frmTrans.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;
using namespace ovik::shell;

namespace {

// The pick-list window as a user works it: each list is run by its own
// query and the row showing the wanted text is chosen. A text the list
// does not show is a miss, as a user would find no such row.
class ListPicker : public FlyListPicker {
public:
    void pick(const FlyListRequest& r) override
    {
        rs().FlyListKey.clear();
        rs().FlyListText.clear();
        if (wanted.isEmpty()) {
            misses << QStringLiteral("no choice for the list \"%1\"").arg(r.strListCaption);
            return;
        }
        const QString want = wanted.takeFirst();
        QSqlQuery q = runListQuery(cnCompany(), r.strQuery);
        QStringList shown;
        while (q.next()) {
            const QString text = q.value(r.intSelColNo).toString();
            shown << text;
            if (text.trimmed().compare(want, Qt::CaseInsensitive) != 0) continue;
            rs().FlyListKey = q.value(0).toString();
            rs().FlyListText = text;
            return;
        }
        misses << QStringLiteral("\"%1\" not in the list \"%2\" (%3)").arg(want, r.strListCaption, shown.join(u", "));
    }
    QStringList wanted;
    QStringList misses;
};

}  // namespace

class TstFirstDay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void aShopsFirstDay();

private:
    using Step = std::function<void(QDialog&)>;
    std::unique_ptr<test::TestEnv> env_;
    ListPicker picker_;
    QList<Step> steps_;  // what the user does in each dialog, in the order they open
    QStringList seen_;
    QStringList templates_;  // what each new year's dialog offered first
    std::unique_ptr<MDIMain> main_;

    // Signs in as the first run leaves the administrator.
    void firstRun();
    // New Company with its first year, made the default; the company opened.
    void newCompany(const QString& name, const QString& sName, int startYear);
    // The list window a Masters menu item opens.
    frmMaster* masterList(const QString& action);
    void pickInto(PickBox* box, const QString& text);
    void addUnit(const QString& name);
    void addItem(const QString& code, const QString& name);
    void addParty(const QString& action, const QString& name, bool credit);
    // Transactions > Transaction List, the type, New: the form it shows.
    documents::TradeDocForm* newDocument(const QString& DocSName);
    void enterLine(documents::TradeDocForm* f, int row, const QString& item, const QString& qty, const QString& rate);
    QStringList postings(qint64 docId) const;
    // No message box and no missed pick since the last look; what there was
    // goes into lastWords_ and is cleared.
    bool quiet()
    {
        lastWords_ = (env_->sink().texts() + picker_.misses).join(u'\n');
        env_->sink().clear();
        picker_.misses.clear();
        return lastWords_.isEmpty();
    }
    QString lastWords_;
};

void TstFirstDay::init()
{
    env_ = std::make_unique<test::TestEnv>();
    WindowRegistry::instance().clear();
    companies::registerWindows();
    masters::registerWindows();
    settings::registerWindows();
    documents::registerWindows();
    setDialogRunner([this](QDialog& d) -> int {
        seen_ << d.objectName();
        d.show();
        if (steps_.isEmpty()) {
            d.reject();
        } else {
            const Step s = steps_.takeFirst();
            s(d);
        }
        return d.result();
    });
}

void TstFirstDay::cleanup()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<documents::DocumentForm*>(w)) delete w;
    main_.reset();
    setDialogRunner({});
    setFlyListPicker(nullptr);
    WindowRegistry::instance().clear();
    Session::instance().signOut();
    steps_.clear();
    seen_.clear();
    templates_.clear();
    picker_ = ListPicker();
    env_.reset();
}

void TstFirstDay::firstRun()
{
    steps_ << [](QDialog& d) {
        auto& f = dynamic_cast<dlgFirstRun&>(d);
        QTest::keyClicks(f.txtPassword, QStringLiteral("first-pass"));
        QTest::keyClicks(f.txtConfirm, QStringLiteral("first-pass"));
        f.cmdOK->click();
    };
    steps_ << [](QDialog& d) {
        auto& l = dynamic_cast<frmLogin&>(d);
        QTest::keyClicks(l.txtUserName, QStringLiteral("Admin"));
        QTest::keyClicks(l.txtPassword, QStringLiteral("first-pass"));
        l.dtpWorkDate->setDate(QDate(2026, 6, 15));
        l.cmdOK->click();
    };
    QVERIFY(PrepareSystemDatabase());
    main_ = std::make_unique<MDIMain>();
    main_->show();
    QVERIFY(main_->signIn());
    // The pick lists are the user's from here on.
    setFlyListPicker(&picker_);
}

void TstFirstDay::newCompany(const QString& name, const QString& sName, int startYear)
{
    QString chosenTemplate;
    steps_ << [&, name, sName](QDialog& d) {
        auto& c = dynamic_cast<dlgCompParam&>(d);
        QTest::keyClicks(c.txtName, name);
        QTest::keyClicks(c.txtSName, sName);
        c.cmdSave->click();
        d.reject();  // closed once the company is added
    };
    steps_ << [&, startYear](QDialog& d) {
        auto& fy = dynamic_cast<dlgFYParam&>(d);
        // The one template is there already; the user does not pick it.
        chosenTemplate = fy.lstTemplateName->currentText();
        fy.txtFYStart->setDate(QDate(startYear, 4, 1));
        fy.txtFYEnd->setDate(QDate(startYear + 1, 3, 31));
        fy.cmdSave->click();
    };
    env_->sink().answers = {MsgResult::Yes};  // the default-company question
    main_->action(QStringLiteral("mnuCompNew"))->trigger();
    templates_ << chosenTemplate;
    QCOMPARE(env_->sink().boxes.last().text, QStringLiteral("Company Added successfully."));
    env_->sink().clear();
    steps_ << [](QDialog& d) { dynamic_cast<dlgSelComp&>(d).cmdOK->click(); };
    steps_ << [](QDialog& d) { dynamic_cast<dlgSelModule&>(d).cmdOK->click(); };
    main_->action(QStringLiteral("mnuCompOpen"))->trigger();
    QCOMPARE(Session::instance().state(), ShellState::ModuleChosen);
}

frmMaster* TstFirstDay::masterList(const QString& action)
{
    QAction* a = main_->action(action);
    if (!a || !a->isVisible() || !a->isEnabled()) return nullptr;
    a->trigger();
    QMdiSubWindow* sub = main_->mdiArea()->activeSubWindow();
    return sub ? qobject_cast<frmMaster*>(sub->widget()) : nullptr;
}

void TstFirstDay::pickInto(PickBox* box, const QString& text)
{
    picker_.wanted << text;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F12);
}

void TstFirstDay::addUnit(const QString& name)
{
    frmMaster* w = masterList(QStringLiteral("mnuUnits"));
    QVERIFY(w);
    steps_ << [this, name](QDialog& d) {
        auto& u = dynamic_cast<dlgUnit&>(d);
        QTest::keyClicks(u.txtUnitName, name);
        QTest::keyClicks(u.txtDiaplayName, name);
        pickInto(u.txtDimension, QStringLiteral("NUMBER"));
        pickInto(u.txtType, QStringLiteral("BASIC"));
        u.cmdSave->click();
    };
    w->cmdNew->click();
    QVERIFY2(steps_.isEmpty(), "the unit dialog did not open");
    QVERIFY2(quiet(), qPrintable(lastWords_));
    w->cmdClose->click();
}

void TstFirstDay::addItem(const QString& code, const QString& name)
{
    frmMaster* w = masterList(QStringLiteral("mnuItems"));
    QVERIFY(w);
    steps_ << [this, code, name](QDialog& d) {
        auto& i = dynamic_cast<dlgItem&>(d);
        QTest::keyClicks(i.txtItemCode, code);
        QTest::keyClicks(i.txtItemName, name);
        pickInto(i.txtStockUnit, QStringLiteral("Nos"));
        pickInto(i.txtSalesAcc, QStringLiteral("Sales"));
        pickInto(i.txtSTaxColumn, QStringLiteral("Sales"));
        pickInto(i.txtPurchaseAcc, QStringLiteral("Purchase"));
        pickInto(i.txtPTaxColumn, QStringLiteral("Purchase"));
        i.cmdSave->click();
    };
    w->cmdNew->click();
    QVERIFY2(steps_.isEmpty(), "the item dialog did not open");
    QVERIFY2(quiet(), qPrintable(lastWords_));
    w->cmdClose->click();
}

void TstFirstDay::addParty(const QString& action, const QString& name, bool credit)
{
    frmMaster* w = masterList(action);
    QVERIFY(w);
    steps_ << [name, credit](QDialog& d) {
        auto& p = dynamic_cast<dlgParty&>(d);
        QTest::keyClicks(p.txtName, name);
        // A credit party keeps an account of its own; a cash one pays cash.
        if (credit) p.OptTxnType[1]->click();
        p.cmdSave->click();
    };
    w->cmdNew->click();
    QVERIFY2(steps_.isEmpty(), "the party dialog did not open");
    QVERIFY2(quiet(), qPrintable(lastWords_));
    w->cmdClose->click();
}

documents::TradeDocForm* TstFirstDay::newDocument(const QString& DocSName)
{
    main_->action(QStringLiteral("mnuTransList"))->trigger();
    frmTrans* w = frmTrans::current();
    if (!w) return nullptr;
    QTreeWidgetItem* type = nullptr;
    for (QTreeWidgetItemIterator it(w->TreeItems); *it; ++it)
        if ((*it)->data(0, frmTrans::KeyRole).toString() == DocSName) type = *it;
    if (!type) return nullptr;
    w->TreeItems->setCurrentItem(type);
    Q_EMIT w->TreeItems->itemClicked(type, 0);
    w->cmdNew->click();
    QMdiSubWindow* sub = main_->mdiArea()->activeSubWindow();
    return sub ? qobject_cast<documents::TradeDocForm*>(sub->widget()) : nullptr;
}

void TstFirstDay::enterLine(documents::TradeDocForm* f, int row, const QString& item, const QString& qty,
                            const QString& rate)
{
    // The item and its unit from their lists, the quantity and the rate
    // typed, then Down to the next line as the user walks the grid.
    ItemGrid* IG = f->IG;
    auto column = [&](const QString& name) {
        for (int c = 1; c <= IG->Cols(); ++c)
            if (IG->ColName(c) == name) return c;
        return -1;
    };
    IG->SetActiveCell(row, column(QStringLiteral("Narration")));
    picker_.wanted << item;
    QTest::keyClick(IG->CurrentTextBox(), Qt::Key_F12);
    IG->SetActiveCell(row, column(QStringLiteral("Unit")));
    picker_.wanted << QStringLiteral("Nos");
    QTest::keyClick(IG->CurrentTextBox(), Qt::Key_F12);
    IG->SetActiveCell(row, column(QStringLiteral("Quantity")));
    QTest::keyClicks(IG->CurrentTextBox(), qty);
    QTest::keyClick(IG->CurrentTextBox(), Qt::Key_Tab);
    IG->SetActiveCell(row, column(QStringLiteral("Rate")));
    QTest::keyClicks(IG->CurrentTextBox(), rate);
    QTest::keyClick(IG->CurrentTextBox(), Qt::Key_Down);
}

QStringList TstFirstDay::postings(qint64 docId) const
{
    QStringList out;
    QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT a.Name, p.AccSign, p.Amount FROM ACCPST p "
                                                  "JOIN TAB_AccMst a ON a.TabSrNo = p.AccID WHERE p.DocID = ? "
                                                  "ORDER BY a.Name, p.AccSign"),
                                   {docId});
    while (q.next()) out << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + Decimal::fromVariant(q.value(2)).toString();
    return out;
}

void TstFirstDay::aShopsFirstDay()
{
    firstRun();
    newCompany(QStringLiteral("Ravi's Traders"), QStringLiteral("RT"), 2026);
    addUnit(QStringLiteral("Box"));
    addItem(QStringLiteral("B-1"), QStringLiteral("Bolt"));
    addParty(QStringLiteral("mnuSuppliers"), QStringLiteral("Steel Mart"), true);
    addParty(QStringLiteral("mnuCustomers"), QStringLiteral("Acme Traders"), false);


    // Bought: 10 bolts at 12.34 from the supplier, on the default template.
    {
        documents::TradeDocForm* f = newDocument(QStringLiteral("IR"));
        QVERIFY(f);
        QVERIFY2(quiet(), qPrintable(lastWords_));
        QCOMPARE(f->txtChargeTmpl->text(), QStringLiteral("Standard"));
        pickInto(f->txtPartyName, QStringLiteral("Steel Mart"));
        enterLine(f, 1, QStringLiteral("Bolt"), QStringLiteral("10"), QStringLiteral("12.34"));
        QCOMPARE(f->IG->TextMatrix(1, 6), QStringLiteral("123.40"));
        QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("123.00"));
        const qint64 id = f->docId();
        QPointer<documents::TradeDocForm> alive(f);
        f->cmdSave->click();
        QTRY_VERIFY2(!alive, qPrintable((env_->sink().texts() + picker_.misses).join(u'\n')));
        QVERIFY2(quiet(), qPrintable(lastWords_));
        QCOMPARE(postings(id), (QStringList{"Purchase|Dr|123.4", "Round Off|Cr|0.4", "Steel Mart|Cr|123"}));
    }
    // Sold: 4 of them at 20.15 to the customer.
    {
        documents::TradeDocForm* f = newDocument(QStringLiteral("II"));
        QVERIFY(f);
        QVERIFY2(quiet(), qPrintable(lastWords_));
        pickInto(f->txtPartyName, QStringLiteral("Acme Traders"));
        enterLine(f, 1, QStringLiteral("Bolt"), QStringLiteral("4"), QStringLiteral("20.15"));
        QCOMPARE(f->IG->TextMatrix(1, 6), QStringLiteral("80.60"));
        QCOMPARE(f->txtGrandTotal->text(), QStringLiteral("81.00"));
        const qint64 id = f->docId();
        QPointer<documents::TradeDocForm> alive(f);
        f->cmdSave->click();
        QTRY_VERIFY2(!alive, qPrintable((env_->sink().texts() + picker_.misses).join(u'\n')));
        QVERIFY2(quiet(), qPrintable(lastWords_));
        // A cash customer: the sale is paid into Cash.
        QCOMPARE(postings(id), (QStringList{"Cash|Dr|81", "Round Off|Cr|0.4", "Sales|Cr|80.6"}));
    }

    // A register column of its own, from Administration > Register Columns.
    {
        main_->action(QStringLiteral("mnuSRegCol"))->trigger();
        frmTaxColumns* w = frmTaxColumns::current(QStringLiteral("Sales"));
        QVERIFY(w);
        QCOMPARE(w->ListVals->rowCount(), 1);
        QCOMPARE(w->ListVals->item(0, 1)->text(), QStringLiteral("Sales"));
        steps_ << [](QDialog& d) {
            auto& t = dynamic_cast<dlgTaxColumn&>(d);
            QVERIFY(t.focusWidget() == t.txtValue);  // typed where the focus is
            QTest::keyClicks(t.focusWidget(), QStringLiteral("VAT 5%"));
            t.cmdSave->click();
        };
        w->cmdNew->click();
        QVERIFY2(quiet(), qPrintable(lastWords_));
        QCOMPARE(w->ListVals->rowCount(), 2);
        QCOMPARE(w->ListVals->item(1, 1)->text(), QStringLiteral("VAT 5%"));
        // The column the item and both invoices name stays.
        w->ListVals->setCurrentCell(0, 1);
        env_->sink().answers = {MsgResult::Yes};
        w->cmdDelete->click();
        QCOMPARE(env_->sink().texts().value(1), QStringLiteral("Can not Delete. Already Used in Transactions."));
        env_->sink().clear();
        QCOMPARE(w->ListVals->rowCount(), 2);
        w->cmdClose->click();
    }

    // A second company, made and then deleted; the shop's own stays.
    const qint32 shopYear = Session::instance().year().fyid;
    newCompany(QStringLiteral("Trial Co"), QStringLiteral("TC"), 2026);
    QVERIFY(Session::instance().year().fyid != shopYear);
    const QString trialDb = rs().CurDBName;
    main_->action(QStringLiteral("mnuCompClose"))->trigger();
    steps_ << [](QDialog& d) {
        auto& y = dynamic_cast<dlgSelComp&>(d);
        // The trial company's year is the default now: it is the one chosen.
        y.cmdOK->click();
    };
    env_->sink().answers = {MsgResult::Yes};
    main_->action(QStringLiteral("mnuCompDelete"))->trigger();
    QVERIFY2(steps_.isEmpty(), "the company chooser did not open");
    QCOMPARE(env_->sink().texts().value(0).left(40), QStringLiteral("Do you want to delete the financial year"));
    QVERIFY(env_->sink().texts().value(0).contains(QStringLiteral("Trial Co")));
    env_->sink().clear();
    QVERIFY(!env_->admin().exists(trialDb));
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT COUNT(*) FROM COMP WHERE CompSName = 'TC'")).toInt(), 0);
    const QList<YearEntry> left = UserYears(cnSystem(), Session::instance().user().id);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left[0].fyid, shopYear);
    QCOMPARE(cnSystem().scalar(QStringLiteral("SELECT DefComp FROM COMPUSRS WHERE FYID = ?"), {shopYear}).toInt(), 1);

    QCOMPARE(templates_, (QStringList{QStringLiteral("File => Standard"), QStringLiteral("File => Standard")}));
}

QTEST_MAIN(TstFirstDay)
#include "tst_firstday.moc"
