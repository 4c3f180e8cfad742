/*
 * Edits a report layout by mouse, keys and action codes, on its own copy of the report. Edits go
 * to the report, whose observer leads to modelChanged; that marks what changed, and flushChanges
 * later turns the marks into one redraw, one undo step and one round of signals. ChangeScope joins
 * several edits into one change; outside it the flush waits in the event loop. Undo steps hold
 * whole layouts and go back through restore. Objects of the report can go with any structural
 * change, so modelChanged prunes the selection and the edited control at once.
 */
#include "widgets/DesignSurface.h"

#include "model/LayoutFile.h"
#include "render/RtfCodec.h"
#include "widgets/SurfaceActions.h"
#include "widgets/SurfaceView.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <cmath>

namespace rk {

using P = PropId;

class DesignSurface::Watcher : public ReportObserver {
public:
    // The surface must outlive its use as observer, so the destructor detaches it from the report
    // first.
    explicit Watcher(DesignSurface* s) : s_(s) {}
    void layoutChanged(const LayoutChange& change) override { s_->modelChanged(change); }

private:
    DesignSurface* s_;
};

// One change: the layouts before and after it. The first redo is the
// change itself, already made.
class DesignSurface::Step : public QUndoCommand {
public:
    // Snapshots are shared: the layout after one step is the same object as the one before the
    // next, so a row of ten steps holds eleven layouts, not twenty.
    Step(DesignSurface* s, std::shared_ptr<const Report> before, std::shared_ptr<const Report> after)
        : s_(s), before_(std::move(before)), after_(std::move(after))
    {
    }
    void undo() override { s_->restore(before_); }
    void redo() override
    {
        // QUndoStack::push calls redo at once; restoring then would redo work the report already
        // shows.
        if (first_) first_ = false;
        else s_->restore(after_);
    }

private:
    DesignSurface* s_;
    std::shared_ptr<const Report> before_, after_;
    bool first_ = true;
};

// The report's notifications while the surface makes one change are one
// change, told once when it ends.
class DesignSurface::ChangeScope {
public:
    // Ending the change in the destructor keeps the depth right when an exception leaves the
    // block. That end may flush, so signals can be sent as the scope closes.
    explicit ChangeScope(DesignSurface* s) : s_(s) { s_->beginChange(); }
    ~ChangeScope() { s_->endChange(); }
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

private:
    DesignSurface* s_;
};

DesignSurface::DesignSurface(QWidget* parent)
    : QWidget(parent), report_(Report::newBlank()), watcher_(std::make_unique<Watcher>(this))
{
    report_->setObserver(watcher_.get());
    scene_ = new SurfaceScene(this);
    view_ = new SurfaceView(this, scene_);
    auto* h = new SurfaceRuler(this, view_, scene_, Qt::Horizontal);
    auto* v = new SurfaceRuler(this, view_, scene_, Qt::Vertical);
    hruler_ = h;
    vruler_ = v;
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* corner = new QWidget(this);
    corner->setFixedSize(18, 18);
    grid->addWidget(corner, 0, 0);
    grid->addWidget(h, 0, 1);
    grid->addWidget(v, 1, 0);
    grid->addWidget(view_, 1, 1);
    h->setFixedHeight(18);
    v->setFixedWidth(18);
    // Focus given to the surface lands on the view.
    setFocusProxy(view_);
    undo_ = new QUndoStack(this);
    undo_->setUndoLimit(100);  // each step keeps a copy of the layout
    // The "before" of the first undo step.
    baseline_ = report_->clone();
    // The blank report was made before the observer was attached, so no notification has told the
    // scene about it.
    scene_->syncStructure();
    scene_->syncLayout();
    if (QClipboard* cb = QGuiApplication::clipboard()) {
        // Whether a layout fragment is on the clipboard is cached, so status can answer without
        // asking the clipboard each time.
        const auto look = [this, cb] {
            const QMimeData* m = cb->mimeData();
            clipboard_ = m && m->hasFormat(LayoutFile::mimeType());
            updateStatus();
        };
        connect(cb, &QClipboard::dataChanged, this, look);
        // The same look as above but without updateStatus, since the status words are not filled
        // yet.
        const QMimeData* m = cb->mimeData();
        clipboard_ = m && m->hasFormat(LayoutFile::mimeType());
    }
    // Filled without signals: updateStatus reports changes against these words from here on.
    for (int code : surface::actionCodes()) words_[code] = status(code);
}

DesignSurface::~DesignSurface()
{
    // An edit still open is dropped, not stored.
    closeEditor(false);
    // Unhooked before the members are destroyed, so that no notification reaches a surface that is
    // partly gone.
    report_->setObserver(nullptr);
}

Report& DesignSurface::report() { return *report_; }
const Report& DesignSurface::report() const { return *report_; }
QGraphicsView* DesignSurface::view() const { return view_; }

void DesignSurface::replaceReport(const Report& from)
{
    // The editor and a gesture under way may refer to objects that the assignment does away with,
    // so both end first.
    closeEditor(false);
    view_->cancelGesture();
    // While silent, the report's notifications make no undo step, send no layoutChanged and leave
    // changed_ as it was.
    silent_ = true;
    report_->assign(from);
    // The old steps belong to the old layout; history and baseline start over together, or the
    // first new step would lead back to the wrong layout.
    undo_->clear();
    baseline_ = report_->clone();
    // Flushed while still silent. If it were left to the event loop, the new layout would count as
    // a user's change and become an undo step.
    flushChanges();
    silent_ = false;
    changed_ = false;
}

void DesignSurface::loadFrom(const Report& report)
{
    if (&report == report_.get()) return;
    // Locks are kept by name, so a control of the new layout would otherwise take over the lock of
    // an old one with the same name.
    locked_.clear();
    replaceReport(report);
}

void DesignSurface::saveTo(Report& report) const
{
    if (&report == report_.get()) return;
    // An edit still open in place must be stored in the layout before it is copied out; that is
    // why a const method changes the surface here.
    const_cast<DesignSurface*>(this)->finishEditing();
    report.assign(*report_);
}

void DesignSurface::clear()
{
    locked_.clear();
    replaceReport(*Report::newBlank());
}

void DesignSurface::setChanged(bool changed) { changed_ = changed; }

void DesignSurface::setGrid(bool on)
{
    if (grid_ == on) return;
    // The grid belongs to the display, not the layout: no undo step and no changed mark.
    grid_ = on;
    scene_->update();
}

void DesignSurface::setDisplaySetting(int which, int value)
{
    if (which >= 0 && which < 2) settings_[which] = value;
}

void DesignSurface::setPendingClass(const QString& className)
{
    if (className.isEmpty()) {
        pending_.clear();
        return;
    }
    Kind kind;
    // An unknown class leaves the pending one as it was; an empty name clears it.
    if (!kindOfClass(className, &kind)) return;
    // A frame or an OLE object is never stored: a saved report would lose it without a word.
    if (kind == Kind::Frame || kind == Kind::OLE || kind == Kind::DataControl) return;
    pending_ = className;
}

bool DesignSurface::holds(const LayoutObject* object) const { return object && scene_->holds(object); }

// Kept by name, not pointer, so a lock outlasts an undo that makes the controls anew. Names are
// case-folded here and wherever the set is changed; the two must agree.
bool DesignSurface::isLocked(const Control& control) const { return locked_.contains(control.name().toCaseFolded()); }

// Changes ------------------------------------------------------------------------------

void DesignSurface::beginChange()
{
    if (changeDepth_ == 0 && dirty_) flushChanges();  // what a dialog changed before is a change of its own
    ++changeDepth_;
}

void DesignSurface::endChange()
{
    // The outermost scope alone flushes. When a handler of dragDrop calls applyProperties, the
    // depth goes 1, 2, 1, 0, and the whole drop is one undo step.
    if (--changeDepth_ == 0) flushChanges();
}

void DesignSurface::modelChanged(const LayoutChange& c)
{
    // A sub-report's own report tells its host's report too; the surface
    // shows the sub-report as a frame, so only the top report counts.
    if (c.object->report() != report_.get()) return;
    dirty_ = true;
    if (!silent_) changed_ = true;
    switch (c.what) {
    case LayoutChange::Property:
    case LayoutChange::Content:
        // A control's change marks that control; a change of the report itself marks everything.
        if (isControl(c.object->kind())) scene_->markControl(static_cast<Control*>(c.object), c.property);
        else if (c.object->kind() == Kind::Report) scene_->markAll();
        break;
    case LayoutChange::Replaced:
        replaced_ = true;
        // The scene's items stand for objects that have been replaced, so they go before the
        // structure is built again.
        scene_->clearItems();
        [[fallthrough]];
    default: {
        structure_ = true;
        scene_->syncStructure();
        // Objects that went leave the selection at once (their pointers dangle).
        const qsizetype before = selection_.size();
        // Compares addresses alone. After a replacement a new object may sit where an old one was,
        // so asking the scene could let a stale pointer through.
        if (c.what == LayoutChange::Replaced) selection_.removeIf([&](LayoutObject* o) { return o != report_.get(); });
        else selection_.removeIf([&](LayoutObject* o) { return !scene_->holds(o); });
        if (selection_.size() != before) selectionDirty_ = true;
        if (editing_ && (c.what == LayoutChange::Replaced || !scene_->holds(editing_))) {
            // Cleared first, so that closing the editor cannot touch a control that is gone.
            editing_ = nullptr;
            closeEditor(false);
        }
        break;
    }
    }
    // Several changes are told as one. The first sets object and kind; a change to another object
    // widens the object to the report, and the higher kind number wins. Two labels changed in one
    // scope are thus told as a change of the report.
    if (changedKind_ < 0) {
        changedObject_ = c.object;
        changedKind_ = int(c.what);
    } else {
        if (changedObject_ != c.object) changedObject_ = report_.get();
        changedKind_ = std::max(changedKind_, int(c.what));
    }
    // One queued call serves all edits made until it runs, so a handler that sets five properties
    // without a scope still gives one undo step.
    if (changeDepth_ == 0 && !flushQueued_) {
        flushQueued_ = true;
        QMetaObject::invokeMethod(this, [this] { flushChanges(); }, Qt::QueuedConnection);
    }
}

void DesignSurface::flushChanges()
{
    // Reset before the depth is tested: a queued call that arrives inside a scope does nothing,
    // and the end of the scope flushes instead.
    flushQueued_ = false;
    if (changeDepth_ > 0) return;
    scene_->syncLayout();
    view_->viewport()->update();
    hruler_->update();
    vruler_->update();
    const bool wasDirty = dirty_;
    const bool replaced = replaced_;
    // The object may have left the layout since it was marked; the report is named in its place.
    LayoutObject* object = changedObject_ && scene_->holds(changedObject_) ? changedObject_ : report_.get();
    const int kind = changedKind_;
    // The marks are copied out and reset before the first signal, because a handler may edit the
    // report again and those edits have to start a change of their own.
    dirty_ = replaced_ = structure_ = false;
    changedObject_ = nullptr;
    changedKind_ = -1;
    // A restore pushes no step: the undo stack is itself just stepping, and restore sets the
    // baseline.
    if (wasDirty && !silent_ && !restoring_) {
        std::shared_ptr<const Report> after = report_->clone();
        undo_->push(new Step(this, baseline_, after));
        baseline_ = std::move(after);
    }
    if (selectionDirty_) {
        selectionDirty_ = false;
        emit selChange();
    }
    if (wasDirty) {
        emit reportChanged(replaced);
        // drawControl turns tellLayout_ off and sends its own signal with the kind for a drawn
        // control.
        if (!silent_ && tellLayout_) emit layoutChanged(object, kind);
    }
    updateStatus();
}

void DesignSurface::applyProperty(const QList<LayoutObject*>& objects, const QString& name, const QVariant& value)
{
    applyProperties(objects, {{name, value}});
}

void DesignSurface::applyProperties(const QList<LayoutObject*>& objects, const QList<std::pair<QString, QVariant>>& values)
{
    ChangeScope scope(this);
    const bool wasDirty = dirty_, wasChanged = changed_;
    // Objects no longer in the layout are passed over without an error.
    QList<LayoutObject*> shown;
    for (LayoutObject* o : objects)
        if (holds(o)) shown.append(o);
    try {
        surface::setEach(shown, values);
    } catch (const KitError&) {
        // A refused set is to count as no change. The scope closes after this block, finds the old
        // marks and pushes no step for it; this relies on setEach having put back what it had set
        // when it throws.
        dirty_ = wasDirty;
        changed_ = wasChanged;
        throw;
    }
}

// A handler of the error signal can set cancel to show the error in its own way.
void DesignSurface::reportError(const KitError& e)
{
    bool cancel = false;
    emit error(&cancel);
    if (cancel) return;
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), QString::number(e.number) + QStringLiteral(" - ") + e.description,
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once, so the caller finishes before the box is answered; the box deletes itself
    // on closing.
    box->open();
}

