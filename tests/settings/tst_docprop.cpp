/*
 * Tests the document-type editor, dlgDocProp, on its own, without the window that opens it. A test
 * stores what it needs, gets a loaded editor from editor(), sets its boxes and calls
 * cmdSave_Click(), then compares the row in DOCMST with an expected line built by row(). Pick
 * boxes carry two values, the text shown and a tag with the id or code that is saved, so the tests
 * set or check both. List requests go to picker_, and message boxes are recorded by the
 * environment's sink. DOCMST starts empty in each test, while the year's other rows stay.
 */
#include "CatalogueBuilder.h"
#include "DataColumns.h"
#include "DbAdmin.h"
#include "PickBox.h"
#include "RunState.h"
#include "Session.h"
#include "TestEnv.h"
#include "TradeDocKind.h"
#include "YearTemplate.h"
#include "dlgDocProp.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QtTest>

using namespace ovik;

// The document-type editor, driven as a user would.
class TstDocProp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newTypeIds();
    void createdTypeKeepsWhatWasEntered();
    void duplicates_data();
    void duplicates();
    void required_data();
    void required();
    void failingStatementKeepsNothing();
    void failingDuplicateCheckStopsTheSave();
    void numbering_data();
    void numbering();
    void startBeyond32BitsIsRefused();
    void printFormat_data();
    void printFormat();
    void ledgerTypeLists_data();
    void ledgerTypeLists();
    void existingTypeLoads();
    void identityOfAnExistingTypeStays();
    void listKeyAndTypedCharacterOpenTheList_data();
    void listKeyAndTypedCharacterOpenTheList();
    void cancelledPickChangesNothing();
    void categoryAndFormKindPicksKeepCodes();
    void printFormatsOfTheChosenFormKindOnly();
    void defaultTemplateOfTheFormKind_data();
    void defaultTemplateOfTheFormKind();
    void ctrlDeleteRemovesADefault();
    void tabsShowOnePage();

private:
    // A new editor (id 0) or one of a stored type, loaded.
    std::unique_ptr<dlgDocProp> editor(qint32 id = 0);
    // A type ready to save: name, short name, category and form kind.
    void fill(dlgDocProp& d, const QString& name, const QString& sname);
    // The first result row as one line to compare, its values joined by "|".
    QString row(const QString& sql, const QVariantList& binds = {}) const;
    void type(qint32 id, const QString& sname, const QString& name, const QString& hcodes = {});

    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
    // With no key and text set it acts as a list closed without a pick, and it keeps each request
    // it gets.
    test::ScriptedPicker picker_;
    FlyListPicker* oldPicker_ = nullptr;
};

void TstDocProp::init()
{
    // The kinds' registry tells the dialog which kinds take terms.
    QVERIFY(!ovik::documents::TradeDocKinds::all().isEmpty());
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
    // The year's own document types go, so that ids start at 1 and counts at 0. Its ledgers,
    // categories, form kinds and templates stay and are used below.
    c_.exec(QStringLiteral("DELETE FROM DOCMST"));
    modData::SetStstUser(QStringLiteral("Admin"), 1);
    picker_ = test::ScriptedPicker{};
    oldPicker_ = setFlyListPicker(&picker_);
}

void TstDocProp::cleanup()
{
    // The old picker comes back first, as picker_ belongs to this object; the connection is let go
    // before its environment.
    setFlyListPicker(oldPicker_);
    c_ = DbConn();
    env_.reset();
}

std::unique_ptr<dlgDocProp> TstDocProp::editor(qint32 id)
{
    auto d = std::make_unique<dlgDocProp>();
    d->strMSTSrNo = id;
    // The id and the mode must be set before Form_Load(), which loads the editor by them. Id 0
    // stands for a new type.
    d->flgAdd = id == 0;
    d->Form_Load();
    return d;
}

// Sets text and tag directly, as a pick would leave them, so tests that are not about picking need
// no scripted list. The saved row gets the tags, II and EII.
void TstDocProp::fill(dlgDocProp& d, const QString& name, const QString& sname)
{
    d.txtDocName->setText(name);
    d.txtDocSName->setText(sname);
    d.txtTXNType->setText(QStringLiteral("Sales Invoices"));
    d.txtTXNType->setTag(QStringLiteral("II"));
    d.txtFormType->setText(QStringLiteral("Excise invoice"));
    d.txtFormType->setTag(QStringLiteral("EII"));
}

QString TstDocProp::row(const QString& sql, const QVariantList& binds) const
{
    QSqlQuery q = c_.exec(sql, binds);
    if (!q.next()) return QStringLiteral("<none>");
    QStringList out;
    for (int i = 0; i < q.record().count(); ++i)
        out << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
    return out.join(u'|');
}

