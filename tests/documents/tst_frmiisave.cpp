/*
 * Runs Save, Print and the close question on a real invoice window and checks two sides: what the
 * form still shows and which rows reached the database. A case opens an invoice, lets fill enter
 * the same customer, line and consignee, then clicks; clickSave tells whether the window closed.
 * The window is deleted once a save has gone through, so cases that look at it afterwards hold a
 * QPointer. Message boxes are collected by env_'s sink, which gives the answers queued beforehand.
 * Failures are staged in the database or in the charge template.
 */
#include "ARGraber.h"
#include "CatalogueBuilder.h"
#include "Conversions.h"
#include "DocNo.h"
#include "DocumentForm.h"
#include "FormFixture.h"
#include "Documents.h"
#include "ItemGrid.h"
#include "Locks.h"
#include "PickBox.h"
#include "RecordingHooks.h"
#include "ReportDataProvider.h"
#include "ReportDocumentPrinter.h"
#include "RunState.h"
#include "SaveFixture.h"
#include "Session.h"
#include "ShellLogic.h"
#include "TestEnv.h"
#include "TradeDocForm.h"
#include "Transaction.h"
#include "YearTemplate.h"
#include "model/PropertySchema.h"
#include "model/Report.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QPushButton>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
namespace saved = ovik::documents::test;

// The sales invoice's Save, as a user runs it in the window.
class TstFrmIISave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void saveReopenEditSave();
    void automaticNumberTakenMeanwhile();
    void failedSaveKeepsTheFormOpen_data();
    void failedSaveKeepsTheFormOpen();
    void refusedSaveKeepsTheForm_data();
    void refusedSaveKeepsTheForm();

    // The commands and the close question over a save that goes through.
    void closeBoxYesSavesAndCloses();
    void saveClosesWithoutAsking_data();
    void saveClosesWithoutAsking();
    // Print through the type's designed print format, to the print file.
    void printsThroughADesignedFormat();

private:
    // With add set, a new invoice under this id; without it, the stored one.
    TradeDocForm* open(qint64 id, bool add);
    // What a user enters on a new invoice: the customer, a line, the consignee.
    void fill(TradeDocForm* f);
    // Save clicked: true when the form closed.
    bool clickSave(TradeDocForm* f);

    std::unique_ptr<ovik::test::TestEnv> env_;
    DbConn c_;
    // Two analysis values of the invoice 5.
    void storeAnalysis() const;
    int analysisRows() const
    {
        // The id is fixed to match storeAnalysis, so the cases that count these rows open invoice
        // 5.
        return c_.scalar(QStringLiteral("SELECT COUNT(*) FROM AnCatsDoc WHERE DocID = 5")).toInt();
    }
    // Both are installed by address in some cases and outlive them, so cleanup uninstalls them and
    // empties their records.
    ovik::test::RecordingSettlement settlement_;
    ovik::test::RecordingPrinter printer_;
};

void TstFrmIISave::init()
{
    env_ = std::make_unique<ovik::test::TestEnv>();
    c_ = ovik::test::yearWithRows(*env_);
    // The invoice type has to be in the company before a form is opened on it.
    ovik::test::invoiceTypeWithVat(c_);
    ovik::test::startSession(c_, QDate(2026, 4, 10));
}

void TstFrmIISave::cleanup()
{
    ovik::test::endSession();
    // Runs after a failed case too, so an installed settlement or printer does not stay for the
    // next one. This also takes out the printer that is local to printsThroughADesignedFormat.
    installStockSettlement(nullptr);
    setDocumentPrinter(nullptr);
    settlement_.discarded.clear();
    printer_.printed.clear();
    env_.reset();
}

TradeDocForm* TstFrmIISave::open(qint64 id, bool add)
{
    return ovik::test::openInvoice(id, add, QStringLiteral("Invoice Issue"));
}

void TstFrmIISave::fill(TradeDocForm* f)
{
    // The figures in the cases start from this entry: 4 Bolt at 25 make goods of 100, VAT at 4% is
    // 4 and the total 104. The apostrophe in the consignee O'Brien has to survive the SQL.
    ovik::test::fillInvoice(f);
}