// Selection ----------------------------------------------------------------------------

void DesignSurface::selectNow(QList<LayoutObject*> objects)
{
    // Reduces a list to what may be selected together: controls, or else one single object. A
    // section with controls A and B gives A and B; two sections give the first. Nulls, duplicates
    // and objects not shown are dropped.
    QList<LayoutObject*> sel;
    bool controls = false;
    for (LayoutObject* o : objects)
        if (o && isControl(o->kind())) controls = true;
    for (LayoutObject* o : objects) {
        if (!o || sel.contains(o) || !holds(o)) continue;
        if (controls ? !isControl(o->kind()) : !sel.isEmpty()) continue;  // controls, or one section, or the report
        if (o->kind() == Kind::PageSettings) continue;
        sel.append(o);
    }
    // An open edit of a control that leaves the selection is kept before the selection changes.
    if (editing_ && !sel.contains(editing_)) finishEditing();
    // An equal selection, order included, sends no signal.
    if (sel == selection_) return;
    selection_ = sel;
    view_->viewport()->update();
    emit selChange();
    updateStatus();
}

void DesignSurface::setSelection(const QList<LayoutObject*>& objects)
{
    // What the caller changed just before is recorded and told before the selection moves.
    flushChanges();
    selectNow(objects);
}

QString DesignSurface::sectionNameAt(float x, float y) const
{
    // During a drop the handler gets coordinates measured from the section's body, which would
    // name another spot if looked up on the surface. The very pair handed out is therefore
    // answered from the drop itself.
    if (drop_.active && x == drop_.x && y == drop_.y) return drop_.section;
    scene_->syncLayout();
    SurfaceScene::Part part;
    BandItem* b = scene_->bandAt(QPointF(x, y), &part);
    return b && part == SurfaceScene::Body ? b->section()->name() : QString();
}

