#include "MasterDialog.h"

#include "MenuCatalogue.h"
#include "OvikError.h"
#include "WindowKeys.h"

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
    if (!a.contains(args::SettingsOrder)) {
        if (a.contains(args::Caption)) order << args::Caption;
        for (auto it = a.cbegin(); it != a.cend(); ++it)
            if (!members.contains(it.key()) && it.key() != args::Caption) order << it.key();
    }
    for (const QString& n : std::as_const(order))
        if (a.contains(n)) m.settings.append({n, a.value(n)});
    return m;
}

QVariantMap MasterDialogArgs::toArgs() const
{
    QVariantMap a{{args::strMSTSrNo, strMSTSrNo}, {args::flgAdd, flgAdd}};
    if (strTabName) a.insert(args::strTabName, *strTabName);
    if (!lstName.isEmpty()) a.insert(args::strMSTName, lstName);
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
        if (steps.setting && steps.setting(n, v)) continue;
        if (n == args::Caption) {
            if (!v.toString().isEmpty()) dialog.setWindowTitle(v.toString());
            continue;
        }
        Raise(err::InvalidUse, AppTitle, QStringLiteral("The dialog %1 has no setting %2.").arg(dialog.objectName(), n));
    }
    return shell::runDialog(dialog);
}

void registerMasterDialog(const QString& key, shell::WindowRegistry::Opener opener)
{
    shell::WindowRegistry::instance().add(key, std::move(opener), shell::Session::Requirement{.listInArgs = true});
}

}  // namespace ovik::masters
