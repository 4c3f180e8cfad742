// The register column lists as the Administration menu opens them: each
// register's own columns, New, Edit and Delete through the column dialog,
// columns the records name kept, and two users adding at once.
#include "MasterDialogFixture.h"
#include "Masters.h"
#include "MenuCatalogue.h"
#include "RunState.h"
#include "TaxColumns.h"
#include "TestHelpers.h"
#include "Transaction.h"
#include "WindowKeys.h"
#include "dlgTaxColumn.h"
#include "frmTaxColumns.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>

using namespace ovik;
using namespace ovik::masters;

class TstTaxColumns : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void eachRegisterItsOwnList_data();
    void eachRegisterItsOwnList();
    void newEditDelete_data();
    void newEditDelete();
    void usedColumnStays_data();
    void usedColumnStays();
    void renameRefusedWhenUsedMeanwhile();
    void twoUsersPressNew_data();
    void twoUsersPressNew();

private:
    using Step = std::function<int(dlgTaxColumn&)>;
    MasterDialogFixture f_;
    QList<Step> steps_;  // what the user does in each dialog, in turn
    int dialogs_ = 0;

    static frmTaxColumns* openFromMenu(const QString& action)
    {
        const shell::MenuItem* i = shell::findMenuItem(action);
        if (!i || !shell::WindowRegistry::instance().open(i->window, i->args)) return nullptr;
        return frmTaxColumns::current(i->args.value(QStringLiteral("strType")).toString());
    }
    static QStringList shown(const frmTaxColumns* w)
    {
        QStringList out;
        for (int r = 0; r < w->ListVals->rowCount(); ++r)
            out << w->ListVals->item(r, 0)->text() + u'|' + w->ListVals->item(r, 1)->text();
        return out;
    }
    static QStringList stored(const QString& type)
    {
        QStringList out;
        for (const TaxColumnRow& r : TaxColumnRows(cnCompany(), type)) out << QString::number(r.srNo) + u'|' + r.name;
        return out;
    }
    static int numberOf(const QString& type, const QString& name)
    {
        const QVariant v = cnCompany().scalar(QStringLiteral("SELECT SrNo FROM TaxRegisterCols WHERE TaxType = ? AND ColName = ?"),
                                              {type, name});
        return v.isValid() ? v.toInt() : 0;
    }
    static bool select(frmTaxColumns* w, const QString& name)
    {
        for (int r = 0; r < w->ListVals->rowCount(); ++r)
            if (w->ListVals->item(r, 1)->text() == name) {
                w->ListVals->setCurrentCell(r, 1);
                return true;
            }
        return false;
    }
    // New in the window, the name typed and saved: the number it took.
    int addColumn(frmTaxColumns* w, const QString& name)
    {
        steps_ << [name](dlgTaxColumn& d) {
            d.txtValue->setText(name);
            d.cmdSave->click();
            return d.result();
        };
        w->cmdNew->click();
        return numberOf(w->strType, name);
    }
    static QString menuOf(const QString& type) { return type == u"Sales" ? QStringLiteral("mnuSRegCol") : QStringLiteral("mnuPRegCol"); }
};

void TstTaxColumns::init()
{
    f_.init();
    registerWindows();
    steps_.clear();
    dialogs_ = 0;
    shell::setDialogRunner([this](QDialog& dlg) {
        ++dialogs_;
        auto& d = dynamic_cast<dlgTaxColumn&>(dlg);
        if (steps_.isEmpty()) {
            d.cmdCancel->click();
            return d.result();
        }
        return steps_.takeFirst()(d);
    });
    shell::Session& s = shell::Session::instance();
    s.signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
    s.openCompany(shell::YearEntry{.fyid = 1});
    s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(cnCompany(), 1, 1));
    modData::SetStstUser(QStringLiteral("Admin"), 1);
}

void TstTaxColumns::cleanup()
{
    for (const char* t : {"Sales", "Purchase"}) delete frmTaxColumns::current(QString::fromLatin1(t));
    steps_.clear();
    shell::WindowRegistry::instance().clear();
    shell::Session::instance().signOut();
    f_.cleanup();
}

void TstTaxColumns::eachRegisterItsOwnList_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("caption");
    QTest::newRow("sales") << "Sales" << "Purchase" << "Sales Register Columns";
    QTest::newRow("purchase") << "Purchase" << "Sales" << "Purchase Register Columns";
}

