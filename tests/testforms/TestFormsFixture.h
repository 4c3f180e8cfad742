#pragma once

#include "Paths.h"
#include "Session.h"
#include "TestEnv.h"
#include "TestForms.h"
#include "YearTemplate.h"

#include <QApplication>
#include <QWidget>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <memory>

namespace ovik::test {

// A new year as New Company makes it, opened by Asha, with the test windows
// registered; `year` false: signed in, no year open.
struct TestFormsSession {
    explicit TestFormsSession(bool year = true)
    {
        if (year) {
            c = env.openCompany();
            c.executeBatch(YearTemplate::rowsScript());
        }
        shell::Session& s = shell::Session::instance();
        s.signIn({1, QStringLiteral("Asha"), QStringLiteral("111111111")});
        if (year) s.openCompany(shell::YearEntry{.fyid = 1});
        testforms::registerWindows();
    }
    ~TestFormsSession()
    {
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) windows << w;
        for (const QPointer<QWidget>& w : windows) delete w.data();
        shell::WindowRegistry::instance().clear();
        shell::setDialogRunner({});
        shell::Session::instance().signOut();
    }
    TestEnv env;
    DbConn c;
};

// The shown window of the class, nullptr when none.
template <class W>
W* shownWindow()
{
    for (QWidget* t : QApplication::topLevelWidgets()) {
        if (auto* w = qobject_cast<W*>(t); w && w->isVisible()) return w;
        if (auto* w = t->findChild<W*>(); w && w->isVisible()) return w;
    }
    return nullptr;
}

}  // namespace ovik::test
