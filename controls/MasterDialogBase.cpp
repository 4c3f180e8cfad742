/*
 * Supplies the common frame of the record dialogs: tab pages, status box, Save and Cancel, page
 * keys, focus help and the lock of a record switched to. Options must be set before finishLayout,
 * which reads them for the tab bar and the page keys, and strMSTSrNo before Form_Load, which
 * remembers it as the opener's record. A save passes through the focused box's rules, the
 * duplicate check, validation and the lock check before saveRecord writes. Every close through
 * done gives back a lock that switchTo took.
 */
#include "MasterDialogBase.h"

#include "BoxRules.h"
#include "FormKit.h"
#include "Grid.h"
#include "Locks.h"
#include "Messages.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RunState.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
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

// Qt stacks override cursors, so scopes may nest; the destructor takes off its own entry even when
// an exception ends the scope.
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

    // The signal covers the whole application, so focusMoved has to drop widgets outside this
    // dialog.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    connect(chkActive, &QCheckBox::toggled, this, &MasterDialogBase::chkActive_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &MasterDialogBase::cmdCancel_Click);
    connect(cmdSave, &QPushButton::clicked, this, &MasterDialogBase::cmdSave_Click);
}

void MasterDialogBase::setOptions(unsigned options)
{
    options_ = options;
    // Setting the flags replaces the window's whole set and hides a window already shown, so
    // options belong before the dialog is displayed.
    if (options & (SaveCancelOnly | NoControlBox)) setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    if (options & NoStatus) chkActive->hide();
    // A dialog of one frame without pages has no tab strip (finishLayout shows it).
    if (options & OnePage) TabStrip->hide();
    if (options & CancelTakesFocus) cmdCancel->setFocusPolicy(Qt::StrongFocus);
}

void MasterDialogBase::installPageKeys()
{
    if (options_ & PartyPageKeys) {
        // Before the focused control's own handling, whatever it is.
        qApp->installEventFilter(this);
        return;
    }
    // The page keys wrap and go no further, whatever box has the focus.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated, this,
            [this] { Form_KeyDown(true); });
    // Qt usually reports Shift+Tab as Backtab, but the plain Tab form with Shift is registered as
    // well, so either one turns back a page.
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)})
        connect(new QShortcut(k, this), &QShortcut::activated, this, [this] { Form_KeyDown(false); });
}

MasterDialogBase::~MasterDialogBase() = default;

QWidget* MasterDialogBase::addPage(const QString& caption, QLayout* layout)
{
    return addPage(caption, layout, QIcon());
}

QWidget* MasterDialogBase::addPage(const QString& caption, QLayout* layout, const QIcon& icon)
{
    auto* w = new QWidget(TabStrip);
    w->setObjectName(QStringLiteral("Frame1"));
    w->setLayout(layout);
    TabStrip->addTab(w, icon, caption);
    // pageOf searches this list, so a page added to the strip by another way would not be found
    // for a refused box.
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
    // Undoes the hiding that setOptions does for OnePage: the single page must be visible, and
    // only its tab bar is hidden further down.
    TabStrip->show();
    v->addWidget(TabStrip);
    v->addLayout(buttons);
    resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    if (options_ & OnePage) TabStrip->tabBar()->hide();
    installPageKeys();
}

QHBoxLayout* MasterDialogBase::saveCancelRow()
{
    // Without pages there is no tab strip to show.
    TabStrip->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    return buttons;
}

void MasterDialogBase::finishOnePage(QWidget* body)
{
    auto* v = new QVBoxLayout(this);
    v->addWidget(body);
    v->addLayout(saveCancelRow());
}

void MasterDialogBase::finishOnePage(QLayout* body)
{
    auto* v = new QVBoxLayout(this);
    v->addLayout(body);
    v->addLayout(saveCancelRow());
}

QString MasterDialogBase::location(const QString& procedure) const
{
    return objectName() + u'.' + procedure;
}

void MasterDialogBase::Form_Load()
{
    Hourglass busy;
    // switchTo compares with this id, so that the opener's own lock is neither taken a second time
    // nor released here.
    openedId_ = strMSTSrNo;
    // Each step has its own error guard and location, and the lists are set before the record is
    // loaded into the boxes.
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
    // Called directly because toggled is not emitted when the state stays the same, and the
    // caption and colours must still be brought up to date.
    chkActive_Click();
}

void MasterDialogBase::setStatus(const QString& status)
{
    // The match is exact: an empty text or one in another case makes the record inactive.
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
    // The active colour comes from the application's palette, since the box's own may still hold
    // the red of an inactive state.
    p.setColor(QPalette::WindowText,
               chkActive->isChecked() ? QApplication::palette().color(QPalette::ButtonText) : QColor(Qt::red));
    chkActive->setText(status());
    chkActive->setFont(f);
    chkActive->setPalette(p);
}

