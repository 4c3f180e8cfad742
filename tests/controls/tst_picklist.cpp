/*
 * Drives the pick lists of modData against a company database opened for each test, a form of
 * plain widgets and a scripted picker in place of the list window. A test stores link rows through
 * the catalogue builder and calls SetListEx; the picker records the request and answers with a key
 * and a text, and the key then leads to the fill of other controls. FillSec and FindInForm, the
 * later steps of that path, are also called on their own. Results show in three places: the last
 * choice in rs(), the form's controls, and the message boxes held by the environment's sink.
 */
#include "CatalogueBuilder.h"
#include "Conversions.h"
#include "DbAdmin.h"
#include "PickListForms.h"
#include "RunState.h"
#include "TestEnv.h"

#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <optional>

using namespace ovik;

namespace {

using ovik::test::ScriptedPicker;

// Keeps its cells in memory: a row for each field, with the field's name in column 1 and its value
// in column 10. Rows count from 0 and there is no heading row, so the first field added is row 0.
class GridStandIn : public QWidget, public FieldGridAccess {
public:
    using QWidget::QWidget;
    int Rows() const override { return static_cast<int>(cells.size()); }
    // Reading outside the cells gives an empty text, because value() falls back to a default.
    QString TextMatrix(int row, int col) const override { return cells.value(row).value(col); }
    // Writing indexes the lists directly, so the row and the column must already exist.
    void setTextMatrix(int row, int col, const QString& text) override { cells[row][col] = text; }
    void addField(const QString& fldName)
    {
        // Eleven empty cells, 0 to 10, so that the value column 10 can be written at once.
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
    // Takes an invalid date as it is, where QDateEdit ignores one. The findInForm row that empties
    // dtpDue rests on this.
    void setDate(const QDate& d) { date_ = d; }

private:
    // Invalid until a date is set.
    QDate date_;
};

}  // namespace

// Qt Test calls init and cleanup around every data row, so no row sees the form or database of
// another. A _data method runs before init, so its rows may hold plain values but nothing taken
// from form_ or c_.
class TstPickList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void noDefinition_data();
    void noDefinition();
    void requestFromDefinition_data();
    void requestFromDefinition();
    void conditionParameter_data();
    void conditionParameter();
    void refusedQueries_data();
    void refusedQueries();
    void fillKeyIsAValue();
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
    void makeForm();
    // The whole form as name and value pairs, for comparing before with after.
    QMap<QString, QString> formState() const;

    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
    // Optional because it is built on c_, which is there only after init has opened the company.
    std::optional<test::CatalogueBuilder> cat_;
    // Handed to the global hook by address, so init renews it by assignment and the address stays
    // the same.
    ScriptedPicker picker_;
    // Owns every control of the form. txtParty_ and grid_ only point into it and are stale from
    // cleanup until makeForm has run again.
    std::unique_ptr<QWidget> form_;
    QLineEdit* txtParty_ = nullptr;
    GridStandIn* grid_ = nullptr;
};

void TstPickList::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    cat_.emplace(c_);
    // A new value drops the requests, key, text and failure flag left by the row before.
    picker_ = ScriptedPicker();
    setFlyListPicker(&picker_);
    // TabSrNo is not in this list although the insert below names it: recordTable adds the key
    // column itself.
    cat_->recordTable("Parties", {"Name nvarchar(50)", "City nvarchar(50)", "Since datetime", "Region nvarchar(50)",
                                  "Notes nvarchar(200)", "Pin nvarchar(10)"});
    // The single record is chosen for its edge cases: a quote in the name, NULL notes and a date
    // well away from the one the form starts with.
    c_.exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, Name, City, Since, Region, Notes, Pin) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {7, "O'Brien Traders", "Pune", QDate(2024, 1, 5), "West", QVariant(), "411001"});
    makeForm();
}

void TstPickList::cleanup()
{
    // The hook holds the address of a member of this object, so it is cleared before anything is
    // torn down.
    setFlyListPicker(nullptr);
    form_.reset();
    env_.reset();
}

