/*
 * Checks that a master record still named by a document or by another master can not be deleted,
 * and that an unused one can. For each data row makeMaster() creates a record through its own save
 * function, writeUse() writes an invoice or a charge template that may name it, and the test then
 * calls the delete. It compares the outcome with the rows left, the messages shown and the locks.
 * Made carries the record's table, id and name from one step to the next.
 */
#include "Accounts.h"
#include "Charges.h"
#include "Items.h"
#include "Locations.h"
#include "MasterCommands.h"
#include "MasterDialogFixture.h"
#include "MasterDispatch.h"
#include "Masters.h"
#include "Narrations.h"
#include "Parties.h"
#include "PrcCatList.h"
#include "PrcCats.h"
#include "RecordStore.h"
#include "Units.h"
#include "Vehicles.h"
#include "WindowKeys.h"

#include <QtTest>

using namespace ovik;
using namespace ovik::masters;

namespace {

// A master record as its own logic writes it.
struct Made {
    QString list;   // the master list name, "PrcCats" for the price-category window
    QString table;  // its table and id column
    // Holds for the lists made below except PrcCats, which sets its own column.
    QString idColumn = QStringLiteral("TabSrNo");
    qint64 id = 0;
    QString name;  // what documents keep where they name it, not number it
};

const QString kUser = QStringLiteral("Admin");

// Takes one of the list names handled below. For another name the id stays 0, and the test stops
// at its check of the id.
Made makeMaster(const QString& list)
{
    const DbConn c = cnCompany();
    Made m{list, {}};
    // The record's table; its next id.
    const auto at = [&](const QString& table) {
        // Sets table and id together, so the count after the delete looks in the table the id came
        // from. Some branches call it just for that and then use m.id.
        m.table = table;
        return m.id = modData::NextId(c, m.table);
    };
    if (list == u"Items") {
        ItemDetails d;
        d.id = at(QStringLiteral("TAB_NarrMst"));
        d.code = QStringLiteral("W1");
        d.name = QStringLiteral("Widget");
        SaveItem(c, d, true, {}, {});
    } else if (list == u"Narrations") {
        NarrationDetails d;
        d.id = at(QStringLiteral("TAB_NarrMst"));
        d.name = QStringLiteral("Being freight paid");
        SaveNarration(c, d, true, {});
    } else if (list == u"Units") {
        at(QStringLiteral("TAB_Units"));
        // Documents and items name a unit by this text, so it has to be the name that is saved.
        m.name = QStringLiteral("Box");
        SaveUnit(c, UnitDetails{m.id, m.name, m.name, QStringLiteral("Count"), QStringLiteral("Count"), {}, {}}, true);
    } else if (list == u"Locations") {
        at(QStringLiteral("TAB_Locations"));
        SaveLocation(c, LocationDetails{m.id, QStringLiteral("Back Store"), {}, {}}, true);
    } else if (list == u"Customers") {
        PartyDetails d;
        d.id = at(QStringLiteral("TAB_Parties"));
        d.kind = QStringLiteral("Customer");
        d.code = QStringLiteral("RT");
        d.name = QStringLiteral("Ravi Traders");
        SaveParty(c, d, true, {}, kUser);
    } else if (list == u"Accounts") {
        AccountDetails d;
        d.id = at(QStringLiteral("TAB_AccMst"));
        d.code = QStringLiteral("FRT");
        d.name = QStringLiteral("Freight Outward");
        // The opening balance gives the account a posting of its own in ACCPST from the start. The
        // delete must not take that row for a use.
        d.opBalance = Decimal::parse(QStringLiteral("250")).value();
        d.opSign = QStringLiteral("Dr");
        SaveAccount(c, d, true, {});
    } else if (list == u"Charges") {
        at(QStringLiteral("TAB_Charges"));
        // The header is saved first, then row 1 with the header's id, so that a delete has a
        // dependent row to take along.
        settings::SaveChargeHeader(c, settings::ChargeHeader{m.id, QStringLiteral("Local Sale"), {}, 0, 0}, true);
        settings::ChargeRow r;
        r.tmplId = m.id;
        r.srNo = 1;
        r.name = r.caption = QStringLiteral("Packing");
        settings::SaveChargeRow(c, r, true, {});
    } else if (list == u"PrcCats") {
        m.table = QStringLiteral("PrcCats");
        m.idColumn = QStringLiteral("PrcCatID");
        m.id = modData::NextId(c, m.table, m.idColumn);
        // The save is given the type as Customer, the numbering as the letter C.
        SavePrcCat(c, PrcCatDetails{m.id, QStringLiteral("Customer"), NextPrcCatSrNo(c, QStringLiteral("C")), QStringLiteral("Wholesale")},
                   true);
    } else if (list == u"Vehicles" || list == u"MDNs") {
        const MeterKind kind = list == u"Vehicles" ? MeterKind::Vehicle : MeterKind::MDN;
        // Gives TAB_Vehicles or TAB_MDNs.
        at(QStringLiteral("TAB_") + list);
        SaveMeterRecord(c, kind, MeterRecord{m.id, QStringLiteral("ka01ab1234"), 0, QStringLiteral("Truck")}, true, {});
        // Read back after the save, because a document has to name the record by the number as it
        // is stored, which need not be the text passed in.
        m.name = ReadMeterRecord(c, kind, m.id)->number;
    }
    return m;
}

// One saved invoice, its rows as the document save writes them, naming the
// record where use says.
void writeUse(const QString& use, const Made& m)
{
    const DbConn c = cnCompany();
    // No use means no document at all. That differs from "unnamed", which matches none of the
    // cases below and so writes an invoice that names no master.
    if (use.isEmpty()) return;
    if (use == u"template row" || use == u"template purchase row") {
        // Here the use is in another master, not in a document. A new charge template gets a
        // second row, numbered 2 after the one makeMaster() wrote, and the account goes into one
        // of the row's two account fields.
        const Made t = makeMaster(QStringLiteral("Charges"));
        settings::ChargeRow r;
        r.tmplId = t.id;
        r.srNo = 2;
        r.name = QStringLiteral("Freight");
        r.caption = QStringLiteral("Freight");
        (use == u"template row" ? r.sAccId : r.pAccId) = m.id;
        settings::SaveChargeRow(c, r, true, {});
        return;
    }
    auto is = [&](const char* u) { return use == QLatin1String(u); };
    const qint64 doc = modData::NextId(c, QStringLiteral("TAB_DOCHdr"));
    // Vehicles and MDNs are named on invoices of kinds PPSP and SPSP. The other uses are written
    // on kind II.
    const QString kind = is("vehicle") ? QStringLiteral("PPSP") : is("mdn") ? QStringLiteral("SPSP") : QStringLiteral("II");
    // 0 stands for no record. A use matches one of these fields at most, so a refusal can be put
    // down to that one field.
    auto idIf = [&](bool on) { return on ? m.id : qint64(0); };
    c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocDate, ChargeTmplID, ACCID, "
                          "PartyID, PartyType, DocPrcCatID, ConsineeID) VALUES (?, ?, '', ?, '', ?, ?, ?, ?, 'C', ?, ?)"),
           {doc, kind, QString::number(doc), QDateTime(QDate(2026, 4, 10), QTime(0, 0)), idIf(is("template")),
            idIf(is("header account")), idIf(is("party")), idIf(is("price category")), idIf(is("consignee"))});
    // The line names its item and location by id, but its unit by name.
    c.exec(QStringLiteral("INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, InvSign, LocID, "
                          "Remark) VALUES (?, ?, 1, ?, '', '', 2, ?, 15, '-', ?, '')"),
           {kind, doc, idIf(is("item")), is("unit") ? m.name : QString(), idIf(is("location"))});
    // This posting carries the invoice's kind and id, unlike the account's own OPBAL row with
    // DocID 0. For the use "posting" it is the row that has to hold the account.
    c.exec(QStringLiteral("INSERT INTO ACCPST (DocSName, DocID, SrNo, ChargeType, NarrID, Narration, Amount, AccID, AccSign) "
                          "VALUES (?, ?, 1, '', ?, '', 30, ?, 'Dr')"),
           {kind, doc, idIf(is("narration")), idIf(is("posting"))});
    // These two kinds have a further row in TAB_PPSP or TAB_SPSP, where the vehicle or MDN stands
    // by its number text and not by id.
    if (kind == u"PPSP" || kind == u"SPSP")
        c.exec(QStringLiteral("INSERT INTO TAB_") + kind + QStringLiteral(" (TABSrNo, DocID, ") +
                   (kind == u"PPSP" ? QStringLiteral("VehicleNo") : QStringLiteral("MDNNo")) + QStringLiteral(") VALUES (?, ?, ?)"),
               {modData::NextId(c, QStringLiteral("TAB_") + kind), doc, m.name});
}

}  // namespace