bool TstFrmIISave::clickSave(TradeDocForm* f)
{
    // The click can end with f deleted, so after it the form is reached through this pointer.
    QPointer<TradeDocForm> alive(f);
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    // Closing and deleting need turns of the event loop before the result is read.
    QTest::qWait(20);
    QCoreApplication::processEvents();
    // The pointer is tested first: a deleted form counts as closed and cannot be asked whether it
    // is visible.
    return !alive || !alive->isVisible();
}

void TstFrmIISave::saveReopenEditSave()
{
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    // Read now, since the form is gone once the save has gone through.
    const qint32 number = f->txtDocNo->DocNoValue();
    fill(f);
    QVERIFY(clickSave(f));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    // Version 1, template 31, the customer's account 12 and party 41.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT DocNo, Version, ChargeTmplID, ACCID, PartyID, ConsineeName "
                                             "FROM TAB_DOCHdr")),
             QStringList{QStringLiteral("%1|1|31|12|41|O'Brien").arg(number)});
    // The customer is debited 104 against credits of 100 for sales and 4 for VAT, so both sides
    // are equal.
    QCOMPARE(saved::postingsOf(c_, 5), (QStringList{"|0|Dr|104|12|Total|S", "|1|Cr|100|401|Goods|S",
                                                   "V|2|Cr|4|301|VAT 4%|S"}));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);

    // Reopened: what was saved shows; a new rate and the consignee edited.
    f = open(5, false);
    QVERIFY(f);
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("O'Brien"));
    QCOMPARE(f->IG->TextMatrix(1, 1), QStringLiteral("Bolt"));
    // Column 5 is the rate. With the quantity of 4, goods become 4 * 50 = 200, VAT 8 and the total
    // 208, which the postings below must show although the case leaves no cell after the change.
    f->IG->model().setTextMatrix(1, 5, QStringLiteral("50"));
    f->txtConsinee->clear();
    QTest::keyClicks(f->txtConsinee, QStringLiteral("Mill Road depot"));
    QVERIFY(clickSave(f));
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    // An edit raises the version on the same header row.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT Version, ConsineeName FROM TAB_DOCHdr")),
             QStringList{"2|Mill Road depot"});
    // The old postings are replaced: three rows again, not six.
    QCOMPARE(saved::postingsOf(c_, 5), (QStringList{"|0|Dr|208|12|Total|S", "|1|Cr|200|401|Goods|S",
                                                   "V|2|Cr|8|301|VAT 4%|S"}));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_II WHERE DocID = 5")).toInt(), 1);
}

// The number shown was taken by another user while this one typed: the
// next free number is saved and shown.
void TstFrmIISave::automaticNumberTakenMeanwhile()
{
    TradeDocForm* f = open(8, true);
    QVERIFY(f);
    const qint32 shown = f->txtDocNo->DocNoValue();
    fill(f);
    QPointer<TradeDocForm> alive(f);
    {
        // Stands for the other user's invoice 90, which takes the shown number; it lives just for
        // the click.
        saved::NumberTakenMeanwhile other(c_, 90, QString::number(shown));
        QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    }
    // clickSave would let the form close. Right after the bare click the window still exists, so
    // its new number can be read.
    QVERIFY(alive);
    QCOMPARE(f->txtDocNo->DocNoValue(), shown + 1);
    QTRY_VERIFY(!alive || !alive->isVisible());
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    // Invoice 90 keeps the number it took, and invoice 8 moves on by one.
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TABSrNo, DocNo FROM TAB_DOCHdr ORDER BY TABSrNo")),
             (QStringList{QStringLiteral("8|%1").arg(shown + 1), QStringLiteral("90|%1").arg(shown)}));
}

void TstFrmIISave::failedSaveKeepsTheFormOpen_data()
{
    QTest::addColumn<bool>("atCommit");
    // The two rows refuse the save at different depths: while a line is written, and at the very
    // end when the rows are already in.
    QTest::newRow("a line refused") << false;
    QTest::newRow("the commit refused") << true;
}

// A save that fails keeps nothing and leaves every entry in the open form;
// the next Save runs the whole road.
void TstFrmIISave::failedSaveKeepsTheFormOpen()
{
    QFETCH(bool, atCommit);
    TradeDocForm* f = open(6, true);
    QVERIFY(f);
    fill(f);
    {
        // The refusal lasts for this block, so the second Save below does not meet it.
        saved::RefusingTrigger refuse(c_, atCommit, 1);
        QVERIFY(!clickSave(f));
    }
    QCOMPARE(env_->sink().boxes.size(), 1);
    // Header and lines are both empty, so a refusal at either point undoes the whole save.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr")).toInt(), 0);
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_II")).toInt(), 0);
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("O'Brien"));
    QCOMPARE(f->IG->TextMatrix(1, 1), QStringLiteral("Bolt"));
    QVERIFY(clickSave(f));
    // The retry wrote the line once; the failed try left no second copy.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocID = 6")).toInt(), 1);
}

