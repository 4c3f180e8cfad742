/*
 * Shows the rows of a caller's query, narrows them as the user types and leaves the chosen key and
 * text in the run state. FlyListWindow::pick hands over the request, calls Form_Load and then runs
 * the window. Form_Load shapes the query once; a change of the text goes through txtVal_Change to
 * fill, which filters a copy and sets captions and widths again. OK, Cancel and Escape end in
 * done, which also stores the column widths.
 */
#include "dlgFlyList.h"

#include "FlyList.h"
#include "FormKit.h"
#include "MDIMain.h"
#include "RunState.h"
#include "Session.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::masters;

dlgFlyList::dlgFlyList(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("dlgFlyList"));
    setWindowTitle(QStringLiteral("List"));
    setSizeGripEnabled(true);
    resize(twipsToPixels(5685), twipsToPixels(6165));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    txtVal = lineEdit(this, QStringLiteral("txtVal"));
    v->addWidget(txtVal);
    ListVals = new QTableView(this);
    ListVals->setObjectName(QStringLiteral("ListVals"));
    ListVals->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListVals->setSelectionMode(QAbstractItemView::SingleSelection);
    ListVals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListVals->horizontalHeader()->setSectionsMovable(true);
    ListVals->verticalHeader()->hide();
    // Qt would otherwise hold a shown column at the style's minimum width and so override a
    // narrower stored one.
    ListVals->horizontalHeader()->setMinimumSectionSize(1);
    model_ = new PagedModel(QStringLiteral("dlgFlyList.ListVals_Scroll"), this);
    ListVals->setModel(model_);
    v->addWidget(ListVals, 1);

    auto* buttons = new QHBoxLayout;
    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    v->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &dlgFlyList::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgFlyList::cmdCancel_Click);
    connect(txtVal, &QLineEdit::textChanged, this, &dlgFlyList::txtVal_Change);
    connect(ListVals, &QTableView::doubleClicked, this, [this] {
        reportingErrors(QStringLiteral("dlgFlyList.ListVals_DblClick"), [this] { cmdOK_Click(); });
    });
    txtVal->installEventFilter(this);
    ListVals->installEventFilter(this);
}

void dlgFlyList::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void dlgFlyList::Form_Load()
{
    // Set before the default text goes in, since txtVal_Change ignores changes until then and the
    // list would stay empty.
    loaded_ = true;
    reportingErrors(QStringLiteral("dlgFlyList.Form_Load"), [this] {
        if (!request.strListCaption.isEmpty()) setWindowTitle(request.strListCaption);
        shaped_ = PagedQuery(cnCompany(), request.strQuery);
        if (!request.strDefValue.isEmpty()) {
            txtVal->setText(request.strDefValue);
            // The setText above has already filled the list through txtVal_Change, so a second
            // fill would just repeat the query.
            return;
        }
        fill(QString());
    });
    txtVal->setFocus();
}

void dlgFlyList::txtVal_Change(const QString& text)
{
    if (!loaded_) return;
    reportingErrors(QStringLiteral("dlgFlyList.txtVal_Change"), [&] { fill(flyListFilter(text)); });
}

