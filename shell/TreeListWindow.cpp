/*
 * Gives each chooser-and-list window its common buttons, one of two arrangements and its first
 * load. The constructor only makes the buttons; a layout method places them, and the tree one also
 * records the chooser that Form_Load later looks for. Close alone is wired here.
 */
#include "TreeListWindow.h"

#include "FormKit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ovik;

TreeListWindow::TreeListWindow(QWidget* parent, const QString& name, const QString& caption) : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    cmdNew = button(this, QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdEdit = button(this, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    cmdDelete = button(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdClose = button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    cmdHelp = button(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help"));
    connect(cmdClose, &QPushButton::clicked, this, &TreeListWindow::cmdClose_Click);
}

void TreeListWindow::layOutBeside(QTreeWidget* chooser, QWidget* list)
{
    tree_ = chooser;
    auto* lists = new QHBoxLayout;
    lists->addWidget(chooser, 1);
    lists->addWidget(list, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdClose, cmdHelp}) buttons->addWidget(b);
    buttons->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(lists);
    v->addLayout(buttons);
    // setCurrentItem does not emit itemClicked, so Form_Load has to call chooserClick itself after
    // selecting a node.
    connect(chooser, &QTreeWidget::itemClicked, this, [this] { chooserClick(); });
}

void TreeListWindow::layOutAbove(QTabBar* chooser, QGroupBox* listFrame, QGroupBox* buttonFrame)
{
    tabs_ = chooser;
    auto* buttons = new QHBoxLayout(buttonFrame);
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdClose, cmdHelp}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* v = new QVBoxLayout(this);
    v->addWidget(chooser);
    v->addWidget(listFrame, 1);
    v->addWidget(buttonFrame);
    // tabBarClicked comes before the current tab changes: with tab 0 current, a click on tab 2
    // compares 2 with 0 and does nothing here, then currentChanged lists once.
    connect(chooser, &QTabBar::tabBarClicked, this, [this](int i) {
        // A click on the selected tab reads it again too.
        if (i == tabs_->currentIndex()) chooserClick();
    });
    connect(chooser, &QTabBar::currentChanged, this, [this] { chooserClick(); });
}

void TreeListWindow::Form_Load()
{
    reportingErrors(objectName() + QStringLiteral(".Form_Load"), [this] {
        Form_Load2();
        // Without a tree, chooserClick runs even if no tabs were set; an empty tree lists nothing.
        if (!tree_) {
            chooserClick();
        } else if (tree_->topLevelItemCount() > 0) {
            tree_->setCurrentItem(tree_->topLevelItem(0));
            chooserClick();
        }
    });
}

void TreeListWindow::cmdClose_Click()
{
    reportingErrors(objectName() + QStringLiteral(".cmdClose_Click"), [this] {
        // Inside the main window the subwindow is closed, taking this widget with it, so no empty
        // frame stays behind.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
    });
}
