#include "FormFixture.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "Locks.h"
#include "PickList.h"
#include "PickBox.h"
#include "RowTexts.h"
#include "RunState.h"
#include "SettingsWindows.h"
#include "TestEnv.h"
#include "WindowKeys.h"
#include "YearTemplate.h"
#include "frmOpStock.h"

#include <QSysInfo>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using namespace ovik;
using namespace modData;
namespace forms = ovik::test;

// "&Adjust Opening Stock" as a user finds it, in a year as New Company
// makes it with two locations and three items added.
class TstOpStock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void threeItemsSavedAndShownAgain();
    void pickListsListTheirRows();
    void saveBeforeALocation();
    void itemNoLongerAnItem();
    void failedSaveKeepsEverything();
    void failedReadKeepsTheLocation();
    void anotherUserOnTheLocation();
    void changedLinesThenAnother_data();
    void changedLinesThenAnother();
    void closedWithChanges_data();
    void closedWithChanges();
    void chosenAgainComesForward();
    void othersKept();

private:
    frmOpStock* openWindow()
    {
        if (!shell::WindowRegistry::instance().open(keys::frmOpStock)) return nullptr;
        return frmOpStock::current();
    }
    void choose(frmOpStock* w, const QString& id, const QString& name)
    {
        picker_.answers << std::pair{id, name};
        QTest::keyClick(w->txtLocation, Qt::Key_F12);
    }
    int col(frmOpStock* w, const char* name) const { return w->IG->model().ColPos(QString::fromLatin1(name)); }
    // F12 in the line's item cell with the item chosen from the list.
    void pickItem(frmOpStock* w, int row, const QString& id, const QString& name)
    {
        // Lines added as Ctrl+Insert adds them.
        while (w->IG->model().Rows() < row) w->IG->model().AddRow(w->IG->model().Rows() + 1);
        w->IG->SetActiveCell(row, col(w, "Narration"));
        picker_.answers << std::pair{id, name};
        w->IG->model().keyDown(Qt::Key_F12, Qt::NoModifier);
    }
    void type(frmOpStock* w, int row, const char* column, const QString& text)
    {
        w->IG->SetActiveCell(row, col(w, column));
        w->IG->model().setEditText(text);
        w->IG->SetActiveCell(row, 1);
    }
    // A line entered as a user does: item, batch, quantity, unit from its list.
    void line(frmOpStock* w, int row, const QString& id, const QString& name, const QString& batch, const QString& qty,
              const QString& unit)
    {
        pickItem(w, row, id, name);
        type(w, row, "Batch", batch);
        type(w, row, "Quantity", qty);
        w->IG->SetActiveCell(row, col(w, "Unit"));
        picker_.answers << std::pair{unit, unit};
        w->IG->model().keyDown(Qt::Key_F12, Qt::NoModifier);
        w->IG->SetActiveCell(row, 1);
    }
    bool save(frmOpStock* w)
    {
        QPointer<frmOpStock> alive(w);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !alive;
    }
    // The opening rows: LocID SrNo ItemID Narration Batch Quantity Unit InvSign DocID.
    QStringList stored() const
    {
        return forms::rowTexts(c_, QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9"), "sssssdsss",
                               QStringLiteral("SELECT LocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, InvSign, DocID "
                                              "FROM ColVals WHERE DocSName = 'OPSTK' ORDER BY LocID, SrNo"));
    }
    QStringList shownItems(frmOpStock* w) const
    {
        QStringList out;
        const ItemGridModel& m = w->IG->model();
        for (int r = 1; r <= m.Rows(); ++r) out << m.CellTag(r, 1) + u':' + m.TextMatrix(r, 1);
        return out;
    }

    // What the last list opened showed: key and text of each row.
    QStringList listed() const
    {
        QStringList out;
        const FlyListRequest& r = picker_.requests.last();
        for (QSqlQuery q = runListQuery(c_, r.strQuery); q.next();)
            out << q.value(0).toString().trimmed() + u' ' + q.value(r.intSelColNo).toString();
        return out;
    }

    std::unique_ptr<ovik::test::TestEnv> env_;
    DbConn c_;
    forms::QueuedPicker picker_;
    FlyListPicker* oldPicker_ = nullptr;
};

