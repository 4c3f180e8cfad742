/*
 * Sets a party's open debits off against its open credits. Form_Load builds the party tree, and a
 * click on a party stores its account and side, empties both lists and fetches their first pages.
 * Further pages come as a list nears its end. When the current debit and credit both still have a
 * balance, CheckDocAmt shows the amount field and the button. cmdAdjust_Click books the amount and
 * reloads the same party through node_.
 */
#include "frmOPDocs.h"

#include "Conversions.h"
#include "FormKit.h"
#include "Messages.h"
#include "OvikError.h"
#include "RunState.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::settings;
using namespace modData;

namespace {

QString where(const char* procedure)
{
    return QStringLiteral("frmOPDocs.") + QString::fromLatin1(procedure);
}

// Both lists share these five columns and differ in the last caption. fetch fills them in this
// order, and balanceOf reads column 4 back, so the positions have to stay in step.
QTreeWidget* list(QWidget* parent, const QString& name, const QString& last)
{
    auto* l = new QTreeWidget(parent);
    l->setObjectName(name);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setHeaderLabels({QStringLiteral("Sr. No."), QStringLiteral("Document Date"), QStringLiteral("Document No."),
                        QStringLiteral("Amount"), last});
    for (int c = 3; c < 5; ++c) l->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    fitColumnsToCaptions(l->header());
    return l;
}

}  // namespace

