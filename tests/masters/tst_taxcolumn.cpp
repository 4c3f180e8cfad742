#include "BoxRules.h"
#include "OvikError.h"
#include "MasterDialogFixture.h"
#include "Session.h"
#include "WindowKeys.h"
#include "dlgTaxColumn.h"

#include <QLineEdit>
#include <QPushButton>

using namespace ovik;

class TstTaxColumn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { f_.cleanup(); }

    void save_data();
    void save();
    void spacesOnlyAreEmpty();
    void cancelWritesNothing();
    void failingCheckStopsTheSave();

private:
    static std::unique_ptr<dlgTaxColumn> open(const QString& type, int srNo, bool add, const QString& name)
    {
        auto d = std::make_unique<dlgTaxColumn>();
        d->strType = type;
        d->strSrNo = srNo;
        d->flgAdd = add;
        d->txtValue->setText(name);
        return d;
    }
    static QString rows()
    {
        QStringList out;
        QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT TaxType, SrNo, ColName, SystemCol, ColumnLink FROM TaxRegisterCols "
                                                      "ORDER BY TaxType, SrNo"));
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                               q.value(4).isNull() ? QStringLiteral("NULL") : q.value(4).toString()}
                       .join(u'|');
        return out.join(u';');
    }
    MasterDialogFixture f_;
};

void TstTaxColumn::init()
{
    f_.init();
    // Beside the new year's columns "Sales" and "Purchase" (number 1 each).
    cnCompany().exec(QStringLiteral("INSERT INTO TaxRegisterCols (TaxType, SrNo, ColName, SystemCol, ColumnLink) VALUES "
                                    "('Sales', 2, 'VAT 4%', 1, 'LinkA')"));
}

void TstTaxColumn::save_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("srNo");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    const QString purchase = QStringLiteral("Purchase|1|Purchase|0|NULL;");
    const QString sales = QStringLiteral("Sales|1|Sales|0|NULL;");
    const QString start = purchase + sales + QStringLiteral("Sales|2|VAT 4%|1|LinkA");
    QTest::newRow("rename") << "Sales" << 2 << false << "VAT 5%" << "" << purchase + sales + "Sales|2|VAT 5%|1|LinkA";
    QTest::newRow("own name") << "Sales" << 2 << false << "VAT 4%" << "" << start;
    QTest::newRow("new") << "Sales" << 3 << true << "CST" << "" << start + ";Sales|3|CST|0|NULL";
    QTest::newRow("apostrophe") << "Tax's" << 1 << true << "Cess 'A'" << "" << start + ";Tax's|1|Cess 'A'|0|NULL";
    QTest::newRow("another's name") << "Sales" << 3 << true << "VAT 4%" << "Already exists." << start;
    QTest::newRow("same name, other register") << "Purchase" << 2 << true << "VAT 4%" << ""
                                               << purchase + "Purchase|2|VAT 4%|0|NULL;" + sales + "Sales|2|VAT 4%|1|LinkA";
    QTest::newRow("empty") << "Sales" << 3 << true << "" << "This field can not be empty." << start;
}

void TstTaxColumn::save()
{
    QFETCH(QString, type);
    QFETCH(int, srNo);
    QFETCH(bool, add);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    auto d = open(type, srNo, add, name);
    d->cmdSave->click();
    QCOMPARE(f_.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(d->result() == QDialog::Accepted, message.isEmpty());
    QCOMPARE(rows(), stored);
}

void TstTaxColumn::spacesOnlyAreEmpty()
{
    auto d = open(QStringLiteral("Sales"), 3, true, QStringLiteral("   "));
    d->rules->leave(d->txtValue);
    QCOMPARE(d->txtValue->text(), QString());
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("This field can not be empty.")});
    QCOMPARE(f_.sink().boxes.first().title, AppTitle);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TaxRegisterCols")), 3);
}

void TstTaxColumn::cancelWritesNothing()
{
    auto d = open(QStringLiteral("Sales"), 2, false, QStringLiteral("Other"));
    d->cmdCancel->click();
    QCOMPARE(rows(), QStringLiteral("Purchase|1|Purchase|0|NULL;Sales|1|Sales|0|NULL;Sales|2|VAT 4%|1|LinkA"));
}

void TstTaxColumn::failingCheckStopsTheSave()
{
    // The register table is gone: the check's error is reported and nothing
    // is tried after it.
    cnCompany().exec(QStringLiteral("DROP TABLE TaxRegisterCols"));
    auto d = open(QStringLiteral("Sales"), 2, true, QStringLiteral("CST"));
    d->cmdSave->click();
    QCOMPARE(f_.sink().boxes.size(), 1);
    QVERIFY(f_.sink().boxes.first().title.startsWith(QStringLiteral("Ovik 2.0 - Error No.=")));
    QVERIFY(d->result() != QDialog::Accepted);
}

QTEST_MAIN(TstTaxColumn)
#include "tst_taxcolumn.moc"