void TstFrmIISave::refusedSaveKeepsTheForm_data()
{
    QTest::addColumn<QString>("formula");   // the template's total
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("message");
    // -4 * 25 makes goods of -100, VAT of -4 and a total of -104.
    QTest::newRow("a total below 0") << "[GOODS]+[VAT]" << "-4"
                                     << "The total of this document cannot be below 0.";
    // The formula charges 200, while goods of 100 and VAT of 4 are posted: 200 - 104 = 96.
    QTest::newRow("a total the postings do not make")
        << "[GOODS]*2" << "4" << "The postings of this document do not balance (difference 96.00).";
}

// A save the postings refuse, though the template has a round-off account:
// said once, nothing written, the form open with every entry.
void TstFrmIISave::refusedSaveKeepsTheForm()
{
    QFETCH(QString, formula);
    QFETCH(QString, quantity);
    QFETCH(QString, message);
    // Gives the save an account where it could book a difference; one of 96.00 must still be
    // refused.
    c_.exec(QStringLiteral("UPDATE TAB_Charges SET SaleRoundOffAcc = 401 WHERE TabSrNo = 31"));
    // Row 3 is the template's total. It is changed before the form opens, so that the form works
    // with the changed formula.
    c_.exec(QStringLiteral("UPDATE ChargeTmpls SET RowFormula = ? WHERE TmplID = 31 AND RowSrNo = 3"), {formula});
    TradeDocForm* f = open(6, true);
    QVERIFY(f);
    fill(f);
    // Column 3 is the quantity; this overwrites what fill entered.
    f->IG->model().setTextMatrix(1, 3, quantity);
    QVERIFY(!clickSave(f));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(env_->sink().boxes[0].text, message);
    for (const char* t : {"TAB_DOCHdr", "TAB_II", "ColVals", "ACCPST", "DocCharges"})
        QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)).toInt(), 0);
    QCOMPARE(f->txtConsinee->text(), QStringLiteral("O'Brien"));
    QCOMPARE(f->txtPartyName->text(), QStringLiteral("Acme Traders"));
    QCOMPARE(f->IG->TextMatrix(1, 1), QStringLiteral("Bolt"));
    // Compared as amounts, since the grid may show 4 as 4.00.
    QCOMPARE(modData::ToDBAmt(f->IG->TextMatrix(1, 3)), modData::ToDBAmt(quantity));
}

void TstFrmIISave::storeAnalysis() const
{
    // The cases store these under id 5 before the invoice itself has a header row.
    c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel, ColNo) VALUES "
                           "(5, 1, 4, 'North', 'DOC HEADER', 0), (5, 2, 0, 'Rush', 'DOC HEADER', 0)"));
}

// Yes saves and closes; the saved invoice keeps its analysis values.
void TstFrmIISave::closeBoxYesSavesAndCloses()
{
    storeAnalysis();
    installStockSettlement(&settlement_);
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    fill(f);
    // Queued before close, because the question is asked while close runs.
    env_->sink().answers = {MsgResult::Yes};
    QPointer<TradeDocForm> alive(f);
    f->close();
    // The window must be deleted, not merely hidden.
    QTRY_VERIFY(!alive);
    QCOMPARE(ovik::test::boxesShown(env_->sink()), QStringList{ovik::test::closeQuestionBox()});
    QCOMPARE(saved::rowsOf(c_, QStringLiteral("SELECT TABSrNo, ConsineeName FROM TAB_DOCHdr")),
             QStringList{"5|O'Brien"});
    // The analysis values were there before the save; a close that took the invoice for abandoned
    // would lose them.
    QCOMPARE(analysisRows(), 2);
    QVERIFY(settlement_.discarded.isEmpty());
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
}

void TstFrmIISave::saveClosesWithoutAsking_data()
{
    QTest::addColumn<bool>("print");
    QTest::newRow("Save") << false;
    QTest::newRow("Print") << true;
}

