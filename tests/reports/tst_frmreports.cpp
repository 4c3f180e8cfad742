// The report catalogue window driven headless on a year made from the year
// template, Admin signed in: the categories and reports the user's report
// rights show, sorting, the keys, New and Edit through the designer's key,
// Help's graph viewer, and the delete of a designed report with its
// sub-reports in one transaction, refused where it must be.
#include "ReportCatalogue.h"
#include "ReportRuntime.h"
#include "SaveRefused.h"
#include "ShellLogic.h"
#include "SignedInYear.h"
#include "WindowKeys.h"
#include "SystemDb.h"
#include "charts/ChartPanel.h"
#include "dlgGraphViewer.h"
#include "dlgRptParams.h"
#include "frmReports.h"

#include <QBarSet>
#include <QBarSeries>
#include <QChart>
#include <QComboBox>
#include <QPieSeries>
#include <QPushButton>
#include <QRadioButton>

#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;
using namespace ovik::reports;

namespace {

// The System menu item of the report designer.
constexpr int DesignerMenuId = 14;

DbConn conn()
{
    return cnCompany();
}

// A report right of Admin in module 1, as the rights editor stores it.
void grant(qint32 rptId, const QString& code)
{
    conn().exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 5, ?, ?)"),
                {rptId, code});
}

// A designed report as the designer's save stores it: its catalogue row
// (CFPath its own id), a query row, a parameter, its layout (with a
// sub-report control showing subId), the catalogue's link and the right.
void storeDesigned(qint32 id, const QString& caption, const QString& category, const QString& callFrom = u"R"_qs,
                   qint32 subId = 0, const QString& code = u"111"_qs)
{
    const DbConn c = conn();
    c.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, CFPath) "
                          "VALUES (?, ?, ?, ?, ?, 1, ?)"),
           {id, caption, caption, category, callFrom, QString::number(id)});
    c.exec(QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, TableName, FLDName, FLDCaption, OrderBy, IsVisible) "
                          "VALUES (?, 1, 'TAB_Parties', 'Name', 'Party', 0, 1)"),
           {id});
    c.exec(QStringLiteral("INSERT INTO RPTPRMs (ParamID, RptID, ParamType, PrmSrNo, ParamName, Caption, DataType) "
                          "VALUES (?, ?, 'P', 1, 'Party', 'Party', 'TEXT')"),
           {1000 + id, id});
    c.exec(QStringLiteral("INSERT INTO RPTFLDsAR (RptID, FLDID, FLDType, FLDSrNo, FLDName) VALUES (?, 0, 'Report', 0, 'ActiveReport')"),
           {id});
    c.exec(QStringLiteral("INSERT INTO RPTFLDPropsAR (RPTID, FLDID, FLDProp, FLDPropVal) VALUES (?, 0, 'Title', ?)"),
           {id, caption});
    c.exec(QStringLiteral("INSERT INTO RPTFldImgAR (RPTID, FLDID, FLDProp, PictureSize) VALUES (?, 0, 'Picture', 0)"), {id});
    if (subId)
        c.exec(QStringLiteral("INSERT INTO RPTFLDsAR (RptID, FLDID, FLDType, FLDSrNo, FLDName, LinkRptID) "
                              "VALUES (?, 3, 'SubReport', 3, 'SubReport1', ?)"),
               {id, subId});
    if (callFrom == u"X") return;
    c.exec(QStringLiteral("INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (?, 'frmReports', ?)"),
           {id, QStringLiteral("Rpt%1").arg(id)});
    grant(id, code);
}

// The rows of a report in every table the delete clears.
int rowsOf(qint32 id)
{
    int n = 0;
    for (const char* sql : {"SELECT COUNT(*) FROM RPTMST WHERE RPTID = ?", "SELECT COUNT(*) FROM RPTQryAR WHERE RptID = ?",
                            "SELECT COUNT(*) FROM RPTPRMs WHERE RptID = ?", "SELECT COUNT(*) FROM RPTFLDsAR WHERE RptID = ?",
                            "SELECT COUNT(*) FROM RPTFLDPropsAR WHERE RPTID = ?", "SELECT COUNT(*) FROM RPTFldImgAR WHERE RPTID = ?",
                            "SELECT COUNT(*) FROM RPTLinks WHERE RPTID = ?",
                            "SELECT COUNT(*) FROM MODUSRS WHERE MenuType = 5 AND MenuNo = ?"})
        n += conn().scalar(QLatin1StringView(sql), {id}).toInt();
    return n;
}