// Stores a type without the editor. No form kind is given, and the row then has II for it as for
// the category; hcodes goes in unchecked, so odd code lists can be tested.
void TstDocProp::type(qint32 id, const QString& sname, const QString& name, const QString& hcodes)
{
    test::CatalogueBuilder(c_).docType({.id = id, .sname = sname, .txnType = "II", .name = name, .more = {{"DocHAccCode", hcodes}}});
}

// An empty table gives id 1. With 1 and 7 stored the next is 8: one more than the highest, not the
// first gap, which would be 2.
void TstDocProp::newTypeIds()
{
    auto d = editor();
    fill(*d, QStringLiteral("First"), QStringLiteral("F1"));
    d->cmdSave_Click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(d->strMSTSrNo, 1);
    type(7, QStringLiteral("S7"), QStringLiteral("Seventh"));
    auto e = editor();
    fill(*e, QStringLiteral("Next"), QStringLiteral("NX"));
    e->cmdSave_Click();
    QCOMPARE(e->strMSTSrNo, 8);
    // A new type is active, and the ids were given back.
    QCOMPARE(row(QStringLiteral("SELECT DocEnable, TXNType, FormType FROM DOCMST WHERE DocID = 8")), QStringLiteral("1|II|EII"));
    // Saving reserves an id for a while; a row left here would mean that it was not released.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
}

