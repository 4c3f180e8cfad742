#include "SimpleListWindow.h"

#include "Conversions.h"
#include "FormKit.h"
#include "Locks.h"
#include "MasterDialog.h"
#include "MasterDialogBase.h"
#include "Messages.h"
#include "RecordStore.h"
#include "RunState.h"
#include "SaveRefused.h"
#include "Session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

using namespace ovik;

namespace {

QString userName()
{
    return modData::GetStstUser().UserName;
}

}  // namespace

SimpleListWindow::SimpleListWindow(QWidget* parent, SimpleListSpec spec)
    : TreeListWindow(parent, spec.name, spec.caption), spec_(std::move(spec))
{
    frMain = new QGroupBox(spec_.caption, this);
    frMain->setObjectName(QStringLiteral("frMain"));
    ListVals = new QTableView(frMain);
    ListVals->setObjectName(QStringLiteral("ListVals"));
    model_ = new QStandardItemModel(this);
    ListVals->setModel(model_);
    ListVals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListVals->setSelectionMode(QAbstractItemView::SingleSelection);
    ListVals->verticalHeader()->hide();
    ListVals->horizontalHeader()->setStretchLastSection(false);
    (new QVBoxLayout(frMain))->addWidget(ListVals);

    frControls = new QGroupBox(this);
    frControls->setObjectName(QStringLiteral("frControls"));
    auto* buttons = new QHBoxLayout(frControls);
    QList<QPushButton*> row{cmdNew, cmdEdit, cmdDelete, cmdClose};
    for (const SimpleListSpec::ExtraButton& b : spec_.extraButtons) {
        QPushButton* p = button(this, b.name, b.caption);
        extraButtons << p;
        row << p;
        connect(p, &QPushButton::clicked, this, [this, name = b.name, click = b.click] {
            reportingErrors(spec_.name + u'.' + name + QStringLiteral("_Click"), click);
        });
    }
    if (spec_.help) row << cmdHelp;
    else cmdHelp->hide();
    for (QPushButton* b : row) {
        b->setAutoDefault(false);
        b->setFixedSize(twipsToPixels(1080), twipsToPixels(345));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(frMain, 1);
    v->addWidget(frControls);
    // Never smaller than 1500 twips either way.
    setMinimumSize(twipsToPixels(1500), twipsToPixels(1500));

    connect(ListVals, &QTableView::doubleClicked, this, [this] { cmdEdit_Click(); });
    ListVals->installEventFilter(this);
    connect(cmdNew, &QPushButton::clicked, this, &SimpleListWindow::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &SimpleListWindow::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &SimpleListWindow::cmdDelete_Click);
}

QString SimpleListWindow::location(const char* procedure) const
{
    return spec_.name + u'.' + QLatin1String(procedure);
}

void SimpleListWindow::Form_Load2()
{
    reportingErrors(location("Form_Load2"), [this] {
        MasterDialogBase::Hourglass busy;
        SetListData();
    });
}

void SimpleListWindow::SetListData()
{
    reportingErrors(location("SetListData"), [this] {
        model_->clear();
        const DbConn conn = cnCompany();
        QSqlQuery q = conn.exec(spec_.select(conn));
        const QSqlRecord rec = q.record();
        QList<QList<QStandardItem*>> rows;
        while (q.next()) {
            QList<QStandardItem*> cells;
            for (int c = 0; c < rec.count(); ++c) cells << new QStandardItem(queryValueText(q.value(c)));
            rows << cells;
        }
        // With no records the list stays empty, captions and all.
        if (!rows.isEmpty()) {
            QStringList captions;
            for (int c = 0; c < rec.count(); ++c) captions << rec.fieldName(c);
            model_->setHorizontalHeaderLabels(captions);
            for (const QList<QStandardItem*>& r : rows) model_->appendRow(r);
        }
        ListVals->horizontalHeader()->setFixedHeight(static_cast<int>(std::lround(1.5 * ListVals->verticalHeader()->minimumSectionSize())));
        setWidths();
        if (model_->rowCount() > 0) ListVals->setCurrentIndex(model_->index(0, 0));
    });
}

void SimpleListWindow::setWidths()
{
    if (model_->columnCount() == 0) return;
    const QList<int> w = spec_.widths(pixelsToTwips(ListVals->width()));
    ListVals->setColumnHidden(0, true);
    for (int c = 1; c < model_->columnCount() && c < w.size(); ++c) ListVals->setColumnWidth(c, twipsToPixels(std::max(0, w[c])));
}

void SimpleListWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    reportingErrors(location("Form_Resize"), [this] { setWidths(); });
}

bool SimpleListWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ListVals && listKeys(e, {[this] { cmdEdit_Click(); }, {}, {}})) return true;
    return QWidget::eventFilter(watched, e);
}

qint64 SimpleListWindow::currentId() const
{
    const QModelIndex i = ListVals->currentIndex();
    if (!i.isValid()) return 0;
    return model_->index(i.row(), 0).data().toString().toLongLong();
}

bool SimpleListWindow::openUnderLock(qint64 id, bool add, const QVariantMap& extra)
{
    modData::RecordLock lock(userName(), spec_.lockName, id);
    if (!lock.held()) return false;
    if (add && spec_.beforeNew) spec_.beforeNew(cnCompany(), id);
    QVariantMap args = extra;
    args.insert(masters::args::flgAdd, add);
    args.insert(masters::args::strMSTSrNo, id);
    const QString key = !add && !spec_.editDialogKey.isEmpty() ? spec_.editDialogKey : spec_.dialogKey;
    shell::WindowRegistry::instance().open(key, args);
    return true;
}

void SimpleListWindow::cmdNew_Click()
{
    reportingErrors(location("cmdNew_Click"), [this] {
        MasterDialogBase::Hourglass busy;
        // The id is held for this user until the dialog ends; the lock keeps
        // the record while it is open.
        modData::ReservedId id(cnCompany(), spec_.idTable, userName(), spec_.idColumn);
        if (openUnderLock(id.id(), true, spec_.dialogArgs ? spec_.dialogArgs(*ListVals, -1) : QVariantMap())) SetListData();
    });
}

void SimpleListWindow::cmdEdit_Click()
{
    reportingErrors(location("cmdEdit_Click"), [this] {
        MasterDialogBase::Hourglass busy;
        const QModelIndex i = ListVals->currentIndex();
        // An empty cell, or no record at all, opens nothing.
        if (!i.isValid() || i.data().toString().isEmpty()) return;
        const qint64 id = currentId();
        if (id <= 0) return;
        const int row = i.row();
        if (!openUnderLock(id, false, spec_.dialogArgs ? spec_.dialogArgs(*ListVals, row) : QVariantMap())) return;
        SetListData();
        if (row < model_->rowCount()) ListVals->setCurrentIndex(model_->index(row, i.column()));
    });
}

void SimpleListWindow::cmdDelete_Click()
{
    reportingErrors(location("cmdDelete_Click"), [this] {
        const qint64 id = currentId();
        if (id <= 0) return;
        if (MsgBox(spec_.confirmation + QStringLiteral("\nDo you want to continue?"), MsgIcon::None, MsgButtons::YesNo) != MsgResult::Yes)
            return;
        MasterDialogBase::Hourglass busy;
        // Not while someone has it open.
        modData::RecordLock lock(userName(), spec_.lockName, id);
        if (!lock.held()) return;
        try {
            spec_.remove(cnCompany(), id);
        } catch (const SaveRefused& r) {
            MsgBox(r.text, MsgIcon::Critical, MsgButtons::Ok, r.title);
            return;
        }
        SetListData();
    });
}