QStringList nodes(const frmReports& w)
{
    QStringList out;
    for (int i = 0; i < w.TreeItems->topLevelItemCount(); ++i) out << w.TreeItems->topLevelItem(i)->text(0);
    return out;
}

// The shown column of the list.
QStringList captions(const frmReports& w)
{
    QStringList out;
    for (int r = 0; r < w.ListVals->rowCount(); ++r) out << w.ListVals->item(r, 2)->text();
    return out;
}

QTreeWidgetItem* node(const frmReports& w, const QString& text)
{
    const QList<QTreeWidgetItem*> found = w.TreeItems->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

void clickNode(frmReports& w, const QString& text)
{
    QTreeWidgetItem* n = node(w, text);
    QVERIFY2(n, qPrintable(text));
    w.TreeItems->setCurrentItem(n);
    QTest::mouseClick(w.TreeItems->viewport(), Qt::LeftButton, {}, w.TreeItems->visualItemRect(n).center());
}

void selectCaption(frmReports& w, const QString& caption)
{
    const int row = captions(w).indexOf(caption);
    QVERIFY2(row >= 0, qPrintable(caption));
    w.ListVals->selectRow(row);
}

}  // namespace

class TstFrmReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void aUserFindsAndManagesReports();
    void aGraphReportRunFromTheCatalogue();
    void rights_data();
    void rights();
    void categoryNeedsARightOnItsOwnReport();
    void categoriesOfAnyText();
    void deleting_data();
    void deleting();
    void sharedSubReportStays();
    void layout();

private:
    frmReports* openWindow();
    test::SignedInYear year_;
    QList<QVariantMap> designer_;
    QStringList dialogs_;
};

void TstFrmReports::init()
{
    year_.open(DesignerMenuId, [] { reports::registerWindows(); });
    designer_.clear();
    dialogs_.clear();
    // The designer comes later; what it was asked is what counts here.
    shell::WindowRegistry::instance().add(keys::frmRptDesignerAR, [this](const QVariantMap& a) { designer_ << a; });
    shell::setDialogRunner([this](QDialog& d) {
        dialogs_ << d.objectName() + u'|' + d.windowTitle();
        return int(QDialog::Rejected);
    });
    dlgGraphViewer::strSource.clear();
    dlgGraphViewer::strName.clear();
}

void TstFrmReports::cleanup()
{
    if (frmReports* w = frmReports::current()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    year_.close();
}

// Through "&All Reports", once the rights are in: the menu knows of report
// rights when the module is chosen.
frmReports* TstFrmReports::openWindow()
{
    shell::Session& s = shell::Session::instance();
    s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(conn(), 1, 1));
    if (!shell::WindowRegistry::instance().open(keys::frmReports)) return nullptr;
    return frmReports::current();
}

