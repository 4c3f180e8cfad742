#include "BoxRules.h"
#include "OvikError.h"
#include "MasterDialogFixture.h"
#include "Session.h"
#include "TaxColumns.h"
#include "WindowKeys.h"
#include "dlgTaxColumn.h"

#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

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
    // The rows the test added, the year's own left out.
    QString rows() const
    {
        QStringList out;
        QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT TaxType, SrNo, ColName, SystemCol, ColumnLink FROM TaxRegisterCols "
                                                      "ORDER BY TaxType, SrNo"));
        while (q.next()) {
            if (yearRows_.contains(q.value(0).toString() + u'|' + q.value(1).toString())) continue;
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                               q.value(4).isNull() ? QStringLiteral("NULL") : q.value(4).toString()}
                       .join(u'|');
        }
        return out.join(u';');
    }
    // A register's first free number when the test began, plus offset.
    int number(const QString& type, int offset) const { return first_.value(type, 1) + offset; }
    // {S}, {S+1}, {P} and {T}: the numbers of the sales, purchase and
    // "Tax's" registers' first free ones.
    QString numbered(QString text) const
    {
        return text.replace(QStringLiteral("{S+1}"), QString::number(number(QStringLiteral("Sales"), 1)))
            .replace(QStringLiteral("{S}"), QString::number(number(QStringLiteral("Sales"), 0)))
            .replace(QStringLiteral("{P}"), QString::number(number(QStringLiteral("Purchase"), 0)))
            .replace(QStringLiteral("{T}"), QString::number(number(QStringLiteral("Tax's"), 0)));
    }
    MasterDialogFixture f_;
    QSet<QString> yearRows_;   // "type|number" of the year's own columns
    QHash<QString, int> first_;
};

void TstTaxColumn::init()
{
    f_.init();
    yearRows_.clear();
    first_.clear();
    QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT TaxType, SrNo FROM TaxRegisterCols"));
    while (q.next()) yearRows_ << q.value(0).toString() + u'|' + q.value(1).toString();
    for (const char* t : {"Sales", "Purchase", "Tax's"})
        first_.insert(QString::fromLatin1(t), ovik::masters::NextTaxColumnSrNo(cnCompany(), QString::fromLatin1(t)));
    // A column as the year might hold one: a system column with a link.
    cnCompany().exec(QStringLiteral("INSERT INTO TaxRegisterCols (TaxType, SrNo, ColName, SystemCol, ColumnLink) VALUES "
                                    "('Sales', ?, 'VAT 4%', 1, 'LinkA')"),
                     {number(QStringLiteral("Sales"), 0)});
}

void TstTaxColumn::save_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("offset");  // from the register's first free number
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    const QString start = QStringLiteral("Sales|{S}|VAT 4%|1|LinkA");
    QTest::newRow("rename") << "Sales" << 0 << false << "VAT 5%" << "" << "Sales|{S}|VAT 5%|1|LinkA";
    QTest::newRow("own name") << "Sales" << 0 << false << "VAT 4%" << "" << start;
    QTest::newRow("new") << "Sales" << 1 << true << "CST" << "" << start + ";Sales|{S+1}|CST|0|NULL";
    QTest::newRow("apostrophe") << "Tax's" << 0 << true << "Cess 'A'" << "" << start + ";Tax's|{T}|Cess 'A'|0|NULL";
    QTest::newRow("another's name") << "Sales" << 1 << true << "VAT 4%" << "Already exists." << start;
    QTest::newRow("same name, other register") << "Purchase" << 0 << true << "VAT 4%" << ""
                                               << "Purchase|{P}|VAT 4%|0|NULL;" + start;
    QTest::newRow("empty") << "Sales" << 1 << true << "" << "This field can not be empty." << start;
}

void TstTaxColumn::save()
{
    QFETCH(QString, type);
    QFETCH(int, offset);
    QFETCH(bool, add);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    auto d = open(type, number(type, offset), add, name);
    d->cmdSave->click();
    QCOMPARE(f_.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(d->result() == QDialog::Accepted, message.isEmpty());
    QCOMPARE(rows(), numbered(stored));
}

void TstTaxColumn::spacesOnlyAreEmpty()
{
    auto d = open(QStringLiteral("Sales"), number(QStringLiteral("Sales"), 1), true, QStringLiteral("   "));
    d->rules->leave(d->txtValue);
    QCOMPARE(d->txtValue->text(), QString());
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("This field can not be empty.")});
    QCOMPARE(f_.sink().boxes.first().title, AppTitle);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TaxRegisterCols")), yearRows_.size() + 1);
}

void TstTaxColumn::cancelWritesNothing()
{
    auto d = open(QStringLiteral("Sales"), number(QStringLiteral("Sales"), 0), false, QStringLiteral("Other"));
    d->cmdCancel->click();
    QCOMPARE(rows(), numbered(QStringLiteral("Sales|{S}|VAT 4%|1|LinkA")));
}

void TstTaxColumn::failingCheckStopsTheSave()
{
    // The register table is gone: the check's error is reported and nothing
    // is tried after it.
    cnCompany().exec(QStringLiteral("DROP TABLE TaxRegisterCols"));
    auto d = open(QStringLiteral("Sales"), number(QStringLiteral("Sales"), 1), true, QStringLiteral("CST"));
    d->cmdSave->click();
    QCOMPARE(f_.sink().boxes.size(), 1);
    QVERIFY(f_.sink().boxes.first().title.startsWith(QStringLiteral("Ovik 2.0 - Error No.=")));
    QVERIFY(d->result() != QDialog::Accepted);
}

QTEST_MAIN(TstTaxColumn)
#include "tst_taxcolumn.moc"
