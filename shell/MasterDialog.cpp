/*
 * Turns the variant map a master dialog is opened with into typed arguments and back, then runs
 * the dialog in a fixed sequence: members, load, settings, focus, modal loop. The load reads the
 * members, and the settings act on what it has filled in, so neither step can move. The first
 * usable box gets the focus before the dialog runs and again at its first Show event.
 */
#include "MasterDialog.h"

#include "MenuCatalogue.h"
#include "OvikError.h"
#include "WindowKeys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QTabBar>
#include <QTabWidget>
#include <memory>

namespace ovik::masters {

MasterDialogArgs MasterDialogArgs::fromArgs(const QVariantMap& a)
{
    MasterDialogArgs m;
    m.strMSTSrNo = a.value(args::strMSTSrNo).toInt();
    if (a.contains(args::strTabName)) m.strTabName = a.value(args::strTabName).toString();
    m.flgAdd = a.value(args::flgAdd, true).toBool();
    m.lstName = a.value(args::strMSTName).toString();
    static const QStringList members{args::strMSTSrNo, args::strTabName, args::flgAdd, args::strMSTName,
                                     args::SettingsOrder, QStringLiteral("menuKey")};
    QStringList order = a.value(args::SettingsOrder).toStringList();
    // A list that is present but empty still counts, and then nothing is applied. Without one, the
    // keys Caption, flgAdd and txtType give Caption, then txtType: flgAdd is a member, and the map
    // iterates by key.
    if (!a.contains(args::SettingsOrder)) {
        if (a.contains(args::Caption)) order << args::Caption;
        for (auto it = a.cbegin(); it != a.cend(); ++it)
            if (!members.contains(it.key()) && it.key() != args::Caption) order << it.key();
    }
    // A name without a value is skipped, and a value the order leaves out never becomes a setting.
    for (const QString& n : std::as_const(order))
        if (a.contains(n)) m.settings.append({n, a.value(n)});
    return m;
}

QVariantMap MasterDialogArgs::toArgs() const
{
    QVariantMap a{{args::strMSTSrNo, strMSTSrNo}, {args::flgAdd, flgAdd}};
    if (strTabName) a.insert(args::strTabName, *strTabName);
    if (!lstName.isEmpty()) a.insert(args::strMSTName, lstName);
    // The map sorts its keys, so the order must travel beside the values.
    QStringList order;
    for (const auto& [n, v] : settings) {
        a.insert(n, v);
        order << n;
    }
    a.insert(args::SettingsOrder, order);
    return a;
}

QString MasterDialogArgs::caption() const
{
    for (const auto& [n, v] : settings)
        if (n == args::Caption) return v.toString();
    return {};
}

int runMasterDialog(QDialog& dialog, const MasterDialogArgs& a, const MasterDialogSteps& steps)
{
    if (steps.setMembers) steps.setMembers(a);
    if (steps.load) steps.load();
    for (const auto& [n, v] : a.settings) {
        // The dialog's handler is offered Caption too; the window title is set here only when it
        // declines.
        if (steps.setting && steps.setting(n, v)) continue;
        if (n == args::Caption) {
            if (!v.toString().isEmpty()) dialog.setWindowTitle(v.toString());
            continue;
        }
        Raise(err::InvalidUse, AppTitle, QStringLiteral("The dialog %1 has no setting %2.").arg(dialog.objectName(), n));
    }
    return runFromFirstBox(dialog);
}

QWidget* firstBox(QWidget& dialog)
{
    // The focus chain is a ring, so meeting the dialog again ends the search.
    for (QWidget* w = dialog.nextInFocusChain(); w && w != &dialog; w = w->nextInFocusChain()) {
        // isVisibleTo works before the dialog is shown, when isVisible would be false for every
        // child.
        if (!dialog.isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(&dialog))
            continue;
        if (qobject_cast<QTabWidget*>(w) || qobject_cast<QTabBar*>(w) || qobject_cast<QAbstractButton*>(w)) continue;
        return w;
    }
    return nullptr;
}

namespace {

void focusFirstBox(QWidget& dialog)
{
    QWidget* box = firstBox(dialog);
    if (!box) return;
    QWidget* now = dialog.focusWidget();
    if (now && (now == box || box->isAncestorOf(now))) return;
    box->setFocus(Qt::OtherFocusReason);
}

// Puts the focus in the first box once the dialog shows, after whatever
// the showing itself moved.
class FirstBoxOnShow : public QObject {
public:
    explicit FirstBoxOnShow(QWidget& dialog) : QObject(&dialog), dialog_(dialog) { dialog.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == &dialog_ && e->type() == QEvent::Show) {
            // Only the first Show counts; a later one must not take the focus from where the user
            // left it.
            dialog_.removeEventFilter(this);
            focusFirstBox(dialog_);
        }
        return false;
    }

private:
    QWidget& dialog_;
};

}  // namespace

int runFromFirstBox(QDialog& dialog)
{
    focusFirstBox(dialog);
    // The filter is also the dialog's child, but deleting it here detaches it from its parent, so
    // it is not deleted twice.
    const auto onShow = std::make_unique<FirstBoxOnShow>(dialog);
    return shell::runDialog(dialog);
}

void registerMasterDialog(const QString& key, shell::WindowRegistry::Opener opener)
{
    shell::WindowRegistry::instance().add(key, std::move(opener), shell::Session::Requirement{.listInArgs = true});
}

}  // namespace ovik::masters
