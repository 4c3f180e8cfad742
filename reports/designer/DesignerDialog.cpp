/*
 * Gives dialogs their common window settings and builds the banner whose parts belong to the
 * dialog through Qt's parent chain.
 */
#include "DesignerDialog.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace ovik::reports::designer {

void prepareDialog(QDialog* dialog, const QString& name, const QString& caption)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    // Clears this one bit and keeps the other flags. Changing flags hides a visible window, so
    // call this before the dialog is shown.
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog->setModal(true);
}

Banner makeBanner(QDialog* dialog, const QColor& back, const QString& title, const QString& text, const QString& textName)
{
    Banner b;
    b.strip = new QWidget(dialog);
    b.strip->setObjectName(QStringLiteral("picBanner"));
    // Without this the strip would not paint the palette colour set below.
    b.strip->setAutoFillBackground(true);
    QPalette p = b.strip->palette();
    p.setColor(QPalette::Window, back);
    b.strip->setPalette(p);
    b.title = new QLabel(title, b.strip);
    b.title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = b.title->font();
    bold.setBold(true);
    b.title->setFont(bold);
    b.text = new QLabel(text, b.strip);
    b.text->setObjectName(textName);
    b.text->setWordWrap(true);
    // Arranges the labels inside the strip; placing the strip in the dialog is left to the caller.
    auto* rows = new QVBoxLayout(b.strip);
    rows->addWidget(b.title);
    rows->addWidget(b.text);
    return b;
}

}  // namespace ovik::reports::designer