class TstInUse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        f_.init();
        // QtTest runs init() and cleanup() for each data row. The registrations outlive the test
        // object's work on a row, so cleanup() clears the window registry and the delete extras
        // before the next row registers again.
        masters::registerWindows();
    }
    void cleanup()
    {
        shell::WindowRegistry::instance().clear();
        clearDeleteExtras();
        f_.cleanup();
    }
    void deleteLooksInTheDocuments_data();
    void deleteLooksInTheDocuments();

private:
    MasterDialogFixture f_;
};

void TstInUse::deleteLooksInTheDocuments_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("use");
    // Empty when the delete has to go through, otherwise the exact text of the one box expected.
    QTest::addColumn<QString>("refusal");
    const QString docs = QStringLiteral("Can not Delete. Already Used in Transactions.");
    const QString masters = QStringLiteral("Can not Delete. Already Used in Other Masters");
    QTest::newRow("item on a line") << "Items" << "item" << docs;
    QTest::newRow("unit on a line, by name") << "Units" << "unit" << docs;
    QTest::newRow("location on a line") << "Locations" << "location" << docs;
    QTest::newRow("party on a header") << "Customers" << "party" << docs;
    QTest::newRow("consignee on a header") << "Customers" << "consignee" << docs;
    QTest::newRow("account on a header") << "Accounts" << "header account" << docs;
    QTest::newRow("account on a posting") << "Accounts" << "posting" << docs;
    QTest::newRow("narration on a posting") << "Narrations" << "narration" << docs;
    QTest::newRow("template on a header") << "Charges" << "template" << docs;
    QTest::newRow("account on a template row") << "Accounts" << "template row" << docs;
    QTest::newRow("account on a template row, purchase side") << "Accounts" << "template purchase row" << docs;
    QTest::newRow("price category on a header") << "PrcCats" << "price category" << docs;
    QTest::newRow("vehicle on its invoice") << "Vehicles" << "vehicle" << docs;
    QTest::newRow("MDN on its invoice") << "MDNs" << "mdn" << docs;
    // The same masters on a saved invoice that names none of them go.
    for (const char* l : {"Items", "Units", "Locations", "Customers", "Narrations", "Charges", "PrcCats", "Vehicles", "MDNs"})
        QTest::addRow("unused %s", l) << l << "unnamed" << QString();
    // Accounts are left out of the loop above because they are tried twice: here without a
    // document, and next with an invoice that names no account. Both times the opening balance is
    // there and must not hold the account back.
    QTest::newRow("account with only its opening balance") << "Accounts" << QString() << QString();
    QTest::newRow("account on no document") << "Accounts" << "unnamed" << QString();
    // What the unit delete checked before stays a masters' refusal.
    QTest::newRow("unit as an item's stock unit") << "Units" << "stock unit" << masters;
}