frmOPDocs::frmOPDocs(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmOPDocs"));
    setWindowTitle(QStringLiteral("Document Adjustment"));
    Frame1 = new QGroupBox(QStringLiteral("Parties"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    tvParties = new QTreeWidget(Frame1);
    tvParties->setObjectName(QStringLiteral("tvParties"));
    tvParties->setHeaderHidden(true);
    (new QVBoxLayout(Frame1))->addWidget(tvParties);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label1 = new QLabel(QStringLiteral("Open Debits"), Frame2);
    Label1->setObjectName(QStringLiteral("Label1"));
    lvDebits = list(Frame2, QStringLiteral("lvDebits"), QStringLiteral("Outstanding Amount"));
    Label3 = new QLabel(QStringLiteral("Open Credits"), Frame2);
    Label3->setObjectName(QStringLiteral("Label3"));
    lvCredits = list(Frame2, QStringLiteral("lvCredits"), QStringLiteral("Balance Amount"));
    lblAmount = new QLabel(QStringLiteral("Adjustment amount"), Frame2);
    lblAmount->setObjectName(QStringLiteral("lblAmount"));
    txtAdjAmount = lineEdit(Frame2, QStringLiteral("txtAdjAmount"), 25);
    txtAdjAmount->setAlignment(Qt::AlignRight);
    lblAmount->setBuddy(txtAdjAmount);
    cmdAdjust = button(Frame2, QStringLiteral("cmdAdjust"), QStringLiteral("&Adjust"));
    cmdCancel = button(Frame2, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* right = new QVBoxLayout(Frame2);
    right->addWidget(Label1);
    right->addWidget(lvDebits, 1);
    right->addWidget(Label3);
    right->addWidget(lvCredits, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(lblAmount);
    row->addWidget(txtAdjAmount);
    row->addWidget(cmdAdjust);
    row->addWidget(cmdCancel);
    right->addLayout(row);
    auto* all = new QHBoxLayout(this);
    all->addWidget(Frame1, 1);
    all->addWidget(Frame2, 2);
    setMinimumWidth(twipsToPixels(3000));

    debits_ = {lvDebits, OpenSide::Debits};
    credits_ = {lvCredits, OpenSide::Credits};
    // watch uses the list pointer and keeps the address of the Listing, so both members are filled
    // first and have to stay where they are.
    watch(debits_);
    watch(credits_);
    connect(tvParties, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) {
        reportingErrors(where("tvParties_NodeClick"), [&] { tvParties_NodeClick(n); });
    });
    for (QTreeWidget* l : {lvDebits, lvCredits})
        connect(l, &QTreeWidget::itemClicked, this, [this] { reportingErrors(where("CheckDocAmt"), [this] { CheckDocAmt(); }); });
    connect(txtAdjAmount, &QLineEdit::editingFinished, this,
            [this] { reportingErrors(where("txtAdjAmount_Validate"), [this] { txtAdjAmount_Validate(); }); });
    connect(cmdAdjust, &QPushButton::clicked, this, [this] { reportingErrors(where("cmdAdjust_Click"), [this] { cmdAdjust_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reportingErrors(where("cmdCancel_Click"), [this] { cmdCancel_Click(); }); });
    // Hidden until CheckDocAmt finds a debit and a credit that can be adjusted.
    for (QWidget* w : std::initializer_list<QWidget*>{lblAmount, txtAdjAmount, cmdAdjust}) w->hide();
}

QIcon frmOPDocs::picture(int n)
{
    return QIcon(QStringLiteral(":/ovik/settings/opdocs-%1.png").arg(n));
}

void frmOPDocs::Form_Load()
{
    reportingErrors(where("Form_Load"), [this] {
        tvParties->clear();
        // Finds the group node by the party's type, "C" or "S", while the parties are added.
        QHash<QString, QTreeWidgetItem*> groups;
        for (auto [key, text] : {std::pair{"C", "Customers"}, std::pair{"S", "Suppliers"}}) {
            auto* g = new QTreeWidgetItem(tvParties, {QString::fromLatin1(text)});
            g->setData(0, KeyRole, QString::fromLatin1(key));
            g->setData(0, PictureRole, 1);
            g->setIcon(0, picture(1));
            groups.insert(QString::fromLatin1(key), g);
        }
        // A party of another kind has no group: it is left out.
        for (const OpeningParty& p : OpeningParties(cnCompany())) {
            QTreeWidgetItem* g = groups.value(p.type);
            if (!g) continue;
            auto* n = new QTreeWidgetItem(g, {p.name});
            n->setData(0, KeyRole, QStringLiteral("K") + QString::number(p.id));
            // The account id, not the party's id, is what the document query needs;
            // tvParties_NodeClick reads it from here.
            n->setData(0, TagRole, p.accId);
            const int pic = p.type == u"S" ? 5 : 4;
            n->setData(0, PictureRole, pic);
            n->setIcon(0, picture(pic));
        }
        for (QTreeWidgetItem* g : groups) g->setExpanded(true);
    });
}

void frmOPDocs::watch(Listing& l)
{
    // The next page as the list nears its end.
    Listing* p = &l;
    // Fires when less than a page of scrolling is left: with a maximum of 80 and a page step of
    // 20, from 60 on. The lambda holds the pointer by value because it outlives this call.
    connect(l.list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, p](int v) {
        if (v >= p->list->verticalScrollBar()->maximum() - p->list->verticalScrollBar()->pageStep())
            reportingErrors(where("tvParties_NodeClick"), [&] { fetch(*p); });
    });
    // Covers moves of the current row, such as with the arrow keys. If PageSize were 100 and 100
    // rows were read, row index 75 would bring the next page.
    connect(l.list, &QTreeWidget::currentItemChanged, this, [this, p](QTreeWidgetItem* now) {
        if (now && p->list->indexOfTopLevelItem(now) >= p->read - PageSize / 4)
            reportingErrors(where("tvParties_NodeClick"), [&] { fetch(*p); });
    });
}

// Appends one page to a list. l.read is both the offset of the query and the running Sr. No., so
// numbering goes on across pages: after 40 rows the next one is 41.
void frmOPDocs::fetch(Listing& l)
{
    if (l.atEnd) return;
    const QList<OpenDoc> docs = OpenDocs(cnCompany(), accId_, supplier_, l.side, l.read, PageSize);
    const int scale = rs().opt.op_var_AmtScale;
    for (const OpenDoc& d : docs) {
        auto* i = new QTreeWidgetItem(l.list, {QString::number(++l.read), d.date.isValid() ? ToOvikScreenDate(d.date) : QString(),
                                               d.docNo, ToScreenAmt(d.amount, scale), ToScreenAmt(d.balance, scale)});
        i->setData(0, KeyRole, QStringLiteral("K") + QString::number(d.line.docId));
        // Together with DocRole this identifies the document line; lineOf puts the two back into a
        // LineRef.
        i->setData(0, TagRole, d.line.srNo);
        i->setData(0, DocRole, d.line.docId);
        for (int c = 3; c < 5; ++c) i->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // A positive balance makes the number and the balance bold and blue. A balance of exactly
        // zero gets picture 6, which settled tests for. A negative one gets neither.
        if (d.balance > Decimal()) {
            QFont bold = i->font(0);
            bold.setBold(true);
            for (int c : {0, 4}) {
                i->setFont(c, bold);
                i->setForeground(c, Qt::blue);
            }
        } else if (d.balance == Decimal()) {
            i->setIcon(0, picture(6));
            i->setData(0, PictureRole, 6);
        }
    }
    // A short page means there is nothing more. If the last page happens to be full, one more
    // query returns no rows and ends the list then.
    if (docs.size() < PageSize) l.atEnd = true;
}

void frmOPDocs::tvParties_NodeClick(QTreeWidgetItem* Node)
{
    lvDebits->clear();
    lvCredits->clear();
    debits_.read = credits_.read = 0;
    // With atEnd set, the scroll and row watchers fetch nothing while a group node is chosen. It
    // is cleared below once a party's account is known.
    debits_.atEnd = credits_.atEnd = true;
    // Kept so that cmdAdjust_Click can load the same party again.
    node_ = Node;
    // A group node: nothing to list.
    if (!Node || !Node->parent()) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblAmount, txtAdjAmount, cmdAdjust}) w->hide();
        return;
    }
    accId_ = Node->data(0, TagRole).toLongLong();
    // The side comes from the group above the party, whose key is "C" or "S".
    supplier_ = Node->parent()->data(0, KeyRole).toString() == u"S";
    debits_.atEnd = credits_.atEnd = false;
    fetch(debits_);
    fetch(credits_);
    for (QTreeWidget* l : {lvDebits, lvCredits})
        if (l->topLevelItemCount() > 0) l->setCurrentItem(l->topLevelItem(0));
    // Stands until CheckDocAmt, called next, finds an open pair and replaces it with the suggested
    // amount.
    txtAdjAmount->setText(QStringLiteral("0.00"));
    CheckDocAmt();
}

// The picture number stored by fetch doubles as the mark for a zero balance. No item counts as not
// settled, so callers test for null themselves.
bool frmOPDocs::settled(QTreeWidgetItem* item) const
{
    return item && item->data(0, PictureRole).toInt() == 6;
}

// Reads the balance from the cell's text, so it has the decimals shown on screen. No item gives
// zero.
Decimal frmOPDocs::balanceOf(QTreeWidgetItem* item) const
{
    return item ? ToDBAmt(item->text(4)) : Decimal();
}

settlement::LineRef frmOPDocs::lineOf(QTreeWidgetItem* item) const
{
    if (!item) return {};
    return {item->data(0, DocRole).toLongLong(), item->data(0, TagRole).toInt()};
}

// Hides the controls first, so the early return for a missing or settled item leaves them hidden.
void frmOPDocs::CheckDocAmt()
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblAmount, txtAdjAmount, cmdAdjust}) w->hide();
    QTreeWidgetItem* d = lvDebits->currentItem();
    QTreeWidgetItem* c = lvCredits->currentItem();
    if (!d || !c || settled(d) || settled(c)) return;
    for (QWidget* w : std::initializer_list<QWidget*>{lblAmount, txtAdjAmount, cmdAdjust}) w->show();
    txtAdjAmount->setText(ToScreenAmt(PrefillAmount(balanceOf(d), balanceOf(c)), rs().opt.op_var_AmtScale));
}