void TstOpStock::init()
{
    env_ = std::make_unique<ovik::test::TestEnv>();
    c_ = env_->openCompany();
    c_.executeBatch(YearTemplate::rowsScript());
    rs().MultiUserLock = true;
    c_.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 1, 5, '111')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (2, 'Godown'), (3, 'Shop')"));
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType) VALUES (7, 'Bolt', 'I'), "
                           "(8, 'O''Neil Nut', 'I'), (9, 'Washer', 'I')"));
    forms::startSession(c_, QDate(2026, 6, 15));
    settings::registerWindows();
    picker_ = forms::QueuedPicker();
    oldPicker_ = setFlyListPicker(&picker_);
}

void TstOpStock::cleanup()
{
    if (frmOpStock* w = frmOpStock::current()) delete w;
    setFlyListPicker(oldPicker_);
    forms::endSession();
    env_.reset();
}

// Three items with units from their list saved for a location, then shown
// again; the quantity typed with grouping, apostrophes stored once.
void TstOpStock::threeItemsSavedAndShownAgain()
{
    frmOpStock* w = openWindow();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Adjust Opening Stock"));
    QCOMPARE(w->txtLocation->toolTip(), QStringLiteral("Press <F12> to select Location"));
    QCOMPARE(w->IG->model().Rows(), 5);
    choose(w, QStringLiteral("2"), QStringLiteral("Godown"));
    QCOMPARE(w->txtLocation->text(), QStringLiteral("Godown"));
    QCOMPARE(w->txtLocation->Tag(), QStringLiteral("2"));
    QCOMPARE(w->IG->model().Rows(), 5);
    line(w, 1, QStringLiteral("7"), QStringLiteral("Bolt"), QStringLiteral("O'Brien"), QStringLiteral("1,250.00"),
         QStringLiteral("Sq'Ft"));
    type(w, 1, "Remark", QStringLiteral(" Ravi's count "));
    // The unit's list is the item's.
    QCOMPARE(picker_.requests.last().strFldName + picker_.requests.last().strExtraFldName, QStringLiteral("txtEditUnitA"));
    line(w, 3, QStringLiteral("8"), QStringLiteral("O'Neil Nut"), QString(), QStringLiteral("4"), QStringLiteral("Kg"));
    line(w, 4, QStringLiteral("9"), QStringLiteral("Washer"), QString(), QStringLiteral("10"), QStringLiteral("Nos"));
    type(w, 2, "Remark", QStringLiteral("no item"));
    QVERIFY(w->changed());
    QVERIFY(save(w));
    QCOMPARE(stored(), (QStringList{"2 1 7 Bolt O'Brien 1250 Sq'Ft IN 0", "2 3 8 O'Neil Nut  4 Kg IN 0",
                                    "2 4 9 Washer  10 Nos IN 0"}));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT Remark FROM ColVals WHERE DocSName = 'OPSTK' AND SrNo = 1")).toString(),
             QStringLiteral("Ravi's count"));
    QVERIFY(env_->sink().boxes.isEmpty());
    // No lock is left behind.
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);

    w = openWindow();
    QVERIFY(w);
    choose(w, QStringLiteral("2"), QStringLiteral("Godown"));
    QCOMPARE(shownItems(w), (QStringList{"7:Bolt", "8:O'Neil Nut", "9:Washer", ":"}));
    QVERIFY(!w->changed());
}