void TstTaxColumns::eachRegisterItsOwnList()
{
    QFETCH(QString, type);
    QFETCH(QString, other);
    QFETCH(QString, caption);
    frmTaxColumns* w = openFromMenu(menuOf(type));
    QVERIFY(w);
    frmTaxColumns* o = openFromMenu(menuOf(other));
    QVERIFY(o && o != w);
    QVERIFY(addColumn(w, QStringLiteral("Mine")) > 0);
    QVERIFY(addColumn(o, QStringLiteral("Theirs")) > 0);
    // The same name in the other register is another column.
    QVERIFY(addColumn(o, QStringLiteral("Both")) > 0);
    QVERIFY(addColumn(w, QStringLiteral("Both")) > 0);
    QCOMPARE(f_.messages(), QStringList{});
    // Chosen again, the register's window comes forward as it is.
    QCOMPARE(openFromMenu(menuOf(type)), w);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(shown(w), stored(type));
    QVERIFY(shown(w).contains(QStringLiteral("%1|Mine").arg(numberOf(type, QStringLiteral("Mine")))));
    QVERIFY(!stored(type).join(u';').contains(QStringLiteral("Theirs")));
    QCOMPARE(shown(o), stored(other));
    QCOMPARE(w->ListVals->horizontalHeaderItem(0)->text(), QStringLiteral("No."));
    QCOMPARE(w->ListVals->horizontalHeaderItem(1)->text(), QStringLiteral("Column Name"));
}

void TstTaxColumns::newEditDelete_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("sales") << "Sales";
    QTest::newRow("purchase") << "Purchase";
}

void TstTaxColumns::newEditDelete()
{
    QFETCH(QString, type);
    frmTaxColumns* w = openFromMenu(menuOf(type));
    QVERIFY(w);
    // New, by the Insert key: the register's next number, an empty name.
    const int next = NextTaxColumnSrNo(cnCompany(), type);
    QString seen;
    steps_ << [&](dlgTaxColumn& d) {
        seen = QStringLiteral("%1|%2|%3|%4").arg(d.strType).arg(d.strSrNo).arg(d.flgAdd).arg(d.txtValue->text());
        d.txtValue->setText(QStringLiteral("VAT 4%"));
        d.cmdSave->click();
        return d.result();
    };
    QTest::keyClick(w->ListVals, Qt::Key_Insert);
    QCOMPARE(seen, QStringLiteral("%1|%2|1|").arg(type).arg(next));
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT ColName, SystemCol, ColumnLink FROM TaxRegisterCols "
                                                       "WHERE TaxType = ? AND SrNo = ?"),
                                        {type, next}),
             QStringLiteral("VAT 4%|0|NULL"));
    QCOMPARE(w->ListVals->item(w->ListVals->currentRow(), 1)->text(), QStringLiteral("VAT 4%"));
    QCOMPARE(addColumn(w, QStringLiteral("CST")), next + 1);
    // Cancel adds nothing.
    const QStringList before = stored(type);
    w->cmdNew->click();
    QCOMPARE(stored(type), before);

    // Edit, by Enter on the row: the dialog on the row's number and name.
    QVERIFY(select(w, QStringLiteral("VAT 4%")));
    steps_ << [&](dlgTaxColumn& d) {
        seen = QStringLiteral("%1|%2|%3|%4").arg(d.strType).arg(d.strSrNo).arg(d.flgAdd).arg(d.txtValue->text());
        d.txtValue->setText(QStringLiteral("VAT 5%"));
        d.cmdSave->click();
        return d.result();
    };
    QTest::keyClick(w->ListVals, Qt::Key_Return);
    QCOMPARE(seen, QStringLiteral("%1|%2|0|VAT 4%").arg(type).arg(next));
    QCOMPARE(numberOf(type, QStringLiteral("VAT 5%")), next);
    QCOMPARE(w->ListVals->item(w->ListVals->currentRow(), 1)->text(), QStringLiteral("VAT 5%"));

    // Delete, by the Delete key: asked first; No keeps the column.
    QVERIFY(select(w, QStringLiteral("CST")));
    f_.sink().answers = {MsgResult::No, MsgResult::Yes};
    QTest::keyClick(w->ListVals, Qt::Key_Delete);
    QCOMPARE(numberOf(type, QStringLiteral("CST")), next + 1);
    w->cmdDelete->click();
    QCOMPARE(numberOf(type, QStringLiteral("CST")), 0);
    QCOMPARE(f_.messages(), (QStringList(2, QStringLiteral("This will delete this Register Column.\nDo you want to continue?"))));
    QCOMPARE(shown(w), stored(type));
    // The largest number is free again.
    QCOMPARE(addColumn(w, QStringLiteral("Cess")), next + 1);
}

