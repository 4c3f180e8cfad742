#include "MasterDialogBase.h"

#include "BoxRules.h"
#include "FormKit.h"
#include "Grid.h"
#include "Locks.h"
#include "Messages.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RunState.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ovik;

namespace {

QString userName()
{
    return modData::GetStstUser().UserName;
}

}  // namespace

MasterDialogBase::Hourglass::Hourglass()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

MasterDialogBase::Hourglass::~Hourglass()
{
    QApplication::restoreOverrideCursor();
}

MasterDialogBase::MasterDialogBase(QWidget* parent, const QString& formName, const QString& lockName)
    : QDialog(parent), lockName_(lockName)
{
    setObjectName(formName);
    TabStrip = new QTabWidget(this);
    TabStrip->setObjectName(QStringLiteral("TabStrip"));
    chkActive = checkBox(this, QStringLiteral("chkActive"), QStringLiteral("ACTIVE"));
    chkActive->setChecked(true);
    cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    // Cancel takes no focus: leaving a box for it runs no check or lookup.
    cmdCancel->setFocusPolicy(Qt::NoFocus);
    rules = new BoxRules(this);

    // The page keys wrap and go no further, whatever box has the focus.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated, this,
            [this] { Form_KeyDown(true); });
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)})
        connect(new QShortcut(k, this), &QShortcut::activated, this, [this] { Form_KeyDown(false); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    connect(chkActive, &QCheckBox::toggled, this, &MasterDialogBase::chkActive_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &MasterDialogBase::cmdCancel_Click);
}

MasterDialogBase::~MasterDialogBase() = default;

QWidget* MasterDialogBase::addPage(const QString& caption, QLayout* layout)
{
    auto* w = new QWidget(TabStrip);
    w->setObjectName(QStringLiteral("Frame1"));
    w->setLayout(layout);
    TabStrip->addTab(w, caption);
    Frame1 << w;
    return w;
}

QWidget* MasterDialogBase::addCustomPage()
{
    grCustom = new Grid(this);
    grCustom->setObjectName(QStringLiteral("grCustom"));
    auto* v = new QVBoxLayout;
    v->addWidget(grCustom);
    return addPage(QStringLiteral("C&ustom"), v);
}

void MasterDialogBase::finishLayout(int widthTwips, int heightTwips)
{
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkActive);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(TabStrip);
    v->addLayout(buttons);
    resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
}

QString MasterDialogBase::location(const QString& procedure) const
{
    return objectName() + u'.' + procedure;
}

void MasterDialogBase::Form_Load()
{
    Hourglass busy;
    openedId_ = strMSTSrNo;
    reportingErrors(location(QStringLiteral("SetLists")), [this] { SetLists(); });
    reportingErrors(location(QStringLiteral("Form_Load2")), [this] { Form_Load2(); });
    TabStrip->setCurrentIndex(0);
}

bool MasterDialogBase::isActive() const
{
    return chkActive->isChecked();
}

void MasterDialogBase::setActive(bool active)
{
    chkActive->setChecked(active);
    chkActive_Click();
}

void MasterDialogBase::setStatus(const QString& status)
{
    setActive(status == QStringLiteral("ACTIVE"));
}

QString MasterDialogBase::status() const
{
    return isActive() ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE");
}

void MasterDialogBase::chkActive_Click()
{
    QFont f = chkActive->font();
    QPalette p = chkActive->palette();
    f.setBold(!chkActive->isChecked());
    p.setColor(QPalette::WindowText,
               chkActive->isChecked() ? QApplication::palette().color(QPalette::ButtonText) : QColor(Qt::red));
    chkActive->setText(status());
    chkActive->setFont(f);
    chkActive->setPalette(p);
}

void MasterDialogBase::setUpCustom()
{
    if (!grCustom) return;
    grCustom->setFlgAdd(flgAdd);
    grCustom->setTabSrNo(strMSTSrNo);
    grCustom->setIncludeString(strTabName);
    grCustom->setTabName(strTabName);
}