void MasterDialogBase::setUpCustom()
{
    // Dialogs that never called addCustomPage have no grid. The others must have flgAdd,
    // strMSTSrNo and strTabName set by now, as the grid is handed their current values.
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
        // Rows without a field name are skipped, but a named field with an empty value is kept in
        // the list.
        if (!field.isEmpty()) out.append({field, grCustom->TextMatrix(r, FieldCol::Value).trimmed()});
    }
    return out;
}

void MasterDialogBase::showGeneral()
{
    if (TabStrip->currentIndex() != 0) TabStrip->setCurrentIndex(0);
}

// A page no longer in the strip has index -1, which is raised to 0 so that the result can be used
// as a page number while there are pages.
int MasterDialogBase::pageOf(QWidget* box) const
{
    // The page that holds the box, the first page for none.
    for (QWidget* page : Frame1)
        if (box && page->isAncestorOf(box)) return std::max(0, TabStrip->indexOf(page));
    return 0;
}

void MasterDialogBase::refuse(const QString& text, const QString& title, QWidget* box)
{
    MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, title);
    // The page is turned before the focus is set, because a box on a hidden page cannot receive
    // it. Dialogs without pages skip the turn.
    if (TabStrip->count() > 0) TabStrip->setCurrentIndex(pageOf(box));
    if (box) box->setFocus();
}

// True means that a duplicate was found, so a check can return this call directly; refuseEmpty
// answers the other way round, with false for a refusal.
bool MasterDialogBase::refuseDuplicate(const QString& text, QWidget* box)
{
    refuse(text, QStringLiteral("Dulicate Entry."), box);
    return true;
}

bool MasterDialogBase::refuseEmpty(const std::optional<EmptyBox>& empty)
{
    if (!empty) return true;
    // The box is looked up by object name; when none has it, the message still appears, the first
    // page is shown and the focus stays where it was.
    refuse(empty->message, QStringLiteral("Empty Field."), findChild<QWidget*>(empty->box));
    return false;
}

bool MasterDialogBase::IsValidate()
{
    return refuseEmpty(FirstEmptyBox());
}

void MasterDialogBase::leaveBeforeSave()
{
    if (!(options_ & SavesAsTyped)) leaveFocusedBox();
}

QWidget* MasterDialogBase::refusedBox(const SaveRefused& r)
{
    return r.box.isEmpty() ? nullptr : findChild<QWidget*>(r.box);
}

void MasterDialogBase::cmdSave_Click()
{
    reportingErrors(location(QStringLiteral("cmdSave_Click")), [this] {
        leaveBeforeSave();
        // Lives until the lambda ends, so the checks, the write and a refusal's message all happen
        // while it exists.
        const SaveUnderWay saving;
        // A duplicate check that cannot run stops the save.
        if (reportingErrors(location(QStringLiteral("IsDuplicate")), [this] { return IsDuplicate(); }, true)) return;
        // The fallback is false, so a validation that raises ends the save just as a failed one
        // does.
        if (!reportingErrors(location(QStringLiteral("IsValidate")), [this] { return IsValidate(); }, false)) return;
        try {
            // Declared inside the try block: the cursor is restored and the lock check ended
            // before the handler shows its message.
            Hourglass busy;
            // The record's lock (the opener's, or the one a lookup took)
            // must still be this run's when the save writes.
            const HeldForSave held(cnCompany(), HeldForSave::Lock, lockName(), strMSTSrNo);
            saveRecord();
        } catch (const SaveRefused& r) {
            refuse(r.text, r.title, refusedBox(r));
            return;
        }
        closing_ = true;
        accept();
    });
}

bool MasterDialogBase::requireFilled(QLineEdit* box)
{
    // Blanks alone count as empty, but the text in the box is not changed.
    if (!box->text().trimmed().isEmpty()) return true;
    refuse(QStringLiteral("This field can not be empty."), QStringLiteral("Empty Field."), box);
    return false;
}

void MasterDialogBase::leaveFocusedBox()
{
    // Enter can press the default button without moving the focus, so the box's leave rules are
    // run here by hand.
    if (QWidget* w = focusWidget(); w && isAncestorOf(w)) rules->leave(w);
}

