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
#include "widgets/ReportViewer.h"

#include <QtTest>

namespace ovik::test {

struct DesignerWindowYear {
    static constexpr int DesignerMenuId = 14;
    std::unique_ptr<TestEnv> env;
    DialogSteps steps;

    bool start()
    {
        env = std::make_unique<TestEnv>();
        if (!ovik::test::newCompanyYear(u"RT"_qs, u"Ravi's Traders"_qs)) return false;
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

    // The designer on a stored report as the catalogue's Edit opens it,
    // its window shown.
    frmRptDesignerAR* openShown(const QString& key)
    {
        frmRptDesignerAR* w = openDesigner({{keys::designerFileOpen, key}});
        if (!w) return nullptr;
        w->window()->resize(1280, 900);
        w->window()->show();
        if (!QTest::qWaitForWindowExposed(w->window())) return nullptr;
        QCoreApplication::processEvents();
        return w;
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

// A control of a kind with its name, placed where it has a place (a line
// has its ends instead).
inline rk::Control& placeControl(rk::Section& s, rk::Kind kind, const QString& name, double left, double top)
{
    rk::Control& c = s.add(rk::className(kind));
    c.set(u"Name", name);
    if (c.has(u"Left")) {
        c.set(u"Left", left);
        c.set(u"Top", top);
    }
    return c;
}

// Pages of one text line each ("Page 1" ...), as a finished run leaves
// them; the last page's line lastText when given.
inline std::unique_ptr<rk::Report> withPages(int n, const QString& lastText = {})
{
    auto doc = std::make_shared<rk::PageDocument>();
    for (int i = 0; i < n; ++i) {
        rk::Page p;
        p.paper = QPageSize(QPageSize::A4);
        p.size = QSizeF(11906, 16838);
        rk::PageItem it;
        it.text = i == n - 1 && !lastText.isEmpty() ? lastText : QStringLiteral("Page %1").arg(i + 1);
        it.box = QRectF(1440, 1440, 3000, 300);
        it.baseline = QPointF(1440, 1680);
        p.items.push_back(it);
        doc->pages_.push_back(std::move(p));
    }
    auto r = rk::Report::newBlank();
    r->attachDocument(std::move(doc));
    return r;
}

// The preview with a document of n pages, the first current.
inline void showPages(frmRptDesignerAR* w, int pages, const QString& lastText = {})
{
    w->SetCurrentTab(1);
    w->arv->setReport(withPages(pages, lastText));
    w->UpdateToolbars();
}

}  // namespace ovik::test
