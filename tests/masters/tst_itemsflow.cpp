// The item, unit and price-category dialogs the way a user reaches them:
// the Masters menu's list window, its New and Edit through the dispatch
// table, and the price categories' own opener.
#include "CatalogueBuilder.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "Locks.h"
#include "MasterDialog.h"
#include "MasterDialogFixture.h"
#include "MasterDispatch.h"
#include "Masters.h"
#include "MenuCatalogue.h"
#include "PickBox.h"
#include "PrcCats.h"
#include "RunState.h"
#include "Units.h"
#include "WindowKeys.h"
#include "dlgItem.h"
#include "dlgPrcCat.h"
#include "dlgTabCats.h"
#include "dlgUnit.h"
#include "frmMaster.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

using namespace ovik;
using namespace ovik::masters;

// Dialogs are played by script, not shown. A test queues a Step for each dialog it expects, and
// the runner set in init() hands the next one to whichever dialog opens. A step may queue further
// steps just before it clicks a button that opens a nested dialog. An empty queue afterwards means
// that the expected dialogs did open.
class TstItemsFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newItemThenEdit();
    void newGroupNeedsTheAddRight();
    void unitsAddedAndRenamed();
    void priceCategoriesAddedAndRenamed();
    void newUnitNeedsTheAddRight();

private:
    using Step = std::function<int(QDialog&)>;
    MasterDialogFixture f_;
    QList<Step> steps_;  // what the user does in each dialog, in the order they open
    // List windows handed out by openFromMenu(). The guarded pointers turn null if a window is
    // destroyed early, so cleanup() can delete the rest.
    QList<QPointer<frmMaster>> windows_;

    // The list window as the Masters menu item opens it.
    frmMaster* openFromMenu(const QString& action)
    {
        for (const shell::MenuItem& i : shell::menuCatalogue()) {
            if (i.action != action) continue;
            // open() reports success but does not return the window, so it is looked up among the
            // top-level widgets by its strMSTName. Windows already in windows_ are passed over, so
            // a second call does not return an older one. A null result means that the action is
            // unknown or no window opened.
            if (!shell::WindowRegistry::instance().open(i.window, i.args)) return nullptr;
            const QString lst = i.args.value(QStringLiteral("strMSTName")).toString();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* m = qobject_cast<frmMaster*>(w);
                if (m && m->strMSTName == lst && !windows_.contains(m)) {
                    windows_ << m;
                    return m;
                }
            }
        }
        return nullptr;
    }
    // Column 0 of the model holds the record id. Just the loaded rows are searched, so false can
    // also mean that the row has not been fetched yet.
    static bool selectRecord(frmMaster* w, qint64 id)
    {
        for (int r = 0; r < w->model()->loadedRows(); ++r) {
            if (w->model()->text(r, 0) == QString::number(id)) {
                w->ListVals->setCurrentIndex(w->model()->index(r, 1));
                return true;
            }
        }
        return false;
    }
    // Plays the price category list: the next id, its lock, the members.
    int openPrcCat(qint64 id, bool add, const QString& type, const QString& name, const std::function<void(dlgPrcCat&)>& act)
    {
        const QString user = modData::GetStstUser().UserName;
        // The result stays -1 when the lock is refused or the dialog never runs, which differs
        // from both Accepted (1) and Rejected (0).
        if (!modData::LockTab(user, QStringLiteral("PrcCats"), id)) return -1;
        int result = -1;
        // The step refers to locals of this function, so it has to run before the function
        // returns; the open() call below is where that happens.
        steps_ << [&](QDialog& d) {
            auto& p = static_cast<dlgPrcCat&>(d);
            act(p);
            result = p.result();
            return result;
        };
        MasterDialogArgs a;
        a.strMSTSrNo = static_cast<qint32>(id);
        a.flgAdd = add;
        // PartyType is stored as one letter, so "Customer" is looked up as C. A new category takes
        // the next number of its type, while an edited one keeps its own.
        const int order = add ? NextPrcCatSrNo(cnCompany(), type.left(1))
                              : cnCompany().scalar(QStringLiteral("SELECT SrNo FROM PrcCats WHERE PrcCatID = ?"), {id}).toInt();
        a.settings = {{QStringLiteral("txtPartyType"), type},
                      {QStringLiteral("txtOrder"), QString::number(order)},
                      {QStringLiteral("txtCatName"), name},
                      {args::Caption, add ? QStringLiteral("Adding Price Category") : QStringLiteral("Editing Price Category")}};
        shell::WindowRegistry::instance().open(keys::dlgPrcCat, a.toArgs());
        // The lock belongs to the opener: taken before the dialog and released after it, whatever
        // the result.
        modData::UnLockTab(user, QStringLiteral("PrcCats"), id);
        return result;
    }
    // The dialog opens with an empty name, which the step then types and saves as a user would.
    int addPrcCat(qint64 id, const QString& type, const QString& name)
    {
        return openPrcCat(id, true, type, {}, [&](dlgPrcCat& p) {
            p.txtCatName->setText(name);
            p.cmdSave->click();
        });
    }
    // Sorted by category first, then unit, so the Box and Pcs rates of category 1 come before
    // those of category 2.
    static QStringList rates(qint64 item)
    {
        QStringList out;
        QSqlQuery q = cnCompany().exec(
            QStringLiteral("SELECT PrcCatID, UnitName, Rate, DefaultFlag FROM ITEMRates WHERE ItemID = ? ORDER BY PrcCatID, UnitName"), {item});
        while (q.next())
            out << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + Decimal::fromVariant(q.value(2)).toString() + u'|' +
                       q.value(3).toString();
        return out;
    }
    // Joins the cells from column 1 on. Empty cells keep their place, as in "Pcs||12.00|11.25" for
    // a line without the default mark.
    static QString gridRow(ItemGrid* g, int row)
    {
        QStringList cells;
        for (int c = 1; c <= g->Cols(); ++c) cells << g->TextMatrix(row, c);
        return cells.join(u'|');
    }
    // The scripted picker must know its answer before F12 opens it. The text ends up in the box
    // and the key in its tag, which is how an account id such as 6 gets there.
    static void pick(PickBox* box, ovik::test::ScriptedPicker& picker, const QString& key, const QString& text)
    {
        picker.key = key;
        picker.text = text;
        QTest::keyClick(box, Qt::Key_F12);
    }
};

