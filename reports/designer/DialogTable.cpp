/*
 * Keeps a process-wide map from dialog names to openers, and a pointer to the recorder now in
 * force. openDesignerDialog asks the recorder first and turns to the map only when there is none.
 */
#include "DialogTable.h"

#include <QHash>

namespace ovik::reports::designer {

namespace {

// Built on first call, so registering does not depend on the order in which static objects are
// initialised.
QHash<QString, DialogOpener>& openers()
{
    static QHash<QString, DialogOpener> table;
    return table;
}

DialogRecorder*& recorder()
{
    static DialogRecorder* r = nullptr;
    return r;
}

}  // namespace

void registerDesignerDialog(const QString& name, DialogOpener opener)
{
    if (opener) openers().insert(name, std::move(opener));
    else openers().remove(name);
}

bool hasDesignerDialog(const QString& name)
{
    return openers().contains(name);
}

bool openDesignerDialog(const QString& name, const DialogRequest& request)
{
    if (DialogRecorder* r = recorder()) {
        r->calls_.append({name, request});
        // Every answer given for the name runs, in the order added.
        for (const auto& [n, answer] : r->answers_)
            if (n == name) answer(request);
        return true;
    }
    // A copy: the opener may register dialogs of its own meanwhile.
    const DialogOpener opener = openers().value(name);
    if (!opener) return false;
    opener(request);
    return true;
}

// Recorders nest: each restores the one before it, so they must be destroyed in reverse order.
DialogRecorder::DialogRecorder() : previous_(recorder())
{
    recorder() = this;
}

DialogRecorder::~DialogRecorder()
{
    recorder() = previous_;
}

void DialogRecorder::answer(const QString& name, DialogOpener opener)
{
    answers_.append({name, std::move(opener)});
}

QStringList DialogRecorder::names() const
{
    QStringList out;
    for (const Call& c : calls_) out << c.name;
    return out;
}

}  // namespace ovik::reports::designer
