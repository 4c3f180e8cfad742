/*
 * Shows one bill of material as header boxes above a two-level tree of its lines, and keeps the
 * two halves apart when storing. Header values wait in the boxes until saveRecord hands them to
 * SaveBom, whereas adding, editing or deleting a line goes to the store straight away, after which
 * ReLoadIGC rebuilds the tree and the total from stored rows. Both halves are tied together by
 * strMSTSrNo as the bill id, and flgAdd tells a new bill from a stored one.
 */
#include "dlgBOM2.h"

#include "BomHeaderBoxes.h"
#include "BoxRules.h"
#include "Conversions.h"
#include "FormKit.h"
#include "KeyCodes.h"
#include "Messages.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RecordStore.h"
#include "RunState.h"
#include "Session.h"
#include "WindowKeys.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::inventory;

namespace {

// Column order of the lines_ model: SetLists sizes and hides by these positions, and ReLoadIGC has
// to append its cells in the same order. ColCount stays last so that it equals the number of
// columns, here 7.
enum Col { Kind, Id, SrNo, ItemName, Quantity, Unit, Amount, ColCount };

QString userName()
{
    return modData::GetStstUser().UserName;
}

QStandardItem* cell(const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* i = new QStandardItem(text);
    i->setTextAlignment(align);
    return i;
}

}  // namespace

dlgBOM2::dlgBOM2(QWidget* parent) : BomDialog(parent, QStringLiteral("dlgBOM2"))
{
    setOptions(OnePage | NoStatus);

    auto* linesFrame = new QGroupBox(QStringLiteral("Goods Consumed/Produced..."), this);
    IGC = new QTreeView(linesFrame);
    IGC->setObjectName(QStringLiteral("IGC"));
    IGC->setEditTriggers(QAbstractItemView::NoEditTriggers);
    IGC->setSelectionBehavior(QAbstractItemView::SelectRows);
    IGC->setSelectionMode(QAbstractItemView::SingleSelection);
    // With expanding switched off the user can't fold a kind away, so the groups stay as expandAll
    // in ReLoadIGC leaves them.
    IGC->setItemsExpandable(false);
    IGC->setRootIsDecorated(false);
    IGC->setAllColumnsShowFocus(true);
    lines_ = new QStandardItemModel(this);
    IGC->setModel(lines_);
    cmdNew = button(linesFrame, QStringLiteral("cmdNew"), QStringLiteral("&New"), false);
    cmdEdit = button(linesFrame, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"), false);
    cmdDelete = button(linesFrame, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), false);
    txtTotal = lineEdit(linesFrame, QStringLiteral("txtTotal"));
    txtTotal->setReadOnly(true);
    txtTotal->setAlignment(Qt::AlignRight);
    auto* lineButtons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete}) lineButtons->addWidget(b);
    lineButtons->addStretch();
    lineButtons->addWidget(new QLabel(QStringLiteral("Total Value"), linesFrame));
    lineButtons->addWidget(txtTotal);
    auto* lv = new QVBoxLayout(linesFrame);
    lv->addWidget(IGC, 1);
    lv->addLayout(lineButtons);

    auto* body = new QVBoxLayout;
    body->addWidget(header());
    body->addWidget(linesFrame, 1);
    finishOnePage(body);
    resize(twipsToPixels(8400), twipsToPixels(7200));


    connect(cmdNew, &QPushButton::clicked, this, &dlgBOM2::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &dlgBOM2::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &dlgBOM2::cmdDelete_Click);
    connect(IGC, &QTreeView::doubleClicked, this, [this] {
        reportingErrors(location(QStringLiteral("IGC_DblClick")), [this] {
            if (const qint64 id = selectedLineId()) openLine(false, id);
        });
    });
}

dlgBOM2::~dlgBOM2() = default;

void dlgBOM2::SetLists()
{
    // clear() drops the columns and header labels along with the rows, so labels, widths and the
    // hidden ID column are all set again on each reload.
    lines_->clear();
    lines_->setColumnCount(ColCount);
    lines_->setHorizontalHeaderLabels({QString(), QStringLiteral("ID"), QStringLiteral("Sr. No."), QStringLiteral("Item Name"),
                                       QStringLiteral("Quantity"), QStringLiteral("Unit"), QStringLiteral("Amount")});
    lines_->horizontalHeaderItem(Amount)->setTextAlignment(Qt::AlignCenter);
    const int widths[ColCount] = {0, 0, 55, 310, 100, 100, 125};
    for (int c = 0; c < ColCount; ++c) IGC->setColumnWidth(c, widths[c]);
    IGC->setColumnHidden(Id, true);
    IGC->header()->setStretchLastSection(false);
}

void dlgBOM2::Form_Load2()
{
    // Runs for a stored bill too, before show puts the stored header over it. If ReadBom finds
    // nothing, what startNew set up stays and the lines are still read.
    header()->startNew();
    if (flgAdd) return;
    if (const auto h = ReadBom(cnCompany(), strMSTSrNo)) header()->show(*h);
    ReLoadIGC();
}

void dlgBOM2::clearBoxes()
{
    for (QLineEdit* e : {static_cast<QLineEdit*>(txtName), static_cast<QLineEdit*>(txtItem), static_cast<QLineEdit*>(txtStatus), txtQuantity,
                         static_cast<QLineEdit*>(txtUnit), txtTotal})
        e->clear();
    // The tag holds the item id that openLine hands to the line dialog; left behind, it would
    // still name the former item under an empty box.
    txtItem->setTag(QString());
    txtRemark->clear();
}

