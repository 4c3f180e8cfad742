#pragma once

#include "DocumentView.h"

#include <QString>

class QObject;

namespace ovik::documents {

// A header box that names a master: the name shown and the id in its tag.
struct PickValue {
    QString tag;
    QString text;
    qint64 id() const { return tag.trimmed().toLongLong(); }
};

namespace HeaderPicks {

// Opens the list of box (keySuffix empty) with the parameter; a choice sets
// value's tag and text. False after Cancel: value stays as it was.
bool pick(PickValue& value, QObject* box, const ListParameter& param, DocumentView& view);

}  // namespace HeaderPicks

}  // namespace ovik::documents
