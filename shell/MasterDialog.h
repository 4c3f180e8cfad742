#pragma once

// The protocol master dialogs are opened by, shared by the master lists
// and the settings dialogs.

#include "MDIMain.h"
#include "Session.h"

#include <QDialog>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

// How a master dialog is opened. The opener (the master commands,
// NewMaster) reserves or picks the id and holds the lock; it opens the
// dialog by key through WindowRegistry::open with these arguments:
//   strMSTSrNo  the record id (32-bit)
//   strTabName  the list name, only where the dispatch row gives it
//   flgAdd      true: a new record
//   Caption     the window caption ("" or absent: the dialog's own)
//   txtType, txtAccountNameEnabled, txtMSTName …  further settings
//   SettingsOrder  the names of the settings, Caption among them, in the
//               order they are applied (absent: Caption, then the others
//               by name)
//   strMSTName  the list the command came from: the dialog's rule is that
//               list's (registerMasterDialog)
// The registered opener makes a fresh dialog, sets the three members, loads
// the record at one explicit step, applies the settings in their order and
// runs the dialog modally over MDIMain. The dialog neither locks nor
// refreshes its opener.
namespace ovik::masters::args {
inline constexpr QLatin1String strMSTSrNo{"strMSTSrNo"};
inline constexpr QLatin1String strTabName{"strTabName"};
inline constexpr QLatin1String flgAdd{"flgAdd"};
inline constexpr QLatin1String Caption{"Caption"};
inline constexpr QLatin1String txtType{"txtType"};
inline constexpr QLatin1String txtAccountNameEnabled{"txtAccountNameEnabled"};
inline constexpr QLatin1String txtMSTName{"txtMSTName"};
inline constexpr QLatin1String SettingsOrder{"SettingsOrder"};
inline constexpr QLatin1String strMSTName{"strMSTName"};
}  // namespace ovik::masters::args

namespace ovik::masters {

// The arguments, read.
struct MasterDialogArgs {
    qint32 strMSTSrNo = 0;
    std::optional<QString> strTabName;  // only where the row gives the list
    bool flgAdd = true;
    QString lstName;                    // strMSTName
    // The settings after loading, in their order: Caption and the extras.
    QList<QPair<QString, QVariant>> settings;

    static MasterDialogArgs fromArgs(const QVariantMap& a);
    QVariantMap toArgs() const;
    // The caption among the settings; null when none is given.
    QString caption() const;
};

// The steps of an opening, in the protocol's order.
struct MasterDialogSteps {
    std::function<void(const MasterDialogArgs&)> setMembers;
    std::function<void()> load;
    // One further setting; nullptr: only Caption is known. An unknown
    // setting raises, so that a dispatch row and its dialog cannot drift.
    std::function<bool(const QString& name, const QVariant& value)> setting;
};

// Sets the members, loads, applies the settings (Caption as the window
// title unless steps.setting takes it) and runs the dialog modally
// (runFromFirstBox); the dialog's result.
int runMasterDialog(QDialog& dialog, const MasterDialogArgs& a, const MasterDialogSteps& steps);

// The box a master dialog opens on: the first control of its focus chain
// that the Tab key reaches, enabled and on the page shown, other than a tab
// strip or a button. nullptr: none.
QWidget* firstBox(QWidget& dialog);
// Runs a loaded master dialog modally (shell::runDialog) with the focus in
// its first box, set again when the dialog is shown, so that the first key
// typed goes there. Where the dialog's load left the focus inside that box
// (a grid's editor) it stays.
int runFromFirstBox(QDialog& dialog);

// A dialog class's opener. D is a QDialog with the members strMSTSrNo,
// flgAdd (and strTabName when it takes the list) and a Form_Load() that
// loads from them; setting handles its extras (return false: unknown).
template <class D>
using MasterSetting = std::function<bool(D& dialog, const QString& name, const QVariant& value)>;

template <class D>
shell::WindowRegistry::Opener masterDialogOpener(MasterSetting<D> setting = {})
{
    return [setting](const QVariantMap& raw) {
        const MasterDialogArgs a = MasterDialogArgs::fromArgs(raw);
        D d(MDIMain::instance());
        MasterDialogSteps steps;
        steps.setMembers = [&d](const MasterDialogArgs& m) {
            d.strMSTSrNo = m.strMSTSrNo;
            if constexpr (requires { d.strTabName = QString(); })
                if (m.strTabName) d.strTabName = *m.strTabName;
            d.flgAdd = m.flgAdd;
        };
        steps.load = [&d] { d.Form_Load(); };
        if (setting)
            steps.setting = [&d, &setting](const QString& n, const QVariant& v) { return setting(d, n, v); };
        runMasterDialog(d, a, steps);
    };
}

// Registers a master dialog under its key, with the rule of the list the
// arguments name (strMSTName): the rule of that list's master window.
void registerMasterDialog(const QString& key, shell::WindowRegistry::Opener opener);

}  // namespace ovik::masters
