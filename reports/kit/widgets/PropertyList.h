#pragma once

#include "model/LayoutObject.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace rk {

class DesignSurface;

// The properties of the objects on show, grouped by the schema's
// categories: one object's, or those that several objects all have (a
// value shown where they agree, an edit applied to each). Editors by type:
// text, whole and decimal numbers ("." always), True/False, enumerations
// by name, colours (by name for the system colours, or a colour dialog),
// the font (a font dialog), lengths in inches (stored in twips).
class PropertyList : public QWidget {
    Q_OBJECT
public:
    explicit PropertyList(QWidget* parent = nullptr);
    ~PropertyList() override;

    void clear();
    void setObject(LayoutObject* object);
    void setObjects(const QList<LayoutObject*>& objects);
    QList<LayoutObject*> objects() const { return objects_; }

    // The names of the property rows shown, in order.
    QStringList rows() const;
    void removeRow(const QString& name);  // nothing when it is not shown

    // Commits a value typed for a row, as its editor does: true when every
    // object took it; false, nothing changed and the kit's message shown
    // under the row, when it is refused.
    bool edit(const QString& name, const QString& text);
    // The value a row shows ("" where the objects differ); the last refusal shown.
    QString valueText(const QString& name) const;
    QString message() const { return message_; }

    // Edits go through the surface (shown at once, the changed flag, undo);
    // the list follows the surface's report.
    void setSurface(DesignSurface* surface);
    DesignSurface* surface() const { return surface_; }

    // A setting the window sets at start; this list has no counterpart.
    void setDisplaySetting(bool value) { setting_ = value; }

    QTreeView* view() const { return view_; }

    // A value as its row shows it, and a typed text read back for a
    // property; false when the text is no value of that type.
    static QString displayText(const PropDef& def, const QVariant& value);
    static bool parseText(const PropDef& def, const QString& text, QVariant* value, QString* message);

private:
    class Delegate;
    void rebuild();
    void refreshValues();
    void dropGone();
    QStandardItem* rowItem(const QString& name) const;
    void showMessage(const QString& name, const QString& text);
    void chooseColor(const QString& name);
    void chooseFont();

    QTreeView* view_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QList<LayoutObject*> objects_;
    QPointer<DesignSurface> surface_;
    QString message_;
    QStringList removed_;
    bool setting_ = false;
    bool filling_ = false;
};

}  // namespace rk
