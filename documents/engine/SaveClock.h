#pragma once

#include "DocumentView.h"

#include <QElapsedTimer>
#include <QString>

namespace ovik::documents {

// How a save ended: ok, or refused (the reason has been shown or reported;
// nothing was kept and the document is as it was before the save).
struct SaveResult {
    bool ok = false;
    QString reason;
    // Where the time of a save that went through went, in milliseconds:
    // recompute, checks, postings in memory and the extension id; BEGIN to
    // COMMIT.
    double prepareMs = 0;
    double writesMs = 0;
};

namespace DocumentSave {

// The two phases of a save, timed from its start: the preparation until
// writing() (checks, lines read, ids), then the writes until finish().
class SaveClock {
public:
    SaveClock() { clock_.start(); }
    void writing() { prepareMs_ = elapsedMs(); }
    void finish(SaveResult& result) const
    {
        result.prepareMs = prepareMs_;
        result.writesMs = elapsedMs() - prepareMs_;
    }

private:
    double elapsedMs() const { return clock_.nsecsElapsed() / 1e6; }
    QElapsedTimer clock_;
    double prepareMs_ = 0;
};

// How every document save ends that failed: called in its catch block. A
// refusal raised inside (a check in the transaction: a bill settled by
// another user meanwhile) is shown, its box focused when a view is given;
// any other failure is reported under where and refuses with failure.
// Nothing was kept.
SaveResult failed(const QString& where, const QString& failure, DocumentView* view = nullptr);

}  // namespace DocumentSave

}  // namespace ovik::documents
