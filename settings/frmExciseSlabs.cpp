/*
 * Shows two excise tables, one at a time, in a single read-only list. A click on a tab reads the
 * chosen table afresh and rebuilds columns, rows and captions, and setWidths then shares out the
 * visible width. A resize repeats just that last step, without reading again.
 */
#include "frmExciseSlabs.h"

#include "Excise.h"
#include "FormKit.h"
#include "SingleWindow.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::settings;

namespace {

// Tab 0 has three captions and the other tab four. They are built once and returned by reference.
const QStringList& captionsOf(int tab)
{
    static const QStringList heads{QStringLiteral("ID"), QStringLiteral("Commodity Name"), QStringLiteral("Tariff Head No.")};
    static const QStringList slabs{QStringLiteral("ID"), QStringLiteral("Notification No."), QStringLiteral("Notification Date"),
                                   QStringLiteral("With Effective from")};
    return tab == 0 ? heads : slabs;
}

}  // namespace

frmExciseSlabs::frmExciseSlabs(QWidget* parent)
    : TreeListWindow(parent, QStringLiteral("frmExciseSlabs"), QStringLiteral("Excise Settings"))
{
    tsMain = new QTabBar(this);
    tsMain->setObjectName(QStringLiteral("tsMain"));
    tsMain->addTab(QStringLiteral("Tariff Heads"));
    tsMain->addTab(QStringLiteral("Excise Slabs"));
    frMain = new QGroupBox(this);
    frMain->setObjectName(QStringLiteral("frMain"));
    ListVals = new QTableWidget(frMain);
    ListVals->setObjectName(QStringLiteral("ListVals"));
    ListVals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListVals->verticalHeader()->hide();
    (new QVBoxLayout(frMain))->addWidget(ListVals);
    frControls = new QGroupBox(this);
    frControls->setObjectName(QStringLiteral("frControls"));
    layOutAbove(tsMain, frMain, frControls);
    // Never smaller than 1500 twips either way.
    setMinimumSize(twipsToPixels(1500), twipsToPixels(1500));
}

frmExciseSlabs::~frmExciseSlabs() = default;

void frmExciseSlabs::tsMain_Click()
{
    reportingErrors(QStringLiteral("frmExciseSlabs.tsMain_Click"), [this] {
        const int tab = tsMain->currentIndex();
        // QTabBar reports -1 when no tab is current.
        if (tab < 0) return;
        const ExciseRows t = ReadExciseTable(cnCompany(), tab == 0 ? ExciseTable::TariffHeads : ExciseTable::Slabs);
        const QStringList& captions = captionsOf(tab);
        // The wider of the two counts wins: 3 captions over a table of 5 columns give 5, so no
        // column is cut off.
        const int cols = static_cast<int>(std::max(captions.size(), t.columns.size()));
        ListVals->clear();
        ListVals->setColumnCount(cols);
        // An empty table shows one blank row under its captions.
        ListVals->setRowCount(t.rows.isEmpty() ? 1 : static_cast<int>(t.rows.size()));
        for (int r = 0; r < t.rows.size(); ++r)
            for (int c = 0; c < t.rows[r].size(); ++c) ListVals->setItem(r, c, new QTableWidgetItem(t.rows[r][c]));
        // Columns beyond the fixed captions take the table's own column name. The labels are set
        // after clear, which wipes the headers as well as the cells.
        QStringList headers;
        for (int c = 0; c < cols; ++c) headers << (c < captions.size() ? captions[c] : t.columns.value(c));
        ListVals->setHorizontalHeaderLabels(headers);
        ListVals->setColumnHidden(0, true);
        setWidths();
    });
}

// On tab 0, a viewport of 600 pixels gives column 1 300 and column 2 300 less 250 twips. max keeps
// a very narrow window from asking for a negative width. Qt ignores a width for a column that does
// not exist, so a resize before the first load does no harm.
void frmExciseSlabs::setWidths()
{
    const int w = ListVals->viewport()->width();
    if (tsMain->currentIndex() == 0) {
        ListVals->setColumnWidth(1, w / 2);
        ListVals->setColumnWidth(2, std::max(0, w / 2 - twipsToPixels(250)));
    } else {
        ListVals->setColumnWidth(1, std::max(0, w / 3 - twipsToPixels(250)));
        ListVals->setColumnWidth(2, w / 3);
        ListVals->setColumnWidth(3, w / 3);
    }
}

void frmExciseSlabs::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    reportingErrors(QStringLiteral("frmExciseSlabs.Form_Resize"), [this] { setWidths(); });
}