void dlgBOM2::ReLoadIGC()
{
    reportingErrors(location(QStringLiteral("ReLoadIGC")), [this] {
        SetLists();
        const QList<BomLine> lines = ReadBomLines(cnCompany(), strMSTSrNo);
        const int scale = rs().opt.op_var_QtyScale;
        QStandardItem* heading = nullptr;
        for (const BomLine& l : lines) {
            // A heading starts whenever the kind differs from the one before, so one heading per
            // kind relies on ReadBomLines returning the lines sorted by kind: A, A, B gives two
            // headings, A, B, A would give three.
            if (!heading || heading->text() != l.invSign) {
                heading = cell(l.invSign);
                QFont f = heading->font();
                f.setBold(true);
                heading->setFont(f);
                lines_->appendRow(heading);
                // The first column is given width 0, so the heading can be read only because its
                // row spans all columns. The index is that of the last row, hence the call after
                // appendRow.
                IGC->setFirstColumnSpanned(lines_->rowCount() - 1, QModelIndex(), true);
            }
            heading->appendRow({cell(l.invSign), cell(QString::number(l.id)), cell(QString::number(l.detSrNo), Qt::AlignCenter),
                                cell(l.narration), cell(modData::ToScreenAmt(l.quantity, scale), Qt::AlignRight | Qt::AlignVCenter),
                                cell(l.unit, Qt::AlignCenter), cell(modData::ToScreenAmt(l.amount, scale), Qt::AlignRight | Qt::AlignVCenter)});
        }
        IGC->expandAll();
        if (lines_->rowCount() > 0) {
            // Top-level rows are headings, so the first line is child 0 of row 0. That child
            // exists because a heading is created only when there is a line to put under it.
            const QModelIndex first = lines_->index(0, SrNo, lines_->index(0, 0));
            IGC->setCurrentIndex(first);
        }
        txtTotal->setText(modData::ToScreenAmt(BomTotal(lines), scale));
    });
}

qint64 dlgBOM2::selectedLineId() const
{
    const QModelIndex i = IGC->currentIndex();
    // A heading row is no line.
    if (!i.isValid() || !i.parent().isValid()) return 0;
    // Read from the hidden ID column of the same row and parent, so it doesn't matter which cell
    // of the line is current.
    return lines_->index(i.row(), Id, i.parent()).data().toString().toLongLong();
}

void dlgBOM2::saveRecord()
{
    SaveBom(cnCompany(), header()->gather(strMSTSrNo), flgAdd);
}

void dlgBOM2::openLine(bool add, qint64 lineId)
{
    Hourglass busy;
    // dlgBOMRates::open reads these values by name, and a key that doesn't match falls back to its
    // default without a message. The finished item comes from the box's tag, so a choice not yet
    // saved reaches the line dialog as well.
    const QVariantMap args{{QStringLiteral("flgAdd"), add},
                           {QStringLiteral("BOMID"), strMSTSrNo},
                           {QStringLiteral("BOMDetID"), lineId},
                           {QStringLiteral("FinishedItem"), txtItem->Tag().toLongLong()}};
    shell::WindowRegistry::instance().open(keys::dlgBOMRates, args);
    // No result comes back from the line dialog, so the tree is read again after a cancel too, and
    // the selection moves to the first line.
    ReLoadIGC();
}

void dlgBOM2::cmdNew_Click()
{
    reportingErrors(location(QStringLiteral("cmdNew_Click")), [this] {
        // The line id is this user's until the line dialog has ended.
        modData::ReservedId id(cnCompany(), QStringLiteral("TAB_BOMDET"), userName());
        openLine(true, id.id());
    });
}

void dlgBOM2::cmdEdit_Click()
{
    reportingErrors(location(QStringLiteral("cmdEdit_Click")), [this] {
        if (const qint64 id = selectedLineId()) openLine(false, id);
    });
}

void dlgBOM2::cmdDelete_Click()
{
    reportingErrors(location(QStringLiteral("cmdDelete_Click")), [this] {
        // Taken before the question, so that on a heading row the user isn't asked to confirm
        // deleting nothing.
        const qint64 id = selectedLineId();
        if (!id) return;
        if (MsgBox(QStringLiteral("This will delete this record.\nDo you want to continue?"), MsgIcon::None, MsgButtons::YesNo) != MsgResult::Yes)
            return;
        Hourglass busy;
        DeleteBomLine(cnCompany(), id);
        // The header boxes keep what the user typed and has not saved.
        ReLoadIGC();
    });
}

// Since strMSTSrNo doesn't change here, a later save stores the picked header values under this
// bill's own id.
void dlgBOM2::namePicked(qint64 bomId)
{
    // That bill's header, not its lines: this bill stays what it is.
    if (const auto h = ReadBom(cnCompany(), bomId)) header()->show(*h);
}


// The clean-up is limited to new bills: cancelling a stored bill discards the typed header, but
// line changes made meanwhile are already stored and remain.
void dlgBOM2::done(int r)
{
    // A new bill given up takes its lines with it: the next bill given the
    // id would show them.
    if (r != QDialog::Accepted && flgAdd)
        reportingErrors(location(QStringLiteral("Form_Unload")), [this] { RemoveBomLines(cnCompany(), strMSTSrNo); });
    MasterDialogBase::done(r);
}
