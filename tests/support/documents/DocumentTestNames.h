#pragma once

#include "SaveFixture.h"
#include "SignedInForms.h"

#include <QList>
#include <QString>
#include <utility>

// The names a documents window test writes with: the product's own, the
// form fixtures as forms::, the save fixtures as saved::, a list's answer
// (key, text).
using namespace ovik;
using namespace ovik::documents;
namespace forms = ovik::test;
namespace saved = ovik::documents::test;
using forms::Answer;
using Answers = QList<Answer>;