void dlgFlyList::fill(const QString& filter)
{
    if (!shaped_.isValid()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, an exception included; override cursors stack, so each
    // set needs its own restore.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // The filter goes on a copy, so shaped_ stays unfiltered and going back from "abc" to "ab"
    // widens the list again.
    PagedQuery q = shaped_;
    q.setFilter(request.intSelColNo, filter);
    model_->setQuery(std::move(q));
    // With no rows this index is invalid, its row is -1, and cmdOK_Click then gives back an empty
    // key and text.
    ListVals->setCurrentIndex(model_->index(0, 0));
    reportingErrors(QStringLiteral("dlgFlyList.SetCaptions"), [this] { SetCaptions(); });
    reportingErrors(QStringLiteral("dlgFlyList.SetColWidths"), [this] { SetColWidths(); });
}

void dlgFlyList::SetCaptions()
{
    const QStringList caps = flyListCaptions(request.strCaptionList, model_->query().columns());
    for (int i = 0; i < caps.size(); ++i) model_->setHeader(i, caps[i]);
}

void dlgFlyList::SetColWidths()
{
    stored_ = storedFlyListWidths(cnCompany(), request.strFormName, ctlName());
    const QList<int> widths = flyListWidths(stored_, model_->columnCount(), request.HidePKCol,
                                            pixelsToTwips(ListVals->horizontalHeader()->defaultSectionSize()));
    given_ = widths;
    // A width of 0 marks a hidden column; the others are twips and become pixels here.
    for (int i = 0; i < widths.size(); ++i) {
        ListVals->setColumnHidden(i, widths[i] == 0);
        if (widths[i] > 0) ListVals->setColumnWidth(i, twipsToPixels(widths[i]));
    }
}

void dlgFlyList::moveCurrent(int by)
{
    const int last = model_->rowCount() - 1;
    if (last < 0) return;
    // Wraps at both ends: with five rows, 4 + 1 = 5 goes to 0 and 0 - 1 goes to 4. With no current
    // row, row() is -1, so down gives 0 and up gives the last row.
    int row = ListVals->currentIndex().row() + by;
    if (row > last) row = 0;
    if (row < 0) row = last;
    int col = ListVals->currentIndex().column();
    ListVals->setCurrentIndex(model_->index(row, col < 0 ? 0 : col));
}

bool dlgFlyList::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtVal && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            reportingErrors(QStringLiteral("dlgFlyList.txtVal_KeyDown"), [&] {
                // Down in an empty search box steps to the next row; with text typed it just
                // enters the list at the current row.
                if (key == Qt::Key_Up) moveCurrent(-1);
                else if (txtVal->text().isEmpty()) moveCurrent(1);
                ListVals->setFocus();
            });
            return true;
        }
    } else if (watched == txtVal && e->type() == QEvent::FocusIn) {
        // Delayed until the pending event is done, because the mouse press that brings the focus
        // would clear the selection again.
        QTimer::singleShot(0, txtVal, [this] { txtVal->selectAll(); });
    } else if (watched == ListVals && e->type() == QEvent::FocusIn) {
        // From the key column to the first one the user reads.
        const QModelIndex cur = ListVals->currentIndex();
        if (cur.isValid() && cur.column() + 1 < model_->columnCount())
            ListVals->setCurrentIndex(model_->index(cur.row(), cur.column() + 1));
    } else if (watched == ListVals && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            reportingErrors(QStringLiteral("dlgFlyList.ListVals_KeyPress"), [this] { cmdOK_Click(); });
            // Consumed, or the dialog would get the key too and press its default OK button a
            // second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void dlgFlyList::cmdOK_Click()
{
    auto& s = rs();
    const int row = ListVals->currentIndex().row();
    if (!model_->hasRecords() || row < 0) {
        s.FlyListKey.clear();
        s.FlyListText.clear();
    } else {
        // Column 0 holds the key even when it is hidden; the text comes from the column the search
        // filters on.
        s.FlyListKey = model_->text(row, 0);
        s.FlyListText = model_->text(row, request.intSelColNo);
    }
    accept();
}

void dlgFlyList::cmdCancel_Click()
{
    rs().FlyListKey.clear();
    rs().FlyListText.clear();
    reject();
}

void dlgFlyList::done(int r)
{
    // Escape comes here without cmdCancel_Click, so the result is cleared for every outcome but
    // OK.
    if (r != QDialog::Accepted) {
        rs().FlyListKey.clear();
        rs().FlyListText.clear();
    }
    if (!closing_) {
        closing_ = true;
        reportingErrors(QStringLiteral("dlgFlyList.Form_Unload"), [this] {
            // With no columns there is nothing to measure, and the stored widths are left alone.
            if (model_->columnCount() == 0) return;
            QList<int> widths;
            for (int i = 0; i < model_->columnCount(); ++i)
                widths << (ListVals->isColumnHidden(i) ? 0 : widthInTwips(ListVals->columnWidth(i), given_.value(i)));
            storeFlyListWidths(cnCompany(), request.strFormName, ctlName(), widths, stored_);
        });
    }
    QDialog::done(r);
}

namespace ovik::masters {

void FlyListWindow::pick(const FlyListRequest& r)
{
    dlgFlyList d(MDIMain::instance());
    d.request = r;
    d.Form_Load();
    shell::runDialog(d);
}

}  // namespace ovik::masters