// Where things are ---------------------------------------------------------------------

QPoint DesignSurface::viewportPoint(const Section& section, const QPointF& twips) const
{
    // Changes not yet flushed may have moved the bands, so positions are brought up to date first.
    // The same holds for the two methods below; a section without a band gives (-1, -1).
    scene_->syncLayout();
    BandItem* b = scene_->band(&section);
    if (!b) return QPoint(-1, -1);
    // Section coordinates start at the top of the body, below the caption.
    return view_->mapFromScene(QPointF(twips.x(), b->bodyTop() + twips.y()));
}

QPoint DesignSurface::captionPoint(const Section& section) const
{
    scene_->syncLayout();
    BandItem* b = scene_->band(&section);
    if (!b) return QPoint(-1, -1);
    return view_->mapFromScene(QPointF(scene_->width() / 2, b->top() + kCaptionHeight / 2));
}

QPoint DesignSurface::gripPoint(const Section& section) const
{
    scene_->syncLayout();
    BandItem* b = scene_->band(&section);
    if (!b) return QPoint(-1, -1);
    return view_->mapFromScene(QPointF(scene_->width() / 2, b->bodyTop() + b->height() + kGripHeight / 2));
}

QPointF DesignSurface::twipsAt(const QPoint& p) const { return view_->mapToScene(p); }

// What the view asks for ---------------------------------------------------------------

