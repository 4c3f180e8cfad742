#pragma once

// Header only: for programs that link shell/ (and masters/).
#include "SignedInYear.h"

#include <QAbstractButton>
#include <QDebug>
#include <initializer_list>

namespace ovik::test {

// Buttons of a list window that have no record to act on (Edit, Delete
// on an empty list): clicked, they open no dialog and say nothing.
inline bool clickedQuietly(std::initializer_list<QAbstractButton*> buttons, const DialogSteps& dialogs, const SignedInYear& year)
{
    for (QAbstractButton* b : buttons) b->click();
    if (dialogs.seen.isEmpty() && year.messages().isEmpty()) return true;
    qWarning() << "opened" << dialogs.seen << "said" << year.messages();
    return false;
}

}  // namespace ovik::test