void TstDocProp::createdTypeKeepsWhatWasEntered()
{
    // The new year's ledger "Cash" (1).
    auto d = editor();
    // A new type offers the ledger types at once, on its first page.
    QCOMPARE(d->lstHAccCode->count(), 30);
    QVERIFY(d->frDetails[0]->isVisibleTo(d.get()));
    // Blanks around both names are cut off on saving, and the apostrophe must reach the database
    // unharmed.
    fill(*d, QStringLiteral("  O'Brien sales "), QStringLiteral(" OB "));
    d->chkPromptAnCat->setChecked(true);
    d->chkInv->setChecked(true);
    d->txtInvSign->setText(QStringLiteral("OUT"));
    d->txtDefAcc->setText(QStringLiteral("Cash"));
    // The tag is the ledger's id, and this is what becomes DefAccID.
    d->txtDefAcc->setTag(QStringLiteral("1"));
    d->txtDocNoPrefix->setText(QStringLiteral("yy'"));
    d->txtDocNoSepChar->setText(QStringLiteral("-"));
    d->txtDocNoRenumber->setText(QStringLiteral("Yearly"));
    d->lstHAccCode->findItems(QStringLiteral("Cash"), Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    d->lstDAccCode->findItems(QStringLiteral("Bank"), Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    d->cmdSave_Click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    // In the expected line the empty fifth value is DocAccSign, as its box was not ticked, and the
    // 0 is the party that was not chosen. "C;" comes from the header list and "B;" from the detail
    // list, so the two are not mixed up.
    QCOMPARE(row(QStringLiteral("SELECT DocName, DocSName, DocAnCatPrompt, DocInvSign, DocAccSign, DefAccID, DefPartyID, "
                                "DocNoPrefix, DocNoSepChar, DocNoRenumber, DocHAccCode, DocDAccCode FROM DOCMST")),
             QStringLiteral("O'Brien sales|OB|1|OUT||1|0|yy'|-|Yearly|C;|B;"));
}

// A new name or short name may not equal another type's, whatever the case and the blanks around
// it. A type's own names do not count against it.
void TstDocProp::duplicates_data()
{
    // id: 0: a new type
    test::addColumns<qint32, QString, QString, bool>({"id", "name", "sname", "refused"});
    QTest::newRow("other's name, other case") << 0 << "CASH SALES" << "NEW" << true;
    QTest::newRow("other's short name, other case") << 0 << "Fresh" << "cs" << true;
    // Type 2 takes the name of type 1. The leading blank must not hide the match.
    QTest::newRow("other's name on edit") << 2 << " cash sales" << "RS" << true;
    QTest::newRow("own names on edit") << 2 << "Retail sales" << "RS" << false;
}

void TstDocProp::duplicates()
{
    QFETCH(qint32, id);
    QFETCH(QString, name);
    QFETCH(QString, sname);
    QFETCH(bool, refused);
    type(1, QStringLiteral("CS"), QStringLiteral("Cash sales"));
    type(2, QStringLiteral("RS"), QStringLiteral("Retail sales"));
    auto d = editor(id);
    d->txtDocName->setText(name);
    // On edit only the name is changed; the short name of a stored type is read-only, so the sname
    // column is not used there.
    if (id == 0) {
        fill(*d, name, sname);
    }
    d->cmdSave_Click();
    if (refused) {
        QCOMPARE(env_->sink().boxes.size(), 1);
        QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("This Document already exists."));
        QCOMPARE(env_->sink().boxes[0].title, QStringLiteral("Dulicate Entry."));
        QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
        // A refused save leaves the dialog unaccepted, with nothing written: type 2 keeps its name
        // and there are still two types.
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(row(QStringLiteral("SELECT COUNT(*), MAX(DocName) FROM DOCMST WHERE DocID = 2")), QStringLiteral("1|Retail sales"));
        QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCMST")).toInt(), 2);
    } else {
        QVERIFY(env_->sink().boxes.isEmpty());
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
}

void TstDocProp::required_data()
{
    // empty: the box left empty
    test::addColumns<QString, QString>({"empty", "message"});
    QTest::newRow("name of blanks") << "txtDocName" << "Name can not be empty.";
    QTest::newRow("short name") << "txtDocSName" << "Short Name can not be empty.";
    QTest::newRow("category") << "txtTXNType" << "Document Type can not be empty.";
    QTest::newRow("form kind") << "txtFormType" << "Form Type can not be empty.";
}

// Each row leaves one box empty and the rest filled, so exactly one message comes, and the focus
// goes to the box it is about.
void TstDocProp::required()
{
    QFETCH(QString, empty);
    QFETCH(QString, message);
    auto d = editor();
    d->show();
    // The focus check at the end needs a window that is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    fill(*d, QStringLiteral("Some type"), QStringLiteral("ST"));
    // The save is tried from the last page, not from the one the editor opens on.
    d->TabHead->setCurrentIndex(3);
    auto* box = d->findChild<QLineEdit*>(empty);
    QVERIFY(box);
    // For the name, three blanks are tried in place of nothing: they count as empty too.
    box->setText(empty == u"txtDocName" ? QStringLiteral("   ") : QString());
    d->cmdSave_Click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, message);
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
    QCOMPARE(env_->sink().boxes[0].title, AppTitle);  // no title of its own
    // Waits for the focus, which may settle only after some events have been handled.
    QTRY_COMPARE(QApplication::focusWidget(), box);
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCMST")).toInt(), 0);
}

void TstDocProp::failingStatementKeepsNothing()
{
    // The print format's parameter comes from a table that is gone: the
    // update after the insert fails.
    DbAdmin::executeDdl(c_, QStringLiteral("DROP TABLE RPTMST"));
    auto d = editor();
    fill(*d, QStringLiteral("Half"), QStringLiteral("HF"));
    d->cmdSave_Click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(d->txtDocName->text(), QStringLiteral("Half"));
    // The editor still counts as one for a new type and keeps its entries, though an id had been
    // reserved on the way.
    QCOMPARE(d->strMSTSrNo, 0);
    // The insert had gone through before the update failed, so an empty table shows that both were
    // undone together.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCMST")).toInt(), 0);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM IDRESERVE")).toInt(), 0);
}

void TstDocProp::failingDuplicateCheckStopsTheSave()
{
    auto d = editor();
    fill(*d, QStringLiteral("Unchecked"), QStringLiteral("UC"));
    // With the table renamed, the query that looks for duplicates fails. That must not be read as
    // "no duplicate found".
    DbAdmin::executeDdl(c_, QStringLiteral("ALTER TABLE DOCMST RENAME TO DOCMST_GONE"));
    d->cmdSave_Click();
    // Renamed back, so that the count at the end can be taken.
    DbAdmin::executeDdl(c_, QStringLiteral("ALTER TABLE DOCMST_GONE RENAME TO DOCMST"));
    // The failure is reported once; no check message, no save.
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].icon, MsgIcon::Critical);
    QVERIFY(env_->sink().boxes[0].text != QStringLiteral("This Document already exists."));
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCMST")).toInt(), 0);
}

void TstDocProp::numbering_data()
{
    // stored: prefix type|number type|suffix type|DocInvSign|DocNoStart
    test::addColumns<bool, bool, bool, bool, QString, QString>(
        {"prefixLocked", "numberLocked", "suffixLocked", "inventory", "start", "stored"});
    // A ticked box stores AUTO and an unticked one MANUAL, each for its own part: with only the
    // number locked the result is MANUAL|AUTO|MANUAL.
    QTest::newRow("only number locked") << false << true << false << true << "5" << "MANUAL|AUTO|MANUAL|IN|5";
    QTest::newRow("all locked") << true << true << true << true << "1" << "AUTO|AUTO|AUTO|IN|1";
    // The sign stays in the box when the tick is removed, but an empty one is stored.
    QTest::newRow("inventory unticked, sign shown") << false << false << false << false << "1" << "MANUAL|MANUAL|MANUAL||1";
    QTest::newRow("empty start") << false << false << false << true << "" << "MANUAL|MANUAL|MANUAL|IN|0";
    // The start number is read from its leading digits: "12a" gives 12, while "x9" has none in
    // front and gives 0, like an empty box.
    QTest::newRow("start with letters") << false << false << false << true << "12a" << "MANUAL|MANUAL|MANUAL|IN|12";
    QTest::newRow("start of letters") << false << false << false << true << "x9" << "MANUAL|MANUAL|MANUAL|IN|0";
}