// The object names matter more than the widgets, since link rows and FindInForm refer to controls
// by name. Each control has the form or the frame as its parent and is freed with it.
void TstPickList::makeForm()
{
    form_ = std::make_unique<QWidget>();
    form_->setObjectName("dlgParty");
    // Returns the plain QWidget pointer, so a caller that needs the real type casts it back to
    // what it has just created.
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    txtParty_ = static_cast<QLineEdit*>(named(new QLineEdit(form_.get()), "txtParty"));
    named(new QLineEdit(form_.get()), "txtCity");
    auto* since = static_cast<QDateEdit*>(named(new QDateEdit(form_.get()), "dtpSince"));
    // Both date boxes start at 1 January 2000, so a date left alone can be told from one that was
    // written.
    since->setDate(QDate(2000, 1, 1));
    auto* due = named(new DateBoxStandIn(form_.get()), "dtpDue");
    // The class declares no such property, so this adds a dynamic one to this object; the
    // QDateEdit above goes without it.
    due->setProperty("ovikDatePicker", true);
    static_cast<DateBoxStandIn*>(due)->setDate(QDate(2000, 1, 1));
    static_cast<QPlainTextEdit*>(named(new QPlainTextEdit(form_.get()), "txtNotes"))->setPlainText("old notes");
    // The name txtDup is used twice, here directly on the form and below inside the frame. This
    // one must be created first, as findInForm expects the first of the two to be written.
    named(new QLineEdit(form_.get()), "txtDup");
    // Controls in the frame are grandchildren of the form, so a search of the direct children
    // alone would miss them.
    auto* frame = named(new QFrame(form_.get()), "fraAddress");
    named(new QLineEdit(frame), "txtPin");
    named(new QLineEdit(frame), "txtDup");
    grid_ = static_cast<GridStandIn*>(named(new GridStandIn(form_.get()), "grCustom"));
    // Region and Zone exist only as grid rows, with no widget of that name. Being row 0 and row 1,
    // they test both ends of the grid.
    grid_->addField("Region");
    grid_->addField("Zone");
}

// Tests take this before a call, change the entries they expect to change and compare the whole
// map afterwards, so a stray write to some other control fails as well. Line edits are keyed by
// parent and name, which keeps dlgParty/txtDup apart from fraAddress/txtDup.
QMap<QString, QString> TstPickList::formState() const
{
    QMap<QString, QString> s;
    // The search is recursive and also finds the editor inside QDateEdit, whose name starts with
    // qt_. It is left out because dtpSince below already covers its content.
    for (auto* e : form_->findChildren<QLineEdit*>())
        if (!e->objectName().startsWith("qt_"))
            s[e->parentWidget()->objectName() + "/" + e->objectName()] = e->text();
    s["txtNotes"] = form_->findChild<QPlainTextEdit*>("txtNotes")->toPlainText();
    s["dtpSince"] = form_->findChild<QDateEdit*>("dtpSince")->date().toString(Qt::ISODate);
    // An invalid date becomes an empty text, which is how the tests write "no date".
    s["dtpDue"] = form_->findChild<DateBoxStandIn*>("dtpDue")->date().toString(Qt::ISODate);
    for (int r = 0; r < grid_->Rows(); ++r) s["grid/" + grid_->TextMatrix(r, 1)] = grid_->TextMatrix(r, 10);
    return s;
}

void TstPickList::noDefinition_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("fld");
    QTest::addColumn<QVariant>("parent");
    // An empty form name tells the test to store no link at all.
    QTest::newRow("no row") << "" << "" << QVariant();
    QTest::newRow("row of another form") << "dlgItem" << "txtParty" << QVariant();
    // A row with a parent says how to fill controls after a choice, so it must not open a list by
    // itself.
    QTest::newRow("only the fill row") << "dlgParty" << "txtParty" << QVariant("txtParty");
    // A row stored as txtParty2 belongs to the suffix 2, and the test passes no suffix.
    QTest::newRow("row of another suffix") << "dlgParty" << "txtParty2" << QVariant();
}

