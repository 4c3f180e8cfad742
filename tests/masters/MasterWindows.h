#pragma once

#include "frmMaster.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// The master list windows a test opens, deleted at its end.
struct MasterWindows {
    QList<QPointer<frmMaster>> open_;
    frmMaster* openMaster(const QString& lst = QStringLiteral("Parts"))
    {
        frmMaster* w = frmMaster::open({{QStringLiteral("strMSTName"), lst}});
        open_ << w;
        return w;
    }
    void closeMasters()
    {
        for (const auto& w : std::as_const(open_))
            if (w) delete w.data();
        open_.clear();
    }
    // The ids of the rows the window has loaded.
    static QStringList ids(frmMaster* w)
    {
        QStringList out;
        if (!w->model()->hasRecords()) return out;
        for (int r = 0; r < w->model()->loadedRows(); ++r) out << w->model()->text(r, 0);
        return out;
    }
};