// A user with rights on some compiled reports and a designed one: the
// categories, the lists, a sort, the keys, Edit, Help, a delete.
void TstFrmReports::aUserFindsAndManagesReports()
{
    grant(211001, u"100"_qs);
    grant(211002, u"010"_qs);
    grant(211006, u"111"_qs);
    grant(211011, u"001"_qs);
    grant(211003, u"000"_qs);
    storeDesigned(6, u"Stock Lines"_qs, u"Stock"_qs, u"X"_qs);
    storeDesigned(5, u"Stock Summary"_qs, u"Stock"_qs, u"R"_qs, 6);
    storeDesigned(7, u"Aged Stock"_qs, u"Stock"_qs);

    frmReports* w = openWindow();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Reports"_qs);
    QCOMPARE(w->frMain->title(), u"Reports"_qs);
    QCOMPARE(nodes(*w), (QStringList{"Customers", "Sales", "Stock"}));
    QVERIFY(w->TreeItems->topLevelItem(0)->font(0).bold());
    QCOMPARE(w->TreeItems->currentItem()->text(0), u"Customers"_qs);
    QCOMPARE(captions(*w), QStringList{"Customer List (Labels)"});
    QVERIFY(w->ListVals->isColumnHidden(0) && w->ListVals->isColumnHidden(1) && !w->ListVals->isColumnHidden(2));
    QCOMPARE(w->ListVals->horizontalHeaderItem(2)->text(), u"Report Caption"_qs);
    QCOMPARE(w->ListVals->currentRow(), 0);

    // Sales: in name order; a caption click sorts ascending, twice too.
    clickNode(*w, u"Sales"_qs);
    QCOMPARE(captions(*w), (QStringList{"Sales Analysis (Monthwise)", "Sales Register", "Sales Statement (Detail)"}));
    conn().exec(QStringLiteral("UPDATE RPTMST SET RptCaption = 'A Register' WHERE RPTID = 211011"));
    clickNode(*w, u"Sales"_qs);
    QCOMPARE(captions(*w), (QStringList{"Sales Analysis (Monthwise)", "A Register", "Sales Statement (Detail)"}));
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(w->ListVals->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(w->ListVals->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
        QCOMPARE(captions(*w), (QStringList{"A Register", "Sales Analysis (Monthwise)", "Sales Statement (Detail)"}));
    }

    // The list's keys: Insert opens the designer, Delete asks (No: nothing);
    // the tree's Enter and double-click open the designer too.
    QTest::keyClick(w->ListVals, Qt::Key_Insert);
    QCOMPARE(designer_, QList<QVariantMap>{QVariantMap()});
    year_.sink().answers = {MsgResult::No};
    QTest::keyClick(w->ListVals, Qt::Key_Delete);
    QCOMPARE(year_.sink().boxes.size(), 1);
    QCOMPARE(year_.sink().boxes.first().title, u"Delete."_qs);
    QCOMPARE(year_.sink().boxes.first().text,
             u"This will delete this Item and its dependent records in the Masters.\nDo you want to continue?"_qs);
    QCOMPARE(year_.sink().boxes.first().buttons, MsgButtons::YesNo);
    QCOMPARE(captions(*w).size(), 3);
    QTest::keyClick(w->TreeItems, Qt::Key_Return);
    QCOMPARE(designer_.size(), 2);
    QTreeWidgetItem* stock = node(*w, u"Stock"_qs);
    QTest::mouseClick(w->TreeItems->viewport(), Qt::LeftButton, {}, w->TreeItems->visualItemRect(stock).center());
    QTest::mouseDClick(w->TreeItems->viewport(), Qt::LeftButton, {}, w->TreeItems->visualItemRect(stock).center());
    QCOMPARE(designer_.size(), 3);
    QVERIFY(designer_.at(1).isEmpty() && designer_.at(2).isEmpty());

    // Edit: a compiled report is not the designer's; a designed one opens
    // in it by its id.
    designer_.clear();
    clickNode(*w, u"Sales"_qs);
    w->cmdEdit->click();
    QCOMPARE(designer_.size(), 0);
    clickNode(*w, u"Stock"_qs);
    QCOMPARE(captions(*w), (QStringList{"Aged Stock", "Stock Summary"}));
    selectCaption(*w, u"Stock Summary"_qs);
    w->cmdEdit->click();
    QCOMPARE(designer_, (QList<QVariantMap>{{{keys::designerFileOpen, u"2-5"_qs}}}));

    // Help: the graph viewer, modal, nothing set.
    w->cmdHelp->click();
    QCOMPARE(dialogs_, QStringList{"dlgGraphViewer|Graph Viewer - "});

    // Delete with Yes: the report and its sub-report, every row; the list
    // is read again, the tree stays.
    year_.sink().clear();
    year_.sink().answers = {MsgResult::Yes};
    selectCaption(*w, u"Stock Summary"_qs);
    w->cmdDelete->click();
    QCOMPARE(year_.sink().boxes.size(), 1);
    QCOMPARE(rowsOf(5), 0);
    QCOMPARE(rowsOf(6), 0);
    QCOMPARE(rowsOf(7), 8);
    QCOMPARE(captions(*w), QStringList{"Aged Stock"});
    QCOMPARE(nodes(*w), (QStringList{"Customers", "Sales", "Stock"}));

    // "&All Reports" again: the same window as it was.
    QVERIFY(shell::WindowRegistry::instance().open(keys::frmReports));
    QCOMPARE(frmReports::current(), w);
    QCOMPARE(captions(*w), QStringList{"Aged Stock"});
    QCOMPARE(w->TreeItems->currentItem()->text(0), u"Stock"_qs);
    w->cmdClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(frmReports::current(), nullptr);
}

// A graph report of the catalogue: Print (Enter) asks for the parameters,
// OK with the preview draws it in the graph viewer; a pie, printed.
void TstFrmReports::aGraphReportRunFromTheCatalogue()
{
    SystemDb::openReportsConnection();
    conn().exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, QGSource, "
                               "RptType, RptOption) VALUES (20, 'Reports by Category', 'Reports by Category', 'Graphs', "
                               "'R', 1, ?, 3, 1)"),
                {QStringLiteral("SELECT Category, COUNT(*) AS Reports FROM RPTMST WHERE IsVisible = 1 AND RPTID > 200000 "
                                "GROUP BY Category ORDER BY Category")});
    conn().exec(QStringLiteral("INSERT INTO RPTLinks (RPTID, FormName, LinkString) VALUES (20, 'frmReports', 'Rpt20')"));
    grant(20, u"100"_qs);
    QStringList seen;
    QList<QList<double>> drawn;
    setGraphImagePrinter([&](const QImage&, const QString& job) { seen << u"printed "_qs + job; });
    shell::setDialogRunner([&](QDialog& d) {
        seen << d.objectName();
        if (auto* p = qobject_cast<dlgRptParams*>(&d)) {
            p->cmdPrintType[3]->setChecked(true);
            p->cmdPrintDest[0]->setChecked(true);
            QTest::mouseClick(p->cmdOK, Qt::LeftButton);
        } else if (auto* g = qobject_cast<dlgGraphViewer*>(&d)) {
            seen << g->windowTitle();
            auto values = [g] {
                QList<double> out;
                if (auto* b = qobject_cast<QAbstractBarSeries*>(g->RMChart1->chart(1)->series().value(0)))
                    for (int i = 0; i < b->barSets().first()->count(); ++i) out << b->barSets().first()->at(i);
                if (auto* pie = qobject_cast<QPieSeries*>(g->RMChart1->chart(1)->series().value(0)))
                    for (QPieSlice* s : pie->slices()) out << -s->value();
                return out;
            };
            drawn << values();
            g->lstStyle->setCurrentIndex(1);
            emit g->lstStyle->activated(1);
            drawn << values();
            seen << g->RMChart1->legendTexts(1).join(u'*');
            g->cmdPrint->click();
            g->cmdClose->click();
        }
        return d.result();
    });
    frmReports* w = openWindow();
    QVERIFY(w);
    QCOMPARE(nodes(*w), QStringList{"Graphs"});
    QCOMPARE(captions(*w), QStringList{"Reports by Category"});
    QTest::keyClick(w->ListVals, Qt::Key_Return);
    QVERIFY2(year_.messages().isEmpty(), qPrintable(year_.messages().join(u'\n')));
    QCOMPARE(seen, (QStringList{"dlgRptParams", "dlgGraphViewer", "Graph Viewer - Reports by Category",
                                "Customers*Receivables*Sales", "printed Graph Viewer - Reports by Category"}));
    QCOMPARE(drawn, (QList<QList<double>>{{3, 3, 4}, {-3, -3, -4}}));
}