void DesignSurface::drawControl(Section& section, const QRectF& box, bool click)
{
    Kind kind;
    if (!kindOfClass(pending_, &kind)) return;
    Control* made = nullptr;
    // Turned off so that the end of the scope does not tell the new control as an ordinary change;
    // the signal at the end of the method tells it as drawn.
    tellLayout_ = false;
    {
        ChangeScope scope(this);
        try {
            Control& c = section.add(pending_);
            made = &c;
            if (kind == Kind::Line) {
                const double x1 = box.left(), y1 = box.top();
                // The new line's own length is read before X1 is set. If the line runs from 0 to
                // 1440, a click at 500 puts its end at 1940.
                const double length = c.value(P::X2).toDouble() - c.value(P::X1).toDouble();
                c.setValue(P::X1, x1);
                c.setValue(P::Y1, y1);
                c.setValue(P::X2, click ? x1 + length : box.right());
                c.setValue(P::Y2, click ? y1 : box.bottom());
            } else if (kind == Kind::PageBreak) {
                // A page break takes just a height on the page, not above the top of the section.
                c.setValue(P::Top, std::max(0.0, box.top()));
            } else {
                // Normalized, so dragging up or to the left works too. The line above keeps its
                // raw corners, as they carry its direction.
                const QRectF r = box.normalized();
                c.setValue(P::Left, r.left());
                c.setValue(P::Top, r.top());
                // A click, or a drag with no extent in one direction, keeps the control's default
                // size there.
                if (!click && r.width() > 0) c.setValue(P::Width, r.width());
                if (!click && r.height() > 0) c.setValue(P::Height, r.height());
            }
        } catch (const KitError& e) {
            // Turned on again before the scope closes, so that whatever did change in the report
            // is told in the ordinary way.
            tellLayout_ = true;
            reportError(e);
            return;
        }
    }
    tellLayout_ = true;
    // The flush at the end of the scope has run signal handlers, which may have removed the
    // control again.
    if (!made || !holds(made)) return;
    selectNow({made});
    emit layoutChanged(made, LayoutChangeDrawn);
}

void DesignSurface::moveSelection(const QPointF& delta)
{
    // No distance, no change: a click without a move leaves no undo step.
    if (delta.isNull()) return;
    ChangeScope scope(this);
    try {
        for (LayoutObject* o : selection_) {
            if (!isControl(o->kind())) continue;
            Control* c = static_cast<Control*>(o);
            // Locked controls stay where they are while the rest of the selection moves.
            if (isLocked(*c)) continue;
            surface::moveControl(*c, delta.x(), delta.y());
        }
    } catch (const KitError& e) {
        reportError(e);
    }
}

void DesignSurface::resizeControl(Control& control, const QRectF& box)
{
    if (isLocked(control)) return;
    ChangeScope scope(this);
    try {
        // A line keeps the box as dragged, so its end may lie left of or above its start; other
        // controls need a positive size.
        if (control.kind() == Kind::Line) {
            control.setValue(P::X1, box.left());
            control.setValue(P::Y1, box.top());
            control.setValue(P::X2, box.right());
            control.setValue(P::Y2, box.bottom());
        } else {
            surface::setControlBox(control, box.normalized());
        }
    } catch (const KitError& e) {
        reportError(e);
    }
}

void DesignSurface::resizeSection(Section& section, double height)
{
    ChangeScope scope(this);
    try {
        section.setValue(P::Height, height);
    } catch (const KitError& e) {
        reportError(e);
    }
}

void DesignSurface::nudge(int dx, int dy, bool fine)
{
    // A fine step is one twip, 1/1440 inch.
    const double step = fine ? 1 : surface::kGridStep;
    moveSelection(QPointF(dx * step, dy * step));
}

void DesignSurface::dropAt(const QString& source, const QPoint& viewportPoint)
{
    flushChanges();
    const QPointF p = view_->mapToScene(viewportPoint);
    SurfaceScene::Part part;
    BandItem* b = scene_->bandAt(p, &part);
    Drop d;
    d.active = true;
    // On a body the point is measured from the section's body: dropped at 3000 twips down the
    // surface with the body starting at 2400, y is 600. Elsewhere the section name stays empty and
    // the point is the surface's.
    if (b && part == SurfaceScene::Body) {
        d.section = b->section()->name();
        d.x = float(std::round(p.x()));
        d.y = float(std::round(p.y() - b->bodyTop()));
    } else {
        d.x = float(std::round(p.x()));
        d.y = float(std::round(p.y()));
    }
    // Whatever the handler adds to the layout becomes one undo step together.
    ChangeScope scope(this);
    drop_ = d;
    emit dragDrop(source, d.x, d.y);
    // The remembered drop holds while the signal runs; afterwards sectionNameAt goes by the
    // surface again.
    drop_ = Drop{};
}

void DesignSurface::contextMenuAt(const QPoint& viewportPoint)
{
    flushChanges();
    // Keeping the open edit can change the layout, so it comes before the search for what lies
    // under the pointer.
    finishEditing();
    const QPointF p = view_->mapToScene(viewportPoint);
    SurfaceScene::Part part;
    BandItem* b = scene_->bandAt(p, &part);
    // The target narrows from the report to the section under the pointer and, on its body, to the
    // control.
    LayoutObject* target = report_.get();
    int kind = ContextReport;
    if (b) {
        target = b->section();
        kind = ContextSection;
        if (part == SurfaceScene::Body)
            if (ControlItem* hit = scene_->controlAt(b, p, 3 * view_->twipsPerPixel())) {
                target = hit->control();
                kind = ContextControl;
            }
    }
    // A right click on one of several selected controls keeps them all selected, so the menu can
    // act on all of them.
    if (!selection_.contains(target)) selectNow({target});
    bool handled = false;
    emit contextMenuOpen(target, kind, &handled);
    // The window shows its own menus; the surface has none.
}

// In-place editing ---------------------------------------------------------------------

namespace {

// Enter (a caption) or focus leaving ends the edit and keeps it; Escape drops it.
class EditorKeys : public QObject {
public:
    EditorKeys(QObject* parent, std::function<void(bool)> done) : QObject(parent), done_(std::move(done)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Escape) {
                done_(false);
                return true;
            }
            // In the rich-text editor Enter goes through and starts a new paragraph.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && qobject_cast<QLineEdit*>(o)) {
                done_(true);
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            auto* f = static_cast<QFocusEvent*>(e);
            // Opening a menu or switching to another window takes the focus too but must not end
            // the edit.
            if (f->reason() != Qt::PopupFocusReason && f->reason() != Qt::ActiveWindowFocusReason) done_(true);
        }
        return false;
    }