void TstItemsFlow::init()
{
    f_.init();
    // Turned on before a window opens, as the tests look for rows in TABLOCK.
    rs().MultiUserLock = true;
    registerWindows();
    setFlyListPicker(&f_.picker);
    shell::setDialogRunner([this](QDialog& d) {
        // A dialog nobody planned for is rejected at once instead of waiting for input that never
        // comes.
        if (steps_.isEmpty()) {
            d.reject();
            return int(QDialog::Rejected);
        }
        // The step is taken off the queue and copied before it runs. It may queue and use up
        // further steps while it is still running, so it must not live in the list.
        const Step s = steps_.takeFirst();
        return s(d);
    });
    const DbConn c = cnCompany();
    // Full rights on Items (5) and Units (1), on the price categories and
    // on the Groups window (1).
    for (const auto& [type, no] : QList<std::pair<int, int>>{{2, 5}, {2, 1}, {3, 8}, {1, 1}})
        c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, ?, ?, '111')"), {type, no});
    // The session is built up in order: user, company, module. The grants inserted above are in
    // place before moduleMenuState() is asked for the menus.
    shell::Session& s = shell::Session::instance();
    s.signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
    s.openCompany(shell::YearEntry{.fyid = 1});
    s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c, 1, 1));
    c.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name) VALUES (6, 'S1', 'Sales A/c')"));
    c.exec(QStringLiteral("INSERT INTO TAB_AccMst (TabSrNo, Code, Name) VALUES (7, 'P1', 'Purchase A/c')"));
    // The item dialog's custom field needs the column, the catalogue entry and a fresh field
    // cache, in that order.
    DbAdmin::executeDdl(c, QStringLiteral("ALTER TABLE TAB_NarrMst ADD Colour nvarchar(20)"));
    test::CatalogueBuilder(c).customField(9001, QStringLiteral("NarrMst"), QStringLiteral("Colour"), 20, QStringLiteral("Items"));
    modData::InvalidateFieldCache();
}