// True means the key is used up. Combinations with Alt or Meta are passed on, which also spares
// AltGr characters that arrive as Ctrl+Alt.
bool MasterDialogBase::pageKey(int key, Qt::KeyboardModifiers mods)
{
    const bool ctrl = mods & Qt::ControlModifier;
    if (!ctrl || (mods & (Qt::AltModifier | Qt::MetaModifier))) return false;
    const bool shift = mods & Qt::ShiftModifier;
    const int n = TabStrip->count();
    if (n == 0) return false;
    // Keypad digits are left alone. With three pages, Ctrl+2 gives index 1 and turns to the
    // second; Ctrl+5 gives 4, turns nothing and is still consumed.
    if (!shift && !(mods & Qt::KeypadModifier) && key >= Qt::Key_1 && key <= Qt::Key_6) {
        // Tab n of those present; none when there are fewer.
        const int at = key - Qt::Key_1;
        if (at < n) TabStrip->setCurrentIndex(at);
        return true;
    }
    // Arrows with Shift fall through to the final else, so Ctrl+Shift+Arrow still reaches a text
    // box for selecting by word.
    if ((key == Qt::Key_Right && !shift) || (key == Qt::Key_Tab && !shift)) Form_KeyDown(true);
    else if ((key == Qt::Key_Left && !shift) || key == Qt::Key_Backtab || (key == Qt::Key_Tab && shift)) Form_KeyDown(false);
    else return false;
    return true;
}

bool MasterDialogBase::eventFilter(QObject* watched, QEvent* e)
{
    // The filter sits on the application and sees every window's keys; the window test lets those
    // of other dialogs, even ones opened from here, go by untouched.
    if ((options_ & PartyPageKeys) && e->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (reportingErrors(location(QStringLiteral("Form_KeyDown")), [&] { return pageKey(k->key(), k->modifiers()); }, false))
            return true;
    }
    return QDialog::eventFilter(watched, e);
}

void MasterDialogBase::Form_KeyDown(bool forward)
{
    const int n = TabStrip->count();
    if (n == 0) return;
    // Adding n - 1 steps back without going negative: with three pages, back from 0 gives (0 + 2)
    // % 3 = 2, and forward from 2 gives (2 + 1) % 3 = 0.
    TabStrip->setCurrentIndex((TabStrip->currentIndex() + (forward ? 1 : n - 1)) % n);
    TabStrip->tabBar()->setFocus();
}

void MasterDialogBase::pick(PickBox* box, const QString& handler, bool keepsKey, const QString& param)
{
    reportingErrors(location(handler), [&] {
        modData::SetListEx(this, box, QString(), param);
        // An empty key leaves the tag as it was, so the box keeps the key it had before.
        if (keepsKey && !rs().FlyListKey.isEmpty()) box->setTag(rs().FlyListKey);
    });
}

std::function<void()> MasterDialogBase::listOpener(PickBox* box, const char* handler, bool keepsKey)
{
    // The handler name is captured as a bare pointer, so it must outlive the returned function, as
    // a string literal does; the dialog and the box must too.
    return [this, box, handler, keepsKey] { pick(box, QLatin1String(handler), keepsKey); };
}

bool MasterDialogBase::switchTo(qint64 id, const QString& caption, QLineEdit* box, const QString& before)
{
    // The opener already holds its own record.
    if (id != openedId_ && !modData::LockTab(userName(), lockName(), id)) {
        box->setText(before);
        return false;
    }
    if (switchLock_ > 0) modData::UnLockTab(userName(), lockName(), switchLock_);
    // Holds only a lock taken here. Opened on 5, a switch to 8 stores 8; going back to 5 releases
    // 8, takes no lock and stores 0.
    switchLock_ = id != openedId_ ? id : 0;
    setWindowTitle(caption);
    strMSTSrNo = static_cast<qint32>(id);
    flgAdd = false;
    // Nothing of the record left behind may be saved into the one found.
    clearBoxes();
    // The status is reset before Form_Load2, so that whatever the load sets has the last word.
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
    // Kept beside the tooltip so that focusMoved can show the same text as help when the box gets
    // the focus.
    tips_.insert(box, tip);
}

void MasterDialogBase::focusMoved(QWidget* now)
{
    // There is no widget when the application itself loses the focus; the help text then stays. It
    // also stays when a box without a tip is entered.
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
    // Must be set before reject, which otherwise returns at once under SaveCancelOnly.
    closing_ = true;
    reject();
}

void MasterDialogBase::reject()
{
    // Esc and the window's own close do nothing where only Save and Cancel close.
    if ((options_ & SaveCancelOnly) && !closing_) return;
    QDialog::reject();
}

// QDialog's accept and reject both end here, so saving and cancelling release the switched lock
// alike. Errors are contained so that a failed release cannot keep the dialog open, and the zero
// prevents a second release. The opener's lock is not touched.
void MasterDialogBase::done(int r)
{
    if (switchLock_ > 0) {
        containingErrors(location(QStringLiteral("Form_Unload")), [this] { modData::UnLockTab(userName(), lockName(), switchLock_); });
        switchLock_ = 0;
    }
    containingErrors(location(QStringLiteral("Form_Unload")), [] { modData::SetStstHelp(QString()); });
    QDialog::done(r);
}
