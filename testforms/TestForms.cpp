/*
 * Registers the developer test windows, each with a function that opens it and a rule for what
 * must be open first, and supplies the closing and font helpers they share.
 */
#include "TestForms.h"

#include "Session.h"
#include "WindowKeys.h"
#include "frmMain.h"
#include "frmOptions.h"
#include "frmTrans2.h"
#include "frmTry1.h"
#include "frmTry2.h"

#include <QMdiSubWindow>

namespace ovik::testforms {

void closeChild(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
}

QFont verdana()
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    return f;
}

void registerWindows()
{
    using Rule = shell::Session::Requirement;
    auto& reg = shell::WindowRegistry::instance();
    // The two lists read the open year.
    reg.add(keys::frmTry1, [](const QVariantMap& args) { frmTry1::open(args); }, Rule{.needsCompany = true});
    reg.add(keys::frmTrans2, [](const QVariantMap& args) { frmTrans2::open(args); }, Rule{.needsCompany = true});
    // The others touch no database: anyone signed in.
    reg.add(keys::frmOptions, [](const QVariantMap&) {
        // The dialog lives on the stack, so it is gone once runDialog() returns.
        frmOptions d;  // no owner
        d.Form_Load();
        shell::runDialog(d);
    }, Rule{});
    reg.add(keys::frmTry2, [](const QVariantMap&) {
        auto* w = new frmTry2;
        // No pointer to the window is kept, so it has to delete itself when closed.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->showMaximized();
        w->Form_Load();
    }, Rule{});
    reg.add(keys::frmMain, [](const QVariantMap&) {
        auto* w = new frmMain;
        w->setAttribute(Qt::WA_DeleteOnClose);
        // Loading comes before showing, so the window first appears at its stored place and size.
        w->Form_Load();
        w->show();
    }, Rule{});
}

}  // namespace ovik::testforms
