/*
 * Edits one grade and ticks the salary heads linked to it. The constructor builds the boxes and
 * the list; Form_Load2 fills them from the company database, and saveRecord reads them back and
 * hands the details and the ticked head ids to SaveGrade in one call. In between, the list itself
 * carries the links: an item holds its head's id as a text key, and its check box is the link.
 */
#include "dlgGrade.h"

#include "BoxRules.h"
#include "FormKit.h"
#include "Grades.h"
#include "SalHeads.h"
#include "RunState.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::payroll;

namespace {

// saveRecord strips the two-character prefix with mid(2), so the two must change together: id 12
// becomes "K-12" here and is read back there as 12.
QString keyOf(qint64 id)
{
    return QStringLiteral("K-") + QString::number(id);
}

}  // namespace

dlgGrade::dlgGrade(QWidget* parent) : MasterDialogBase(parent, QStringLiteral("dlgGrade"), QString())
{
    // Esc cancels; no control box.
    setOptions(OnePage | NoStatus | NoControlBox);
    setWindowTitle(QStringLiteral("Grade Details"));

    auto* frame = new QGroupBox(this);
    txtCode = lineEdit(frame, QStringLiteral("txtCode"));
    txtName = lineEdit(frame, QStringLiteral("txtName"));
    txtSName = lineEdit(frame, QStringLiteral("txtSName"));
    txtPayScale = lineEdit(frame, QStringLiteral("txtPayScale"));
    lvSalHeads = new QTreeWidget(frame);
    lvSalHeads->setObjectName(QStringLiteral("lvSalHeads"));
    lvSalHeads->setHeaderLabels({QStringLiteral("Salary Head"), QStringLiteral("Type")});
    lvSalHeads->setRootIsDecorated(false);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Grade Code"), txtCode);
    form->addRow(QStringLiteral("Gade Name"), txtName);
    form->addRow(QStringLiteral("Short Name"), txtSName);
    form->addRow(QStringLiteral("Pay Scale"), txtPayScale);
    auto* body = new QVBoxLayout(frame);
    body->addLayout(form);
    body->addWidget(new QLabel(QStringLiteral("Link following Salary Heads to this Grade."), frame));
    body->addWidget(lvSalHeads, 1);
    finishOnePage(frame);
    const QList<QWidget*> order{txtCode, txtName, txtSName, txtPayScale, lvSalHeads, cmdSave, cmdCancel};
    // setTabOrder takes two widgets at a time, so the chain is laid pair by pair from front to
    // back: code to name, name to short name, and so on to Cancel.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    rules->apply({
        {txtCode, BoxKind::Plain, OnLeave::Trim, 15},
        {txtName, BoxKind::Plain, OnLeave::Trim, 25},
        {txtSName, BoxKind::Plain, OnLeave::Trim, 15},
        {txtPayScale, BoxKind::Plain, OnLeave::Trim, 0},
    });
    txtPayScale->installEventFilter(this);
}

dlgGrade::~dlgGrade() = default;

bool dlgGrade::eventFilter(QObject* watched, QEvent* e)
{
    // Typed pay scales: digits, points and hyphens; what is pasted stays.
    if (watched == txtPayScale && e->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(e)->text();
        // Keys without text, such as the arrows, and control characters below 32, such as
        // Backspace, go on to the base class; otherwise the box could not be edited.
        if (!t.isEmpty() && t.at(0).unicode() >= 32) {
            const QChar c = t.at(0);
            // isDigit also accepts the digits of other scripts, hence the ASCII bound. Returning
            // true swallows the key: a 5 gets through, a letter or a blank does not.
            if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && c != u'-') return true;
        }
    }
    return MasterDialogBase::eventFilter(watched, e);
}

void dlgGrade::Form_Load2()
{
    const DbConn conn = cnCompany();
    if (!flgAdd) {
        if (const auto g = ReadGrade(conn, strMSTSrNo)) {
            txtCode->setText(g->code);
            txtName->setText(g->name);
            txtSName->setText(g->shortName);
            txtPayScale->setText(g->payScale);
        }
    }
    lvSalHeads->clear();
    // A new grade's reserved id may still carry a deleted grade's links;
    // a link to a head that is not listed is skipped.
    const QList<qint64> linkList = flgAdd ? QList<qint64>{} : GradeLinks(conn, strMSTSrNo);
    // Empty for a new grade, so its heads all start unticked.
    const QSet<qint64> linked(linkList.begin(), linkList.end());
    for (const GradeHeadRow& h : GradeSalHeads(conn)) {
        auto* it = new QTreeWidgetItem(lvSalHeads, {h.name, h.type});
        it->setData(0, Qt::UserRole, keyOf(h.id));
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, linked.contains(h.id) ? Qt::Checked : Qt::Unchecked);
    }
}

bool dlgGrade::IsDuplicate()
{
    if (!IsDuplicateGrade(cnCompany(), strMSTSrNo, txtName->text())) return false;
    return refuseDuplicate(kGradeExists, txtName);
}

// Only code and name are examined; a blank short name or pay scale does not count here.
std::optional<EmptyBox> dlgGrade::FirstEmptyBox()
{
    return FirstEmptyCodeOrName(txtCode->text(), txtName->text());
}

void dlgGrade::saveRecord()
{
    GradeDetails d{strMSTSrNo, txtCode->text(), txtName->text(), txtSName->text(), txtPayScale->text()};
    QList<qint64> heads;
    for (int i = 0; i < lvSalHeads->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lvSalHeads->topLevelItem(i);
        // With nothing ticked, SaveGrade gets an empty list.
        if (it->checkState(0) == Qt::Checked) heads << it->data(0, Qt::UserRole).toString().mid(2).toLongLong();
    }
    SaveGrade(cnCompany(), d, flgAdd, heads);
}
