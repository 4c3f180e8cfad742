#include "ARBuilder.h"
#include "DesignerFixture.h"
#include "PrintFixture.h"
#include "ReportDataProvider.h"
#include "ReportDispatch.h"
#include "SavedDocuments.h"
#include "VoucherForm.h"
#include "Vouchers.h"
#include "engine/PageDocument.h"
#include "engine/ReportRun.h"

#include <QSqlQuery>
#include <QtTest>

using namespace ovik;
using namespace ovik::reports;
namespace store = ovik::reports::DesignerStore;

// The templates the program's template store ships, over a year made as
// New Company makes it: every one built and captured again gives its own
// rows; every form kind has a print format, every seeded catalogue
// category a blank report; and each print format, run on a saved document
// of its kind, prints that document's number, its lines and its total.
class TstDesignerTemplates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void everyTemplateCapturesToItsRows();
    void everyFormKindAndCategoryHasATemplate();
    void printFormatsPrintTheirDocument_data();
    void printFormatsPrintTheirDocument();

private:
    std::unique_ptr<test::TestEnv> env_;
    DbConn conTmp_;
    qint64 partyAcc_ = 0;
};

namespace {

const QDate kDay(2026, 6, 15);
constexpr qint64 kBolt = 7, kNut = 8, kParty = 41;

// The text lines of every page of a run.
QStringList printed(const rk::PageDocument& doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const rk::PageItem& it : doc.page(p).items)
            if (!it.text.isEmpty()) out << it.text;
    return out;
}

qint32 printFormatOf(const DbConn& conTmp, const QString& form)
{
    for (const store::TemplateName& t : store::templatesOf(conTmp, form))
        if (conTmp.scalar(QStringLiteral("SELECT TemplateType FROM TemplateMaster WHERE TemplateID = ?"), {t.id}).toString() == u"D")
            return t.id;
    return 0;
}

}  // namespace

void TstDesignerTemplates::initTestCase()
{
    env_ = std::make_unique<test::TestEnv>();
    partyAcc_ = test::makePrintingYear(u"RT"_qs, kDay, {{kBolt, "Bolt"}, {kNut, "Nut"}}, kParty);
    QVERIFY(partyAcc_ > 0);
    conTmp_ = store::open();
}

void TstDesignerTemplates::cleanupTestCase()
{
    closeConnection(store::ConnectionName);
    test::endSession();
    env_.reset();
}

// Built by the template builder and written by the capture, each template
// gives the rows it is stored as.
void TstDesignerTemplates::everyTemplateCapturesToItsRows()
{
    QSqlQuery q = conTmp_.exec(QStringLiteral("SELECT TemplateID FROM TemplateMaster ORDER BY TemplateID"));
    QList<qint32> ids;
    while (q.next()) ids << q.value(0).toInt();
    QVERIFY(ids.size() >= 36);
    for (qint32 id : ids) {
        rk::Report built;
        ARTemplate().BuildMain(built, id, conTmp_);
        const DbConn c = cnCompany();
        TransactionScope tx(c);
        std::unique_ptr<rk::Report> copy = built.clone();
        ARGraber().GrabToDB(test::ScratchId, copy);
        const QStringList captured = test::layoutRows(c, test::ScratchId, false), stored = test::layoutRows(conTmp_, id, true);
        for (int i = 0; i < std::max(captured.size(), stored.size()); ++i)
            QVERIFY2(captured.value(i) == stored.value(i),
                     qPrintable(QStringLiteral("template %1: %2 stored as %3").arg(id).arg(captured.value(i), stored.value(i))));
    }
}

// A print format for every form kind (FRMs), linking sub-reports the store
// holds; a blank report for each category of the seeded catalogue.
void TstDesignerTemplates::everyFormKindAndCategoryHasATemplate()
{
    QSqlQuery forms = cnCompany().exec(QStringLiteral("SELECT SName FROM FRMs ORDER BY FormSrNo"));
    int n = 0;
    while (forms.next()) {
        ++n;
        QVERIFY2(printFormatOf(conTmp_, forms.value(0).toString()) > 0, qPrintable(forms.value(0).toString()));
    }
    QCOMPARE(n, 29);
    QCOMPARE(conTmp_.scalar(QStringLiteral("SELECT COUNT(*) FROM TemplateMaster WHERE TemplateType = 'D'")).toInt(), 29);
    QCOMPARE(conTmp_.scalar(QStringLiteral("SELECT COUNT(*) FROM TemplateFields F WHERE FieldType = 'SubReport' AND NOT EXISTS "
                                           "(SELECT 1 FROM TemplateMaster M WHERE M.TemplateID = F.LinkReportID)"))
                 .toInt(),
             0);
    QSqlQuery cats = cnCompany().exec(QStringLiteral("SELECT DISTINCT Category FROM RPTMST WHERE CallFrom = 'R' AND IsVisible = 1"));
    while (cats.next()) {
        bool blank = false;
        for (const store::TemplateName& t : store::templatesOf(conTmp_, cats.value(0).toString())) blank |= t.name == u"Blank Report";
        QVERIFY2(blank, qPrintable(cats.value(0).toString()));
    }
    QVERIFY(store::templateCategories(conTmp_).contains(u"General"_qs));
}

