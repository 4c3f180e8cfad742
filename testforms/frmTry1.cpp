/*
 * Shows item movements in a four-column read-only table. Form_Load hands over to Form_Load2, which
 * reads the whole result into a list and then rebuilds the rows, so it can be called again as a
 * refresh. instance() holds the one window pointer that open passes to masters::showSingle.
 */
#include "frmTry1.h"

#include "FormKit.h"
#include "SingleWindow.h"
#include "TestForms.h"
#include "TrialQueries.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

using namespace ovik;
using namespace ovik::testforms;

namespace {

// Becomes null by itself once the window is deleted.
QPointer<frmTry1>& instance()
{
    static QPointer<frmTry1> w;
    return w;
}

// The caller owns the item until setItem hands it to the table.
QTableWidgetItem* cell(const QString& text)
{
    auto* i = new QTableWidgetItem(text);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

}  // namespace

frmTry1::frmTry1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTry1"));
    setWindowTitle(QString());
    resize(twipsToPixels(11850), twipsToPixels(8565));
    ListVals = new QTableWidget(0, 4, this);
    ListVals->setObjectName(QStringLiteral("ListVals"));
    ListVals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListVals->verticalHeader()->hide();
    ListVals->setHorizontalHeaderLabels(
        {QStringLiteral("TabSrNo"), QStringLiteral("ItemName"), QStringLiteral("IOut"), QStringLiteral("IIn")});
    ListVals->setGeometry(twipsToPixels(180), twipsToPixels(150), twipsToPixels(11445), twipsToPixels(7065));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Close"));
    cmdCancel->setFont(verdana());
    cmdCancel->setGeometry(twipsToPixels(10410), twipsToPixels(7320), twipsToPixels(1215), twipsToPixels(375));
    connect(cmdCancel, &QPushButton::clicked, this, &frmTry1::cmdCancel_Click);
}

frmTry1* frmTry1::open(const QVariantMap&)
{
    return masters::showSingle(instance());
}

void frmTry1::Form_Load()
{
    Form_Load2();
}

void frmTry1::Form_Load2()
{
    // Override cursors stack, so this call needs its matching restore; both stand outside the
    // lambda, where an early return from it cannot skip the second.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    reportingErrors(QStringLiteral("frmTry1.Form_Load2"), [this] {
        const QList<ItemMovement> rows = ItemMovements(cnCompany());
        // Going through 0 deletes the old cells before the new rows are made.
        ListVals->setRowCount(0);
        ListVals->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            const ItemMovement& m = rows[r];
            ListVals->setItem(r, 0, cell(QString::number(m.TabSrNo)));
            ListVals->setItem(r, 1, cell(m.ItemName));
            // An absent quantity is tested for first and leaves the cell blank.
            ListVals->setItem(r, 2, cell(m.IOut ? m.IOut->toString() : QString()));
            ListVals->setItem(r, 3, cell(m.IIn ? m.IIn->toString() : QString()));
        }
        ListVals->setColumnHidden(0, true);
        // Set on every load, so widths the user has dragged are reset.
        ListVals->setColumnWidth(1, twipsToPixels(3500));
        ListVals->setColumnWidth(2, twipsToPixels(1500));
        ListVals->setColumnWidth(3, twipsToPixels(1500));
    });
    QApplication::restoreOverrideCursor();
}

void frmTry1::cmdCancel_Click()
{
    reportingErrors(QStringLiteral("frmTry1.cmdCancel_Click"), [this] { closeChild(this); });
}