private:
    std::function<void(bool)> done_;
};

}  // namespace

Control* DesignSurface::editedControl() const { return editor_ ? editing_ : nullptr; }
QWidget* DesignSurface::inPlaceEditor() const { return editor_; }

void DesignSurface::finishEditing() { closeEditor(true); }

void DesignSurface::editInPlace(Control& control)
{
    // An edit already open is kept and recorded as its own change before the next one begins.
    finishEditing();
    flushChanges();
    selectNow({&control});
    ControlItem* it = scene_->item(&control);
    if (!it) return;
    const QRectF sceneBox(it->scenePos(), it->box().size());
    // One pixel more to the right and bottom, so that the editor covers the control's edge.
    const QRect r = view_->mapFromScene(sceneBox).boundingRect().adjusted(0, 0, 1, 1);
    QWidget* w = nullptr;
    if (control.kind() == Kind::Label) {
        auto* line = new QLineEdit(view_->viewport());
        line->setText(control.value(P::Caption).toString());
        line->selectAll();
        w = line;
    } else if (control.kind() == Kind::RichText) {
        auto* text = new QTextEdit(view_->viewport());
        const RichContent& rc = control.richContent();
        // Plain content, and RTF the codec refuses, is shown as plain text.
        if (!rc.rtf || !RtfCodec::read(rc.content, *text->document(), control.font())) text->setPlainText(rc.text());
        // Bold, bullets and the like depend on where the cursor stands, so each move may change
        // the status words.
        connect(text, &QTextEdit::cursorPositionChanged, this, [this] { updateStatus(); });
        connect(text, &QTextEdit::currentCharFormatChanged, this, [this] { updateStatus(); });
        text->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(text, &QTextEdit::customContextMenuRequested, this, [this] {
            bool handled = false;
            if (editing_) emit contextMenuOpen(editing_, ContextRichText, &handled);
        });
        w = text;
    } else {
        // Other kinds have no editor; the control is still selected.
        return;
    }
    editing_ = &control;
    editor_ = w;
    // At least 40 by 16 pixels, so small controls can still be typed in: a box of 25 by 10 grows
    // to 40 by 16.
    w->setGeometry(r.width() < 40 || r.height() < 16 ? r.adjusted(0, 0, std::max(0, 40 - r.width()), std::max(0, 16 - r.height())) : r);
    // Queued, because the filter runs inside the editor's own event handling. Hiding the editor
    // can cause a second call by the loss of focus; closeEditor then finds no editor and returns.
    w->installEventFilter(new EditorKeys(w, [this](bool keep) { QMetaObject::invokeMethod(this, [this, keep] { closeEditor(keep); }, Qt::QueuedConnection); }));
    w->show();
    w->setFocus(Qt::OtherFocusReason);
    updateStatus();
}

void DesignSurface::closeEditor(bool keep)
{
    if (!editor_) {
        editing_ = nullptr;
        return;
    }
    // The members are cleared before any signal or focus change, so a nested call finds no open
    // edit. The guarded pointer turns null if a handler deletes the widget.
    QPointer<QWidget> w = editor_;
    Control* c = editing_;
    editor_ = nullptr;
    editing_ = nullptr;
    if (keep && c && holds(c)) {
        // Sent before the control takes the new value, while it still holds the old one.
        emit validateChange();
        ChangeScope scope(this);
        try {
            if (auto* line = qobject_cast<QLineEdit*>(w.data())) {
                c->setValue(P::Caption, line->text());
            } else if (auto* text = qobject_cast<QTextEdit*>(w.data())) {
                const QTextDocument& doc = *text->document();
                // Content that was RTF stays RTF; plain content becomes RTF once a paragraph has a
                // list or an indent, else it is stored as plain text.
                bool formatted = c->richContent().rtf;
                for (QTextBlock b = doc.begin(); b.isValid() && !formatted; b = b.next())
                    formatted = b.textList() || b.blockFormat().indent() > 0;
                c->setRichContent(formatted ? RichContent{RtfCodec::write(doc), true} : RichContent{doc.toPlainText(), false});
            }
        } catch (const KitError& e) {
            reportError(e);
        }
    }
    if (w) {
        w->hide();
        // Deleted later, since one of the widget's own events may still be under way.
        w->deleteLater();
    }
    view_->setFocus(Qt::OtherFocusReason);
    updateStatus();
}

// Undo --------------------------------------------------------------------------------

namespace {

// Whether one layout can be turned into the other by copying values: same sections and controls in
// the same order, with the same types and names. Sub-reports have to be equal throughout, because
// the copying does not go into them.
bool sameShape(const Report& a, const Report& b)
{
    if (a.sectionCount() != b.sectionCount()) return false;
    for (int i = 0; i < a.sectionCount(); ++i) {
        const Section& sa = a.section(i);
        const Section& sb = b.section(i);
        if (sa.type() != sb.type() || sa.name() != sb.name() || sa.count() != sb.count()) return false;
        for (int k = 0; k < sa.count(); ++k) {
            const Control& ca = sa.item(k);
            const Control& cb = sb.item(k);
            if (ca.kind() != cb.kind() || ca.name() != cb.name() || bool(ca.subReport()) != bool(cb.subReport())) return false;
            if (ca.subReport() && !layoutDifference(*ca.subReport(), *cb.subReport()).isEmpty()) return false;
        }
    }
    return true;
}

void copyValues(LayoutObject& to, const LayoutObject& from)
{
    for (const PropDef& d : to.schema().rows()) {
        // Values kept outside the bag are not copied here; restoreInPlace copies picture, rich
        // content and link on its own. Section and control names were already matched by
        // sameShape.
        if (d.store != PropStore::Bag || d.id == PropId::Name) continue;
        const QVariant v = from.value(d.id);
        const QVariant now = to.value(d.id);
        // Set only where something differs, which spares needless notifications. The types are
        // compared as well, since the variants of int 1 and double 1.0 compare equal.
        if (now != v || now.metaType() != v.metaType()) to.setValue(d.id, v);
    }
}

}  // namespace

