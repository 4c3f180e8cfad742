#pragma once

#include "BackupFile.h"

#include <QElapsedTimer>
#include <QString>

class QProgressBar;
class QProgressDialog;
class QWidget;

namespace ovik::exchange {

// A modal progress window for work that runs to the end: no Cancel, the
// table and its rows, repainted at most every 100 ms without taking input.
class WorkProgress {
public:
    WorkProgress(QWidget* parent, const QString& title);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    void update(const QString& table, qint64 done, qint64 total);
    Progress callback()
    {
        return [this](const QString& t, qint64 d, qint64 n) { update(t, d, n); };
    }
    // The repaints so far (tests read it).
    int repaints() const { return repaints_; }

private:
    QProgressDialog* dlg_;
    QProgressBar* bar_;
    QElapsedTimer since_;
    int repaints_ = 0;
};

}  // namespace ovik::exchange
