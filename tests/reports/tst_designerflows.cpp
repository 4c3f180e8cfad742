/*
 * Two user journeys run through the real windows, from a template to a saved report and on to its
 * use: printed to a PDF for an invoice, or shown in the viewer from the catalogue. Both share the
 * year, session, item and party made in initTestCase, and nothing is cleared between them. Dialogs
 * are answered by steps queued in steps_ before the action that opens them, and list picks by
 * picker_. Message boxes collect in the sink of env_, so an empty sink at the end of a journey
 * means that no message came up.
 */
#include "DesignerFixture.h"
#include "DocTypeEditor.h"
#include "DocumentCommands.h"
#include "FormFixture.h"
#include "Items.h"
#include "Parties.h"
#include "ReportDataProvider.h"
#include "ReportDesigner.h"
#include "ReportDocumentPrinter.h"
#include "ReportRuntime.h"
#include "ShellLogic.h"
#include "SystemDb.h"
#include "SavedDocuments.h"
#include "SignedInYear.h"
#include "Users.h"
#include "WindowKeys.h"
#include "dlgDocProp.h"
#include "dlgRptParams.h"
#include "frmARNew.h"
#include "frmARSave.h"
#include "frmReportViewerAR.h"
#include "frmReports.h"
#include "frmRptDesignerAR.h"
#include "widgets/DesignSurface.h"
#include "widgets/ReportViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;
using namespace ovik::reports;

// What a new user does with the designer, end to end, in a year made as
// New Company makes it: a print format for the sales invoice laid out from
// its template, picked in Document Settings and printed with an invoice;
// a catalogue report saved, granted in the rights editor and run from
// "&All Reports".
class TstDesignerFlows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void anInvoicePrintedThroughItsNewFormat();
    void aNewReportGrantedAndRunFromTheCatalogue();

private:
    // The Add Report dialog answered with the first item of the node.
    void choose(const QString& node);
    // Queues the answer to the Save dialog: both texts filled in, the visible box ticked, then OK.
    void save(const QString& name, const QString& caption);

    std::unique_ptr<test::TestEnv> env_;
    test::DialogSteps steps_;
    test::ScriptedPicker picker_;
    // The picker that was in place before, put back at the end because picker_ lives only as long
    // as this object.
    FlyListPicker* oldPicker_ = nullptr;
    // The account id that SaveParty returns. It is not the party's id 41, and the invoice needs
    // both.
    qint64 partyAcc_ = 0;
    qint32 fyid_ = 0;
};

namespace {

constexpr int DesignerMenuId = 14;
const QDate kDay(2026, 6, 15);

}  // namespace

void TstDesignerFlows::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    fyid_ = ovik::test::newCompanyYear(u"RT"_qs, u"Ravi's Traders"_qs);
    QVERIFY(fyid_);
    // The users the first run makes.
    if (!shell::HasUsers(cnSystem())) shell::SeedFirstUsers(cnSystem(), u"Admin's secret"_qs);
    const DbConn c = cnCompany();
    installReportRuntime();
    SystemDb::openReportsConnection();
    test::startSession(c, kDay);
    // The grant must be in the table before chooseModule, which is handed the menu state as read
    // at that moment.
    c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 3, ?, '111')"),
           {DesignerMenuId});
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c, 1, 1));
    // The tests open windows by key through WindowRegistry, which can find only those registered
    // here.
    reports::registerWindows();
    designer::registerWindows();
    oldPicker_ = setFlyListPicker(&picker_);
    masters::ItemDetails bolt;
    // The invoice line refers to the item by this id and by the name Bolt, so the three must
    // agree.
    bolt.id = 7;
    bolt.name = QStringLiteral("Bolt");
    bolt.code = QStringLiteral("B");
    bolt.sAccId = 2;
    bolt.stockUnit = QStringLiteral("Nos");
    masters::SaveItem(c, bolt, true, {}, {});
    masters::PartyDetails p;
    p.id = 41;
    p.kind = QStringLiteral("Customer");
    p.name = QStringLiteral("Acme Traders");
    p.credit = true;
    partyAcc_ = masters::SaveParty(c, p, true, {}, QStringLiteral("Asha"));
    QVERIFY(partyAcc_ > 0);
    steps_.install(true);
}

// Goes from the outside in: the designer window closes while session and databases still exist,
// then picker, session and dialog runner are taken back, and the environment they rest on goes
// last.
void TstDesignerFlows::cleanupTestCase()
{
    if (frmRptDesignerAR* w = frmRptDesignerAR::current()) w->close();
    setFlyListPicker(oldPicker_);
    test::endSession();
    shell::setDialogRunner({});
    env_.reset();
}