void TstFrmReports::rights_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("callFrom");
    QTest::addColumn<int>("visible");
    for (const char* code : {"000", "001", "010", "100"})
        for (const char* callFrom : {"R", "D", "X"})
            for (int visible : {0, 1})
                QTest::addRow("%s %s %d", code, callFrom, visible) << QString::fromLatin1(code) << QString::fromLatin1(callFrom) << visible;
}

// Listed with a '1' in its grant, shown, not a print format; its category
// in the tree only for a catalogue report ('R').
void TstFrmReports::rights()
{
    QFETCH(QString, code);
    QFETCH(QString, callFrom);
    QFETCH(int, visible);
    conn().exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, CFPath) "
                               "VALUES (9, 'Stock Ledger', 'Stock Ledger', 'Stock', ?, ?, '9')"),
                {callFrom, visible});
    grant(9, code);
    const bool listed = code.contains(u'1') && visible == 1 && callFrom != u"D";
    const bool category = listed && callFrom == u"R";
    QCOMPARE(ReadCategories(conn(), 1, 1).contains(u"Stock"_qs), category);
    QCOMPARE(ReadCategoryReports(conn(), u"Stock"_qs, 1, 1).size(), listed ? 1 : 0);
    // Another user and another module see nothing of it.
    QCOMPARE(ReadCategoryReports(conn(), u"Stock"_qs, 2, 1).size(), 0);
    QCOMPARE(ReadCategoryReports(conn(), u"Stock"_qs, 1, 2).size(), 0);

    frmReports* w = openWindow();
    QVERIFY(w);
    QCOMPARE(nodes(*w), category ? QStringList{"Stock"} : QStringList());
    QCOMPARE(captions(*w), category ? QStringList{"Stock Ledger"} : QStringList());
    QVERIFY(year_.messages().isEmpty());
}

