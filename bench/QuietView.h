#pragma once
// The form as a bench's save sees it: no list opens, nothing is picked.
#include "DocumentView.h"

namespace ovik::bench {

class QuietView : public documents::DocumentView {
public:
    documents::PickResult openList(QObject*, const QString&, const ListParameter&, const QString&,
                                   const QString&) override
    {
        return {};
    }
    void focusControl(const QString&) override {}
    void setCurrentCell(const QString&, int, int) override {}
};

}  // namespace ovik::bench