// Only queues the answer; the dialog opens later, in NewReport, which is why the node's text is
// captured by value. Queue it directly before that call, since the step takes the dialog it gets
// to be a frmARNew. The match is exact, so the leading blank in " Sales invoice (invoice issued)"
// counts.
void TstDesignerFlows::choose(const QString& node)
{
    steps_.steps << [node](QDialog& d) {
        auto& dlg = static_cast<frmARNew&>(d);
        const QList<QTreeWidgetItem*> found = dlg.tv->findItems(node, Qt::MatchExactly | Qt::MatchRecursive);
        // An unknown node ends the dialog as cancelled. The cast to int is needed because both
        // returns of the lambda must have the same type as result().
        if (found.isEmpty()) return int(QDialog::Rejected);
        dlg.tv->setCurrentItem(found.first());
        dlg.cmdOK->click();
        return dlg.result();
    };
}

void TstDesignerFlows::save(const QString& name, const QString& caption)
{
    steps_.steps << [name, caption](QDialog& d) {
        auto& dlg = static_cast<frmARSave&>(d);
        dlg.txtName->setText(name);
        dlg.txtCaption->setText(caption);
        dlg.chkVisible->setChecked(true);
        // The click runs the dialog's own checks, and the step returns the result those leave
        // behind, not a fixed Accepted.
        dlg.btnOK->click();
        return dlg.result();
    };
}

// The sales invoice's print format from its template, saved, chosen as the
// invoice type's Printing Format in Document Settings; an invoice saved and
// printed to the print sink holds its number and its lines.
void TstDesignerFlows::anInvoicePrintedThroughItsNewFormat()
{
    QVERIFY(shell::WindowRegistry::instance().open(keys::frmRptDesignerAR));
    frmRptDesignerAR* w = frmRptDesignerAR::current();
    QVERIFY(w);
    choose(u" Sales invoice (invoice issued)"_qs);
    QVERIFY(w->NewReport());
    QCOMPARE(w->doc.sReportType + u'|' + w->doc.sReportCategory, u"D|II"_qs);
    // The main report, its lines and its charges.
    QCOMPARE(w->tcMain->count(), 3);
    // Queued before FileSave, which opens the dialog and waits for its answer.
    save(u"Our Invoice"_qs, u"Our Invoice"_qs);
    w->FileSave();
    QCOMPARE(w->doc.DesignState, 2);
    // Read after the save, when the document has turned from a template (state 1 or new) into a
    // stored report with an id of its own.
    const qint32 format = w->doc.CurrentRptID;

    // Document Settings: the invoice type's Printing Format, picked and saved.
    const qint32 type =
        cnCompany().scalar(QStringLiteral("SELECT DocID FROM DOCMST WHERE DocSName = 'II'")).toInt();
    {
        // The dialog is never shown with exec, so its load step is called by hand, after the
        // type's id and the edit mode it works from are set. The inner block destroys it before
        // the printing starts.
        dlgDocProp d;
        d.strMSTSrNo = type;
        d.flgAdd = false;
        d.Form_Load();
        // The answer has to be in place before F12 asks the picker for it. The field then shows
        // the name while its Tag carries the report's id.
        picker_.key = QString::number(format);
        picker_.text = u"Our Invoice"_qs;
        QTest::keyClick(d.txtPrnFormat, Qt::Key_F12);
        QCOMPARE(d.txtPrnFormat->Tag(), QString::number(format));
        d.cmdSave->click();
    }
    // Nothing above entered the second column: the filter tying the report to one document is
    // stored along with the chosen format.
    QCOMPARE(test::queryRows(QStringLiteral("SELECT DocRptID, DocRptPrmName FROM DOCMST WHERE DocID = %1").arg(type)),
             QStringList{QStringLiteral("%1|{V_DocumentHeader.[Document ID]}=<P0>").arg(format)});

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"invoice.pdf"_qs);
    // Has to be set before the print and removed after it, as the environment belongs to the whole
    // process and would reach the next test too.
    qputenv("OVIK_PRINT_TO", pdf.toLocal8Bit());
    ReportDocumentPrinter printer;
    documents::setDocumentPrinter(&printer);
    // 4 Nos at 25 make 100.00, the amount looked for in the printed text.
    QVERIFY(test::saveTrading(cnCompany(), {.type = u"II"_qs, .id = 301, .partyId = 41, .accId = partyAcc_,
                                            .lines = {{u"Bolt"_qs, 7, u"4"_qs, u"Nos"_qs, u"25"_qs, 2}}, .date = kDay}));
    documents::DocumentCommands::printStored({.DocID = 301, .DocSName = u"II"_qs, .kindCode = u"II"_qs, .formName = u"frmII"_qs}, cnCompany(),
                           true);
    qunsetenv("OVIK_PRINT_TO");
    // The printer is a local object, so the registered pointer must be cleared before the function
    // ends.
    documents::setDocumentPrinter(nullptr);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'|')));
    QProcess text;
    // Needs pdftotext on the search path; if it can't be started, the wait below returns false and
    // the test fails. The final "-" sends the text to standard output, where it is read.
    text.start(u"pdftotext"_qs, {u"-layout"_qs, pdf, u"-"_qs});
    QVERIFY(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // The number is given when the invoice is saved, so it is read back and not written into the
    // test.
    const QString number = cnCompany().scalar(QStringLiteral("SELECT FDocNo FROM DOCs WHERE TabSrNo = 301")).toString();
    // Titled with the type's name.
    QVERIFY2(printed.contains(u"Sales invoice (invoice issued)"_qs) && printed.contains(u"Ravi's Traders"_qs),
             qPrintable(printed));
    QVERIFY2(printed.contains(number) && printed.contains(u"Bolt"_qs) && printed.contains(u"100.00"_qs), qPrintable(printed));
    QVERIFY2(printed.contains(u"Acme Traders"_qs), qPrintable(printed));
}

