#include "AmountSettlement.h"
#include "ItemGridModel.h"
#include "OvikError.h"
#include "PickListForms.h"
#include "TestEnv.h"
#include "VoucherDocument.h"
#include "VoucherLists.h"
#include "VoucherPicks.h"
#include "YearTemplate.h"

#include <QtTest>
#include <memory>

using namespace ovik;
using namespace ovik::vouchers;
using documents::AmountLine;
using documents::PickResult;

namespace {

// The form as a table of answers: each list asked is recorded by its key
// suffix and the value put for "$P$" ("" for a condition).
class TableView : public documents::DocumentView {
public:
    PickResult openList(QObject*, const QString& keySuffix, const ListParameter& param, const QString&,
                        const QString&) override
    {
        const QString* v = std::get_if<QString>(&param);
        asked << keySuffix + u'|' + (v ? *v : QString());
        return answers.isEmpty() ? PickResult() : answers.takeFirst();
    }
    void focusControl(const QString&) override {}
    void setCurrentCell(const QString&, int, int) override {}
    QStringList asked;
    QList<PickResult> answers;
};

class AskedAmounts : public documents::AmountSettlement {
public:
    bool allowed(const AmountLine& l) override
    {
        asked << l;
        return true;
    }
    void offer(const AmountLine&) override {}
    void writePending(const DbConn&, qint64, const documents::LineKeys&) override {}
    void discardPending(qint64) override {}
    QList<AmountLine> asked;
};

}  // namespace

// The voucher picks on plain models, over a payment's grid laid out as a
// year made by New Company lays it out.
class TstVoucherPicks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void listOfTheColumn_data();
    void listOfTheColumn();
    void accountKeyNoNumber();
    void groupWithoutText();
    void gridWithoutNarration();

private:
    void open()
    {
        IG_ = std::make_unique<ItemGridModel>();
        IG_->InitNewGrid();
        doc_ = std::make_unique<VoucherDocument>(VoucherKinds::get(QStringLiteral("PAY")), QStringLiteral("PAY"), 5, true,
                                                 *IG_, fields_, number_);
        SetLists(*doc_, c_, 123);
        IG_->AddRow(1);
    }
    int col(const char* name) const { return IG_->ColPos(QString::fromLatin1(name)); }

    std::unique_ptr<test::TestEnv> env_;
    DbConn c_;
    NoFieldRows fields_;
    PlainDocNoBox number_;
    std::unique_ptr<ItemGridModel> IG_;
    std::unique_ptr<VoucherDocument> doc_;
    TableView view_;
};

void TstVoucherPicks::init()
{
    env_ = std::make_unique<test::TestEnv>();
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
    view_ = TableView();
}

void TstVoucherPicks::cleanup()
{
    doc_.reset();
    IG_.reset();
    env_.reset();
}

void TstVoucherPicks::listOfTheColumn_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("groups");
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("Narration") << "Narration" << false << QStringList{"Narration2|"};
    QTest::newRow("Narration, groups") << "Narration" << true << QStringList{"NarrGroup|"};
    QTest::newRow("Account") << "Account" << false << QStringList{"DetAccount|"};
    QTest::newRow("Amount") << "Amount" << false << QStringList();
    QTest::newRow("Remark") << "Remark" << true << QStringList();
}

// Each column its own list, the narration's looked at first; any other
// column none.
void TstVoucherPicks::listOfTheColumn()
{
    QFETCH(QString, column);
    QFETCH(bool, groups);
    QFETCH(QStringList, asked);
    open();
    const int c = IG_->ColPos(column);
    QVERIFY(c > 0);
    IG_->SetActiveCell(1, c);
    VoucherPicks::lineList(*doc_, 1, c, groups, view_);
    QCOMPARE(view_.asked, asked);
    QCOMPARE(IG_->RowData(1), 0);
}

// A key that is no account id is reported and leaves the line's account.
void TstVoucherPicks::accountKeyNoNumber()
{
    open();
    IG_->setRowData(1, 7);
    view_.answers = {{QStringLiteral("x7"), QStringLiteral("Rent")}};
    QVERIFY_THROWS_EXCEPTION(OvikException, VoucherPicks::lineAccount(*doc_, 1, view_));
    QCOMPARE(IG_->RowData(1), 7);
}

// A group list giving a key without a text opens no narration list and
// ends as a cancel: text and id kept as they were.
void TstVoucherPicks::groupWithoutText()
{
    open();
    const int c = col("Narration");
    IG_->setTextMatrix(1, c, QStringLiteral("old"));
    IG_->setCellTag(1, c, QStringLiteral("9"));
    IG_->SetActiveCell(1, c);
    view_.answers = {{QStringLiteral("40"), QString()}};
    VoucherPicks::lineList(*doc_, 1, c, true, view_);
    QCOMPARE(view_.asked, QStringList{QStringLiteral("NarrGroup|")});
    QCOMPARE(IG_->TextMatrix(1, c), QStringLiteral("old"));
    QCOMPARE(IG_->CellTag(1, c), QStringLiteral("9"));
}

// A type whose grid has no narration column settles nothing.
void TstVoucherPicks::gridWithoutNarration()
{
    c_.exec(QStringLiteral("DELETE FROM COLProp WHERE DocSName = 'PAY' AND ColName = 'Narration'"));
    open();
    QCOMPARE(col("Narration"), -1);
    IG_->setRowData(1, 6);
    IG_->setTextMatrix(1, col("Account"), QStringLiteral("State Bank"));
    AskedAmounts amounts;
    documents::installAmountSettlement(&amounts);
    VoucherPicks::settlementOffer(*doc_, 1, QStringLiteral("1"), QStringLiteral("15/06/2026"));
    documents::installAmountSettlement(nullptr);
    QVERIFY(amounts.asked.isEmpty());
    QVERIFY(!VoucherPicks::amountLine(*doc_, 1, QStringLiteral("1"), QStringLiteral("15/06/2026")));
}

QTEST_MAIN(TstVoucherPicks)
#include "tst_voucherpicks.moc"