void TstDocProp::numbering()
{
    QFETCH(bool, prefixLocked);
    QFETCH(bool, numberLocked);
    QFETCH(bool, suffixLocked);
    QFETCH(bool, inventory);
    QFETCH(QString, start);
    QFETCH(QString, stored);
    auto d = editor();
    fill(*d, QStringLiteral("Numbered"), QStringLiteral("NB"));
    // Ticked first and only then set as the row wants it, so the sign is entered while its box is
    // enabled and the untick has something to leave behind.
    d->chkInv->setChecked(true);
    d->txtInvSign->setText(QStringLiteral("IN"));
    d->chkInv->setChecked(inventory);
    QCOMPARE(d->txtInvSign->isEnabled(), inventory);
    QCOMPARE(d->txtInvSign->text(), QStringLiteral("IN"));
    d->chkPrefixType->setChecked(prefixLocked);
    d->chkDocNoType->setChecked(numberLocked);
    d->chkSuffixType->setChecked(suffixLocked);
    d->txtDocNoStart->setText(start);
    d->cmdSave_Click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(row(QStringLiteral("SELECT DocNoPrefixType, DocNoType, DocNoSuffixType, DocInvSign, DocNoStart FROM DOCMST")),
             stored);
}

void TstDocProp::startBeyond32BitsIsRefused()
{
    auto d = editor();
    fill(*d, QStringLiteral("Big"), QStringLiteral("BG"));
    // One more than 2147483647, the largest signed 32-bit number.
    d->txtDocNoStart->setText(QStringLiteral("2147483648"));
    d->cmdSave_Click();
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, QStringLiteral("Start Numbers from can not be more than 2147483647."));
    QCOMPARE(d->result(), int(QDialog::Rejected));
    // The refusal also turns to the page with index 2, although the editor opened on the first.
    QVERIFY(d->frDetails[2]->isVisibleTo(d.get()));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCMST")).toInt(), 0);
    // The same editor is used again: after the refusal the entry can be corrected and saved, and
    // the limit itself is accepted.
    d->txtDocNoStart->setText(QStringLiteral("2147483647"));
    d->cmdSave_Click();
    QCOMPARE(row(QStringLiteral("SELECT DocNoStart FROM DOCMST")), QStringLiteral("2147483647"));
}

// The expected line is DocRptID and DocRptPrmName: no format gives 0 and NULL, and a format
// without DefParam keeps its id with NULL beside it.
void TstDocProp::printFormat_data()
{
    test::addColumns<QString, QString>({"tag", "stored"});
    QTest::newRow("none") << "" << "0|NULL";
    QTest::newRow("with a parameter") << "31" << "31|{TAB_DocHdr.TabSrNo}=<P0>";
    QTest::newRow("without a parameter") << "32" << "32|NULL";
}

void TstDocProp::printFormat()
{
    QFETCH(QString, tag);
    QFETCH(QString, stored);
    c_.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptCaption, Category, DefParam, CFPath) VALUES "
                           "(31, 'Invoice', 'EII', '{TAB_DocHdr.TabSrNo}=<P0>', '31')"));
    c_.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptCaption, Category, CFPath) VALUES (32, 'Plain', 'EII', '32')"));
    auto d = editor();
    fill(*d, QStringLiteral("Printed"), QStringLiteral("PT"));
    // Only the tag is set: the save works from the id and looks up the parameter in RPTMST by
    // itself.
    d->txtPrnFormat->setTag(tag);
    d->cmdSave_Click();
    QCOMPARE(row(QStringLiteral("SELECT DocRptID, DocRptPrmName FROM DOCMST")), stored);
}