void TstItemsFlow::cleanup()
{
    // The windows go first, while the registry, the session and the database still exist; the
    // fixture is taken down last.
    for (const auto& w : std::as_const(windows_))
        if (w) delete w.data();
    windows_.clear();
    steps_.clear();
    shell::WindowRegistry::instance().clear();
    clearDeleteExtras();
    shell::Session::instance().signOut();
    f_.cleanup();
}

// The item dialog's New Group asks the Groups window's Add right.
void TstItemsFlow::newGroupNeedsTheAddRight()
{
    // The first digit of the grant code is the Add right, so going from 111 to 011 takes away that
    // one alone.
    cnCompany().exec(QStringLiteral("UPDATE MODUSRS SET GrantCode = '011' WHERE MenuType = 1 AND MenuNo = 1"));
    frmMaster* w = openFromMenu(QStringLiteral("mnuItems"));
    QVERIFY(w);
    int groupDialogs = 0;
    steps_ << [&](QDialog& dlg) {
        auto& d = dynamic_cast<dlgItem&>(dlg);
        // Queued to catch a Groups dialog that should not open. If one did, the runner would play
        // this step and the count would become 1.
        steps_ << [&](QDialog& g) {
            ++groupDialogs;
            return g.result();
        };
        d.cmdNewGroup->click();
        d.cmdCancel->click();
        return d.result();
    };
    w->cmdNew->click();
    // The step that was never played is still queued and has to be dropped.
    steps_.clear();
    QCOMPARE(groupDialogs, 0);
    QCOMPARE(f_.messages(), QStringList{"You do not have the rights to add a record to Groups."});
    // A refused New Group must not leave a lock behind either.
    QCOMPARE(cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK WHERE TabName = 'Groups'")).toInt(), 0);
}

// Takes one item through its life: added with a new group and a new unit made on the way, stored,
// reopened from the list and saved again unchanged.
void TstItemsFlow::newItemThenEdit()
{
    // Two customer categories and one supplier category give sales rates in columns 3 and 4 and a
    // purchase rate in column 3.
    QCOMPARE(addPrcCat(1, QStringLiteral("Customer"), QStringLiteral("Retail")), int(QDialog::Accepted));
    QCOMPARE(addPrcCat(2, QStringLiteral("Customer"), QStringLiteral("Trade")), int(QDialog::Accepted));
    QCOMPARE(addPrcCat(3, QStringLiteral("Supplier"), QStringLiteral("Local")), int(QDialog::Accepted));
    frmMaster* w = openFromMenu(QStringLiteral("mnuItems"));
    QVERIFY(w);
    QVERIFY(w->cmdNew->isEnabled());

    QString caption;
    qint64 id = 0;
    QStringList nested;  // the captions of the dialogs opened from the item's
    steps_ << [&](QDialog& dlg) {
        // A cast to a reference throws if some other dialog opened, so a wrong opening order fails
        // here rather than further on.
        auto& d = dynamic_cast<dlgItem&>(dlg);
        caption = d.windowTitle();
        id = d.strMSTSrNo;
        d.txtItemCode->setText(QStringLiteral("B-1"));
        d.txtItemName->setText(QStringLiteral("Bolt"));
        d.txtItemDesc->setPlainText(QStringLiteral("Zinc plated"));
        // A new group, then picked from the group list.
        steps_ << [&](QDialog& g) {
            auto& t = dynamic_cast<dlgTabCats&>(g);
            // Recorded before anything is typed: the caption and the master name that the item
            // dialog handed to the group dialog.
            nested << t.windowTitle() + u' ' + t.txtMSTName->text();
            t.txtCatName->setText(QStringLiteral("Fasteners"));
            t.cmdSave->click();
            return t.result();
        };
        // The click returns after the nested dialog has been played, so the group exists by the
        // time it is picked.
        d.cmdNewGroup->click();
        pick(d.txtItemCat, f_.picker, QStringLiteral("7"), QStringLiteral("Fasteners"));
        // The stock unit made through "New...", then picked.
        steps_ << [&](QDialog& u) {
            auto& n = dynamic_cast<dlgUnit&>(u);
            nested << n.windowTitle();
            n.txtUnitName->setText(QStringLiteral("Box"));
            n.txtDiaplayName->setText(QStringLiteral("Box of 12"));
            n.txtDimension->setText(QStringLiteral("NUMBER"));
            n.txtType->setText(QStringLiteral("BASIC"));
            n.cmdSave->click();
            return n.result();
        };
        d.cmdNewUnit->click();
        // Key 1 is the unit just made, the first in this company.
        pick(d.txtStockUnit, f_.picker, QStringLiteral("1"), QStringLiteral("Box"));
        d.txtMinimumQty->setText(QStringLiteral("2.5"));
        pick(d.txtSalesAcc, f_.picker, QStringLiteral("6"), QStringLiteral("Sales A/c"));
        pick(d.txtPurchaseAcc, f_.picker, QStringLiteral("7"), QStringLiteral("Purchase A/c"));
        pick(d.txtSTaxColumn, f_.picker, QStringLiteral("1"), QStringLiteral("VAT 12.5%"));
        pick(d.txtPTaxColumn, f_.picker, QStringLiteral("2"), QStringLiteral("Input VAT"));
        // Rates for two units; the unit's row takes "Def".
        for (const auto& [r, cells] : QList<std::pair<int, QStringList>>{{1, {"Box", "Y", "120", "110.5"}}, {2, {"Pcs", "", "12", "11.25"}}})
            for (int i = 0; i < cells.size(); ++i) d.IGS->setTextMatrix(r, 1 + i, cells[i]);
        // The default cell of the purchase line is left empty, which is why the Box rate of
        // category 3 has no Y below.
        d.IGP->setTextMatrix(1, 1, QStringLiteral("Box"));
        d.IGP->setTextMatrix(1, 3, QStringLiteral("95.25"));
        d.grCustom->setTextMatrix(0, FieldCol::Value, QStringLiteral("Silver"));
        d.cmdSave->click();
        return d.result();
    };
    w->cmdNew->click();
    // The item, group and unit steps must each have been used up.
    QVERIFY2(steps_.isEmpty(), "a dialog did not open");
    QCOMPARE(f_.messages(), QStringList{});
    QCOMPARE(caption, QStringLiteral("Adding record to Item..."));
    QCOMPARE(nested, (QStringList{"Adding record to Groups... Items", "Adding record to Unit..."}));
    QVERIFY(id > 0);
    // The new year's groups are of the accounts; this one follows them.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT TabSrNo, GroupName FROM Groups WHERE MSTName = 'Items'")),
             QStringLiteral("7|Fasteners"));
    // The accounts are stored by id, 6 and 7, while the group and the two tax columns are stored
    // by their text.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT Code, ItemName, NarrDesc, ItemCat, SRegCol, PRegCol, NarrType, Status, "
                                                       "SAccID, PAccID, Colour FROM TAB_NarrMst WHERE TabSrNo = ?"),
                                        {id}),
             QStringLiteral("B-1|Bolt|Zinc plated|Fasteners|VAT 12.5%|Input VAT|I|ACTIVE|6|7|Silver"));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT ItemID, Stockunit FROM TAB_ItemMST")), QStringLiteral("%1|Box").arg(id));
    QCOMPARE(Decimal::fromVariant(cnCompany().scalar(QStringLiteral("SELECT MinimumQty FROM TAB_ItemMST"))).toString(), QStringLiteral("2.5"));
    // Category 1 takes column 3 of the two sales lines and category 2 takes column 4. Box carries
    // its Y into both, Pcs into neither.
    const QStringList stored{"1|Box|120|Y", "1|Pcs|12|", "2|Box|110.5|Y", "2|Pcs|11.25|", "3|Box|95.25|"};
    QCOMPARE(rates(id), stored);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
    // Both the locks and the reserved ids of the item, the group and the unit must be given back.
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("IDRESERVE")), 0);

    // Edit from the list shows it all again, under the record's lock.
    QVERIFY(selectRecord(w, id));
    QStringList shown;
    steps_ << [&](QDialog& dlg) {
        auto& d = dynamic_cast<dlgItem&>(dlg);
        // Collected inside the step because the lock row exists just while the dialog is open.
        shown << d.windowTitle() << d.txtItemCode->text() << d.txtItemName->text() << d.txtItemDesc->toPlainText()
              << d.txtItemCat->text() << d.txtStockUnit->text() << d.txtMinimumQty->text()
              << d.txtSalesAcc->text() + u'/' + d.txtSalesAcc->Tag() << d.txtPurchaseAcc->text() + u'/' + d.txtPurchaseAcc->Tag()
              << d.txtSTaxColumn->text() << d.txtPTaxColumn->text() << gridRow(d.IGS, 1) << gridRow(d.IGS, 2) << gridRow(d.IGP, 1)
              << d.grCustom->TextMatrix(0, FieldCol::Value) << d.chkActive->text()
              << MasterDialogFixture::rowOf(QStringLiteral("SELECT TabName, TabSrNo FROM TABLOCK"));
        d.cmdSave->click();
        return d.result();
    };
    w->cmdEdit->click();
    // On screen the minimum quantity has four decimals and the rates two, while the stored values
    // have no such padding.
    QCOMPARE(shown, (QStringList{"Editing record from Item...", "B-1", "Bolt", "Zinc plated", "Fasteners", "Box", "2.5000",
                                 "Sales A/c/6", "Purchase A/c/7", "VAT 12.5%", "Input VAT", "Box|Y|120.00|110.50",
                                 "Pcs||12.00|11.25", "Box||95.25", "Silver", "ACTIVE", QStringLiteral("Items|%1").arg(id)}));
    // Saved again unchanged: the same rows.
    QCOMPARE(rates(id), stored);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_NarrMst")), 1);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
    QCOMPARE(f_.messages(), QStringList{});
}