QList<QPair<QString, QString>> MasterDialogBase::customValues() const
{
    QList<QPair<QString, QString>> out;
    if (!grCustom) return out;
    for (int r = 0; r < grCustom->Rows(); ++r) {
        const QString field = grCustom->TextMatrix(r, FieldCol::FldName);
        if (!field.isEmpty()) out.append({field, grCustom->TextMatrix(r, FieldCol::Value).trimmed()});
    }
    return out;
}

void MasterDialogBase::showGeneral()
{
    if (TabStrip->currentIndex() != 0) TabStrip->setCurrentIndex(0);
}

void MasterDialogBase::refuse(const QString& text, const QString& title, QWidget* box)
{
    MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, title);
    // The page that holds the box comes into view, the first page for none.
    int page = 0;
    for (int i = 0; box && i < Frame1.size(); ++i)
        if (Frame1[i]->isAncestorOf(box)) page = i;
    TabStrip->setCurrentIndex(page);
    if (box) box->setFocus();
}

bool MasterDialogBase::requireFilled(QLineEdit* box)
{
    if (!box->text().trimmed().isEmpty()) return true;
    refuse(QStringLiteral("This field can not be empty."), QStringLiteral("Empty Field."), box);
    return false;
}

void MasterDialogBase::leaveFocusedBox()
{
    if (QWidget* w = focusWidget(); w && isAncestorOf(w)) rules->leave(w);
}

void MasterDialogBase::Form_KeyDown(bool forward)
{
    const int n = TabStrip->count();
    if (n == 0) return;
    TabStrip->setCurrentIndex((TabStrip->currentIndex() + (forward ? 1 : n - 1)) % n);
    TabStrip->tabBar()->setFocus();
}

void MasterDialogBase::pick(PickBox* box, const QString& handler, bool keepsKey, const QString& param)
{
    reportingErrors(location(handler), [&] {
        modData::SetListEx(this, box, QString(), param);
        if (keepsKey && !rs().FlyListKey.isEmpty()) box->setTag(rs().FlyListKey);
    });
}

bool MasterDialogBase::switchTo(qint64 id, const QString& caption, QLineEdit* box, const QString& before)
{
    // The opener already holds its own record.
    if (id != openedId_ && !modData::LockTab(userName(), lockName_, id)) {
        box->setText(before);
        return false;
    }
    if (switchLock_ > 0) modData::UnLockTab(userName(), lockName_, switchLock_);
    switchLock_ = id != openedId_ ? id : 0;
    setWindowTitle(caption);
    strMSTSrNo = static_cast<qint32>(id);
    flgAdd = false;
    // Nothing of the record left behind may be saved into the one found.
    clearBoxes();
    setActive(true);
    Form_Load2();
    return true;
}

void MasterDialogBase::showButtonTips()
{
    setTip(chkActive, QStringLiteral("Status (Active/Inactive)."));
    setTip(cmdSave, QStringLiteral("Save current details."));
    setTip(cmdCancel, QStringLiteral("Cancel current changes."));
}

void MasterDialogBase::setTip(QWidget* box, const QString& tip)
{
    box->setToolTip(tip);
    tips_.insert(box, tip);
}

void MasterDialogBase::focusMoved(QWidget* now)
{
    if (!now || !isAncestorOf(now)) return;
    for (auto it = tips_.cbegin(); it != tips_.cend(); ++it)
        if (it.key() == now) {
            containingErrors(objectName(), [&] { modData::SetStstHelp(it.value()); });
            return;
        }
    if (grCustom && (now == grCustom || grCustom->isAncestorOf(now)))
        containingErrors(objectName(), [] { modData::SetStstHelp(QString()); });
}

void MasterDialogBase::cmdCancel_Click()
{
    reject();
}

void MasterDialogBase::done(int r)
{
    if (switchLock_ > 0) {
        containingErrors(location(QStringLiteral("Form_Unload")), [this] { modData::UnLockTab(userName(), lockName_, switchLock_); });
        switchLock_ = 0;
    }
    containingErrors(location(QStringLiteral("Form_Unload")), [] { modData::SetStstHelp(QString()); });
    QDialog::done(r);
}