void TstDocProp::ledgerTypeLists_data()
{
    // entries: of the header list after loading
    test::addColumns<QString, QString, int>({"loaded", "saved", "entries"});
    QTest::newRow("B;C;") << "B;C;" << "B;C;" << 30;
    // Codes come back in the order of the list, not in the order stored.
    QTest::newRow("C;B;") << "C;B;" << "B;C;" << 30;
    // Case is ignored on loading, and the codes are saved in capitals.
    QTest::newRow("b;c;") << "b;c;" << "B;C;" << 30;
    // Only a code closed by a semicolon counts, so the C at the end is dropped; in the next row
    // the lone B is dropped as well.
    QTest::newRow("B;C") << "B;C" << "B;" << 30;
    QTest::newRow("B") << "B" << "" << 30;
    QTest::newRow("empty") << "" << "" << 30;
    // A code that no ledger type has gets an entry of its own, the 31st, and so survives a save.
    QTest::newRow("xyz;") << "xyz;" << "XYZ;" << 31;
    // With the Tax type deleted 29 entries are left; the stored TX adds one to the header list and
    // makes it 30 again.
    QTest::newRow("TX; without TAX") << "TX;" << "TX;" << 30;
    // A code stored twice ticks one entry and is saved once.
    QTest::newRow("B;B;") << "B;B;" << "B;" << 30;
}

void TstDocProp::ledgerTypeLists()
{
    QFETCH(QString, loaded);
    QFETCH(QString, saved);
    QFETCH(int, entries);
    if (loaded == u"TX;") c_.exec(QStringLiteral("DELETE FROM LedgerTypes WHERE LedgerType = 'Tax'"));
    type(5, QStringLiteral("LT"), QStringLiteral("Listed"), loaded);
    auto d = editor(5);
    QCOMPARE(d->lstHAccCode->count(), entries);
    // The detail list of the type is empty, so it gains no extra entry: 29 without Tax, otherwise
    // 30, even where the header list has 31.
    QCOMPARE(d->lstDAccCode->count(), loaded == u"TX;" ? 29 : 30);
    d->cmdSave_Click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    // Nothing was touched between loading and saving. The empty part after "|" is the detail list,
    // stored as an empty string and not as NULL.
    QCOMPARE(row(QStringLiteral("SELECT DocHAccCode, DocDAccCode FROM DOCMST WHERE DocID = 5")), saved + QStringLiteral("|"));
}

void TstDocProp::existingTypeLoads()
{
    // The new year's ledger "Cash" (1).
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (2, 'Store')"));
    c_.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptCaption, Category, CFPath) VALUES (31, 'Invoice', 'EII', '31')"));
    // Each value checks one loading rule: "auto" in small letters, a party 9 that has no row, a
    // filled inventory sign beside an empty account sign.
    test::CatalogueBuilder(c_).docType({.id = 3,
                                        .sname = "EX",
                                        .prefixType = "MANUAL",
                                        .noType = "auto",
                                        .suffixType = "AUTO",
                                        .start = 7,
                                        .txnType = "II",
                                        .formType = "EII",
                                        .name = "Excise",
                                        .more = {{"DefAccID", 1},
                                                 {"DefLocID", 2},
                                                 {"DefPartyID", 9},
                                                 {"DocRptID", 31},
                                                 {"DocInvSign", "OUT"},
                                                 {"DocAccSign", ""},
                                                 {"DocAnCatPrompt", 1}}});
    auto d = editor(3);
    QCOMPARE(d->txtDocName->text(), QStringLiteral("Excise"));
    QCOMPARE(d->txtTXNType->text(), QStringLiteral("Sales Invoices"));
    QCOMPARE(d->txtTXNType->Tag(), QStringLiteral("II"));
    QCOMPARE(d->txtFormType->text(), QStringLiteral("Excise invoice"));
    QCOMPARE(d->txtDefAcc->text(), QStringLiteral("Cash"));
    QCOMPARE(d->txtDefLoc->text(), QStringLiteral("Store"));
    QCOMPARE(d->txtPrnFormat->text(), QStringLiteral("Invoice"));
    // A party that is gone shows no name and keeps its id.
    QCOMPARE(d->txtDefParty->text(), QString());
    QCOMPARE(d->txtDefParty->Tag(), QStringLiteral("9"));
    // Whether a sign is stored decides the tick, and the tick decides whether the box is enabled:
    // "OUT" gives both, the empty account sign neither.
    QVERIFY(d->chkInv->isChecked());
    QVERIFY(d->txtInvSign->isEnabled());
    QVERIFY(!d->chkAcc->isChecked());
    QVERIFY(!d->txtAccSign->isEnabled());
    // "auto" was stored in small letters and still counts as locked; the save below writes it as
    // AUTO.
    QVERIFY(d->chkDocNoType->isChecked());
    QVERIFY(!d->chkPrefixType->isChecked());
    QVERIFY(d->chkSuffixType->isChecked());
    QCOMPARE(d->txtDocNoStart->text(), QStringLiteral("7"));
    QVERIFY(d->chkPromptAnCat->isChecked());
    d->cmdSave_Click();
    // Saving an untouched editor must not lose party 9, whose name could not be shown.
    QCOMPARE(row(QStringLiteral("SELECT DefPartyID, DefAccID, DocNoType, DocInvSign FROM DOCMST WHERE DocID = 3")),
             QStringLiteral("9|1|AUTO|OUT"));
}

