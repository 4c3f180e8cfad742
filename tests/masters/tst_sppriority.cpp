#include "ItemGrid.h"
#include "MasterDialogFixture.h"
#include "RunState.h"
#include "SupplierPriorities.h"
#include "dlgSPPriority.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace ovik;
using namespace ovik::masters;

class TstSPPriority : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { f_.cleanup(); }

    void layoutFromColumnRows();
    void noSuppliersOneEmptyRow();
    void gapsKeepPriorities();
    void movesAtTheEnds_data();
    void movesAtTheEnds();
    void sameSupplierTwice();
    void cancelLeavesTheTable();
    void goneSupplierDropsOut();

private:
    static void supplier(qint64 id, const QString& name)
    {
        cnCompany().exec(QStringLiteral("INSERT INTO TAB_Parties (TabSrNo, PartyType, Name) VALUES (?, 'S', ?)"), {id, name});
    }
    std::unique_ptr<dlgSPPriority> open(qint64 item)
    {
        auto d = std::make_unique<dlgSPPriority>();
        d->strMSTSrNo = static_cast<qint32>(item);
        d->txtItemName->setText(QStringLiteral("Bolt"));
        d->Form_Load();
        d->show();
        QApplication::setActiveWindow(d.get());
        if (!QTest::qWaitForWindowActive(d.get())) qWarning("not active");
        return d;
    }
    // Picks a supplier into row r through the grid's own list.
    void pick(dlgSPPriority& d, int r, const QString& key, const QString& text) { f_.pickInGrid(*d.IG, r, key, text); }
    static QStringList grid(const dlgSPPriority& d)
    {
        QStringList out;
        for (int r = 1; r <= d.IG->Rows(); ++r)
            out << d.IG->TextMatrix(r, 0) + u'|' + QString::number(d.IG->RowData(r)) + u'|' + d.IG->TextMatrix(r, 1);
        return out;
    }
    static QStringList stored(qint64 item)
    {
        QStringList out;
        QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT PartyID, PSrNo FROM SPPriority WHERE ItemID = ? ORDER BY PSrNo"), {item});
        while (q.next()) out << q.value(0).toString() + u'@' + q.value(1).toString();
        return out;
    }
    MasterDialogFixture f_;
};

void TstSPPriority::init()
{
    f_.init();
    rs().opt.op_var_ListKey = 123;
    supplier(1, QStringLiteral("Alpha"));
    supplier(2, QStringLiteral("Beta"));
}

void TstSPPriority::layoutFromColumnRows()
{
    auto d = open(9);
    QCOMPARE(d->IG->Cols(), 1);
    QCOMPARE(d->IG->TextMatrix(0, 1), QStringLiteral("Supplier"));
    QCOMPARE(d->IG->ColName(1), QStringLiteral("Supplier"));
    pick(*d, 1, QStringLiteral("2"), QStringLiteral("Beta"));
    QCOMPARE(f_.picker.requests.size(), 1);
    QCOMPARE(f_.picker.requests.first().strFormName, QStringLiteral("dlgSPPriority"));
    QVERIFY(f_.picker.requests.first().strQuery.contains(QStringLiteral("TAB_Parties")));
    QCOMPARE(grid(*d), QStringList{QStringLiteral("1|2|Beta")});
}

void TstSPPriority::noSuppliersOneEmptyRow()
{
    auto d = open(9);
    QCOMPARE(grid(*d), QStringList{QStringLiteral("1|0|")});
}

void TstSPPriority::gapsKeepPriorities()
{
    {
        auto d = open(9);
        pick(*d, 1, QStringLiteral("1"), QStringLiteral("Alpha"));
        d->IG->AddRow(2);
        d->IG->AddRow(3);
        pick(*d, 3, QStringLiteral("2"), QStringLiteral("Beta"));
        QCOMPARE(grid(*d), (QStringList{"1|1|Alpha", "2|0|", "3|2|Beta"}));
        d->cmdOK->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }
    QCOMPARE(stored(9), (QStringList{"1@1", "2@3"}));
    auto e = open(9);
    QCOMPARE(grid(*e), (QStringList{"1|1|Alpha", "2|2|Beta", "3|0|"}));
}

void TstSPPriority::movesAtTheEnds_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("up on the first") << 1 << true << QStringList{"1|1|Alpha", "2|2|Beta", "3|0|"};
    QTest::newRow("down on the last") << 3 << false << QStringList{"1|1|Alpha", "2|2|Beta", "3|0|"};
    QTest::newRow("up") << 2 << true << QStringList{"1|2|Beta", "2|1|Alpha", "3|0|"};
    QTest::newRow("down") << 1 << false << QStringList{"1|2|Beta", "2|1|Alpha", "3|0|"};
}

void TstSPPriority::movesAtTheEnds()
{
    QFETCH(int, row);
    QFETCH(bool, up);
    QFETCH(QStringList, after);
    SaveSupplierPriorities(cnCompany(), 9, {{1, {}, 1}, {2, {}, 2}});
    auto d = open(9);
    d->IG->SetActiveCell(row, 1);
    (up ? d->cmdUp : d->cmdDown)->click();
    QCOMPARE(grid(*d), after);
}

void TstSPPriority::sameSupplierTwice()
{
    auto d = open(9);
    pick(*d, 1, QStringLiteral("1"), QStringLiteral("Alpha"));
    d->IG->AddRow(2);
    pick(*d, 2, QStringLiteral("1"), QStringLiteral("Alpha"));
    d->cmdOK->click();
    QCOMPARE(stored(9), (QStringList{"1@1", "1@2"}));
}

void TstSPPriority::cancelLeavesTheTable()
{
    SaveSupplierPriorities(cnCompany(), 9, {{1, {}, 1}});
    auto d = open(9);
    pick(*d, 2, QStringLiteral("2"), QStringLiteral("Beta"));
    d->cmdCancel->click();
    QCOMPARE(stored(9), QStringList{QStringLiteral("1@1")});
}

void TstSPPriority::goneSupplierDropsOut()
{
    SaveSupplierPriorities(cnCompany(), 9, {{1, {}, 1}, {2, {}, 2}});
    cnCompany().exec(QStringLiteral("DELETE FROM TAB_Parties WHERE TabSrNo = 1"));
    auto d = open(9);
    QCOMPARE(grid(*d), (QStringList{"1|2|Beta", "2|0|"}));
    d->cmdOK->click();
    QCOMPARE(stored(9), QStringList{QStringLiteral("2@1")});
}

QTEST_MAIN(TstSPPriority)
#include "tst_sppriority.moc"
