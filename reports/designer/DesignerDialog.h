#pragma once

#include <QColor>
#include <QString>

class QDialog;
class QLabel;
class QWidget;

// What the designer's dialogs build alike: a fixed modal dialog without a
// help button, and the banner strip at its top (a bold title over a line
// of text).
namespace ovik::reports::designer {

void prepareDialog(QDialog* dialog, const QString& name, const QString& caption);

struct Banner {
    QWidget* strip = nullptr;
    QLabel* title = nullptr;
    QLabel* text = nullptr;
};
// The strip "picBanner" in the colour, its labels "lblTitle" and textName.
Banner makeBanner(QDialog* dialog, const QColor& back, const QString& title, const QString& text, const QString& textName);

}  // namespace ovik::reports::designer