void TstItemsFlow::unitsAddedAndRenamed()
{
    const DbConn c = cnCompany();
    c.exec(QStringLiteral("INSERT INTO PrcCats (PrcCatID, PartyType, SrNo, PrcCatName) VALUES (1, 'C', 1, 'Retail')"));
    c.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, Code, ItemName, NarrType, Status, SAccID, PAccID) "
                          "VALUES (1, 'B-1', 'Bolt', 'I', 'ACTIVE', 0, 0)"));
    frmMaster* w = openFromMenu(QStringLiteral("mnuUnits"));
    QVERIFY(w);
    QStringList captions;
    // The strings are captured by value since the arguments are temporaries, gone before the step
    // runs. The list of captions outlives the steps and is taken by reference.
    auto unitStep = [&](const QString& name, const QString& base, const QString& factor) {
        return [&captions, name, base, factor](QDialog& dlg) {
            auto& d = dynamic_cast<dlgUnit&>(dlg);
            // Read before typing: the name is empty when adding and "Box" when editing, which
            // shows that Edit loaded the record.
            captions << d.windowTitle() + u' ' + d.txtUnitName->text();
            d.txtUnitName->setText(name);
            d.txtDiaplayName->setText(name);
            d.txtDimension->setText(QStringLiteral("NUMBER"));
            d.txtType->setText(QStringLiteral("BASIC"));
            d.txtBaseUnit->setText(base);
            d.txtConvFactor->setText(factor);
            d.cmdSave->click();
            return d.result();
        };
    };
    // Pcs comes first because Box names it as its base unit. Each click on New uses one step.
    steps_ << unitStep(QStringLiteral("Pcs"), {}, QStringLiteral("0")) << unitStep(QStringLiteral("Box"), QStringLiteral("Pcs"), QStringLiteral("12"));
    w->cmdNew->click();
    w->cmdNew->click();
    QVERIFY(steps_.isEmpty());
    QCOMPARE(f_.messages(), QStringList{});
    const qint64 box = c.scalar(QStringLiteral("SELECT TabSrNo FROM TAB_Units WHERE UnitName = 'Box'")).toLongLong();
    QVERIFY(box > 0);
    // One Box is 12 Pcs, so 2 Box give 24.
    QCOMPARE(ConvertQty(c, *Decimal::parse(QStringLiteral("2")), QStringLiteral("Box"), QStringLiteral("Pcs"), 4).toString(), QStringLiteral("24"));
    // The item uses Box; renamed through Edit, its references follow.
    c.exec(QStringLiteral("INSERT INTO TAB_ItemMST (TabSrNo, ItemID, Stockunit, MinimumQty) VALUES (1, 1, 'Box', 0)"));
    c.exec(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES (1, 1, 'Box', 5, 'Y')"));
    QVERIFY(selectRecord(w, box));
    steps_ << unitStep(QStringLiteral("Carton"), QStringLiteral("Pcs"), QStringLiteral("12"));
    w->cmdEdit->click();
    QVERIFY(steps_.isEmpty());
    QCOMPARE(captions, (QStringList{"Adding record to Unit... ", "Adding record to Unit... ", "Editing record from Unit... Box"}));
    // The item and its rates refer to the unit by name, not by id, so a rename that missed either
    // table would leave it pointing at a unit that no longer exists.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT Stockunit FROM TAB_ItemMST")), QStringLiteral("Carton"));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT UnitName FROM ITEMRates")), QStringLiteral("Carton"));
    // The id is unchanged by the rename, and the list must already show the new name.
    QVERIFY(selectRecord(w, box));
    QCOMPARE(w->model()->text(w->ListVals->currentIndex().row(), 1), QStringLiteral("Carton"));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
}