// A right on one report does not bring another category into the tree.
void TstFrmReports::categoryNeedsARightOnItsOwnReport()
{
    grant(211001, u"111"_qs);
    frmReports* w = openWindow();
    QVERIFY(w);
    QCOMPARE(nodes(*w), QStringList{"Customers"});
    QCOMPARE(captions(*w), QStringList{"Customer List (Labels)"});
    // Print, Edit and Delete with an empty list do nothing.
    w->TreeItems_NodeClick(nullptr);
    QCOMPARE(w->ListVals->rowCount(), 0);
    w->cmdDelete->click();
    w->cmdEdit->click();
    w->cmdPrint->click();
    QVERIFY(year_.messages().isEmpty());
    QVERIFY(designer_.isEmpty());
    QVERIFY(dialogs_.isEmpty());
}

// An apostrophe in a category, and reports filed under none.
void TstFrmReports::categoriesOfAnyText()
{
    storeDesigned(11, u"Owner's Ledger"_qs, u"Owner's"_qs);
    storeDesigned(12, u"Owner's Summary"_qs, u"Owner's"_qs);
    storeDesigned(13, u"Loose Report"_qs, QString());
    conn().exec(QStringLiteral("UPDATE RPTMST SET Category = NULL WHERE RPTID = 13"));
    storeDesigned(14, u"Blank Report"_qs, QString());
    frmReports* w = openWindow();
    QVERIFY(w);
    QCOMPARE(nodes(*w), (QStringList{NoCategoryText, "Owner's"}));
    QCOMPARE(captions(*w), (QStringList{"Blank Report", "Loose Report"}));
    clickNode(*w, u"Owner's"_qs);
    QCOMPARE(captions(*w), (QStringList{"Owner's Ledger", "Owner's Summary"}));
    QVERIFY(year_.messages().isEmpty());
}

void TstFrmReports::deleting_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("gone");
    QTest::newRow("no Delete character") << 5 << "110" << "" << "You do not have the rights to delete this report." << false;
    QTest::newRow("a print format") << 5 << "111" << "format"
                                    << "This report is the print format of a document type and cannot be deleted." << false;
    QTest::newRow("a compiled report") << 211001 << "111" << ""
                                       << "Only a report made in the report designer can be deleted." << false;
    QTest::newRow("a failure at the layout") << 5 << "111" << "fail" << "<error>" << false;
    QTest::newRow("deleted") << 5 << "001" << "" << "" << true;
}