void TstTaxColumns::usedColumnStays_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("use");  // a record naming the column %1
    QTest::addColumn<bool>("refused");
    const QString item = QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, %1) VALUES (901, 'Bolt', '%2', ?)");
    const QString charge = QStringLiteral("INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, %1) VALUES (901, 1, 'VAT', ?)");
    const QString posting = QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, AccID, AccSign, RegColName, RegSign) "
                                           "VALUES ('%1', 901, 1, 1, 'Cr', ?, %2)");
    const QString docCharge = QStringLiteral("INSERT INTO DocCharges (DocID, RowSrNo, RegColName, RegSign) VALUES (901, 1, ?, %1)");
    QTest::newRow("an item's sales column") << "Sales" << item.arg(QStringLiteral("SRegCol"), QStringLiteral("I")) << true;
    QTest::newRow("a narration's purchase column") << "Purchase" << item.arg(QStringLiteral("PRegCol"), QStringLiteral("N")) << true;
    QTest::newRow("a charge row's sales column") << "Sales" << charge.arg(QStringLiteral("RowSRCol")) << true;
    QTest::newRow("a charge row's purchase column") << "Purchase" << charge.arg(QStringLiteral("RowPRCol")) << true;
    QTest::newRow("a sales invoice's posting") << "Sales" << posting.arg(QStringLiteral("II"), QStringLiteral("'S'")) << true;
    QTest::newRow("a voucher's posting, no side") << "Purchase" << posting.arg(QStringLiteral("PV"), QStringLiteral("NULL")) << true;
    QTest::newRow("a purchase invoice's charge") << "Purchase" << docCharge.arg(QStringLiteral("'P'")) << true;
    QTest::newRow("the other side's item column") << "Purchase" << item.arg(QStringLiteral("SRegCol"), QStringLiteral("I")) << false;
    QTest::newRow("the other side's charge row") << "Sales" << charge.arg(QStringLiteral("RowPRCol")) << false;
    QTest::newRow("a purchase posting") << "Sales" << posting.arg(QStringLiteral("IR"), QStringLiteral("'P'")) << false;
    QTest::newRow("a sales document's charge") << "Purchase" << docCharge.arg(QStringLiteral("'S'")) << false;
}

void TstTaxColumns::usedColumnStays()
{
    QFETCH(QString, type);
    QFETCH(QString, use);
    QFETCH(bool, refused);
    frmTaxColumns* w = openFromMenu(menuOf(type));
    QVERIFY(w);
    const int no = addColumn(w, QStringLiteral("VAT 4%"));
    QVERIFY(no > 0);
    cnCompany().exec(use, {QStringLiteral("VAT 4%")});
    dialogs_ = 0;
    QVERIFY(select(w, QStringLiteral("VAT 4%")));
    if (!refused) {
        f_.sink().answers = {MsgResult::Yes};
        w->cmdDelete->click();
        QCOMPARE(numberOf(type, QStringLiteral("VAT 4%")), 0);
        QCOMPARE(f_.sink().boxes.size(), 1);
        return;
    }
    // Edit opens no dialog: the name stays.
    steps_ << [](dlgTaxColumn& d) {
        d.txtValue->setText(QStringLiteral("VAT 5%"));
        d.cmdSave->click();
        return d.result();
    };
    w->cmdEdit->click();
    QCOMPARE(dialogs_, 0);
    steps_.clear();
    f_.sink().answers = {MsgResult::Yes};
    w->cmdDelete->click();
    QCOMPARE(f_.messages(), (QStringList{kTaxColumnUsedRename, QStringLiteral("This will delete this Register Column.\nDo you want to continue?"),
                                         QStringLiteral("Can not Delete. Already Used in Transactions.")}));
    QCOMPARE(f_.sink().boxes.at(0).icon, MsgIcon::Critical);
    QCOMPARE(f_.sink().boxes.at(2).icon, MsgIcon::Critical);
    QCOMPARE(numberOf(type, QStringLiteral("VAT 4%")), no);
    QCOMPARE(shown(w), stored(type));
}