void TstDocProp::identityOfAnExistingTypeStays()
{
    type(3, QStringLiteral("EX"), QStringLiteral("Excise"));
    auto d = editor(3);
    // Documents may already carry these three, so for a stored type only the name can be changed
    // here.
    QVERIFY(d->txtDocSName->isReadOnly());
    QVERIFY(!d->txtTXNType->isEnabled());
    QVERIFY(!d->txtFormType->isEnabled());
    d->txtDocName->setText(QStringLiteral("Excise sales"));
    d->cmdSave_Click();
    QCOMPARE(row(QStringLiteral("SELECT DocSName, DocName, TXNType, FormType FROM DOCMST WHERE DocID = 3")),
             QStringLiteral("EX|Excise sales|II|II"));
}

// F12 opens the list even with Ctrl or Shift held, and so does a typed character.
void TstDocProp::listKeyAndTypedCharacterOpenTheList_data()
{
    test::addColumns<QString, int, int, QString>({"shown", "key", "modifiers", "typed"});
    QTest::newRow("F12 with Ctrl") << "Cash" << int(Qt::Key_F12) << int(Qt::ControlModifier) << "";
    QTest::newRow("F12 with Shift") << "Cash" << int(Qt::Key_F12) << int(Qt::ShiftModifier) << "";
    QTest::newRow("a typed") << "" << int(Qt::Key_A) << 0 << "a";
}

void TstDocProp::listKeyAndTypedCharacterOpenTheList()
{
    QFETCH(QString, shown);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);
    auto d = editor();
    d->txtDefAcc->setText(shown);
    // The event is built by hand so that key, modifiers and text are exactly those of the row.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), typed);
    QApplication::sendEvent(d->txtDefAcc, &press);
    QCOMPARE(picker_.requests.size(), 1);
    const FlyListRequest& r = picker_.requests[0];
    // The list starts from what the box held before the key; the typed "a" is not passed on.
    QCOMPARE(r.strDefValue, shown);
    QCOMPARE(r.strQuery, QStringLiteral("Select TabSrNo, Name, LedgerType from TAB_AccMST"));
    QCOMPARE(r.strPKeyName, QStringLiteral("TabSrNo"));
    QVERIFY(r.HidePKCol);
    QCOMPARE(r.intSelColNo, 1);
    QCOMPARE(r.strCaptionList, QStringLiteral("ID;Account Name;Ledger Type"));
    QCOMPARE(r.strListCaption, QStringLiteral("Default Account"));
    QCOMPARE(r.strFormName, QString());
    QCOMPARE(r.strFldName, QString());
    // No pick was scripted, so the box is as before, without the typed letter.
    QCOMPARE(d->txtDefAcc->text(), shown);
    // The list runs on either database: the new year's ledgers.
    QSqlQuery rows = runListQuery(c_, r.strQuery);
    QStringList names;
    while (rows.next()) names << rows.value(1).toString();
    // The query sets no order, so the names are sorted before they are compared.
    names.sort();
    QCOMPARE(names, (QStringList{"Cash", "Discount", "Purchase", "Round Off", "Sales"}));
}

void TstDocProp::cancelledPickChangesNothing()
{
    auto d = editor();
    d->txtDefLoc->setText(QStringLiteral("Store"));
    d->txtDefLoc->setTag(QStringLiteral("2"));
    // The picker has no key or text yet, which stands for closing the list without a choice: the
    // box keeps text and tag.
    QTest::keyClick(d->txtDefLoc, Qt::Key_F12);
    QCOMPARE(picker_.requests.size(), 1);
    QCOMPARE(d->txtDefLoc->text(), QStringLiteral("Store"));
    QCOMPARE(d->txtDefLoc->Tag(), QStringLiteral("2"));
    picker_.key = QStringLiteral("5");
    picker_.text = QStringLiteral("Godown");
    QTest::keyClick(d->txtDefLoc, Qt::Key_F12);
    QCOMPARE(d->txtDefLoc->text(), QStringLiteral("Godown"));
    QCOMPARE(d->txtDefLoc->Tag(), QStringLiteral("5"));
    // Backspace and Delete do not change a pick box.
    QTest::keyClick(d->txtDefLoc, Qt::Key_Backspace);
    QTest::keyClick(d->txtDefLoc, Qt::Key_Delete);
    QCOMPARE(d->txtDefLoc->text(), QStringLiteral("Godown"));
    // Still the two requests made by F12, so neither Backspace nor Delete opened the list.
    QCOMPARE(picker_.requests.size(), 2);
}