// The three lists as the year database holds them: the locations by
// name, the items (no narrations), the units of the line's item.
void TstOpStock::pickListsListTheirRows()
{
    c_.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType) VALUES (10, 'Freight', 'N')"));
    // Nos and Kg come with the year; a box holds twelve.
    c_.exec(QStringLiteral("INSERT INTO TAB_Units (TabSrNo, UnitName, BaseUnitName, ConvFactor) VALUES (3, 'Box', 'Nos', 12)"));
    c_.exec(QStringLiteral("INSERT INTO TAB_ItemMST (TabSrNo, ItemID, Stockunit) VALUES (1, 7, 'Nos'), (2, 8, 'Kg')"));
    frmOpStock* w = openWindow();
    choose(w, QStringLiteral("2"), QStringLiteral("Godown"));
    // The year's own location comes with it.
    QCOMPARE(listed(), (QStringList{"2 Godown", "1 Main Location", "3 Shop"}));
    pickItem(w, 1, QStringLiteral("7"), QStringLiteral("Bolt"));
    QCOMPARE(listed(), (QStringList{"7 Bolt", "8 O'Neil Nut", "9 Washer"}));
    w->IG->SetActiveCell(1, col(w, "Unit"));
    picker_.answers << std::pair{QStringLiteral("Box"), QStringLiteral("Box")};
    w->IG->model().keyDown(Qt::Key_F12, Qt::NoModifier);
    QCOMPARE(listed(), (QStringList{"Box Box", "Nos Nos"}));
    QCOMPARE(w->IG->model().TextMatrix(1, col(w, "Unit")), QStringLiteral("Box"));
}

void TstOpStock::saveBeforeALocation()
{
    frmOpStock* w = openWindow();
    QVERIFY(w);
    pickItem(w, 1, QStringLiteral("7"), QStringLiteral("Bolt"));
    QVERIFY(!save(w));
    QVERIFY(stored().isEmpty());
    QVERIFY(env_->sink().boxes.isEmpty());
}

// A stored line whose item became a narration is shown with its stored
// name and kept by the next Save.
void TstOpStock::itemNoLongerAnItem()
{
    frmOpStock* w = openWindow();
    choose(w, QStringLiteral("2"), QStringLiteral("Godown"));
    line(w, 1, QStringLiteral("8"), QStringLiteral("O'Neil Nut"), QString(), QStringLiteral("4"), QStringLiteral("Kg"));
    QVERIFY(save(w));
    c_.exec(QStringLiteral("UPDATE TAB_NarrMst SET NarrType = 'N' WHERE TabSrNo = 8"));
    w = openWindow();
    choose(w, QStringLiteral("2"), QStringLiteral("Godown"));
    QCOMPARE(shownItems(w).value(0), QStringLiteral("8:O'Neil Nut"));
    line(w, 2, QStringLiteral("7"), QStringLiteral("Bolt"), QString(), QStringLiteral("1"), QStringLiteral("Nos"));
    QVERIFY(save(w));
    QCOMPARE(stored(), (QStringList{"2 1 8 O'Neil Nut  4 Kg IN 0", "2 2 7 Bolt  1 Nos IN 0"}));
}