void TstItemsFlow::priceCategoriesAddedAndRenamed()
{
    QCOMPARE(addPrcCat(1, QStringLiteral("Customer"), QStringLiteral("Retail")), int(QDialog::Accepted));
    QCOMPARE(addPrcCat(2, QStringLiteral("Customer"), QStringLiteral("Trade")), int(QDialog::Accepted));
    // The same name in the same type is refused; in another type it is kept.
    QVERIFY(addPrcCat(3, QStringLiteral("Customer"), QStringLiteral("retail")) != QDialog::Accepted);
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("Already exists.")});
    QCOMPARE(addPrcCat(3, QStringLiteral("Supplier"), QStringLiteral("Retail")), int(QDialog::Accepted));
    QString shown;
    QCOMPARE(openPrcCat(2, false, QStringLiteral("Customer"), QStringLiteral("Trade"),
                        [&](dlgPrcCat& p) {
                            // Read before the new name is typed, so it shows what the opener
                            // passed in.
                            shown = p.windowTitle() + u'|' + p.txtOrder->text() + u'|' + p.txtCatName->text();
                            p.txtCatName->setText(QStringLiteral("Wholesale"));
                            p.cmdSave->click();
                        }),
             int(QDialog::Accepted));
    QCOMPARE(shown, QStringLiteral("Editing Price Category|2|Trade"));
    QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT PrcCatID, PartyType, SrNo, PrcCatName FROM PrcCats ORDER BY PrcCatID"));
    QStringList rows;
    while (q.next()) rows << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    // Order numbers run separately for each type: the supplier's Retail starts again at 1, and the
    // rename leaves 2 in place.
    QCOMPARE(rows, (QStringList{"1|C|1|Retail", "2|C|2|Wholesale", "3|S|1|Retail"}));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TABLOCK")), 0);
}

