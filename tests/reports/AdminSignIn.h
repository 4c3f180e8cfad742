#pragma once

#include "Session.h"

// Admin signed in with the year open, no window registered yet: the test
// registers the windows it drives.
inline void signInAdminTo(qint32 fyid)
{
    using namespace ovik;
    shell::Session& s = shell::Session::instance();
    s.signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
    s.openCompany(shell::YearEntry{.fyid = fyid});
    shell::WindowRegistry::instance().clear();
}