void TstDocProp::categoryAndFormKindPicksKeepCodes()
{
    // A category whose code is NULL, and below it a form kind with an empty category: the pair
    // tried at the end of the test.
    c_.exec(QStringLiteral("INSERT INTO DOCHeads (HeadSrNo, SName, Name, Enable, ImageID) VALUES (40, NULL, 'Uncoded', 1, 0)"));
    c_.exec(QStringLiteral("INSERT INTO FRMs (FormSrNo, Name, TXNType, SName) VALUES (40, 'Loose form', '', 'LF')"));
    auto d = editor();
    picker_.key = QStringLiteral("1");
    picker_.text = QStringLiteral("Sales Invoices");
    QTest::keyClick(d->txtTXNType, Qt::Key_F12);
    QCOMPARE(d->txtTXNType->text(), QStringLiteral("Sales Invoices"));
    // The pick handed back the row id 1; the editor has turned it into the category's code. The
    // form kind goes the same way, from 16 to EII.
    QCOMPARE(d->txtTXNType->Tag(), QStringLiteral("II"));
    QCOMPARE(picker_.requests.last().strQuery, QStringLiteral("Select HeadSrNo, Name from DOCHeads"));

    picker_.key = QStringLiteral("16");
    picker_.text = QStringLiteral("Excise invoice");
    QTest::keyClick(d->txtFormType, Qt::Key_F12);
    // The chosen category's tag goes into the query, so the form kinds offered depend on the pick
    // before.
    QCOMPARE(picker_.requests.last().strQuery, QStringLiteral("Select FormSrNo, Name from FRMs where TXNType='II'"));
    QCOMPARE(d->txtFormType->Tag(), QStringLiteral("EII"));
    int kinds = 0;
    for (QSqlQuery q = runListQuery(c_, picker_.requests.last().strQuery); q.next();) ++kinds;
    QCOMPARE(kinds, 4);

    // A category without a code: its name, no tag; its form kinds are those of no category.
    picker_.key = QStringLiteral("40");
    picker_.text = QStringLiteral("Uncoded");
    QTest::keyClick(d->txtTXNType, Qt::Key_F12);
    QCOMPARE(d->txtTXNType->text(), QStringLiteral("Uncoded"));
    QCOMPARE(d->txtTXNType->Tag(), QString());
    // The form kind keeps what it held.
    QCOMPARE(d->txtFormType->Tag(), QStringLiteral("EII"));
    // Cleared so that the next F12 picks nothing; only the query it asks with matters here.
    picker_.key.clear();
    picker_.text.clear();
    QTest::keyClick(d->txtFormType, Qt::Key_F12);
    // The missing code is looked up as an empty string, which finds "Loose form" and nothing else.
    QSqlQuery q = runListQuery(c_, picker_.requests.last().strQuery);
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QStringLiteral("Loose form"));
    QVERIFY(!q.next());
}

void TstDocProp::printFormatsOfTheChosenFormKindOnly()
{
    c_.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptCaption, Category, CFPath) VALUES (31, 'Excise copy', 'EII', '31')"));
    // Same form kind as format 31, but its CFPath is a file name and not its id. It must be
    // missing from the list below.
    c_.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptCaption, Category, CFPath) VALUES (32, 'Elsewhere', 'EII', 'x.rpt')"));
    c_.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptCaption, Category, CFPath) VALUES (33, 'Unfiled', '', '33')"));
    // Runs the query of the latest request and gives the captions a user would see in the list.
    const auto formats = [&] {
        QStringList names;
        for (QSqlQuery q = runListQuery(c_, picker_.requests.last().strQuery); q.next();) names << q.value(1).toString();
        return names;
    };
    auto d = editor();
    // No form kind chosen: the formats of an empty category.
    QTest::keyClick(d->txtPrnFormat, Qt::Key_F12);
    QCOMPARE(formats(), QStringList{QStringLiteral("Unfiled")});
    // The tag alone is enough, as the list is narrowed by the code and not by the name shown.
    d->txtFormType->setTag(QStringLiteral("EII"));
    picker_.key = QStringLiteral("31");
    picker_.text = QStringLiteral("Excise copy");
    QTest::keyClick(d->txtPrnFormat, Qt::Key_F12);
    QCOMPARE(formats(), QStringList{QStringLiteral("Excise copy")});
    QCOMPARE(d->txtPrnFormat->Tag(), QStringLiteral("31"));
    QCOMPARE(picker_.requests.last().strListCaption, QStringLiteral("Print Formats"));
}