void TstPickList::noDefinition()
{
    QFETCH(QString, form);
    QFETCH(QString, fld);
    QFETCH(QVariant, parent);
    if (!form.isEmpty()) cat_->link({.form = form, .fld = fld, .parent = parent, .caption = "Parties",
                                    .query = "SELECT TabSrNo, Name FROM TAB_Parties"});
    // Old values are planted because the call has to clear them even when it finds nothing to
    // open; otherwise a caller could take an earlier choice for a new one.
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

// The first four columns are QVariant so that a row can store NULL in the link. The want columns
// are fetched by name in the QTEST lines of the test.
void TstPickList::requestFromDefinition_data()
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
    // $P$ stands twice and without quotes, so both places must be replaced and each must get
    // quotes of its own: Pune gives City = 'Pune' OR Pin = 'Pune'.
    const QVariant q("SELECT TabSrNo, Name FROM TAB_Parties WHERE City = $P$ OR Pin = $P$");
    // The default query is "SELECT TabSrNo, Name FROM TAB_Parties WHERE Region = $P$".
    QTest::newRow("the row's caption and query, every $P$ a text")
        << QVariant("Parties") << q << QVariant(0) << QVariant(2) << "" << "Pune" << ""
        << "Parties" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE City = 'Pune' OR Pin = 'Pune'" << false << 2 << "Ac";
    QTest::newRow("NULL caption and query take the defaults")
        << QVariant() << QVariant() << QVariant(1) << QVariant(0) << "" << "West" << ""
        << "Default caption" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE Region = 'West'" << true << 0 << "Ac";
    QTest::newRow("empty caption and query take the defaults")
        << QVariant("") << QVariant("") << QVariant(0) << QVariant(1) << "" << "West" << ""
        << "Default caption" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE Region = 'West'" << false << 1 << "Ac";
    // An empty parameter is still replaced, by '', so the condition stays complete instead of
    // ending after the equals sign.
    QTest::newRow("empty parameter is the empty text")
        << QVariant("Parties") << q << QVariant(0) << QVariant(2) << "" << "" << ""
        << "Parties" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE City = '' OR Pin = ''" << false << 2 << "Ac";
    // The value has four quotes. Each is doubled and one pair is put around the whole, which makes
    // ten, and the text remains a single literal to compare with.
    QTest::newRow("parameter that tries to widen the list")
        << QVariant("Parties") << q << QVariant(0) << QVariant(2) << "" << "' OR 'a'='a" << ""
        << "Parties" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE City = ''' OR ''a''=''a' OR Pin = ''' OR ''a''=''a'"
        << false << 2 << "Ac";
    // Here the stored query already has the quotes around $P$, so only the quote within the value
    // is doubled and no outer pair is added: O'B gives 'O''B%'.
    QTest::newRow("parameter inside a literal")
        << QVariant("Parties") << QVariant("SELECT TabSrNo, Name FROM TAB_Parties WHERE Name LIKE '$P$%'")
        << QVariant(0) << QVariant(2) << "" << "O'B" << ""
        << "Parties" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE Name LIKE 'O''B%'" << false << 2 << "Ac";
    // The list starts at Bo although the control holds Ac. The parameter 1 looks like a number and
    // still goes in as the text '1'.
    QTest::newRow("default value before the control's text")
        << QVariant("Parties") << q << QVariant(0) << QVariant(2) << "" << "1" << "Bo"
        << "Parties" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE City = '1' OR Pin = '1'" << false << 2 << "Bo";
    // The link is stored as txtParty2, so " 2 " must lose its spaces to find it, while the request
    // still carries the suffix with them.
    QTest::newRow("suffix trimmed for the look-up, passed on as given")
        << QVariant("Second") << q << QVariant(0) << QVariant(2) << " 2 " << "1" << ""
        << "Second" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE City = '1' OR Pin = '1'" << false << 2 << "Ac";
    // Brackets come off names but stay inside a literal, so '[x]' is unchanged. Without a $P$ in
    // the query the parameter has no place to go.
    QTest::newRow("bracketed names of the stored query")
        << QVariant("Parties") << QVariant("SELECT [TabSrNo], [Name] FROM [TAB_Parties] WHERE [Name] <> '[x]'")
        << QVariant(0) << QVariant(2) << "" << "" << ""
        << "Parties" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE Name <> '[x]'" << false << 2 << "Ac";
    // With both flags NULL the key column is hidden and column 1 is selected.
    QTest::newRow("NULL flags take the column defaults")
        << QVariant("Parties") << q << QVariant() << QVariant() << "" << "1" << ""
        << "Parties" << "SELECT TabSrNo, Name FROM TAB_Parties WHERE City = '1' OR Pin = '1'" << true << 1 << "Ac";
}