// A step back or forth keeps every object when only values differ (the
// selection and the property list stay); else the layout is made anew.
bool DesignSurface::restoreInPlace(const Report& snapshot)
{
    // Refused before anything is copied, so the caller can still assign the whole snapshot.
    if (!sameShape(*report_, snapshot)) return false;
    copyValues(*report_, snapshot);
    copyValues(report_->pageSettings(), snapshot.pageSettings());
    for (int i = 0; i < snapshot.sectionCount(); ++i) {
        Section& s = report_->section(i);
        const Section& from = snapshot.section(i);
        copyValues(s, from);
        for (int k = 0; k < from.count(); ++k) {
            Control& c = s.item(k);
            const Control& fc = from.item(k);
            copyValues(c, fc);
            if (c.picture() != fc.picture()) c.setPicture(fc.picture());
            c.setRichContent(fc.richContent());
            c.setLinkId(fc.linkId());
        }
    }
    return true;
}

void DesignSurface::restore(const std::shared_ptr<const Report>& snapshot)
{
    // The open edit is dropped: kept, it would write into the layout that is about to be put back.
    closeEditor(false);
    view_->cancelGesture();
    // The selection by name, found again if the objects are made anew.
    QStringList names;
    bool report = false;
    for (LayoutObject* o : selection_) {
        // The prefix keeps a section and a control of the same name apart: "S:Detail" is looked up
        // among the sections as "Detail".
        if (o->kind() == Kind::Report) report = true;
        else names << (o->kind() == Kind::Section ? QStringLiteral("S:") : QStringLiteral("C:")) + o->name();
    }
    // Has to outlast the scope below, whose end flushes; otherwise going back would itself be
    // pushed as a new step.
    restoring_ = true;
    {
        ChangeScope scope(this);
        try {
            // Values alone are copied where possible; otherwise all objects are new, and the
            // selection is put together again by name. Names not found are left out.
            if (!restoreInPlace(*snapshot)) {
                report_->assign(*snapshot);
                QList<LayoutObject*> sel;
                if (report) sel << report_.get();
                for (const QString& n : names) {
                    const QString name = n.mid(2);
                    if (n.startsWith(u'S')) {
                        const int i = report_->sectionIndex(name);
                        if (i >= 0) sel << &report_->section(i);
                    } else if (Control* c = report_->findControl(name)) {
                        sel << c;
                    }
                }
                selectNow(sel);
            }
        } catch (const KitError&) {
            // The copying may have stopped halfway, so the whole snapshot is assigned instead.
            report_->assign(*snapshot);
        }
        // The next edit's step has to start from the layout now shown.
        baseline_ = snapshot;
    }
    restoring_ = false;
}

// Status ------------------------------------------------------------------------------

QTextEdit* DesignSurface::richEditor() const
{
    return editing_ && editing_->kind() == Kind::RichText ? qobject_cast<QTextEdit*>(editor_.data()) : nullptr;
}

int DesignSurface::status(int code) const
{
    if (!surface::actionCodes().contains(code)) return 0;
    surface::SurfaceState st;
    st.report = report_.get();
    st.selection = selection_;
    st.clipboard = clipboard_;
    // A change not yet flushed has no step on the stack but can be undone all the same, as execute
    // flushes before it undoes.
    st.canUndo = undo_->canUndo() || (dirty_ && !silent_);
    st.locked = [this](const Control& c) { return isLocked(c); };
    if (QTextEdit* e = richEditor()) {
        const QTextCursor cur = e->textCursor();
        const QTextCharFormat cf = cur.charFormat();
        const Qt::Alignment a = cur.blockFormat().alignment();
        st.rich.active = true;
        st.rich.bold = cf.fontWeight() >= QFont::Bold;
        st.rich.italic = cf.fontItalic();
        st.rich.underline = cf.fontUnderline();
        st.rich.bullet = cur.block().textList() != nullptr;
        // Alignments other than right and centre, justified among them, are shown as left.
        st.rich.alignment = a & Qt::AlignRight ? AlignRight : a & Qt::AlignHCenter ? AlignCenter : AlignLeft;
    }
    return surface::statusOf(code, st);
}

void DesignSurface::updateStatus()
{
    for (int code : surface::actionCodes()) {
        const int w = status(code);
        if (w == words_[code]) continue;
        // Stored before the signal, so a handler that leads back here does not get the same change
        // told again.
        words_[code] = w;
        emit statusChange(code);
    }
}

// Actions -----------------------------------------------------------------------------

