#pragma once

#include "model/Report.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <memory>
#include <utility>

class QGraphicsView;
class QTextEdit;
class QUndoStack;

namespace rk {

class SurfaceView;
class SurfaceScene;

// The design surface: the report's sections as bands (a caption bar, a
// body of the section's height and a grip below it), its controls drawn by
// the kit's own layout code, rulers in inches and a grid of 1/16 inch.
// Controls are drawn with the pending class, selected, moved, resized and
// nudged with the mouse and the keys; fields are dropped on it. It keeps
// its own copy of a report and is that report's observer, so a dialog that
// changes report() in place is shown at once and sets the changed flag.
// Lengths are twips; a point in a section is measured from the top-left
// corner of its body.
class DesignSurface : public QWidget {
    Q_OBJECT
public:
    explicit DesignSurface(QWidget* parent = nullptr);
    ~DesignSurface() override;

    // The report on show. Dialogs change it in place.
    Report& report();
    const Report& report() const;
    // Copies a layout onto the surface, and the surface's into another
    // report; the surface never shares its report. Load and clear leave
    // the changed flag off.
    void loadFrom(const Report& report);
    void saveTo(Report& report) const;
    void clear();  // a new blank report

    // Set by any change on the surface or through its report.
    bool changed() const { return changed_; }
    void setChanged(bool changed);
    bool grid() const { return grid_; }
    void setGrid(bool on);
    // Display settings the window sets at start; this surface has none of
    // them, so they are kept and change nothing.
    void setDisplaySetting(int which, int value);

    // The actions by code, and each one's status word (value 1: available,
    // value 2: on).
    void execute(int code);
    int status(int code) const;

    // The class of the next control drawn ("DDActiveReports2.Field");
    // empty for plain selection. Frames and OLE objects are refused (the
    // class stays as it was): a stored report never keeps them.
    void setPendingClass(const QString& className);
    QString pendingClass() const { return pending_; }

    // The selected objects in the order they were selected: controls, or
    // one section, or the report.
    QList<LayoutObject*> selection() const { return selection_; }
    void setSelection(const QList<LayoutObject*>& objects);

    // The section under a point, empty when none. While dragDrop is being
    // handled, the point it gave names the section of the drop; otherwise
    // x and y are twips from the surface's top-left corner.
    QString sectionNameAt(float x, float y) const;

    // Sets a property of each object as one change: a refusal of any
    // leaves every object as it was and is raised (KitError). The property
    // list edits through this.
    void applyProperty(const QList<LayoutObject*>& objects, const QString& name, const QVariant& value);
    void applyProperties(const QList<LayoutObject*>& objects, const QList<std::pair<QString, QVariant>>& values);

    // Where things are on screen, in the view's viewport pixels (the view
    // takes the mouse and the keys).
    QGraphicsView* view() const;
    QPoint viewportPoint(const Section& section, const QPointF& twips) const;  // a point of a section's body
    QPoint captionPoint(const Section& section) const;                         // the middle of its caption bar
    QPoint gripPoint(const Section& section) const;                            // the middle of its grip
    QPointF twipsAt(const QPoint& viewportPoint) const;                        // surface twips of a viewport point

    // Whether the object is part of the report on show (the property list
    // drops objects that went).
    bool holds(const LayoutObject* object) const;
    // Locked controls do not move or change size with the mouse or keys.
    bool isLocked(const Control& control) const;
    // The control being edited in place (a label's caption, a rich-text
    // box's text), null when none; ends that editing, keeping what was typed.
    Control* editedControl() const;
    QWidget* inPlaceEditor() const;
    void finishEditing();

signals:
    void statusChange(int code);
    void selChange();
    void layoutChanged(rk::LayoutObject* object, int kind);  // 7: a control was drawn
    void contextMenuOpen(rk::LayoutObject* target, int kind, bool* handled);
    void dragDrop(const QString& source, float x, float y);  // twips in the frame of the section under the point
    void alert(int* response);
    void error(bool* cancelDisplay);
    void validateChange();
    // Asks the window to switch its full-screen state (action 20).
    void toggleFullScreen();
    // The report's layout changed (once per change, after the surface is
    // up to date); replaced: every object was made anew, pointers to the
    // old ones are gone.
    void reportChanged(bool replaced);

private:
    friend class SurfaceView;
    friend class SurfaceScene;
    class Watcher;
    class ChangeScope;
    class Step;

    // A change the surface makes: the report's notifications inside it
    // count as one change.
    void beginChange();
    void endChange();
    void modelChanged(const LayoutChange& change);
    void flushChanges();
    void selectNow(QList<LayoutObject*> objects);
    void reportError(const KitError& e);
    void replaceReport(const Report& from);  // a load: no change, no steps

    // From the view.
    void drawControl(Section& section, const QRectF& box, bool click);
    void moveSelection(const QPointF& delta);
    void resizeControl(Control& control, const QRectF& box);
    void resizeSection(Section& section, double height);
    void nudge(int dx, int dy, bool fine);
    void dropAt(const QString& source, const QPoint& viewportPoint);
    void contextMenuAt(const QPoint& viewportPoint);
    void editInPlace(Control& control);
    void closeEditor(bool keep);

    // Undo: every change is one step from the layout before it to the one after.
    void restore(const std::shared_ptr<const Report>& snapshot);
    bool restoreInPlace(const Report& snapshot);
    // The status words: each one that changed is told.
    void updateStatus();
    QTextEdit* richEditor() const;
    void copyToClipboard();
    void pasteFromClipboard();
    void deleteSelection();
    void reorderGroupsDialog();
    void codeEditorDialog();
    void richAction(int code);

    std::unique_ptr<Report> report_;
    std::unique_ptr<Watcher> watcher_;
    SurfaceScene* scene_ = nullptr;
    SurfaceView* view_ = nullptr;
    QWidget* hruler_ = nullptr;
    QWidget* vruler_ = nullptr;
    QList<LayoutObject*> selection_;
    QString pending_;
    bool changed_ = false;
    bool grid_ = true;
    int changeDepth_ = 0;
    bool silent_ = false;      // loading: no changed flag
    bool dirty_ = false;       // the report changed since the last flush
    bool replaced_ = false;
    bool structure_ = false;   // sections or controls came or went
    LayoutObject* changedObject_ = nullptr;
    int changedKind_ = -1;
    bool flushQueued_ = false;
    bool selectionDirty_ = false;
    bool tellLayout_ = true;
    QSet<QString> locked_;  // names, folded
    int settings_[2] = {0, 0};
    QPointer<QWidget> editor_;
    Control* editing_ = nullptr;
    QUndoStack* undo_ = nullptr;
    std::shared_ptr<const Report> baseline_;  // the layout the last step ended with
    bool restoring_ = false;
    bool clipboard_ = false;
    int words_[59] = {};
    // The drop being told (dragDrop), so sectionNameAt answers for its point.
    struct Drop {
        bool active = false;
        QString section;
        float x = 0, y = 0;
    } drop_;
};

}  // namespace rk
