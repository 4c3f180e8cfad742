#pragma once

#include <QFont>

class QWidget;

// The developer test windows: an item movement list (frmTry1), a stock-line
// trial report (frmTrans2), an options dialog (frmOptions), a control trial
// window (frmTry2) and an explorer window (frmMain). No menu opens them;
// they are registered under their keys.
namespace ovik::testforms {

void registerWindows();
// Closes a window, with its frame when it is a child of the main window.
void closeChild(QWidget* w);
// Verdana 8.25, the font these windows are drawn in.
QFont verdana();

}  // namespace ovik::testforms
