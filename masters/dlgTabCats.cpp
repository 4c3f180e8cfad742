/*
 * Lets the user name a group and place it under a parent in one master's tree. A box can carry two
 * values: the text shown and a "Tag" property with the key that the database calls use. Form_Load2
 * obtains an id for a new group or reads the stored one; picking a parent updates the Tag and the
 * held position, and saveRecord gathers these into one GroupDetails. NewGroupOf takes the id and
 * lock outside the dialog, so it must set flgAdd, strMSTSrNo and the master's Tag before calling
 * Form_Load.
 */
#include "dlgTabCats.h"

#include "FormKit.h"
#include "Groups.h"
#include "KeyCodes.h"
#include "Messages.h"
#include "PickListForms.h"
#include "RecordStore.h"
#include "Locks.h"
#include "MasterCommands.h"
#include "MasterDialog.h"
#include "MDIMain.h"
#include "RunState.h"
#include "Session.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

using namespace ovik;
using namespace ovik::masters;

namespace {

// ReserveId and ReleaseId must be given the same name, or a reserved id would not be found again
// at closing.
const QString kGroups = QStringLiteral("Groups");

QString tagOf(const QLineEdit* e)
{
    return e->property("Tag").toString();
}

}  // namespace

dlgTabCats::dlgTabCats(QWidget* parent) : MasterDialogBase(parent, QStringLiteral("dlgTabCats"), QString())
{
    // No control box; Esc cancels.
    setOptions(OnePage | NoStatus | NoControlBox | CancelTakesFocus | SavesAsTyped);
    setWindowTitle(QStringLiteral("Group"));
    setSizeGripEnabled(true);
    resize(twipsToPixels(6225), twipsToPixels(2190));

    const QString tip = QStringLiteral("background-color: palette(tooltip-base);");
    txtMSTName = lineEdit(this, QStringLiteral("txtMSTName"));
    txtMSTName->setEnabled(false);
    txtMSTName->setReadOnly(true);
    txtMSTName->setStyleSheet(tip);
    txtParent = lineEdit(this, QStringLiteral("txtParent"));
    txtParent->setReadOnly(true);
    txtParent->setStyleSheet(tip);
    txtCatName = lineEdit(this, QStringLiteral("txtCatName"), 25);
    // Typing is limited to ASCII letters, digits, space, parentheses, dot and hyphen: "Cars (old)"
    // passes, "A&B" stops at the ampersand. The pattern also matches an empty text, which
    // IsValidate refuses later.
    txtCatName->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9 ().\\-]*")), txtCatName));
    trimOnLeave(txtCatName);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Group of"), txtMSTName);
    form->addRow(QStringLiteral("Parent Group"), txtParent);
    form->addRow(QStringLiteral("Group Name"), txtCatName);
    finishOnePage(form);

    // Without these filters eventFilter would see neither the keys that open the parent list nor
    // the focus changes that select the text.
    txtParent->installEventFilter(this);
    txtCatName->installEventFilter(this);
}

dlgTabCats::~dlgTabCats() = default;

// A new group starts at level 0 with no parent. For an edit, a group that can't be read leaves the
// boxes as they were.
void dlgTabCats::Form_Load2()
{
    const DbConn conn = cnCompany();
    if (flgAdd) {
        // An opener that reserved and locked an id keeps it.
        if (strMSTSrNo <= 0) {
            // Remembered in reserved_ so that done() can give it back; an id supplied by the
            // opener never gets there.
            reserved_ = modData::ReserveId(conn, kGroups, modData::GetStstUser().UserName);
            strMSTSrNo = static_cast<qint32>(reserved_);
        }
        heldLevel_ = 0;
        heldGroupSrNo_ = 0;
        return;
    }
    const auto g = ReadGroup(conn, strMSTSrNo);
    if (!g) return;
    txtMSTName->setProperty("Tag", g->mstName);
    // A caption the opener has already put in the box is kept; the Tag still gets the stored
    // master name.
    if (txtMSTName->text().isEmpty()) txtMSTName->setText(g->mstName);
    txtCatName->setText(g->name);
    txtParent->setProperty("Tag", g->parentId > 0 ? QString::number(g->parentId) : QString());
    // Held so that a save without a new parent writes back the same position.
    heldLevel_ = g->levelNo;
    heldGroupSrNo_ = g->groupSrNo;
    if (g->parentId > 0) txtParent->setText(GroupName(conn, g->parentId));
}

