#pragma once

// Header only: for programs that link shell/.
#include "Session.h"
#include "ShellLogic.h"

#include <QDialog>
#include <QStringList>
#include <functional>

namespace ovik::test {

// The shell's dialogs run by a script: each one's name noted in seen, the
// dialog shown, then played; sign-in starts with no failure behind it and
// a short first wait.
inline void scriptDialogs(QStringList& seen, std::function<int(QDialog&)> play)
{
    shell::SignInThrottle::instance().succeeded();
    shell::SignInThrottle::instance().setFirstWait(20);
    shell::setDialogRunner([&seen, play = std::move(play)](QDialog& d) -> int {
        seen << d.objectName();
        d.show();
        return play(d);
    });
}

}  // namespace ovik::test