void DesignSurface::execute(int code)
{
    using namespace surface;
    // Edits still pending become a step of their own before the action adds its change, and the
    // status below is judged on the current layout.
    flushChanges();
    // An action that is not available does nothing, whichever way it was asked for.
    if (!(status(code) & Available)) return;
    QList<Control*> cs = controlsOf(selection_);
    // What moves: the measure first, then those not locked.
    QList<Control*> movable;
    // The first control stays in even when locked, as the others go by it. With A and C locked in
    // a selection of A, B, C, the list holds A and B.
    for (Control* c : cs)
        if (c == cs.front() || !isLocked(*c)) movable << c;
    try {
        switch (code) {
        case Cut:
            // Copied first: deleting empties the selection that the copy is made from.
            copyToClipboard();
            deleteSelection();
            break;
        case Copy: copyToClipboard(); break;
        case Paste: pasteFromClipboard(); break;
        case Undo:
            // An open edit is stored first and becomes a step, so undo while typing takes back
            // that edit. If the edit changed nothing, the step before it is undone.
            finishEditing();
            flushChanges();
            undo_->undo();
            break;
        case DeleteSelection: deleteSelection(); break;
        case DeleteSection: {
            ChangeScope scope(this);
            if (Section* s = currentSection(selection_)) deleteSection(*report_, *s);
            break;
        }
        case InsertReportHeader: case InsertPageHeader: case InsertGroup: {
            Section* header = nullptr;
            {
                // The scope closes before the header is selected, so the insertion is recorded and
                // told first; a handler may have removed the header by then.
                ChangeScope scope(this);
                header = insertPair(*report_, code);
            }
            if (header && holds(header)) selectNow({header});
            break;
        }
        case ReorderGroups: reorderGroupsDialog(); break;
        case FullScreen: emit toggleFullScreen(); break;
        case CodeEditor: codeEditorDialog(); break;
        case AlignLefts: case AlignRights: case AlignCenters: case AlignTops: case AlignMiddles: case AlignBottoms: {
            ChangeScope scope(this);
            align(movable, code);
            break;
        }
        case AlignToGrid: {
            ChangeScope scope(this);
            // The grid is the measure here, not the first control, so a locked first control is
            // left out as well.
            QList<Control*> free;
            for (Control* c : cs)
                if (!isLocked(*c)) free << c;
            align(free, code);
            break;
        }
        case SameWidth: case SameHeight: case SameSize: {
            ChangeScope scope(this);
            sameSize(movable, code);
            break;
        }
        case VSpaceEqual: case VSpaceIncrease: case VSpaceDecrease: case HSpaceEqual: case HSpaceIncrease: case HSpaceDecrease: {
            ChangeScope scope(this);
            // Here too locked controls are left out, the first included.
            QList<Control*> free;
            for (Control* c : cs)
                if (!isLocked(*c)) free << c;
            spacing(free, code);
            break;
        }
        case BringToFront: case SendToBack: {
            ChangeScope scope(this);
            order(cs, code == BringToFront);
            break;
        }
        case LockControls: {
            // One unlocked control is enough to lock them all; they are unlocked when all were
            // locked.
            const bool allLocked = std::all_of(cs.begin(), cs.end(), [this](const Control* c) { return isLocked(*c); });
            for (Control* c : cs) {
                if (allLocked) locked_.remove(c->name().toCaseFolded());
                else locked_.insert(c->name().toCaseFolded());
            }
            // Locks are no part of the layout, so there is no change to flush, and redraw and
            // status are brought about by hand.
            view_->viewport()->update();
            updateStatus();
            break;
        }
        case Bold: case Italic: case Underline: case TextLeft: case TextCenter: case TextRight:
        case Bullets: case Indent: case Outdent:
            richAction(code);
            break;
        case BorderToggle: {
            ChangeScope scope(this);
            toggleBorder(cs);
            break;
        }
        default: break;  // 14, 43, 44, 50–53 only answer their status
        }
    } catch (const KitError& e) {
        reportError(e);
    }
}

// Font, alignment and paragraphs: on the rich text being edited, else on the
// selected controls.
void DesignSurface::richAction(int code)
{
    using namespace surface;
    // Has a meaning for the three text alignment codes; the others get a value they do not use.
    const int alignment = code == TextLeft ? AlignLeft : code == TextCenter ? AlignCenter : AlignRight;
    if (QTextEdit* e = richEditor()) {
        QTextCursor cur = e->textCursor();
        // Without selected text both ends are the cursor, and its paragraph alone is changed.
        const int first = e->document()->findBlock(cur.selectionStart()).blockNumber();
        const int last = e->document()->findBlock(cur.selectionEnd()).blockNumber();
        QTextCharFormat cf;
        switch (code) {
        // The format at the cursor decides the direction for the whole selection. The merge below
        // carries this one property, so mixed sizes and colours in the text stay.
        case Bold: cf.setFontWeight(cur.charFormat().fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold); break;
        case Italic: cf.setFontItalic(!cur.charFormat().fontItalic()); break;
        case Underline: cf.setFontUnderline(!cur.charFormat().fontUnderline()); break;
        case TextLeft: case TextCenter: case TextRight: alignBlocks(*e->document(), first, last, alignment); break;
        case Bullets: toggleBullets(*e->document(), first, last); break;
        case Indent: indentBlocks(*e->document(), first, last, 1); break;
        case Outdent: indentBlocks(*e->document(), first, last, -1); break;
        default: break;
        }
        if (code == Bold || code == Italic || code == Underline) e->mergeCurrentCharFormat(cf);
        updateStatus();
        // The report is not touched yet: the text goes to the control when the editor closes, and
        // all these edits become one undo step.
        return;
    }
    const QList<Control*> cs = controlsOf(selection_);
    ChangeScope scope(this);
    switch (code) {
    case Bold: toggleFont(cs, PropId::FontBold); break;
    case Italic: toggleFont(cs, PropId::FontItalic); break;
    case Underline: toggleFont(cs, PropId::FontUnderline); break;
    case TextLeft: case TextCenter: case TextRight: setTextAlignment(cs, alignment); break;
    case Bullets: case Indent: case Outdent:
        // Without an editor the paragraphs of a control are changed all together, from 0 to the
        // last.
        for (Control* c : cs)
            changeParagraphs(*c, [code](QTextDocument& d) {
                if (code == Bullets) toggleBullets(d, 0, d.blockCount() - 1);
                else indentBlocks(d, 0, d.blockCount() - 1, code == Indent ? 1 : -1);
            });
        break;
    default: break;
    }
}