void TstTaxColumns::renameRefusedWhenUsedMeanwhile()
{
    // The dialog is open when an item starts naming the column: its save
    // is refused, the dialog stays and the name is kept.
    frmTaxColumns* w = openFromMenu(QStringLiteral("mnuSRegCol"));
    QVERIFY(w);
    const int no = addColumn(w, QStringLiteral("VAT 4%"));
    QVERIFY(select(w, QStringLiteral("VAT 4%")));
    bool open = false;
    steps_ << [&](dlgTaxColumn& d) {
        cnCompany().exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SRegCol) VALUES (901, 'Bolt', 'I', 'VAT 4%')"));
        d.txtValue->setText(QStringLiteral("VAT 5%"));
        d.cmdSave->click();
        open = d.result() != QDialog::Accepted;
        // Its own name again is no rename.
        d.txtValue->setText(QStringLiteral("VAT 4%"));
        d.cmdSave->click();
        return d.result();
    };
    w->cmdEdit->click();
    QVERIFY(open);
    QCOMPARE(f_.messages(), QStringList{kTaxColumnUsedRename});
    QCOMPARE(f_.sink().boxes.at(0).icon, MsgIcon::Critical);
    QCOMPARE(numberOf(QStringLiteral("Sales"), QStringLiteral("VAT 4%")), no);
    QCOMPARE(numberOf(QStringLiteral("Sales"), QStringLiteral("VAT 5%")), 0);
}

void TstTaxColumns::twoUsersPressNew_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("name");     // what this user types
    QTest::addColumn<QString>("message");  // what this user is told
    QTest::newRow("the other saved first") << "before" << "Mine" << "";
    QTest::newRow("the other saved the same name") << "before" << "Theirs" << "Already exists.";
    QTest::newRow("the other waits on this save") << "waiting" << "Mine" << "";
}

void TstTaxColumns::twoUsersPressNew()
{
    QFETCH(QString, how);
    QFETCH(QString, name);
    QFETCH(QString, message);
    const DbConn c = cnCompany();
    if (how == u"waiting" && c.backend() != Backend::PostgreSQL) QSKIP("one writer at a time on SQLite");
    frmTaxColumns* w = openFromMenu(QStringLiteral("mnuSRegCol"));
    QVERIFY(w);
    const ConnectionSpec spec = connectionSpecOf(c.name());
    const QString sales = QStringLiteral("Sales");
    // Both pressed New on the same list: the same next number.
    const int next = NextTaxColumnSrNo(c, sales);
    TaxColumnSaved theirs;
    int waiting = 0;
    bool accepted = false;
    auto otherSaves = [&] {
        const DbConn second = openConnection(QStringLiteral("SecondUser"), spec);
        theirs = SaveTaxColumn(second, sales, next, QStringLiteral("Theirs"), true);
    };
    steps_ << [&](dlgTaxColumn& d) {
        [&] { QCOMPARE(d.strSrNo, next); }();
        d.txtValue->setText(name);
        if (how == u"before") {
            otherSaves();
            closeConnection(QStringLiteral("SecondUser"));
            d.cmdSave->click();
        } else {
            // This save holds the number; the other's insert waits on it,
            // then takes the next one.
            TransactionScope tx(c);
            d.cmdSave->click();
            std::unique_ptr<QThread> other(QThread::create([&] {
                try {
                    otherSaves();
                } catch (...) {
                    theirs.refusal = QStringLiteral("raised");
                }
                closeConnection(QStringLiteral("SecondUser"));
            }));
            other->start();
            waiting = ovik::test::waitForBlocked(c, 500);
            tx.commit();
            other->wait();
        }
        accepted = d.result() == QDialog::Accepted;
        if (!accepted) d.cmdCancel->click();
        return d.result();
    };
    w->cmdNew->click();
    QCOMPARE(f_.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(accepted, message.isEmpty());
    QCOMPARE(theirs.refusal, QString());
    QCOMPARE(numberOf(sales, QStringLiteral("Theirs")), theirs.srNo);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM TaxRegisterCols WHERE TaxType = ? AND ColName = ?"), {sales, name}).toInt(), 1);
    if (how == u"waiting") {
        QVERIFY(waiting > 0);
        QCOMPARE(numberOf(sales, QStringLiteral("Mine")), next);
        QCOMPARE(theirs.srNo, next + 1);
    } else {
        QCOMPARE(theirs.srNo, next);
        if (accepted) QCOMPARE(numberOf(sales, name), next + 1);
    }
    QCOMPARE(shown(w), stored(sales));
    if (accepted) QCOMPARE(w->ListVals->item(w->ListVals->currentRow(), 1)->text(), name);
}

QTEST_MAIN(TstTaxColumns)
#include "tst_taxcolumns.moc"
