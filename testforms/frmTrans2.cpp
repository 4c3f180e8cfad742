/*
 * Lists the company's stock lines in a read-only table. kColumns sets the caption, width and
 * alignment of each column, and Form_Load writes one text per entry for every line, so the two
 * lists must agree in order and length. To keep to one window, open passes masters::showSingle the
 * shared pointer from instance(). Form_Load builds the table from nothing and can be called again.
 */
#include "frmTrans2.h"

#include "Conversions.h"
#include "FormKit.h"
#include "RunState.h"
#include "SingleWindow.h"
#include "TestForms.h"
#include "TrialQueries.h"

#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

using namespace ovik;
using namespace ovik::testforms;

namespace {

// QPointer turns null when the window is deleted, so the static does not keep a dangling address.
QPointer<frmTrans2>& instance()
{
    static QPointer<frmTrans2> w;
    return w;
}

struct Column {
    const char* header;
    int width;  // pixels
    Qt::Alignment align;
};
const Column kColumns[] = {
    {"Batch", 75, Qt::AlignHCenter},      {"Item Name", 200, Qt::AlignLeft}, {"Stock", 50, Qt::AlignHCenter},
    {"Document Name", 75, Qt::AlignHCenter}, {"ID", 0, Qt::AlignHCenter},    {"Qty", 75, Qt::AlignRight},
    {"Unit", 50, Qt::AlignHCenter},       {"Process", 75, Qt::AlignLeft},    {"Party", 175, Qt::AlignLeft},
};
// Zero-based position of "ID" in kColumns; it has to move with that entry.
constexpr int kIdColumn = 4;

}  // namespace

frmTrans2::frmTrans2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTrans2"));
    setWindowTitle(QStringLiteral("Trial Report"));
    resize(twipsToPixels(11880), twipsToPixels(8415));
    const QFont font = verdana();
    GR = new QTableWidget(this);
    GR->setObjectName(QStringLiteral("GR"));
    GR->setFont(font);
    GR->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GR->setSelectionBehavior(QAbstractItemView::SelectRows);
    GR->verticalHeader()->hide();
    GR->setAlternatingRowColors(true);
    QPalette p = GR->palette();
    p.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
    GR->setPalette(p);
    GR->setGeometry(twipsToPixels(120), twipsToPixels(120), twipsToPixels(11505), twipsToPixels(6915));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Close"));
    cmdCancel->setFont(font);
    cmdCancel->setGeometry(twipsToPixels(10410), twipsToPixels(7110), twipsToPixels(1215), twipsToPixels(375));
    connect(cmdCancel, &QPushButton::clicked, this, &frmTrans2::cmdCancel_Click);
}

frmTrans2* frmTrans2::open(const QVariantMap&)
{
    return masters::showSingle(instance());
}

void frmTrans2::Form_Load()
{
    reportingErrors(QStringLiteral("frmTrans2.Form_Load"), [this] {
        // clear() drops the cells and captions but keeps the row count, hence the next call.
        GR->clear();
        GR->setRowCount(0);
        GR->setColumnCount(std::size(kColumns));
        for (int k = 0; k < GR->columnCount(); ++k) {
            auto* h = new QTableWidgetItem(QString::fromLatin1(kColumns[k].header));
            h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            GR->setHorizontalHeaderItem(k, h);
            GR->setColumnWidth(k, kColumns[k].width);
        }
        GR->setColumnHidden(kIdColumn, true);
        fitColumnsToCaptions(GR->horizontalHeader());

        // Read after the table is emptied: if this throws, the captions remain without rows.
        const QList<StockLine> lines = StockLines(cnCompany());
        const int scale = rs().opt.op_var_AmtScale;
        GR->setRowCount(static_cast<int>(lines.size()));
        for (int r = 0; r < lines.size(); ++r) {
            const StockLine& l = lines[r];
            // Indexed in step with kColumns: texts[5], the quantity, lands under "Qty". The loop
            // below runs to the column count, so a column added there without a text here would
            // read past the end.
            const QString texts[] = {l.Batch, l.Narration, l.InvSign, l.DocSName, QString::number(l.ItemID),
                                     modData::ToScreenAmt(l.Quantity, scale), l.Unit, l.PrcCatName, l.PartyName};
            for (int k = 0; k < GR->columnCount(); ++k) {
                auto* i = new QTableWidgetItem(texts[k]);
                i->setTextAlignment(kColumns[k].align | Qt::AlignVCenter);
                // The table takes ownership of the item.
                GR->setItem(r, k, i);
            }
        }
    });
}

void frmTrans2::cmdCancel_Click()
{
    reportingErrors(QStringLiteral("frmTrans2.cmdCancel_Click"), [this] { closeChild(this); });
}
