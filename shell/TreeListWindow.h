#pragma once

#include "SingleWindow.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class QGroupBox;
class QPushButton;
class QTabBar;
class QTreeWidget;

// A child window of a chooser and a list: a tree of kinds beside the list
// of the kind chosen (frmAnCats, frmPrcCats, frmGroups), or tabs over it
// (frmExciseSlabs), with New, Edit, Delete, Close and Help under them. The
// window gives its chooser and list, fills the chooser in Form_Load2 and
// lists the kind chosen in chooserClick; a click on the chooser lists again.
class TreeListWindow : public QWidget {
    Q_OBJECT
public:
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;

    // Form_Load2, then the first kind chosen and listed.
    void Form_Load();
    virtual void Form_Load2() {}
    void cmdClose_Click();

protected:
    // name: the object name (and the errors' location).
    TreeListWindow(QWidget* parent, const QString& name, const QString& caption);

    // The tree beside the list (one part to two), the buttons in a row.
    void layOutBeside(QTreeWidget* chooser, QWidget* list);
    // The tabs over the list's frame, the buttons in their own frame.
    void layOutAbove(QTabBar* chooser, QGroupBox* listFrame, QGroupBox* buttonFrame);
    // Lists what the chooser shows: the window's node or tab click.
    virtual void chooserClick() = 0;

private:
    QTreeWidget* tree_ = nullptr;
    QTabBar* tabs_ = nullptr;
};

namespace ovik::shell {

// The one instance of window W, opened through showSingle.
template <class W>
struct OneWindow {
    static W* open(const QVariantMap& = {}) { return masters::showSingle(instance()); }
    static W* current() { return instance().data(); }

private:
    static QPointer<W>& instance()
    {
        static QPointer<W> w;
        return w;
    }
};

}  // namespace ovik::shell