// A customer list from its template, saved enabled; granted in the rights
// editor, "&All Reports" lists it under its category and Print shows it.
void TstDesignerFlows::aNewReportGrantedAndRunFromTheCatalogue()
{
    frmRptDesignerAR* w = frmRptDesignerAR::open();
    choose(u"Customers"_qs);
    QVERIFY(w->NewReport());
    save(u"Our Customers"_qs, u"Our Customers"_qs);
    w->FileSave();
    const qint32 id = w->doc.CurrentRptID;
    QCOMPARE(w->doc.DesignState, 2);

    // The rights editor offers it and stores the grant.
    QList<companies::RightsItem> offered = companies::RightsItems(cnCompany(), 1, 1, 5);
    QVERIFY(std::any_of(offered.begin(), offered.end(), [&](const companies::RightsItem& r) { return r.id == id; }));
    companies::UserUpdate u;
    u.userId = 1;
    u.name = u"Admin"_qs;
    u.compGrant = u"111111111"_qs;
    u.groups << companies::RightsGroup{fyid_, 1, 5, {{id, u"111"_qs}}};
    // The call gives back something that tests as false when the update went through.
    QVERIFY(!companies::StoreUserUpdate(cnSystem(), {{fyid_, cnCompany()}}, u));
    // The session still holds the menu state read before the grant, so the module is chosen again
    // with a fresh one before the catalogue opens.
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(cnCompany(), 1, 1));

    QVERIFY(shell::WindowRegistry::instance().open(keys::frmReports));
    frmReports* list = frmReports::current();
    QVERIFY(list);
    const QList<QTreeWidgetItem*> category = list->TreeItems->findItems(u"Customers"_qs, Qt::MatchExactly);
    QVERIFY(!category.isEmpty());
    list->TreeItems->setCurrentItem(category.first());
    // Making an item current from code is not a click, so the handler that fills the list is
    // called by hand.
    list->TreeItems_NodeClick(category.first());
    // Stays -1 when no row bears the report's name, which the check after the loop turns into a
    // failure.
    int row = -1;
    for (int r = 0; r < list->ListVals->rowCount(); ++r)
        if (list->ListVals->item(r, 2)->text() == u"Our Customers") row = r;
    QVERIFY(row >= 0);
    list->ListVals->selectRow(row);
    // Queued before the click on Print. Destination 0 is the one that leads to the viewer looked
    // for below; a dialog of another type is left alone and just returns its result.
    steps_.steps << [](QDialog& d) {
        if (auto* p = qobject_cast<dlgRptParams*>(&d)) {
            p->cmdPrintDest[0]->setChecked(true);
            QTest::mouseClick(p->cmdOK, Qt::LeftButton);
        }
        return d.result();
    };
    list->cmdPrint->click();
    frmReportViewerAR* shown = nullptr;
    // The viewer is a top-level window of its own and the click returns no pointer to it, so it is
    // found by type.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmReportViewerAR*>(t)) shown = v;
    QVERIFY2(shown, qPrintable(env_->sink().texts().join(u'|')));
    QCOMPARE(shown->RPTID, id);
    // Polls while events are processed, because the pages need not be there as soon as the window
    // is.
    QTRY_VERIFY(shown->arv->pageCount() > 0);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().texts().join(u'|')));
    shown->close();
    list->close();
}

QTEST_MAIN(TstDesignerFlows)
#include "tst_designerflows.moc"