// Runs when the field loses the focus or Enter is pressed. The amount is limited by the balances
// of both current items, and the limited value is written back so the user sees what will be
// booked.
void frmOPDocs::txtAdjAmount_Validate()
{
    const Decimal m = ClampAmount(ToDBAmt(txtAdjAmount->text()), balanceOf(lvDebits->currentItem()),
                                  balanceOf(lvCredits->currentItem()));
    txtAdjAmount->setText(ToScreenAmt(m, rs().opt.op_var_AmtScale));
}

void frmOPDocs::cmdAdjust_Click()
{
    QTreeWidgetItem* d = lvDebits->currentItem();
    QTreeWidgetItem* c = lvCredits->currentItem();
    if (!d || !c) return;
    // Mind the order: the lines go in as credit, then debit, but the balances as debit, then
    // credit.
    const AdjustOutcome done = AdjustOpening(cnCompany(), lineOf(c), lineOf(d), ToDBAmt(txtAdjAmount->text()),
                                             balanceOf(d), balanceOf(c));
    // Nothing was booked, so the lists and the selection stay as they are.
    if (done == AdjustOutcome::Nothing) return;
    if (done == AdjustOutcome::Refused)
        MsgBox(QStringLiteral("The Total Adjusted Amount can not be greater than the Document Amount."), MsgIcon::Critical,
               MsgButtons::Ok, AppTitle);
    // Reached after a refusal as well as after a booking, so the lists show the stored balances
    // again. Both start over from their first page.
    tvParties_NodeClick(node_);
}

void frmOPDocs::cmdCancel_Click()
{
    close();
}
