#include "MDIMain.h"

#include "OvikError.h"
#include "RunState.h"

#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

MDIMain::MDIMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIMain"));
    setWindowTitle(ovik::ProgramName);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(mdi_);

    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("sbMain"));
    for (const char* k : {"Tip", "User", "Comp", "Mod", "Date"}) {
        const QString key = QString::fromLatin1(k);
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("sbMain_") + key);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(key == u"Tip" ? 240 : 90);
        if (key == u"Tip") sb->addWidget(l, 1);
        else sb->addPermanentWidget(l);
        panels_.insert(key, l);
        refreshPanel(key);
    }
    connect(&ovik::rs(), &ovik::RunState::panelChanged, this, &MDIMain::refreshPanel);
    resize(1024, 700);
}

QStatusBar* MDIMain::sbMain() const
{
    return statusBar();
}

void MDIMain::refreshPanel(const QString& key)
{
    QLabel* l = panels_.value(key);
    if (!l) return;
    const ovik::StatusPanel p = ovik::rs().panel(key);
    // "Comp" carries its state in the Tag; show the year's database by it.
    l->setText(key == u"Comp" && p.text.isEmpty() ? p.tag.toString() : p.text);
    l->setToolTip(p.toolTip);
    // Busy texts change while no events are processed: paint now.
    l->repaint();
}