void TstInUse::deleteLooksInTheDocuments()
{
    QFETCH(QString, list);
    QFETCH(QString, use);
    QFETCH(QString, refusal);
    const DbConn c = cnCompany();
    const Made m = makeMaster(list);
    QVERIFY(m.id > 0);
    // This use is an item that has the unit's name as its stock unit, so no document is written.
    if (use == u"stock unit") {
        ItemDetails d;
        d.id = modData::NextId(c, QStringLiteral("TAB_NarrMst"));
        d.name = QStringLiteral("Carton Pack");
        d.stockUnit = m.name;
        SaveItem(c, d, true, {}, {});
    } else {
        writeUse(use, m);
    }
    // Boxes shown while the records were made do not count. The comparison starts from here.
    const int before = f_.sink().boxes.size();
    // Price categories have a delete of their own with its own outcome type. The other lists go
    // through DeleteMaster by their list name.
    const bool refused = list == u"PrcCats" ? DeletePrcCat(c, kUser, m.id) == PrcCatDeleteOutcome::InUse
                                            : DeleteMaster(c, kUser, list, m.id) == DeleteOutcome::Refused;
    // The outcome alone would not show a row that went in spite of a refusal, or stayed in spite
    // of a success, so the table is asked as well.
    const int kept = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + m.table + QStringLiteral(" WHERE ") + m.idColumn +
                                  QStringLiteral(" = ?"),
                              {m.id})
                         .toInt();
    QCOMPARE(refused, !refusal.isEmpty());
    QCOMPARE(kept, refused ? 1 : 0);
    QStringList shown;
    for (int i = before; i < f_.sink().boxes.size(); ++i) shown << f_.sink().boxes.at(i).text;
    // A delete that goes through has to show no box at all, so these functions are expected to ask
    // no question of their own.
    QCOMPARE(shown, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    if (refused) QCOMPARE(f_.sink().boxes.last().icon, MsgIcon::Critical);
    // Refused or not, the delete has to give its lock back.
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM TABLOCK")).toInt(), 0);
    if (list == u"Accounts") {
        // Its own opening balance goes with it, or stays with it.
        const int opening =
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCPST WHERE DocSName = 'OPBAL' AND DocID = 0 AND AccID = ?"), {m.id}).toInt();
        QCOMPARE(opening, refused ? 1 : 0);
    }
    // The template's one row from makeMaster() goes with its header, and a refusal keeps it.
    if (list == u"Charges")
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM ChargeTmpls WHERE TmplID = ?"), {m.id}).toInt(), refused ? 1 : 0);
    // An item also has its row in TAB_ItemMST, apart from the table counted above. None may be
    // left behind.
    if (list == u"Items" && !refused)
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM TAB_ItemMST WHERE ItemID = ?"), {m.id}).toInt(), 0);
}

QTEST_MAIN(TstInUse)
#include "tst_inuse.moc"