// A save that went through closes the form itself: nothing is asked, and
// the values kept under the new invoice's id stay with it.
void TstFrmIISave::saveClosesWithoutAsking()
{
    QFETCH(bool, print);
    // Gives the type a print format. <P0> is replaced by the document's id, so invoice 5 prints
    // with {TAB_DOCHdr.TABSrNo}=5.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = 7, DocRptPrmName = '{TAB_DOCHdr.TABSrNo}=<P0>'"));
    // Installed for the Save row as well, to show that a plain Save prints nothing.
    setDocumentPrinter(&printer_);
    storeAnalysis();
    installStockSettlement(&settlement_);
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    fill(f);
    QPointer<TradeDocForm> alive(f);
    QTest::mouseClick(print ? f->cmdPrint : f->cmdSave, Qt::LeftButton);
    QTRY_VERIFY(!alive);
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5")).toInt(), 1);
    QCOMPARE(analysisRows(), 2);
    QVERIFY(settlement_.discarded.isEmpty());
    QCOMPARE(printer_.printed.size(), print ? 1 : 0);
    if (print) {
        QCOMPARE(printer_.printed[0].selection, QStringLiteral("{TAB_DOCHdr.TABSrNo}=5"));
        QCOMPARE(printer_.printed[0].ids, QList<qint32>{5});
        QCOMPARE(printer_.printed[0].rptId, 7);
    }
}

// The type's print format is a designed report (layout, query, catalogue
// rows as the designer saves them): Print saves, then the document's lines
// go to the print file without a dialog.
void TstFrmIISave::printsThroughADesignedFormat()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("invoice.pdf"));
    // Names the print file, so it has to be set before Print is clicked.
    qputenv("OVIK_PRINT_TO", pdf.toLocal8Bit());
    reports::installReportRuntime();
    {
        auto r = rk::Report::newBlank();
        rk::Section& d = r->section(u"Detail");
        d.set(u"Height", 300);
        rk::Control& c = d.add(rk::className(rk::Kind::Field));
        c.set(u"Width", 4000);
        c.set(u"Height", 270);
        // Item is the caption that the RPTQryAR row below gives to ColVals.Narration; the two must
        // match for the field to find its data.
        c.set(u"DataField", QStringLiteral("Item"));
        // The layout, query and catalogue rows are stored under one commit.
        TransactionScope tx(c_);
        // 7 ties the parts together: the layout, the RptID of both rows, CFPath and the type's
        // DocRptID.
        ARGraber().GrabToDB(7, r);
        c_.exec(QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, TableName, FLDName, FLDCaption, OrderBy, IsVisible, "
                               "FromTab) VALUES (7, 1, 'ColVals', 'Narration', 'Item', 1, 1, 'ColVals')"));
        c_.exec(QStringLiteral("INSERT INTO RPTMST (RPTID, RptName, RptCaption, Category, CallFrom, IsVisible, DefParam, "
                               "CFPath) VALUES (7, 'Invoice', 'Invoice', 'Sales', 'D', 0, '{ColVals.DocID}=<P0>', '7')"));
        tx.commit();
    }
    // The selection runs on ColVals, which holds the lines, so {ColVals.DocID}=5 picks those of
    // invoice 5.
    c_.exec(QStringLiteral("UPDATE DOCMST SET DocRptID = 7, DocRptPrmName = '{ColVals.DocID}=<P0>'"));
    ReportDocumentPrinter printer;
    setDocumentPrinter(&printer);
    TradeDocForm* f = open(5, true);
    QVERIFY(f);
    fill(f);
    QPointer<TradeDocForm> alive(f);
    QTest::mouseClick(f->cmdPrint, Qt::LeftButton);
    QTRY_VERIFY(!alive);
    // The variable belongs to the whole process, so it is removed before a later print could use
    // it.
    qunsetenv("OVIK_PRINT_TO");
    QVERIFY2(env_->sink().boxes.isEmpty(), qPrintable(env_->sink().boxes.value(0).text));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_DOCHdr WHERE TABSrNo = 5")).toInt(), 1);
    QProcess text;
    // pdftotext has to be on the path; with - it writes the text to standard output. If it cannot
    // start, waitForFinished returns false and the case fails.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    // Bolt is the narration of the line fill entered, so finding it shows the data went from the
    // form through ColVals into the print.
    QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Bolt")));
}

QTEST_MAIN(TstFrmIISave)
#include "tst_frmiisave.moc"
