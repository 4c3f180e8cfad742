#include "Conversions.h"
#include "DbAdmin.h"
#include "Lists.h"
#include "PickList.h"
#include "RunState.h"
#include "TestEnv.h"

#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace ovik;

namespace {

using ovik::test::ScriptedPicker;

class GridStandIn : public QWidget, public FieldGridAccess {
public:
    using QWidget::QWidget;
    int Rows() const override { return static_cast<int>(cells.size()); }
    QString TextMatrix(int row, int col) const override { return cells.value(row).value(col); }
    void setTextMatrix(int row, int col, const QString& text) override { cells[row][col] = text; }
    void addField(const QString& fldName)
    {
        QStringList row(11);
        row[1] = fldName;
        cells << row;
    }
    QList<QStringList> cells;
};

// A date box of our own kind: may hold no date.
class DateBoxStandIn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate)
public:
    using QWidget::QWidget;
    QDate date() const { return date_; }
    void setDate(const QDate& d) { date_ = d; }

private:
    QDate date_;
};

struct Result {
    QStringList names;
    QList<QVariantList> rows;
    QList<int> ids() const
    {
        QList<int> r;
        for (const QVariantList& row : rows) r << row.value(0).toInt();
        return r;
    }
};

}  // namespace

class TstLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // list queries
    void emptyCases_data();
    void emptyCases();
    void overloadUsesItsConnection();
    void columnsByTypeUnderTheirCaptions();
    void recordLimit_data();
    void recordLimit();
    void criteria_data();
    void criteria();
    void severalTables();
    void orderBy_data();
    void orderBy();
    void listNameWithoutRegardToCase();
    void failureIsReported();

    // pick lists
    void noDefinition_data();
    void noDefinition();
    void requestFromDefinition_data();
    void requestFromDefinition();
    void afterThePick_data();
    void afterThePick();
    void dependentFill();
    void linksWithoutRegardToCase();
    void failingFillIsReported_data();
    void failingFillIsReported();
    void fillSec_data();
    void fillSec();
    void findInForm_data();
    void findInForm();

private:
    void makeItems();
    void makeForm();
    void field(int id, const QString& tab, const QString& name, const QString& type, const QString& mst = "FLD",
               const QVariant& formula = {});
    void list(const QString& name, const QVariant& idFld, int maxCount = 0);
    void column(const QString& list, const QString& colName, const QVariant& fldId, const QString& caption, int colNo,
                bool visible = true, int orderBy = 0, const QVariant& where1 = {}, const QVariant& where2 = {});
    void link(const QString& form, const QString& fld, const QVariant& parent, const QVariant& caption,
              const QVariant& query, const QVariant& hide = 0, const QVariant& sel = 2, const QVariant& fldList = {},
              const QVariant& valList = {});
    Result run(const QString& sql);
    QMap<QString, QString> formState() const;

    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
    ScriptedPicker picker_;
    std::unique_ptr<QWidget> form_;
    QLineEdit* txtParty_ = nullptr;
    GridStandIn* grid_ = nullptr;
};

void TstLists::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    picker_ = ScriptedPicker();
    setFlyListPicker(&picker_);
    makeItems();
    makeForm();
}

void TstLists::cleanup()
{
    setFlyListPicker(nullptr);
    form_.reset();
    env_.reset();
}