// The item dialog's New Unit asks the Units list's Add right: without it
// no unit dialog opens and no id or lock is taken.
void TstItemsFlow::newUnitNeedsTheAddRight()
{
    const DbConn c = cnCompany();
    c.exec(QStringLiteral("UPDATE MODUSRS SET GrantCode = '011' WHERE MenuType = 2 AND MenuNo = 1"));
    // Built and loaded directly, not through the runner, so this dialog needs no step of its own.
    dlgItem d;
    d.strMSTSrNo = 41;
    d.flgAdd = true;
    d.Form_Load();
    f_.sink().clear();
    int opened = 0;
    // Stays queued through the refused click and is then used by the second one.
    steps_ << [&](QDialog& u) {
        ++opened;
        u.reject();
        return int(QDialog::Rejected);
    };
    d.cmdNewUnit->click();
    QCOMPARE(opened, 0);
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("You do not have the rights to add a record to Units.")});
    // The right must be checked before an id is reserved or a lock taken, or a refusal would leave
    // traces in these tables.
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE WHERE TabName = 'TAB_Units'")).toInt(), 0);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK WHERE TabName = 'Units'")).toInt(), 0);
    // With the right the unit dialog opens.
    c.exec(QStringLiteral("UPDATE MODUSRS SET GrantCode = '111' WHERE MenuType = 2 AND MenuNo = 1"));
    // The same dialog was loaded without the right, so the right is looked up at each click and
    // not remembered from loading.
    d.cmdNewUnit->click();
    QCOMPARE(opened, 1);
    steps_.clear();
}

QTEST_MAIN(TstItemsFlow)
#include "tst_itemsflow.moc"
