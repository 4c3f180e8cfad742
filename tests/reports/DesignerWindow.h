#pragma once

// What the designer window's tests share: a year made as New Company makes
// it, Admin signed in with the System menu item "Report Designer", the
// window opened through the registry as the menu opens it, dialogs run by
// steps, stored reports cleared before each case.
#include "DesignerFixture.h"
#include "ReportDesigner.h"
#include "ShellLogic.h"
#include "SignedInYear.h"
#include "WindowKeys.h"
#include "frmRptDesignerAR.h"
#include "widgets/DesignSurface.h"

#include <QtTest>

namespace ovik::test {

struct DesignerWindowYear {
    static constexpr int DesignerMenuId = 14;
    std::unique_ptr<TestEnv> env;
    DialogSteps steps;

    bool start()
    {
        env = std::make_unique<TestEnv>();
        if (!makeReportYear(u"RT"_qs, u"Ravi's Traders"_qs)) return false;
        cnCompany().exec(
            QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 3, ?, '111')"),
            {DesignerMenuId});
        shell::Session& s = shell::Session::instance();
        s.signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
        s.openCompany(shell::YearEntry{.fyid = 1});
        s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(cnCompany(), 1, 1));
        reports::designer::registerWindows();
        return true;
    }

    void stop()
    {
        shell::WindowRegistry::instance().clear();
        shell::Session::instance().signOut();
        shell::setDialogRunner({});
        env.reset();
    }

    // Before each case: no stored report, no message, no dialog step.
    void reset()
    {
        for (const char* t : {"RPTMST WHERE RPTID < 200000", "RPTFLDsAR", "RPTFLDPropsAR", "RPTFldImgAR", "RPTQryAR",
                              "RPTPRMs WHERE RptID <> 0", "RPTLinks WHERE RPTID < 200000"})
            cnCompany().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(t)));
        steps.install(true);
        env->sink().clear();
        env->sink().answers.clear();
        frmRptDesignerAR::setCommandLine({});
    }

    frmRptDesignerAR* openDesigner(const QVariantMap& args = {})
    {
        if (!shell::WindowRegistry::instance().open(keys::frmRptDesignerAR, args)) return nullptr;
        return frmRptDesignerAR::current();
    }

    void closeDesigner()
    {
        if (frmRptDesignerAR* w = frmRptDesignerAR::current()) {
            w->ard->setChanged(false);
            w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace ovik::test