// The choice comes back through FlyListKey and FlyListText in the run state; if either is empty,
// the Tag and held position stay unchanged. The Tag is replaced only after the check against
// loops, so a refused choice needs just its text restored.
void dlgTabCats::txtParent_Pick()
{
    const QString before = txtParent->text();
    modData::SetListEx(this, txtParent, QString(), tagOf(txtMSTName));
    const QString key = rs().FlyListKey;
    if (key.isEmpty() || rs().FlyListText.isEmpty()) return;
    const DbConn conn = cnCompany();
    const qint64 parent = key.toLongLong();
    if (IsUnderItself(conn, strMSTSrNo, parent)) {
        txtParent->setText(before);
        MsgBox(QStringLiteral("A group can not be placed under itself or under one of its sub-groups."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("Invalid Parent."));
        return;
    }
    txtParent->setProperty("Tag", key);
    const ParentPlace p = PlaceUnder(conn, tagOf(txtMSTName), parent);
    heldLevel_ = p.levelNo;
    heldGroupSrNo_ = p.groupSrNo;
}

// Treats the read-only parent box as a list opener: a printable character (codes 32 to 126) or the
// configured list key opens the picker, and the key goes no further. "A" (65) opens it; a tab
// character (9) does not count as typed.
bool dlgTabCats::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && (watched == txtParent || watched == txtCatName)) {
        auto* box = static_cast<QLineEdit*>(watched);
        // Selecting waits until the current event is done, because a mouse press that gives the
        // focus would otherwise clear the selection. With the box as context, the call is dropped
        // if the box is destroyed first.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    if (watched == txtParent && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        const bool typed = t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() <= 126;
        if (typed || modData::IsKeyCode(k->key(), rs().opt.op_var_ListKey)) {
            reportingErrors(typed ? QStringLiteral("dlgTabCats.txtParent_KeyPress") : QStringLiteral("dlgTabCats.txtParent_KeyDown"),
                            [this] { txtParent_Pick(); });
            return true;
        }
    }
    return MasterDialogBase::eventFilter(watched, e);
}

// The lookup goes by the master's Tag, while the message shows its text, which may be a different
// caption.
bool dlgTabCats::IsDuplicate()
{
    if (!IsDuplicateGroup(cnCompany(), tagOf(txtMSTName), txtCatName->text(), strMSTSrNo)) return false;
    return refuseDuplicate(QStringLiteral("This Group for ") + txtMSTName->text() + QStringLiteral(" already exists."), txtCatName);
}

bool dlgTabCats::IsValidate()
{
    if (tagOf(txtMSTName).trimmed().isEmpty()) {
        // No box is passed, since the master's box is disabled and can't take the focus.
        refuse(QStringLiteral("Group of can not be empty."), QStringLiteral("Empty Field."), nullptr);
        return false;
    }
    if (!txtCatName->text().trimmed().isEmpty()) return true;
    refuse(QStringLiteral("Group Name can not be empty."), QString(), txtCatName);
    return false;
}

void dlgTabCats::leaveBeforeSave()
{
    // saveRecord takes the name as it stands, so outer spaces have to be gone before it runs.
    txtCatName->setText(txtCatName->text().trimmed());
}

void dlgTabCats::saveRecord()
{
    GroupDetails d;
    d.id = strMSTSrNo;
    d.mstName = tagOf(txtMSTName);
    d.name = txtCatName->text();
    // The text decides whether there is a parent, because the Tag may still hold an earlier id: a
    // blank text with Tag "12" gives 0.
    d.parentId = txtParent->text().trimmed().isEmpty() ? 0 : tagOf(txtParent).toLongLong();
    d.levelNo = heldLevel_;
    d.groupSrNo = heldGroupSrNo_;
    SaveGroup(cnCompany(), d, flgAdd);
    // The group now exists, so another save from this dialog must update it rather than add it
    // again.
    flgAdd = false;
}

// Qt sends both accept and reject through here, so a reserved id is released either way. Zeroing
// reserved_ keeps a second call from releasing it twice.
void dlgTabCats::done(int r)
{
    if (reserved_ > 0) {
        reportingErrors(QStringLiteral("dlgTabCats.Form_Unload"), [this] { modData::ReleaseId(cnCompany(), kGroups, reserved_); });
        reserved_ = 0;
    }
    MasterDialogBase::done(r);
}

void NewGroupOf(const QString& mstName, const QString& location, const QString& caption)
{
    const ovik::DbConn conn = cnCompany();
    const QString user = modData::GetStstUser().UserName;
    const QString groups = QStringLiteral("Groups");
    // Locals are destroyed in reverse order: the dialog goes first, then the lock, then the
    // reservation. Keep this order so the id stays reserved and locked while the dialog exists.
    const modData::ReservedId reserved(conn, groups, user, QStringLiteral("TabSrNo"), location);
    const qint64 id = reserved.id();
    const modData::RecordLock lock(user, groups, id);
    if (!lock.held()) return;
    dlgTabCats d(MDIMain::instance());
    d.flgAdd = true;
    // A positive id here keeps Form_Load2 from reserving a second one.
    d.strMSTSrNo = static_cast<qint32>(id);
    d.txtMSTName->setText(caption.isEmpty() ? mstName : caption);
    d.txtMSTName->setProperty("Tag", mstName);
    d.setWindowTitle(QStringLiteral("Adding record to Groups..."));
    d.Form_Load();
    runFromFirstBox(d);
}

void NewGroupFromDialog(const QString& mstName, const QString& location)
{
    // The Groups window's Add right, as its own New is for those who hold it.
    const shell::Session& session = shell::Session::instance();
    // Checked before NewGroupOf, so a refused user reserves and locks nothing.
    if (!ReadMenuRights(cnCompany(), session.user().id, session.module().id, QStringLiteral("Groups")).add) {
        MsgBox(QStringLiteral("You do not have the rights to add a record to Groups."), MsgIcon::Exclamation);
        return;
    }
    NewGroupOf(mstName, location);
}