void TstFrmReports::deleting()
{
    QFETCH(int, id);
    QFETCH(QString, code);
    QFETCH(QString, setUp);
    QFETCH(QString, told);
    QFETCH(bool, gone);
    storeDesigned(6, u"Stock Lines"_qs, u"Stock"_qs, u"X"_qs);
    storeDesigned(5, u"Stock Summary"_qs, u"Customers"_qs, u"R"_qs, 6, code);
    if (id != 5) grant(id, code);
    if (setUp == u"format")
        conn().exec(QStringLiteral("UPDATE DOCMST SET DocRptID = 5 WHERE DocID = (SELECT MIN(DocID) FROM DOCMST)"));
    if (setUp == u"fail") {
        if (test::backend() == Backend::SQLite) {
            conn().exec(QStringLiteral("CREATE TRIGGER KeepLayout BEFORE DELETE ON RPTFLDsAR "
                                       "BEGIN SELECT RAISE(ABORT, 'the layout is kept'); END"));
        } else {
            conn().exec(QStringLiteral("CREATE FUNCTION KeepLayout() RETURNS trigger LANGUAGE plpgsql AS "
                                       "'BEGIN RAISE EXCEPTION ''the layout is kept''; END'"));
            conn().exec(QStringLiteral("CREATE TRIGGER KeepLayout BEFORE DELETE ON RPTFLDsAR "
                                       "FOR EACH ROW EXECUTE FUNCTION KeepLayout()"));
        }
    }
    const int before = rowsOf(5) + rowsOf(6) + rowsOf(211001);
    frmReports* w = openWindow();
    QVERIFY(w);
    selectCaption(*w, id == 5 ? u"Stock Summary"_qs : u"Customer List (Labels)"_qs);
    year_.sink().answers = {MsgResult::Yes};
    w->cmdDelete->click();
    QCOMPARE(year_.sink().boxes.size(), told.isEmpty() ? 1 : 2);
    if (told == u"<error>") QVERIFY(year_.sink().boxes.at(1).title.startsWith(u"Ovik 2.0 - Error No.= "_qs));
    else if (!told.isEmpty()) QCOMPARE(year_.sink().boxes.at(1).text, told);
    QCOMPARE(rowsOf(5) + rowsOf(6) + rowsOf(211001), gone ? rowsOf(211001) : before);
    QCOMPARE(captions(*w).contains(u"Stock Summary"_qs), !gone);
    QCOMPARE(captions(*w).contains(u"Customer List (Labels)"_qs), id != 5);
    // The logic refuses on its own what the window would not ask for.
    if (!gone && setUp != u"fail" && code != u"110") {
        try {
            DeleteDesignedReport(conn(), id);
            QFAIL("not refused");
        } catch (const SaveRefused& r) {
            QCOMPARE(r.text, told);
        }
    }
}

// A sub-report another report still shows stays with its rows.
void TstFrmReports::sharedSubReportStays()
{
    storeDesigned(6, u"Stock Lines"_qs, u"Stock"_qs, u"X"_qs);
    storeDesigned(8, u"Lines Detail"_qs, u"Stock"_qs, u"X"_qs);
    conn().exec(QStringLiteral("INSERT INTO RPTFLDsAR (RptID, FLDID, FLDType, FLDSrNo, FLDName, LinkRptID) "
                               "VALUES (6, 3, 'SubReport', 3, 'SubReport1', 8)"));
    storeDesigned(5, u"Stock Summary"_qs, u"Stock"_qs, u"R"_qs, 6);
    storeDesigned(7, u"Aged Stock"_qs, u"Stock"_qs, u"R"_qs, 6);
    DeleteDesignedReport(conn(), 5);
    QCOMPARE(rowsOf(5), 0);
    QCOMPARE(rowsOf(6), 7);  // its layout also shows 8
    QCOMPARE(rowsOf(8), 6);
    DeleteDesignedReport(conn(), 7);
    QCOMPARE(rowsOf(6) + rowsOf(7) + rowsOf(8), 0);
}

// Laid out in twips on every resize; never below 1500 twips either way.
void TstFrmReports::layout()
{
    grant(211001, u"100"_qs);
    frmReports* w = openWindow();
    QVERIFY(w);
    w->showNormal();
    w->resize(600, 400);  // 9000 x 6000 twips
    QCOMPARE(w->frMain->geometry(), QRect(17, 17, 557, 300));
    QCOMPARE(w->TreeItems->geometry(), QRect(8, 22, 177, 270));
    QCOMPARE(w->ListVals->geometry(), QRect(186, 22, 363, 270));
    QCOMPARE(w->frControls->geometry(), QRect(17, 320, 557, 49));
    QCOMPARE(w->cmdDelete->geometry(), QRect(248, 12, 111, 31));
    QCOMPARE(w->minimumSize(), QSize(100, 100));
}

QTEST_MAIN(TstFrmReports)
#include "tst_frmreports.moc"