void TstDocProp::defaultTemplateOfTheFormKind_data()
{
    // shown: the name of template 1 of the new year
    test::addColumns<QString, QString, QString>({"formType", "shown", "listed"});
    QTest::newRow("QI: terms") << "QI" << "Standard Terms" << "Standard Terms";
    QTest::newRow("QR: terms") << "QR" << "Standard Terms" << "Standard Terms";
    QTest::newRow("EII: charges") << "EII" << "Standard" << "Standard";
    QTest::newRow("POI: charges") << "POI" << "Standard" << "Standard";
}

// The new year has a charge template and a terms template, both id 1: the
// form kind decides which the default template names and lists.
void TstDocProp::defaultTemplateOfTheFormKind()
{
    QFETCH(QString, formType);
    // DefTmplID is 1 in every row of the data, so only the form kind can make the difference
    // between "Standard Terms" and "Standard".
    test::CatalogueBuilder(c_).docType({.id = 3,
                                        .sname = "T3",
                                        .txnType = "II",
                                        .formType = formType,
                                        .name = "Typed",
                                        .more = {{"DefTmplID", 1}}});
    auto d = editor(3);
    QFETCH(QString, shown);
    QCOMPARE(d->txtDefTemplate->text(), shown);
    QCOMPARE(d->txtDefTemplate->Tag(), QStringLiteral("1"));
    QTest::keyClick(d->txtDefTemplate, Qt::Key_F12);
    // The list must come from the same table as the name shown, so its one entry is checked
    // against the data too.
    QCOMPARE(picker_.requests.size(), 1);
    QStringList names;
    for (QSqlQuery q = runListQuery(c_, picker_.requests[0].strQuery); q.next();) names << q.value(1).toString();
    QFETCH(QString, listed);
    QCOMPARE(names, QStringList{listed});
}

void TstDocProp::ctrlDeleteRemovesADefault()
{
    type(3, QStringLiteral("EX"), QStringLiteral("Excise"));
    // Neither default needs its name to be removable: location 2 gets its row in the next
    // statement, format 31 has none in this test.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DefLocID = 2, DocRptID = 31 WHERE DocID = 3"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (2, 'Store')"));
    auto d = editor(3);
    QCOMPARE(d->txtDefLoc->text(), QStringLiteral("Store"));
    // Ctrl+Delete empties a default, text and tag; Delete alone leaves the box as it is.
    QTest::keyClick(d->txtDefLoc, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(d->txtPrnFormat, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(d->txtDefLoc->text(), QString());
    // The category is no default: it stays.
    d->txtTXNType->setEnabled(true);
    // The box of a stored type is disabled and would get no key, so it was enabled above to reach
    // the key handling itself.
    QTest::keyClick(d->txtTXNType, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(d->txtTXNType->Tag(), QStringLiteral("II"));
    QVERIFY(picker_.requests.isEmpty());
    d->cmdSave_Click();
    // A default that was removed is stored as 0, not as NULL.
    QCOMPARE(row(QStringLiteral("SELECT DefLocID, DocRptID FROM DOCMST WHERE DocID = 3")), QStringLiteral("0|0"));
}

void TstDocProp::tabsShowOnePage()
{
    auto d = editor();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    QCOMPARE(d->TabHead->count(), 4);
    QCOMPARE(d->TabHead->tabText(3), QStringLiteral("Accounts"));
    // The data behind a tab is a name of its own and differs from the caption: "Account" against
    // "Accounts".
    QCOMPARE(d->TabHead->tabData(3).toString(), QStringLiteral("Account"));
    // isVisible() is true only in a window that is shown, hence the wait above.
    const auto shown = [&] {
        QList<bool> v;
        for (QFrame* f : d->frDetails) v << f->isVisible();
        return v;
    };
    QCOMPARE(shown(), QList<bool>({true, false, false, false}));
    QTest::mouseClick(d->TabHead, Qt::LeftButton, {}, d->TabHead->tabRect(3).center());
    QCOMPARE(shown(), QList<bool>({false, false, false, true}));
    // A click on the tab that is already chosen must not hide its page.
    QTest::mouseClick(d->TabHead, Qt::LeftButton, {}, d->TabHead->tabRect(3).center());
    QCOMPARE(shown(), QList<bool>({false, false, false, true}));
    // The tabs run from 0 to 3, so 4 is past the last index; the page shown must stay.
    d->TabHead_Click(4);
    QCOMPARE(shown(), QList<bool>({false, false, false, true}));
}

QTEST_MAIN(TstDocProp)
#include "tst_docprop.moc"