void TstDesignerTemplates::printFormatsPrintTheirDocument_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("voucher");
    QTest::addColumn<QString>("savedAs");  // the kind of the document it runs on
    for (const char* k : {"II", "IR", "QI", "QR", "POI", "POR", "CBI", "CBR", "CNBI", "CNBR", "SR", "PR", "EII", "PPSP", "SPSP"})
        QTest::newRow(k) << QString::fromLatin1(k) << false << QString::fromLatin1(k);
    for (const char* k : {"RCT", "PAY", "JV", "CrN", "DrN", "CD", "CW", "CT", "BT"})
        QTest::newRow(k) << QString::fromLatin1(k) << true << QString::fromLatin1(k);
    // The stock kinds' formats read the lines as these, consumed and
    // produced apart; the one-line vouchers' share their layout and query.
    for (const char* k : {"IPR", "IUN", "SJV"}) QTest::newRow(k) << QString::fromLatin1(k) << false << u"II"_qs;
    for (const char* k : {"RCTS", "PAYS"}) QTest::newRow(k) << QString::fromLatin1(k) << true << u"RCT"_qs;
}

// The kind's print format over one saved document of that kind, its
// selection the template's default with the document's id: the company,
// the document's number, each line and the total.
void TstDesignerTemplates::printFormatsPrintTheirDocument()
{
    QFETCH(QString, kind);
    QFETCH(bool, voucher);
    QFETCH(QString, savedAs);
    static qint64 nextId = 100;
    const qint64 id = nextId++;
    const DbConn c = cnCompany();
    QStringList lines;
    QString total;
    if (!voucher) {
        QVERIFY2(test::saveTrading(c, {.type = savedAs, .id = id, .partyId = kParty, .accId = partyAcc_,
                                       .lines = {{u"Bolt"_qs, kBolt, u"2"_qs, u"Nos"_qs, u"10"_qs, 2},
                                                 {u"Nut"_qs, kNut, u"3"_qs, u"Nos"_qs, u"6"_qs, 2}},
                                       .date = kDay}),
                 qPrintable(env_->sink().texts().join(u'|')));
        lines = {u"Bolt"_qs, u"Nut"_qs, u"20.00"_qs, u"18.00"_qs};
        total = u"38.00"_qs;
    } else {
        QVERIFY2(test::saveVoucherThroughWindow(c, savedAs, id, partyAcc_, {u"250"_qs, u"80"_qs}, kDay),
                 qPrintable(env_->sink().texts().join(u'|')));
        lines = {u"Acme Traders"_qs, u"250.00"_qs, u"80.00"_qs};
        total = u"330.00"_qs;
    }
    const QString number =
        c.scalar(QStringLiteral("SELECT FDocNo FROM DOCs WHERE TabSrNo = ?"), {id}).toString();
    QVERIFY(!number.isEmpty());

    const qint32 templ = printFormatOf(conTmp_, kind);
    QVERIFY(templ > 0);
    auto rpt = std::make_unique<rk::Report>();
    ARTemplate().BuildMain(*rpt, templ, conTmp_);
    QString selection = store::defaultParameter(conTmp_, templ);
    selection.replace(u"<P0>"_qs, QString::number(id));
    dispatch::ParamsResolver none({});
    dispatch::prepareDesignedRun(*rpt, none, selection, templ);
    rk::ReportRun run(*rpt);
    run.runToEnd();
    const QStringList text = printed(run.document());
    QVERIFY2(text.contains(u"Ravi's Traders"_qs), qPrintable(text.join(u'|')));
    QVERIFY2(text.contains(number), qPrintable(text.join(u'|')));
    for (const QString& l : lines) QVERIFY2(text.contains(l), qPrintable(l + QStringLiteral(" in ") + text.join(u'|')));
    QVERIFY2(text.contains(total), qPrintable(text.join(u'|')));
    // The stock kinds print the item made or taken apart in the party's place.
    if (!voucher && savedAs == kind) QVERIFY2(text.contains(u"Acme Traders"_qs), qPrintable(text.join(u'|')));
    QCOMPARE(run.document().pageCount(), 1);
}

QTEST_MAIN(TstDesignerTemplates)
#include "tst_designertemplates.moc"