void TstPickList::requestFromDefinition()
{
    QFETCH(QVariant, caption);
    QFETCH(QVariant, query);
    QFETCH(QVariant, hide);
    QFETCH(QVariant, sel);
    QFETCH(QString, suffix);
    QFETCH(QString, param);
    QFETCH(QString, defValue);
    // Stored under the trimmed suffix, while the call below passes it untrimmed.
    cat_->link({.form = "dlgParty", .fld = "txtParty" + suffix.trimmed(), .caption = caption, .query = query,
                .hidePk = hide, .selColNo = sel, .captionList = "Id;Name"});
    txtParty_->setText("Ac");
    // The default query and caption are passed for every row, so the rows with their own also show
    // that the stored ones win.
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
    // QTEST wants the same type as the data column, hence the cast to int.
    QTEST(int(r.intSelColNo), "wantSel");
    QTEST(r.strDefValue, "wantStart");
}

void TstPickList::conditionParameter_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("wantQuery");
    const QString base = "SELECT TabSrNo, Name FROM TAB_Parties WHERE ";
    // The letter's case does not matter: B gives Bank and c gives Cash, joined by OR inside
    // brackets so that the condition can stand beside others.
    QTest::newRow("ledger types") << "B;c;" << base + "(LedgerType='Bank' OR LedgerType='Cash')";
    // A code with no ledger type behind it is compared as it stands, with its quote doubled.
    QTest::newRow("a code of its own") << "X'Y;" << base + "(LedgerType='X''Y')";
    // The condition 1 = 1 holds for every row and keeps the WHERE from being left empty.
    QTest::newRow("no codes: no restriction") << "" << base + "(1 = 1)";
}

void TstPickList::conditionParameter()
{
    QFETCH(QString, codes);
    cat_->link({.form = "dlgParty", .fld = "txtParty", .caption = "Parties",
                .query = "SELECT TabSrNo, Name FROM TAB_Parties WHERE $P$"});
    // The result of DocAccountCondition goes in as SQL, without quotes around it. A plain text in
    // the same argument becomes a literal, as in requestFromDefinition, so a condition must not be
    // passed as a string.
    modData::SetListEx(form_.get(), txtParty_, {}, modData::DocAccountCondition(codes));
    QVERIFY(env_->sink().boxes.isEmpty());
    QCOMPARE(picker_.requests.size(), 1);
    QTEST(picker_.requests[0].strQuery, "wantQuery");
}

// Each query selects two columns like the accepted ones, so they differ in what they reach for and
// not in their shape.
void TstPickList::refusedQueries_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("a second statement") << "SELECT TabSrNo, Name FROM TAB_Parties; DELETE FROM TAB_Parties";
    QTest::newRow("a server function") << "SELECT pg_terminate_backend(1), Name FROM TAB_Parties";
    QTest::newRow("the server's tables") << "SELECT usename, usename FROM pg_user";
}

void TstPickList::refusedQueries()
{
    QFETCH(QString, query);
    cat_->link({.form = "dlgParty", .fld = "txtParty", .caption = "Parties", .query = query});
    modData::SetListEx(form_.get(), txtParty_);
    // One message and no request: the query is turned down before the picker is asked.
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(picker_.requests.isEmpty());
    QCOMPARE(rs().FlyListKey, QString());
}

void TstPickList::fillKeyIsAValue()
{
    // A key outside a literal goes in as a text: on PostgreSQL, spliced, it
    // ran as a second statement.
    cat_->link({.form = "dlgParty", .fld = "txtParty", .parent = "txtParty",
                .query = "SELECT City FROM TAB_Parties WHERE TabSrNo = $P$", .fldList = "txtCity", .valList = "City"});
    // The count must be above zero, or the comparison after the fill would hold even with nothing
    // left to lose.
    const int before = c_.scalar("SELECT COUNT(*) FROM TAB_Parties").toInt();
    QVERIFY(before > 0);
    modData::FillSec(form_.get(), "txtParty", "txtParty", "1; DELETE FROM TAB_Parties");
    QCOMPARE(c_.scalar("SELECT COUNT(*) FROM TAB_Parties").toInt(), before);
    // No TabSrNo equals that whole text, so no city is found and the box stays empty.
    QCOMPARE(form_->findChild<QLineEdit*>("txtCity")->text(), QString());
}

