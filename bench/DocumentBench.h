#pragma once
// The document and voucher benches' set-up: masters as their dialogs save
// them, a stored document's lines, and its form opened as its opener opens
// it. Header only: for benches that link documents/ (and above).
#include "Accounts.h"
#include "BenchHarness.h"
#include "Db.h"
#include "DocumentLoader.h"
#include "ItemGrid.h"
#include "Locations.h"
#include "Parties.h"
#include "PickListForms.h"
#include "TradeDocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSize>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace ovik::bench {

// The bench's location, beside the year's starter location 1.
constexpr qint64 kLocation = 2;

// An account as the account dialog saves it: no opening balance.
inline void addAccount(const DbConn& c, qint64 id, const QString& name, const QString& ledgerType,
                       const QString& group = QString())
{
    masters::SaveAccount(c, {.id = id, .name = name, .ledgerType = ledgerType, .group = group}, true, {});
}

// A customer as the party dialog saves it: no account of its own.
inline void addCustomer(const DbConn& c, qint64 id, const QString& name, const QString& bAddress,
                        const QString& sAddress = QString())
{
    masters::PartyDetails p;
    p.id = id;
    p.kind = QStringLiteral("Customer");
    p.name = name;
    p.bAddress = bAddress;
    p.sAddress = sAddress;
    masters::SaveParty(c, p, true, {}, QStringLiteral("Bench"));
}

// The location kLocation as its dialog saves it.
inline void addLocation(const DbConn& c, const QString& name)
{
    masters::SaveLocation(c, {.id = kLocation, .name = name}, true);
}

// Lines 1 to count of the stored document id of the kind code, at
// kLocation: line i of item 1 + i % 300 ("Item i"), batch B1, 1 + i % 7
// of the unit at 10.5 + i % 13.
inline void insertLines(const DbConn& c, const QString& code, qint64 id, int count, const QString& sign,
                        const QString& unit = QStringLiteral("Nos"), const QString& remark = QString())
{
    c.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO ColVals (DocSName, DocID, SrNo, ItemID, Narration, Batch, Quantity, Unit, Rate, "
                          "InvSign, LocID, Remark) SELECT '%2', %3, i, 1 + i % 300, 'Item ' || CAST(i AS VARCHAR(10)), "
                          "'B1', 1 + i % 7, '%4', 10.5 + i % 13, '%5', %6, '%7' FROM n")
               .arg(count)
               .arg(code)
               .arg(id)
               .arg(unit, sign)
               .arg(kLocation)
               .arg(remark));
}

// A document's form as its opener makes it: its members, the load, the
// caption when one is given, shown.
template <typename Form>
void showForm(Form& f, qint64 id, const QString& code, bool add, const QString& caption = QString())
{
    f.strDocID = QString::number(id);
    f.strDocName = code;
    f.flgAdd = add;
    f.Form_Load();
    if (!caption.isEmpty()) f.setWindowTitle(caption);
    f.show();
    QCoreApplication::processEvents();
}

template <typename Form>
void showStored(Form& f, qint64 id, const QString& code, const QString& caption = QString())
{
    showForm(f, id, code, false, caption);
}

// The engine's opening of a stored trade document into shown line and
// charge grids in the bench year, three times.
struct ShownLoad {
    double ms = -1;              // the best run: grids made, laid out, loaded and shown
    documents::LoadPhases best;  // the phases of the quickest load to shown
    documents::LoadPhases last;  // those of the last run
    QString total;               // the grand total loaded
    int lines = 0;               // the line grid's rows
};

// size: the form's, when it is given one.
inline ShownLoad loadShown(const DbConn& c, const QString& code, qint64 id, QSize size = QSize())
{
    ShownLoad out;
    double bestMs = -1;
    out.ms = timeMs(
        [&] {
            QWidget form;
            auto* layout = new QVBoxLayout(&form);
            auto* IG = new ItemGrid(&form);
            auto* IC = new ItemGrid(&form);
            layout->addWidget(IG);
            layout->addWidget(IC);
            if (size.isValid()) form.resize(size);
            PlainDocNoBox number;
            NoFieldRows fields;
            documents::TradeDocument doc(documents::TradeDocKinds::get(code), code, id, false, IG->model(), IC->model(),
                                         fields, number);
            documents::SetLists(doc, c, 123, 6000);
            documents::DocumentLoader loader(c, QDate(2026, 4, 10), QDate(2026, 4, 1), QDate(2027, 3, 31));
            loader.setPhases(&out.last);
            QElapsedTimer t;
            t.start();
            loader.loadSaved(doc);
            form.show();
            QCoreApplication::processEvents();
            const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
            out.total = doc.header().grandTotal;
            out.lines = IG->Rows();
            if (bestMs < 0 || ms < bestMs) {
                bestMs = ms;
                out.best = out.last;
            }
        },
        3);
    return out;
}

}  // namespace ovik::bench
