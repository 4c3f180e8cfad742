/*
 * Shows the rows of a query in a table, lets the user find one by typing, and hands the choice to
 * modData. The caller sets the public str, HidePKCol and intSelColNo members first, then calls
 * load, which reads them. A double click or OK ends in choose, which stores key and text and
 * closes the dialog. chosen tells that outcome from a cancelled one.
 */
#include "frmPickList.h"

#include "TrellowError.h"
#include "modData.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Trellow {

frmPickList::frmPickList(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPickList"));
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    lstRows = new QTableWidget(this);
    lstRows->setObjectName(QStringLiteral("lstRows"));
    lstRows->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstRows->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRows->verticalHeader()->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtFind);
    layout->addWidget(lstRows);
    layout->addWidget(buttons);
    resize(420, 320);

    // textEdited reports typing but not setText, so load has to select its starting row itself.
    // When nothing matches, the selection stays where it was.
    connect(txtFind, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int r = findRow(t);
        if (r >= 0) lstRows->selectRow(r);
    });
    connect(lstRows, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { choose(row); });
    // OK without a selected row counts as a cancel, so choose is not called with -1.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (currentRow() >= 0) choose(currentRow());
        else reject();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void frmPickList::load()
{
    setWindowTitle(strFormName);
    QSqlQuery q = modData::Run(strQuery);
    const QSqlRecord rec = q.record();
    // clear drops items and headers but keeps the table's dimensions, hence the explicit column
    // count here and the row count reset below.
    lstRows->clear();
    lstRows->setColumnCount(rec.count());
    QStringList names;
    for (int c = 0; c < rec.count(); ++c) names << rec.fieldName(c);
    lstRows->setHorizontalHeaderLabels(names);
    // Checked before any row is read, because findRow and choose both use this column. A query
    // without columns raises here too.
    if (intSelColNo < 0 || intSelColNo >= rec.count())
        Raise(err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    // indexOf gives -1 for an unknown name, which max turns into column 0.
    keyCol_ = std::max(0, rec.indexOf(strPKeyName));
    int row = 0;
    lstRows->setRowCount(0);
    while (q.next()) {
        lstRows->insertRow(row);
        for (int c = 0; c < rec.count(); ++c)
            lstRows->setItem(row, c, new QTableWidgetItem(q.value(c).isNull() ? QString() : q.value(c).toString()));
        ++row;
    }
    // Hiding affects the display alone; choose can still read the key from the hidden column.
    for (int c = 0; c < rec.count(); ++c) lstRows->setColumnHidden(c, HidePKCol && c == keyCol_);
    txtFind->setText(strDefValue);
    const int start = findRow(strDefValue);
    if (start >= 0) lstRows->selectRow(start);
    else if (row > 0) lstRows->selectRow(0);
}

int frmPickList::rowCount() const
{
    return lstRows->rowCount();
}

int frmPickList::columnCount() const
{
    return lstRows->columnCount();
}

QString frmPickList::columnName(int col) const
{
    const QTableWidgetItem* h = lstRows->horizontalHeaderItem(col);
    return h ? h->text() : QString();
}

QString frmPickList::text(int row, int col) const
{
    const QTableWidgetItem* i = lstRows->item(row, col);
    return i ? i->text() : QString();
}

bool frmPickList::isColumnHidden(int col) const
{
    return lstRows->isColumnHidden(col);
}

// Goes by the selection, not by the focused cell; -1 when no row is selected.
int frmPickList::currentRow() const
{
    const auto rows = lstRows->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

int frmPickList::findRow(const QString& t) const
{
    // Every text starts with the empty string, so without this test an empty search would match
    // the first row.
    if (t.isEmpty()) return -1;
    for (int r = 0; r < rowCount(); ++r)
        if (text(r, intSelColNo).startsWith(t, Qt::CaseInsensitive)) return r;
    return -1;
}

void frmPickList::choose(int row)
{
    if (row < 0 || row >= rowCount()) Raise(err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    // The result is stored before accept closes the window, so it is in place when exec returns to
    // ShowPickList.
    modData::SetPickResult(text(row, keyCol_), text(row, intSelColNo));
    chosen_ = true;
    accept();
}

}  // namespace Trellow