// The database refuses the third line: the stored lines stay as they were
// and the window stays open with its lines.
void TstOpStock::failedSaveKeepsEverything()
{
    frmOpStock* w = openWindow();
    choose(w, QStringLiteral("2"), QStringLiteral("Godown"));
    line(w, 1, QStringLiteral("7"), QStringLiteral("Bolt"), QString(), QStringLiteral("1"), QStringLiteral("Nos"));
    QVERIFY(save(w));
    const QStringList before = stored();
    const bool pg = c_.backend() == Backend::PostgreSQL;
    if (pg) {
        c_.exec(QStringLiteral("CREATE OR REPLACE FUNCTION fail_third() RETURNS trigger AS $$ BEGIN IF NEW.SrNo = 3 "
                               "THEN RAISE EXCEPTION 'line refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        c_.exec(QStringLiteral("CREATE TRIGGER FailThird BEFORE INSERT ON ColVals FOR EACH ROW EXECUTE FUNCTION fail_third()"));
    } else {
        c_.exec(QStringLiteral("CREATE TRIGGER FailThird BEFORE INSERT ON ColVals WHEN NEW.SrNo = 3 "
                               "BEGIN SELECT RAISE(ABORT, 'line refused'); END"));
    }
    w = openWindow();
    choose(w, QStringLiteral("2"), QStringLiteral("Godown"));
    for (int r = 1; r <= 3; ++r)
        line(w, r, QStringLiteral("9"), QStringLiteral("Washer"), QString(), QString::number(r), QStringLiteral("Nos"));
    QVERIFY(!save(w));
    QCOMPARE(stored(), before);
    QCOMPARE(env_->sink().boxes.size(), 1);
    QCOMPARE(shownItems(w).mid(0, 3), (QStringList{"9:Washer", "9:Washer", "9:Washer"}));
    QVERIFY(w->changed());
    c_.exec(pg ? QStringLiteral("DROP TRIGGER FailThird ON ColVals") : QStringLiteral("DROP TRIGGER FailThird"));
}

// The next location's lines cannot be read: the location shown stays with
// its lines and its lock, the other is not held; a Save stores them where
// they belong.
void TstOpStock::failedReadKeepsTheLocation()
{
    frmOpStock* w = openWindow();
    choose(w, QStringLiteral("2"), QStringLiteral("Godown"));
    line(w, 1, QStringLiteral("7"), QStringLiteral("Bolt"), QString(), QStringLiteral("1"), QStringLiteral("Nos"));
    env_->sink().answers << MsgResult::No;
    c_.exec(QStringLiteral("ALTER TABLE ColVals RENAME TO ColValsAway"));
    choose(w, QStringLiteral("3"), QStringLiteral("Shop"));
    c_.exec(QStringLiteral("ALTER TABLE ColValsAway RENAME TO ColVals"));
    QCOMPARE(env_->sink().boxes.size(), 2);  // the question, then the error
    QCOMPARE(w->txtLocation->Tag(), QStringLiteral("2"));
    QCOMPARE(w->txtLocation->text(), QStringLiteral("Godown"));
    QCOMPARE(shownItems(w).value(0), QStringLiteral("7:Bolt"));
    QVERIFY(LockTab(QStringLiteral("Ravi"), QStringLiteral("OPSTK"), 3));
    QVERIFY(!LockTab(QStringLiteral("Ravi"), QStringLiteral("OPSTK"), 2));
    QVERIFY(save(w));
    QCOMPARE(stored(), QStringList{"2 1 7 Bolt  1 Nos IN 0"});
}

// Another user has the location open: the lock's message, nothing loads.
void TstOpStock::anotherUserOnTheLocation()
{
    QVERIFY(LockTab(QStringLiteral("Ravi"), QStringLiteral("OPSTK"), 2));
    frmOpStock* w = openWindow();
    choose(w, QStringLiteral("2"), QStringLiteral("Godown"));
    QCOMPARE(env_->sink().boxes.size(), 1);
    QVERIFY(env_->sink().boxes[0].text.startsWith(QStringLiteral("Ravi on ") + QSysInfo::machineHostName() + QStringLiteral(" is using this record.")));
    QCOMPARE(w->txtLocation->Tag(), QString());
    QCOMPARE(w->txtLocation->text(), QString());
    // The window's own location is its while open, and given back on close.
    choose(w, QStringLiteral("3"), QStringLiteral("Shop"));
    QVERIFY(!LockTab(QStringLiteral("Ravi"), QStringLiteral("OPSTK"), 3));
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(LockTab(QStringLiteral("Ravi"), QStringLiteral("OPSTK"), 3));
}

void TstOpStock::changedLinesThenAnother_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("location");  // the Tag afterwards
    QTest::newRow("No: dropped") << int(MsgResult::No) << "3";
    QTest::newRow("Cancel: kept") << int(MsgResult::Cancel) << "2";
    QTest::newRow("Yes: stored, then on") << int(MsgResult::Yes) << "3";
}

// Changed lines, another location chosen: the question; No drops them,
// Cancel keeps them and the location, Yes stores them first.
void TstOpStock::changedLinesThenAnother()
{
    QFETCH(int, answer);
    QFETCH(QString, location);
    frmOpStock* w = openWindow();
    choose(w, QStringLiteral("2"), QStringLiteral("Godown"));
    line(w, 1, QStringLiteral("7"), QStringLiteral("Bolt"), QString(), QStringLiteral("1"), QStringLiteral("Nos"));
    env_->sink().answers << MsgResult(answer);
    choose(w, QStringLiteral("3"), QStringLiteral("Shop"));
    QCOMPARE(env_->sink().texts(), QStringList{"Do you want to save the changes?"});
    QCOMPARE(w->txtLocation->Tag(), location);
    QCOMPARE(shownItems(w).value(0), location == u"2" ? QStringLiteral("7:Bolt") : QStringLiteral(":"));
    QCOMPARE(stored().size(), answer == int(MsgResult::Yes) ? 1 : 0);
}

void TstOpStock::closedWithChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("rows");  // stored afterwards
    QTest::newRow("Yes: stored, closed") << int(MsgResult::Yes) << true << 1;
    QTest::newRow("No: dropped, closed") << int(MsgResult::No) << true << 0;
    QTest::newRow("Cancel: the window stays") << int(MsgResult::Cancel) << false << 0;
}