// The key decides whether the other controls are filled; the control's own text changes only when
// both key and text came back.
void TstPickList::afterThePick_data()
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
    // The key 7 alone fetches Pune, while the box keeps Ac rather than being emptied.
    QTest::newRow("key without text still fills") << true << false << "7" << "" << "Ac" << "Pune" << 0;
    // A text without a key counts as no choice for the form, yet rs() still holds Bolt afterwards.
    QTest::newRow("text without key") << true << false << "" << "Bolt" << "Ac" << "" << 0;
    // Without a picker the call ends quietly; the key in this row is never handed out.
    QTest::newRow("no window installed") << false << false << "7" << "x" << "Ac" << "" << 0;
    QTest::newRow("window fails") << true << true << "7" << "x" << "Ac" << "" << 1;
}

void TstPickList::afterThePick()
{
    QFETCH(bool, installed);
    QFETCH(bool, fail);
    QFETCH(QString, key);
    QFETCH(QString, text);
    cat_->link({.form = "dlgParty", .fld = "txtParty", .caption = "Parties",
               .query = "SELECT TabSrNo, Name FROM TAB_Parties"});
    // The same form and field as the row above; only the parent makes this the fill row.
    cat_->link({.form = "dlgParty", .fld = "txtParty", .parent = "txtParty",
               .query = "SELECT City FROM TAB_Parties WHERE TabSrNo = $P$", .fldList = "txtCity", .valList = "City"});
    picker_.key = key;
    picker_.text = text;
    picker_.fail = fail;
    if (!installed) setFlyListPicker(nullptr);
    rs().FlyListKey = "old key";
    txtParty_->setText("Ac");
    modData::SetListEx(form_.get(), txtParty_);
    // When the picker answers, rs() holds just what it gave, even if that is empty. With no picker
    // or a failing one the planted old key must be gone.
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

void TstPickList::dependentFill()
{
    // Name comes first here, so the key handed to the fill is the name with its quote and not a
    // number.
    cat_->link({.form = "dlgParty", .fld = "txtParty", .caption = "Parties",
               .query = "SELECT Name, TabSrNo FROM TAB_Parties"});
    // Controls and columns are paired by position and the spaces around a name do not count, so "
    // dtpSince" takes "Since ". One column may feed several controls: Since goes to both date
    // boxes.
    cat_->link({.form = "dlgParty", .fld = "txtParty", .parent = "txtParty",
                .query = "SELECT * FROM TAB_Parties WHERE Name = '$P$'",
                .fldList = "txtCity; dtpSince;Region;txtNotes;txtPin;dtpDue",
                .valList = "City;Since ;Region;Notes;Pin;Since"});
    // Rows that share only one of the two names are not the fill row.
    cat_->link({.form = "dlgParty", .fld = "txtOther", .parent = "txtParty",
               .query = "SELECT * FROM TAB_Nowhere", .fldList = "txtCity", .valList = "City"});
    // The table TAB_Nowhere is never created, so taking this row by mistake would show up as a
    // message too.
    cat_->link({.form = "dlgParty", .fld = "txtParty", .parent = "txtOther",
               .query = "SELECT * FROM TAB_Nowhere", .fldList = "txtCity", .valList = "City"});
    picker_.key = "O'Brien Traders";
    picker_.text = "O'Brien Traders";
    // Taken before the call, so whatever is not changed below, such as grid/Zone and both txtDup
    // boxes, must come out as it was.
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

void TstPickList::linksWithoutRegardToCase()
{
    // Form, field and parent are each spelt in another case than the widgets' own names, in the
    // list row and in the fill row, so both look-ups are covered.
    cat_->link({.form = "DLGPARTY", .fld = "TXTPARTY", .caption = "Parties",
               .query = "SELECT TabSrNo, Name FROM TAB_Parties"});
    cat_->link({.form = "DlgParty", .fld = "TxtParty", .parent = "txtPARTY",
               .query = "SELECT City FROM TAB_Parties WHERE TabSrNo = $P$", .fldList = "txtCity", .valList = "City"});
    picker_.key = "7";
    picker_.text = "O'Brien Traders";
    modData::SetListEx(form_.get(), txtParty_);
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(picker_.requests[0].strListCaption, QStringLiteral("Parties"));
    QCOMPARE(form_->findChild<QLineEdit*>("txtCity")->text(), QStringLiteral("Pune"));
}

void TstPickList::failingFillIsReported_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("valList");
    // This query cannot run at all.
    QTest::newRow("query refused") << "SELECT City FROM TAB_Nowhere WHERE TabSrNo = $P$" << "City";
    // This one runs and finds record 7, but its result has no column called Town.
    QTest::newRow("column not in the result") << "SELECT City FROM TAB_Parties WHERE TabSrNo = $P$" << "Town";
}

void TstPickList::failingFillIsReported()
{
    QFETCH(QString, query);
    QFETCH(QString, valList);
    cat_->link({.form = "dlgParty", .fld = "txtParty", .caption = "Parties",
               .query = "SELECT TabSrNo, Name FROM TAB_Parties"});
    cat_->link({.form = "dlgParty", .fld = "txtParty", .parent = "txtParty",
               .query = query, .fldList = "txtCity", .valList = valList});
    picker_.key = "7";
    picker_.text = "O'Brien Traders";
    modData::SetListEx(form_.get(), txtParty_);
    // Exactly one message: a failed fill is not reported a second time by the list around it.
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
    // The choice itself stands.
    QCOMPARE(rs().FlyListKey, QStringLiteral("7"));
    QCOMPARE(txtParty_->text(), QStringLiteral("O'Brien Traders"));
    QCOMPARE(form_->findChild<QLineEdit*>("txtCity")->text(), QString());
}

void TstPickList::fillSec_data()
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
    // Pin is named first although the query returns City first, so columns are found by name and
    // not by their place in the result.
    QTest::newRow("pairs by position") << true << byName << "txtPin;txtCity" << "Pin;City" << "O'Brien Traders"
                                       << "Pune" << "411001";
    // The second control has no column to go with it and is left alone, without an error.
    QTest::newRow("more controls than columns") << true << byName << "txtCity;txtPin" << "City" << "O'Brien Traders"
                                                << "Pune" << "";
    // Put in unchanged, this key would make Name = 'x' OR Name <> '' and find the record. With its
    // quotes doubled it is one long name that nobody has, so both boxes stay empty.
    QTest::newRow("key that would end the literal") << true << byName << "txtCity" << "City"
                                                    << "x' OR Name <> '" << "" << "";
    QTest::newRow("no query") << true << "" << "txtCity" << "City" << "O'Brien Traders" << "" << "";
}

