/*
 * Runs dlgLocation against the database prepared by MasterDialogFixture and judges it by the rows
 * left in TAB_Locations, the message boxes collected and the dialog's result. The tests drive the
 * dialog's own widgets as a user would, through two helpers: one loads a dialog, the other also
 * fills it in and clicks Save. The fixture is set up and torn down around every test, so row
 * counts are compared with its starter constants.
 */
#include "MasterDialogFixture.h"
#include "PickBox.h"
#include "dlgLocation.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace ovik;

class TstLocationDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { f_.init(); }
    void cleanup() { f_.cleanup(); }

    void apostropheStoredOnceAndFound();
    void unchangedSaveIsNoDuplicate();
    void emptyNameRefused();
    void alwaysTheLocationsTable();
    void editedLocationGone();
    void cancelWritesNothing();

private:
    // Form_Load comes last because it works from the fields set before it. With add false the
    // boxes then hold the stored record of that id. The caller owns the dialog.
    static std::unique_ptr<dlgLocation> open(qint64 id, bool add, const QString& tabName = {})
    {
        auto d = std::make_unique<dlgLocation>();
        d->strMSTSrNo = static_cast<qint32>(id);
        d->strTabName = tabName;
        d->flgAdd = add;
        d->Form_Load();
        return d;
    }
    static void save(qint64 id, bool add, const QString& name, const QString& address = {})
    {
        auto d = open(id, add);
        d->txtLocName->setText(name);
        d->txtAddress->setPlainText(address);
        d->cmdSave->click();
    }
    MasterDialogFixture f_;
};

void TstLocationDialog::apostropheStoredOnceAndFound()
{
    save(2, true, QStringLiteral(" O'Neil's Yard "), QStringLiteral("Plot 4\nRing Road"));
    // The outer spaces are gone, each apostrophe is stored once and the line break is kept.
    // LocGroup is empty, which gives the trailing bar.
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT LocName, LocAddress, LocGroup FROM TAB_Locations WHERE TabSrNo = 2")),
             QStringLiteral("O'Neil's Yard|Plot 4\nRing Road|"));
    // Another id and other letter case still make the same name, so this save adds no row.
    save(3, true, QStringLiteral("o'neil's yard"));
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("This Location already exists.")});
    QCOMPARE(f_.sink().boxes.first().title, QStringLiteral("Dulicate Entry."));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Locations")), MasterDialogFixture::kStarterLocations + 1);
}

void TstLocationDialog::unchangedSaveIsNoDuplicate()
{
    save(2, true, QStringLiteral("Godown"));
    // Record 2 saved under its own name must not be matched against itself.
    auto d = open(2, false);
    QCOMPARE(d->txtLocName->text(), QStringLiteral("Godown"));
    d->cmdSave->click();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QVERIFY(f_.sink().boxes.isEmpty());
}

void TstLocationDialog::emptyNameRefused()
{
    auto d = open(2, true);
    d->txtAddress->setPlainText(QStringLiteral("somewhere"));
    d->cmdSave->click();
    QCOMPARE(f_.messages(), QStringList{QStringLiteral("Location Name can not be empty.")});
    QCOMPARE(f_.sink().boxes.first().title, QStringLiteral("Empty Field."));
    QVERIFY(d->result() != QDialog::Accepted);
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Locations")), MasterDialogFixture::kStarterLocations);
}

void TstLocationDialog::alwaysTheLocationsTable()
{
    // The caller's Units is replaced by Locations during loading, so the save leaves TAB_Units
    // alone.
    auto d = open(3, true, QStringLiteral("Units"));
    QCOMPARE(d->strTabName, QStringLiteral("Locations"));
    d->txtLocName->setText(QStringLiteral("Shop"));
    d->cmdSave->click();
    QCOMPARE(MasterDialogFixture::rowOf(QStringLiteral("SELECT TabSrNo, LocName FROM TAB_Locations WHERE TabSrNo = 3")),
             QStringLiteral("3|Shop"));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Units")), MasterDialogFixture::kStarterUnits);
}

void TstLocationDialog::editedLocationGone()
{
    save(2, true, QStringLiteral("Godown"));
    auto d = open(2, false);
    // The row goes after the dialog has loaded it. The save must then report the loss and not
    // insert the record anew, hence the final count of 0.
    cnCompany().exec(QStringLiteral("DELETE FROM TAB_Locations"));
    d->txtLocName->setText(QStringLiteral("Store"));
    d->cmdSave->click();
    QVERIFY(d->result() != QDialog::Accepted);
    QCOMPARE(f_.sink().boxes.size(), 1);
    QVERIFY(f_.sink().boxes.first().text.contains(QStringLiteral("This record no longer exists.")));
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Locations")), 0);
}

void TstLocationDialog::cancelWritesNothing()
{
    auto d = open(2, true);
    d->txtLocName->setText(QStringLiteral("Godown"));
    d->cmdCancel->click();
    QCOMPARE(MasterDialogFixture::count(QStringLiteral("TAB_Locations")), MasterDialogFixture::kStarterLocations);
}

QTEST_MAIN(TstLocationDialog)
#include "tst_locationdialog.moc"