// Closed other than by Cancel with changed lines: the same question; the
// lock stays with an open window and goes with a closed one.
void TstOpStock::closedWithChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(int, rows);
    QPointer<frmOpStock> w = openWindow();
    choose(w, QStringLiteral("2"), QStringLiteral("Godown"));
    line(w, 1, QStringLiteral("7"), QStringLiteral("Bolt"), QString(), QStringLiteral("1"), QStringLiteral("Nos"));
    env_->sink().answers << MsgResult(answer);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(env_->sink().texts(), QStringList{"Do you want to save the changes?"});
    QCOMPARE(w.isNull(), closed);
    QCOMPARE(stored().size(), rows);
    QCOMPARE(LockTab(QStringLiteral("Ravi"), QStringLiteral("OPSTK"), 2), closed);
    if (!closed) QCOMPARE(shownItems(w).value(0), QStringLiteral("7:Bolt"));
}

// The menu chosen again brings the window forward as it is.
void TstOpStock::chosenAgainComesForward()
{
    frmOpStock* w = openWindow();
    choose(w, QStringLiteral("2"), QStringLiteral("Godown"));
    line(w, 1, QStringLiteral("7"), QStringLiteral("Bolt"), QString(), QStringLiteral("1"), QStringLiteral("Nos"));
    QCOMPARE(openWindow(), w);
    QCOMPARE(w->txtLocation->Tag(), QStringLiteral("2"));
    QCOMPARE(shownItems(w).value(0), QStringLiteral("7:Bolt"));
    QVERIFY(w->changed());
}

// The Save of one location keeps the other's lines and the documents' lines.
void TstOpStock::othersKept()
{
    c_.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Quantity, Unit, InvSign, LocID) "
                           "VALUES ('II', 5, 1, 7, 'Bolt', 3, 'Nos', 'OUT', 2)"));
    frmOpStock* w = openWindow();
    choose(w, QStringLiteral("3"), QStringLiteral("Shop"));
    line(w, 1, QStringLiteral("9"), QStringLiteral("Washer"), QString(), QStringLiteral("2"), QStringLiteral("Nos"));
    QVERIFY(save(w));
    w = openWindow();
    choose(w, QStringLiteral("2"), QStringLiteral("Godown"));
    line(w, 1, QStringLiteral("7"), QStringLiteral("Bolt"), QString(), QStringLiteral("5"), QStringLiteral("Nos"));
    QVERIFY(save(w));
    QCOMPARE(stored(), (QStringList{"2 1 7 Bolt  5 Nos IN 0", "3 1 9 Washer  2 Nos IN 0"}));
    QCOMPARE(c_.scalar(QStringLiteral("SELECT COUNT(*) FROM ColVals WHERE DocSName = 'II'")).toInt(), 1);
}

QTEST_MAIN(TstOpStock)
#include "tst_opstock.moc"