void TstPickList::fillSec()
{
    QFETCH(bool, withRow);
    QFETCH(QString, query);
    QFETCH(QString, fldList);
    QFETCH(QString, valList);
    QFETCH(QString, key);
    // The first row stores no link, which FillSec must take as nothing to do.
    if (withRow) cat_->link({.form = "dlgParty", .fld = "txtParty", .parent = "txtParty",
                            .query = query, .fldList = fldList, .valList = valList});
    modData::FillSec(form_.get(), "txtParty", "txtParty", key);
    // None of these cases counts as an error, not even the missing query.
    QVERIFY(env_->sink().boxes.isEmpty());
    QTEST(form_->findChild<QLineEdit*>("txtCity")->text(), "wantCity");
    QTEST(form_->findChild<QLineEdit*>("txtPin")->text(), "wantPin");
}

void TstPickList::findInForm_data()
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
    // An empty value cannot be shown by QDateEdit, so no entry is expected to change and dtpSince
    // stays at 2000-01-01.
    QTest::newRow("date picker keeps its date for no date") << "dtpSince" << "" << "" << "";
    // Read with the day first: 1 April, not 4 January.
    QTest::newRow("our date box") << "dtpDue" << "01/04/2026" << "dtpDue" << "2026-04-01";
    // The box of our own kind does change here, from 2000-01-01 to no date.
    QTest::newRow("our date box takes no date") << "dtpDue" << "" << "dtpDue" << "";
    QTest::newRow("grid, first row") << "Region" << "North" << "grid/Region" << "North";
    QTest::newRow("grid, last row") << "zone" << "Z1" << "grid/Zone" << "Z1";
    QTest::newRow("no such control") << "txtNowhere" << "x" << "" << "";
    // The name matches the grid widget, but only the names in its rows are fields.
    QTest::newRow("a grid's name is no field") << "grCustom" << "x" << "" << "";
}

void TstPickList::findInForm()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, changed);
    QFETCH(QString, want);
    QMap<QString, QString> expected = formState();
    // With no entry named, the form must come out exactly as it went in.
    if (!changed.isEmpty()) expected[changed] = want;
    modData::FindInForm(form_.get(), name, value);
    QCOMPARE(formState(), expected);
    // A name that is not found passes without a message.
    QVERIFY(env_->sink().boxes.isEmpty());
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TstPickList)
#include "tst_picklist.moc"