void TstLists::makeItems()
{
    DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE TAB_Items (TabSrNo int NOT NULL, Name nvarchar(50), Rate money, "
                                           "Qty int, Since datetime, GrpID int, CONSTRAINT PK_Items PRIMARY KEY (TabSrNo))"));
    DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE TAB_Groups (TabSrNo int NOT NULL, GName nvarchar(50), "
                                           "CONSTRAINT PK_Groups PRIMARY KEY (TabSrNo))"));
    DbAdmin::executeDdl(c_, QStringLiteral("CREATE TABLE TAB_Parties (TabSrNo int NOT NULL, Name nvarchar(50), "
                                           "City nvarchar(50), Since datetime, Region nvarchar(50), Notes nvarchar(200), "
                                           "Pin nvarchar(10), CONSTRAINT PK_Parties PRIMARY KEY (TabSrNo))"));
    const QString ins = QStringLiteral("INSERT INTO TAB_Items (TabSrNo, Name, Rate, Qty, Since, GrpID) VALUES (?, ?, ?, ?, ?, ?)");
    // Text order of the amounts and of the dd/mm/yyyy dates differs from their value order.
    c_.exec(ins, {1, "Bolt", 12.5, 10, QDate(2024, 1, 5), 1});
    c_.exec(ins, {2, "Nut", 3.25, 40, QDate(2023, 12, 31), 2});
    c_.exec(ins, {3, "Washer", 0.75, 25, QDate(2024, 3, 15), 1});
    c_.exec(ins, {4, "Anchor", 100, 5, QDate(2022, 7, 1), 2});
    c_.exec(ins, {5, "Rivet", 2, 10, QDate(2021, 2, 10), 1});
    c_.exec(QStringLiteral("INSERT INTO TAB_Groups (TabSrNo, GName) VALUES (1, 'Hardware'), (2, 'Fasteners')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Name, City, Since, Region, Notes, Pin) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {7, "O'Brien Traders", "Pune", QDate(2024, 1, 5), "West", QVariant(), "411001"});

    field(1, "Items", "Name", "TEXT");
    field(2, "Items", "Rate", "MONEY");
    field(3, "Items", "Qty", "INT");
    field(4, "Items", "Since", "DATE");
    field(5, "Items", "StockValue", "DECIMAL", "FOR", "[TAB_Items].[Rate] * TAB_Items.Qty AS [Stock Value]");
    field(6, "Groups", "GName", "TEXT");
    field(7, "Items", "GrpID", "INT");
}

void TstLists::makeForm()
{
    form_ = std::make_unique<QWidget>();
    form_->setObjectName("dlgParty");
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    txtParty_ = static_cast<QLineEdit*>(named(new QLineEdit(form_.get()), "txtParty"));
    named(new QLineEdit(form_.get()), "txtCity");
    auto* since = static_cast<QDateEdit*>(named(new QDateEdit(form_.get()), "dtpSince"));
    since->setDate(QDate(2000, 1, 1));
    auto* due = named(new DateBoxStandIn(form_.get()), "dtpDue");
    due->setProperty("ovikDatePicker", true);
    static_cast<DateBoxStandIn*>(due)->setDate(QDate(2000, 1, 1));
    static_cast<QPlainTextEdit*>(named(new QPlainTextEdit(form_.get()), "txtNotes"))->setPlainText("old notes");
    named(new QLineEdit(form_.get()), "txtDup");
    auto* frame = named(new QFrame(form_.get()), "fraAddress");
    named(new QLineEdit(frame), "txtPin");
    named(new QLineEdit(frame), "txtDup");
    grid_ = static_cast<GridStandIn*>(named(new GridStandIn(form_.get()), "grCustom"));
    grid_->addField("Region");
    grid_->addField("Zone");
}

QMap<QString, QString> TstLists::formState() const
{
    QMap<QString, QString> s;
    for (auto* e : form_->findChildren<QLineEdit*>())
        if (!e->objectName().startsWith("qt_"))
            s[e->parentWidget()->objectName() + "/" + e->objectName()] = e->text();
    s["txtNotes"] = form_->findChild<QPlainTextEdit*>("txtNotes")->toPlainText();
    s["dtpSince"] = form_->findChild<QDateEdit*>("dtpSince")->date().toString(Qt::ISODate);
    s["dtpDue"] = form_->findChild<DateBoxStandIn*>("dtpDue")->date().toString(Qt::ISODate);
    for (int r = 0; r < grid_->Rows(); ++r) s["grid/" + grid_->TextMatrix(r, 1)] = grid_->TextMatrix(r, 10);
    return s;
}

void TstLists::field(int id, const QString& tab, const QString& name, const QString& type, const QString& mst,
                     const QVariant& formula)
{
    c_.exec(QStringLiteral("INSERT INTO FIELDS (FldID, TabName, fldName, fldCaption, fldType, fldMST, Formula) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {id, tab, name, name, type, mst, formula});
}

void TstLists::list(const QString& name, const QVariant& idFld, int maxCount)
{
    c_.exec(QStringLiteral("INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES (?, ?, ?)"),
            {name, idFld, maxCount});
}

void TstLists::column(const QString& list, const QString& colName, const QVariant& fldId, const QString& caption,
                      int colNo, bool visible, int orderBy, const QVariant& where1, const QVariant& where2)
{
    c_.exec(QStringLiteral("INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, OrderBy, "
                           "WhereClause1, WhereClause2, ColNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {list, colName, fldId, caption, visible ? 1 : 0, orderBy, where1, where2, colNo});
}

void TstLists::link(const QString& form, const QString& fld, const QVariant& parent, const QVariant& caption,
                    const QVariant& query, const QVariant& hide, const QVariant& sel, const QVariant& fldList,
                    const QVariant& valList)
{
    c_.exec(QStringLiteral("INSERT INTO LINKS (FormName, FldName, ParentName, ListCaption, Query, PKName, HidePK, "
                           "SelColNo, CaptionList, FldList, ValList) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {form, fld, parent, caption, query, "TabSrNo", hide, sel, "Id;Name", fldList, valList});
}

Result TstLists::run(const QString& sql)
{
    Result r;
    try {
        QSqlQuery q = c_.exec(sql);
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) r.names << rec.fieldName(i);
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < rec.count(); ++i) row << q.value(i);
            r.rows << row;
        }
    } catch (const OvikException& e) {
        QTest::qFail(qPrintable(QStringLiteral("the list query was refused: %1\n%2").arg(e.info().description, sql)),
                     __FILE__, __LINE__);
        return {};
    }
    return r;
}

// --- list queries -------------------------------------------------------------

void TstLists::emptyCases_data()
{
    QTest::addColumn<bool>("withPrp");
    QTest::addColumn<QVariant>("idFld");
    QTest::addColumn<int>("visibleCols");
    QTest::addColumn<int>("hiddenCols");
    QTest::newRow("no AutoListPrp row") << false << QVariant() << 1 << 0;
    QTest::newRow("key expression NULL") << true << QVariant() << 1 << 0;
    QTest::newRow("key expression empty") << true << QVariant("") << 1 << 0;
    QTest::newRow("key expression blanks") << true << QVariant("   ") << 1 << 0;
    QTest::newRow("no visible column") << true << QVariant("TAB_Items.TabSrNo") << 0 << 2;
    QTest::newRow("no column at all") << true << QVariant("TAB_Items.TabSrNo") << 0 << 0;
}

void TstLists::emptyCases()
{
    QFETCH(bool, withPrp);
    QFETCH(QVariant, idFld);
    QFETCH(int, visibleCols);
    QFETCH(int, hiddenCols);
    if (withPrp) list("Items", idFld);
    int n = 1;
    for (int i = 0; i < visibleCols; ++i, ++n) column("Items", QString("c%1").arg(n), 1, QString("C%1").arg(n), n);
    for (int i = 0; i < hiddenCols; ++i, ++n) column("Items", QString("c%1").arg(n), 1, QString("C%1").arg(n), n, false);
    QCOMPARE(modData::CreateListQry("Items", "TAB_Items.Qty > 0"), QString());
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstLists::overloadUsesItsConnection()
{
    DbConn other = env_->createYearDatabase("DB2", "other");
    DbAdmin::executeDdl(other, "CREATE TABLE TAB_Items (TabSrNo int NOT NULL, Name nvarchar(50))");
    other.exec("INSERT INTO TAB_Items (TabSrNo, Name) VALUES (9, 'Elsewhere')");
    other.exec("INSERT INTO FIELDS (FldID, TabName, fldName, fldType, fldMST) VALUES (1, 'Items', 'Name', 'TEXT', 'FLD')");
    other.exec("INSERT INTO AutoListPrp (LstName, LstIDFld, MaxFldCount) VALUES ('Remote', 'TAB_Items.TabSrNo', 0)");
    other.exec("INSERT INTO AutoLists (lstName, ColName, FLDID, ColCaption, IsVisible, ColNo) "
               "VALUES ('Remote', 'Name', 1, 'Name', 1, 1)");
    QCOMPARE(modData::CreateListQry("Remote", {}), QString());
    const QString sql = modData::CreateListQry(other, "Remote", {});
    QSqlQuery q = other.exec(sql);
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QStringLiteral("Elsewhere"));
}

void TstLists::columnsByTypeUnderTheirCaptions()
{
    list("Items", "[TAB_Items].[TabSrNo]");
    // Rows stored out of ColNo order.
    column("Items", "Since", 4, "Since", 5);
    column("Items", "Name", 1, "Item's Name", 1, true, 1);
    column("Items", "Rate", 2, "Rate (Rs)", 2);
    column("Items", "Qty", 3, "Qty", 3);
    column("Items", "GrpID", 7, "Group", 4, false);
    column("Items", "StockValue", 5, "ignored: the formula names itself", 6);
    const QString sql = modData::CreateListQry("Items", {});
    QVERIFY(env_->sink().boxes.isEmpty());
    const Result r = run(sql);
    QCOMPARE(r.names, QStringList({"ID", "Item's Name", "Rate (Rs)", "Qty", "Since", "Stock Value"}));
    QCOMPARE(r.ids(), QList<int>({4, 1, 2, 5, 3}));
    const QVariantList bolt = r.rows[1];
    QCOMPARE(bolt[1].toString(), QStringLiteral("Bolt"));
    // Numbers come as text (the list shows them as the database writes them).
    QCOMPARE(bolt[2].typeId(), QMetaType::QString);
    QCOMPARE(modData::ToDBAmt(bolt[2].toString()), Decimal::fromVariant(QVariant("12.5")));
    QCOMPARE(bolt[3].typeId(), QMetaType::QString);
    QCOMPARE(bolt[3].toString(), QStringLiteral("10"));
    QCOMPARE(bolt[4].toString(), QStringLiteral("05/01/2024"));
    QCOMPARE(Decimal::fromVariant(bolt[5]), Decimal::fromVariant(QVariant("125")));
}

void TstLists::recordLimit_data()
{
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("all") << 0 << QList<int>({4, 1, 2, 5, 3});
    QTest::newRow("first 2") << 2 << QList<int>({4, 1});
    QTest::newRow("last 2 lists the first 2 as well") << -2 << QList<int>({4, 1});
    QTest::newRow("more than there are") << 9 << QList<int>({4, 1, 2, 5, 3});
}

void TstLists::recordLimit()
{
    QFETCH(int, maxCount);
    list("Items", "TAB_Items.TabSrNo", maxCount);
    column("Items", "Name", 1, "Name", 1, true, 1);
    column("Items", "Qty", 3, "Qty", 2);
    QTEST(run(modData::CreateListQry("Items", {})).ids(), "ids");
}

void TstLists::criteria_data()
{
    QTest::addColumn<bool>("qtyVisible");
    QTest::addColumn<QString>("where2");
    QTest::addColumn<QString>("where1");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QList<int>>("ids");
    // Items in name order: Anchor 5 (grp 2), Bolt 10 (1), Nut 40 (2), Rivet 10 (1), Washer 25 (1).
    QTest::newRow("criterion on a shown column") << true << "> 10" << "" << "" << QList<int>({2, 3});
    QTest::newRow("criterion on a hidden column still filters") << false << "> 10" << "" << "" << QList<int>({2, 3});
    QTest::newRow("criterion of blanks filters nothing") << false << "   " << "" << "" << QList<int>({4, 1, 2, 5, 3});
    QTest::newRow("between") << false << "BETWEEN 10 AND 25" << "" << "" << QList<int>({1, 5, 3});
    QTest::newRow("not between") << true << "NOT BETWEEN 10 AND 25" << "" << "" << QList<int>({4, 2});
    QTest::newRow("fixed condition") << false << "" << "TAB_Items.Qty < 20" << "" << QList<int>({4, 1, 5});
    QTest::newRow("fixed condition with bracketed names") << false << "" << "[TAB_Items].[Qty] < 20" << ""
                                                          << QList<int>({4, 1, 5});
    QTest::newRow("extra condition") << false << "" << "" << "TAB_Items.GrpID = 1" << QList<int>({1, 5, 3});
    QTest::newRow("OR in the extra condition stays inside it")
        << false << "> 10" << "" << "TAB_Items.GrpID = 1 OR TAB_Items.GrpID = 2" << QList<int>({2, 3});
    QTest::newRow("OR in the fixed condition stays inside it")
        << false << "< 30" << "TAB_Items.GrpID = 2 OR TAB_Items.Qty = 25" << "" << QList<int>({4, 3});
    QTest::newRow("all three") << false << ">= 10" << "TAB_Items.Qty < 30" << "TAB_Items.GrpID = 1"
                               << QList<int>({1, 5, 3});
}

void TstLists::criteria()
{
    QFETCH(bool, qtyVisible);
    QFETCH(QString, where2);
    QFETCH(QString, where1);
    QFETCH(QString, extra);
    list("Items", "TAB_Items.TabSrNo");
    column("Items", "Name", 1, "Name", 1, true, 1, where1.isEmpty() ? QVariant() : QVariant(where1));
    column("Items", "Qty", 3, "Qty", 2, qtyVisible, 0, QVariant(), where2.isEmpty() ? QVariant() : QVariant(where2));
    const Result r = run(modData::CreateListQry("Items", extra));
    QTEST(r.ids(), "ids");
    QCOMPARE(r.names.contains("Qty"), qtyVisible);
}

void TstLists::severalTables()
{
    list("ItemGroups", "TAB_Items.TabSrNo");
    column("ItemGroups", "GName", 6, "Group", 1, true, 1, "TAB_Items.GrpID = TAB_Groups.TabSrNo");
    column("ItemGroups", "Name", 1, "Item", 2, true, 2);
    column("ItemGroups", "Qty", 3, "Qty", 3, false, 0, QVariant(), "<= 25");
    const Result r = run(modData::CreateListQry("ItemGroups", {}));
    QCOMPARE(r.names, QStringList({"ID", "Group", "Item"}));
    QCOMPARE(r.ids(), QList<int>({4, 1, 5, 3}));
    QCOMPARE(r.rows[0][1].toString(), QStringLiteral("Fasteners"));
    QCOMPARE(r.rows[1][1].toString(), QStringLiteral("Hardware"));
}

void TstLists::orderBy_data()
{
    // OrderBy of the columns Name, Rate, Qty, Since, the formula and a column with no field row.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("name ascending") << QList<int>({1, 0, 0, 0, 0, 0}) << QList<int>({4, 1, 2, 5, 3});
    QTest::newRow("name descending") << QList<int>({-1, 0, 0, 0, 0, 0}) << QList<int>({3, 5, 2, 1, 4});
    QTest::newRow("quantity descending, then name") << QList<int>({2, 0, -1, 0, 0, 0}) << QList<int>({2, 3, 1, 5, 4});
    QTest::newRow("key order by size, not by column") << QList<int>({-3, 0, 2, 0, 0, 0}) << QList<int>({4, 5, 1, 3, 2});
    QTest::newRow("amount by value") << QList<int>({0, 1, 0, 0, 0, 0}) << QList<int>({3, 5, 2, 1, 4});
    QTest::newRow("date by value") << QList<int>({0, 0, 0, -1, 0, 0}) << QList<int>({3, 1, 2, 4, 5});
    QTest::newRow("formula") << QList<int>({0, 0, 0, 0, -1, 0}) << QList<int>({4, 2, 1, 5, 3});
    QTest::newRow("column with no field row") << QList<int>({2, 0, 0, 0, 0, -1}) << QList<int>({4, 2, 1, 5, 3});
}

void TstLists::orderBy()
{
    QFETCH(QList<int>, keys);
    list("Items", "TAB_Items.TabSrNo");
    column("Items", "Name", 1, "Name", 1, true, keys[0]);
    column("Items", "Rate", 2, "Rate", 2, true, keys[1]);
    column("Items", "Qty", 3, "Qty", 3, true, keys[2]);
    column("Items", "Since", 4, "Since", 4, true, keys[3]);
    column("Items", "StockValue", 5, "Stock Value", 5, true, keys[4]);
    column("Items", "GrpID", QVariant(), "Group No", 6, true, keys[5]);
    // A hidden column's sort key does not count.
    column("Items", "Hidden", 1, "Hidden", 7, false, -1);
    const Result r = run(modData::CreateListQry("Items", {}));
    QCOMPARE(r.names.size(), 7);
    QTEST(r.ids(), "ids");
}

void TstLists::listNameWithoutRegardToCase()
{
    list("Items", "TAB_Items.TabSrNo");
    column("ITEMS", "Name", 1, "Name", 1, true, 1);
    const Result r = run(modData::CreateListQry("iTeMs", {}));
    QCOMPARE(r.ids(), QList<int>({4, 1, 2, 5, 3}));
}

void TstLists::failureIsReported()
{
    list("Items", "TAB_Items.TabSrNo");
    column("Items", "Name", 1, "Name", 1);
    c_.exec("DROP TABLE FIELDS");
    QCOMPARE(modData::CreateListQry("Items", {}), QString());
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
}

// --- pick lists --------------------------------------------------------------

void TstLists::noDefinition_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("fld");
    QTest::addColumn<QVariant>("parent");
    QTest::newRow("no row") << "" << "" << QVariant();
    QTest::newRow("row of another form") << "dlgItem" << "txtParty" << QVariant();
    QTest::newRow("only the fill row") << "dlgParty" << "txtParty" << QVariant("txtParty");
    QTest::newRow("row of another suffix") << "dlgParty" << "txtParty2" << QVariant();
}

void TstLists::noDefinition()
{
    QFETCH(QString, form);
    QFETCH(QString, fld);
    QFETCH(QVariant, parent);
    if (!form.isEmpty()) link(form, fld, parent, "Parties", "SELECT TabSrNo, Name FROM TAB_Parties");
    rs().FlyListKey = "old key";
    rs().FlyListText = "old text";
    txtParty_->setText("Ac");
    modData::SetListEx(form_.get(), txtParty_);
    QCOMPARE(rs().FlyListKey, QString());
    QCOMPARE(rs().FlyListText, QString());
    QVERIFY(picker_.requests.isEmpty());
    QCOMPARE(txtParty_->text(), QStringLiteral("Ac"));
    QVERIFY(env_->sink().boxes.isEmpty());
}

void TstLists::requestFromDefinition_data()
{
    QTest::addColumn<QVariant>("caption");
    QTest::addColumn<QVariant>("query");
    QTest::addColumn<QVariant>("hide");
    QTest::addColumn<QVariant>("sel");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("defValue");
    QTest::addColumn<QString>("wantCaption");
    QTest::addColumn<QString>("wantQuery");
    QTest::addColumn<bool>("wantHide");
    QTest::addColumn<int>("wantSel");
    QTest::addColumn<QString>("wantStart");
    const QVariant q("SELECT TabSrNo, Name FROM TAB_Parties WHERE City = $P$ OR Pin = $P$");
    // The default query is "SELECT TabSrNo, Name FROM TAB_Parties WHERE Region = $P$".
    QTest::newRow("the row's caption and query, every $P$ replaced as given")
        << QVariant("Parties") << q << QVariant(0) << QVariant(2) << "" << "'Pune'" << ""
        << "Parties" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE City = 'Pune' OR Pin = 'Pune'" << false << 2 << "Ac";
    QTest::newRow("NULL caption and query take the defaults")
        << QVariant() << QVariant() << QVariant(1) << QVariant(0) << "" << "'West'" << ""
        << "Default caption" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE Region = 'West'" << true << 0 << "Ac";
    QTest::newRow("empty caption and query take the defaults")
        << QVariant("") << QVariant("") << QVariant(0) << QVariant(1) << "" << "'West'" << ""
        << "Default caption" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE Region = 'West'" << false << 1 << "Ac";
    QTest::newRow("empty parameter leaves $P$")
        << QVariant("Parties") << q << QVariant(0) << QVariant(2) << "" << "" << ""
        << "Parties" << q.toString() << false << 2 << "Ac";
    QTest::newRow("default value before the control's text")
        << QVariant("Parties") << q << QVariant(0) << QVariant(2) << "" << "1" << "Bo"
        << "Parties" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE City = 1 OR Pin = 1" << false << 2 << "Bo";
    QTest::newRow("suffix trimmed for the look-up, passed on as given")
        << QVariant("Second") << q << QVariant(0) << QVariant(2) << " 2 " << "1" << ""
        << "Second" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE City = 1 OR Pin = 1" << false << 2 << "Ac";
    QTest::newRow("bracketed names of the stored query")
        << QVariant("Parties") << QVariant("SELECT [TabSrNo], [Name] FROM [TAB_Parties] WHERE [Name] <> '[x]'")
        << QVariant(0) << QVariant(2) << "" << "" << ""
        << "Parties" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE Name <> '[x]'" << false << 2 << "Ac";
    QTest::newRow("NULL flags take the column defaults")
        << QVariant("Parties") << q << QVariant() << QVariant() << "" << "1" << ""
        << "Parties" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE City = 1 OR Pin = 1" << true << 1 << "Ac";
}

void TstLists::requestFromDefinition()
{
    QFETCH(QVariant, caption);
    QFETCH(QVariant, query);
    QFETCH(QVariant, hide);
    QFETCH(QVariant, sel);
    QFETCH(QString, suffix);
    QFETCH(QString, param);
    QFETCH(QString, defValue);
    link("dlgParty", "txtParty" + suffix.trimmed(), QVariant(), caption, query, hide, sel);
    txtParty_->setText("Ac");
    modData::SetListEx(form_.get(), txtParty_, suffix, param,
                       "SELECT TabSrNo, Name FROM TAB_Parties WHERE Region = $P$", defValue, "Default caption");
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(picker_.requests.size(), 1);
    const FlyListRequest& r = picker_.requests[0];
    QCOMPARE(r.strFormName, QStringLiteral("dlgParty"));
    QCOMPARE(r.strFldName, QStringLiteral("txtParty"));
    QCOMPARE(r.strExtraFldName, suffix);
    QCOMPARE(r.strPKeyName, QStringLiteral("TabSrNo"));
    QCOMPARE(r.strCaptionList, QStringLiteral("Id;Name"));
    QTEST(r.strListCaption, "wantCaption");
    QTEST(r.strQuery, "wantQuery");
    QTEST(r.HidePKCol, "wantHide");
    QTEST(int(r.intSelColNo), "wantSel");
    QTEST(r.strDefValue, "wantStart");
}

void TstLists::afterThePick_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wantText");
    QTest::addColumn<QString>("wantCity");
    QTest::addColumn<int>("boxes");
    QTest::newRow("chosen") << true << false << "7" << "O'Brien Traders" << "O'Brien Traders" << "Pune" << 0;
    QTest::newRow("cancelled") << true << false << "" << "" << "Ac" << "" << 0;
    QTest::newRow("key without text still fills") << true << false << "7" << "" << "Ac" << "Pune" << 0;
    QTest::newRow("text without key") << true << false << "" << "Bolt" << "Ac" << "" << 0;
    QTest::newRow("no window installed") << false << false << "7" << "x" << "Ac" << "" << 0;
    QTest::newRow("window fails") << true << true << "7" << "x" << "Ac" << "" << 1;
}

void TstLists::afterThePick()
{
    QFETCH(bool, installed);
    QFETCH(bool, fail);
    QFETCH(QString, key);
    QFETCH(QString, text);
    link("dlgParty", "txtParty", QVariant(), "Parties", "SELECT TabSrNo, Name FROM TAB_Parties");
    link("dlgParty", "txtParty", "txtParty", QVariant(), "SELECT City FROM TAB_Parties WHERE TabSrNo = $P$", 0, 2,
         "txtCity", "City");
    picker_.key = key;
    picker_.text = text;
    picker_.fail = fail;
    if (!installed) setFlyListPicker(nullptr);
    rs().FlyListKey = "old key";
    txtParty_->setText("Ac");
    modData::SetListEx(form_.get(), txtParty_);
    if (installed && !fail) {
        QCOMPARE(rs().FlyListKey, key);
        QCOMPARE(rs().FlyListText, text);
    } else {
        QCOMPARE(rs().FlyListKey, QString());
        QCOMPARE(rs().FlyListText, QString());
    }
    QTEST(txtParty_->text(), "wantText");
    QTEST(form_->findChild<QLineEdit*>("txtCity")->text(), "wantCity");
    QTEST(int(env_->sink().boxes.size()), "boxes");
}

void TstLists::dependentFill()
{
    link("dlgParty", "txtParty", QVariant(), "Parties", "SELECT Name, TabSrNo FROM TAB_Parties");
    link("dlgParty", "txtParty", "txtParty", QVariant(), "SELECT * FROM TAB_Parties WHERE Name = '$P$'", 0, 2,
         "txtCity; dtpSince;Region;txtNotes;txtPin;dtpDue", "City;Since ;Region;Notes;Pin;Since");
    // Rows that share only one of the two names are not the fill row.
    link("dlgParty", "txtOther", "txtParty", QVariant(), "SELECT * FROM TAB_Nowhere", 0, 2, "txtCity", "City");
    link("dlgParty", "txtParty", "txtOther", QVariant(), "SELECT * FROM TAB_Nowhere", 0, 2, "txtCity", "City");
    picker_.key = "O'Brien Traders";
    picker_.text = "O'Brien Traders";
    QMap<QString, QString> want = formState();
    modData::SetListEx(form_.get(), txtParty_);
    QVERIFY(env_->sink().boxes.isEmpty());
    want["dlgParty/txtParty"] = "O'Brien Traders";
    want["dlgParty/txtCity"] = "Pune";
    want["dtpSince"] = "2024-01-05";
    want["dtpDue"] = "2024-01-05";
    want["grid/Region"] = "West";  // the grid's first row
    want["txtNotes"] = "";         // from NULL
    want["fraAddress/txtPin"] = "411001";
    QCOMPARE(formState(), want);
}

void TstLists::linksWithoutRegardToCase()
{
    link("DLGPARTY", "TXTPARTY", QVariant(), "Parties", "SELECT TabSrNo, Name FROM TAB_Parties");
    link("DlgParty", "TxtParty", "txtPARTY", QVariant(), "SELECT City FROM TAB_Parties WHERE TabSrNo = $P$", 0, 2,
         "txtCity", "City");
    picker_.key = "7";
    picker_.text = "O'Brien Traders";
    modData::SetListEx(form_.get(), txtParty_);
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(picker_.requests[0].strListCaption, QStringLiteral("Parties"));
    QCOMPARE(form_->findChild<QLineEdit*>("txtCity")->text(), QStringLiteral("Pune"));
}

void TstLists::failingFillIsReported_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("valList");
    QTest::newRow("query refused") << "SELECT City FROM TAB_Nowhere WHERE TabSrNo = $P$" << "City";
    QTest::newRow("column not in the result") << "SELECT City FROM TAB_Parties WHERE TabSrNo = $P$" << "Town";
}

void TstLists::failingFillIsReported()
{
    QFETCH(QString, query);
    QFETCH(QString, valList);
    link("dlgParty", "txtParty", QVariant(), "Parties", "SELECT TabSrNo, Name FROM TAB_Parties");
    link("dlgParty", "txtParty", "txtParty", QVariant(), query, 0, 2, "txtCity", valList);
    picker_.key = "7";
    picker_.text = "O'Brien Traders";
    modData::SetListEx(form_.get(), txtParty_);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
    // The choice itself stands.
    QCOMPARE(rs().FlyListKey, QStringLiteral("7"));
    QCOMPARE(txtParty_->text(), QStringLiteral("O'Brien Traders"));
    QCOMPARE(form_->findChild<QLineEdit*>("txtCity")->text(), QString());
}

void TstLists::fillSec_data()
{
    QTest::addColumn<bool>("withRow");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("fldList");
    QTest::addColumn<QString>("valList");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("wantCity");
    QTest::addColumn<QString>("wantPin");
    const QString byName = "SELECT City, Pin FROM TAB_Parties WHERE Name = '$P$'";
    QTest::newRow("no fill row") << false << byName << "txtCity" << "City" << "O'Brien Traders" << "" << "";
    QTest::newRow("no result row") << true << byName << "txtCity" << "City" << "Nobody" << "" << "";
    QTest::newRow("one pair without ;") << true << byName << "txtCity" << "City" << "O'Brien Traders" << "Pune" << "";
    QTest::newRow("pairs by position") << true << byName << "txtPin;txtCity" << "Pin;City" << "O'Brien Traders"
                                       << "Pune" << "411001";
    QTest::newRow("more controls than columns") << true << byName << "txtCity;txtPin" << "City" << "O'Brien Traders"
                                                << "Pune" << "";
    QTest::newRow("key that would end the literal") << true << byName << "txtCity" << "City"
                                                    << "x' OR Name <> '" << "" << "";
    QTest::newRow("no query") << true << "" << "txtCity" << "City" << "O'Brien Traders" << "" << "";
}

void TstLists::fillSec()
{
    QFETCH(bool, withRow);
    QFETCH(QString, query);
    QFETCH(QString, fldList);
    QFETCH(QString, valList);
    QFETCH(QString, key);
    if (withRow) link("dlgParty", "txtParty", "txtParty", QVariant(), query, 0, 2, fldList, valList);
    modData::FillSec(form_.get(), "txtParty", "txtParty", key);
    QVERIFY(env_->sink().boxes.isEmpty());
    QTEST(form_->findChild<QLineEdit*>("txtCity")->text(), "wantCity");
    QTEST(form_->findChild<QLineEdit*>("txtPin")->text(), "wantPin");
}

void TstLists::findInForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("changed");  // the entry of formState that changes; "" none
    QTest::addColumn<QString>("want");
    QTest::newRow("line edit") << "txtCity" << "Mumbai" << "dlgParty/txtCity" << "Mumbai";
    QTest::newRow("name without regard to case") << "TXTCITY" << "Mumbai" << "dlgParty/txtCity" << "Mumbai";
    QTest::newRow("multi-line text box") << "txtNotes" << "a\nb" << "txtNotes" << "a\nb";
    QTest::newRow("control inside a frame") << "txtPin" << "400001" << "fraAddress/txtPin" << "400001";
    QTest::newRow("first of two with one name") << "txtDup" << "x" << "dlgParty/txtDup" << "x";
    QTest::newRow("date picker, screen date") << "dtpSince" << "15-Mar-2024" << "dtpSince" << "2024-03-15";
    QTest::newRow("date picker, stored date and time") << "dtpSince" << "2024-03-15 10:30:00" << "dtpSince"
                                                       << "2024-03-15";
    QTest::newRow("date picker keeps its date for no date") << "dtpSince" << "" << "" << "";
    QTest::newRow("our date box") << "dtpDue" << "01/04/2026" << "dtpDue" << "2026-04-01";
    QTest::newRow("our date box takes no date") << "dtpDue" << "" << "dtpDue" << "";
    QTest::newRow("grid, first row") << "Region" << "North" << "grid/Region" << "North";
    QTest::newRow("grid, last row") << "zone" << "Z1" << "grid/Zone" << "Z1";
    QTest::newRow("no such control") << "txtNowhere" << "x" << "" << "";
    QTest::newRow("a grid's name is no field") << "grCustom" << "x" << "" << "";
}

void TstLists::findInForm()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, changed);
    QFETCH(QString, want);
    QMap<QString, QString> expected = formState();
    if (!changed.isEmpty()) expected[changed] = want;
    modData::FindInForm(form_.get(), name, value);
    QCOMPARE(formState(), expected);
    QVERIFY(env_->sink().boxes.isEmpty());
}

QTEST_MAIN(TstLists)
#include "tst_lists.moc"