void DesignSurface::deleteSelection()
{
    // Gathered before anything is removed, since each removal prunes selection_ through
    // modelChanged.
    QList<std::pair<Section*, int>> at;
    for (Control* c : surface::controlsOf(selection_))
        if (Section* s = c->section()) at.append({s, s->indexOf(c)});
    // Highest index first: if 1 went before 3, the control meant by 3 would have moved to 2.
    std::sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    ChangeScope scope(this);
    for (const auto& [s, i] : at)
        if (i >= 0) s->remove(i);
}

void DesignSurface::copyToClipboard()
{
    // The same bytes go out in the layout format, which paste looks for, and as text for other
    // programs. The clipboard takes over the object.
    const QByteArray text = surface::fragment(surface::controlsOf(selection_));
    auto* mime = new QMimeData;
    mime->setData(LayoutFile::mimeType(), text);
    mime->setText(QString::fromUtf8(text));
    QGuiApplication::clipboard()->setMimeData(mime);
    // Set at once, so paste is available without waiting for the clipboard's own signal.
    clipboard_ = true;
    updateStatus();
}

void DesignSurface::pasteFromClipboard()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // Asked again here, as the cached flag may lag behind the clipboard.
    if (!mime || !mime->hasFormat(LayoutFile::mimeType())) return;
    Section* into = surface::pasteTarget(*report_, selection_);
    if (!into) return;
    std::unique_ptr<Report> frag;
    try {
        frag = LayoutFile::fromText(mime->data(LayoutFile::mimeType()));
    } catch (const KitError& e) {
        reportError(e);  // the clipboard holds what we cannot read
        return;
    }
    QList<Control*> pasted;
    {
        // Closed before selecting, so the pasted controls are in the scene and recorded as one
        // step.
        ChangeScope scope(this);
        pasted = surface::paste(*into, *frag);
    }
    QList<LayoutObject*> sel;
    for (Control* c : pasted)
        if (holds(c)) sel << c;
    selectNow(sel);
}

namespace {

// The buttons belong to the dialog and go with it.
QDialogButtonBox* okCancel(QDialog& dlg)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    return buttons;
}

}  // namespace

void DesignSurface::reorderGroupsDialog()
{
    QDialog dlg(this);
    dlg.setObjectName(QStringLiteral("dlgReorderGroups"));
    dlg.setWindowTitle(QStringLiteral("Reorder Groups"));
    auto* list = new QListWidget(&dlg);
    list->setObjectName(QStringLiteral("lstGroups"));
    for (Section* h : surface::groupHeaders(*report_)) list->addItem(h->name());
    list->setCurrentRow(0);
    auto* up = new QPushButton(QStringLiteral("&Up"), &dlg);
    up->setObjectName(QStringLiteral("cmdUp"));
    auto* down = new QPushButton(QStringLiteral("&Down"), &dlg);
    down->setObjectName(QStringLiteral("cmdDown"));
    // Moves the current row by one; at either end, or without a current row, nothing happens.
    // takeItem hands the item over and insertItem gives it back to the list, so it is not lost in
    // between.
    const auto shift = [list](int by) {
        const int i = list->currentRow();
        const int j = i + by;
        if (i < 0 || j < 0 || j >= list->count()) return;
        QListWidgetItem* it = list->takeItem(i);
        list->insertItem(j, it);
        list->setCurrentRow(j);
    };
    connect(up, &QPushButton::clicked, &dlg, [shift] { shift(-1); });
    connect(down, &QPushButton::clicked, &dlg, [shift] { shift(1); });
    auto* buttons = okCancel(dlg);
    auto* side = new QVBoxLayout;
    side->addWidget(up);
    side->addWidget(down);
    side->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(list);
    row->addLayout(side);
    auto* all = new QVBoxLayout(&dlg);
    all->addWidget(new QLabel(QStringLiteral("Groups, outer to inner:"), &dlg));
    all->addLayout(row);
    all->addWidget(buttons);
    if (dlg.exec() != QDialog::Accepted) return;
    // The dialog works on names alone; the report is untouched until it is accepted.
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    // Opened after the dialog has closed: the dialog runs an event loop, and an open scope would
    // hold back every flush during it.
    ChangeScope scope(this);
    surface::reorderGroups(*report_, names);
}

// The report's script is kept as text and never run.
void DesignSurface::codeEditorDialog()
{
    QDialog dlg(this);
    dlg.setObjectName(QStringLiteral("dlgScriptEditor"));
    dlg.setWindowTitle(QStringLiteral("Script Code Editor"));
    auto* text = new QPlainTextEdit(&dlg);
    text->setObjectName(QStringLiteral("txtScript"));
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    text->setFont(mono);
    text->setPlainText(report_->value(P::Script).toString());
    auto* buttons = okCancel(dlg);
    auto* all = new QVBoxLayout(&dlg);
    all->addWidget(text);
    all->addWidget(buttons);
    dlg.resize(640, 420);
    if (dlg.exec() != QDialog::Accepted) return;
    // As with the groups, the change begins once the dialog is accepted, and the new text is one
    // undo step.
    ChangeScope scope(this);
    report_->setValue(P::Script, text->toPlainText());
}

}  // namespace rk
