/*
 * Shows error text in a read-only, unwrapped, fixed-pitch box that fills the window.
 * setErrorReport is the way in: it replaces the text, opens the window if it is hidden and brings
 * it forward. Every resize passes through Form_Resize.
 */
#include "frmARShowError.h"

#include "FormKit.h"
#include "Session.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>

using namespace ovik;

frmARShowError::frmARShowError(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmARShowError"));
    setWindowTitle(QStringLiteral("Error Report"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    txtError = new QPlainTextEdit(this);
    txtError->setObjectName(QStringLiteral("txtError"));
    txtError->setReadOnly(true);
    txtError->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtError->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtError->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(8.25);
    f.setStyleHint(QFont::Monospace);
    txtError->setFont(f);
    resize(twipsToPixels(9135), twipsToPixels(3645));
    // Centres on the primary screen's free area, leaving out task bars; with no screen the
    // position is left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    Form_Resize();
}

void frmARShowError::setErrorReport(const QString& text)
{
    // A window already on screen just gets the new text, replacing the old.
    txtError->setPlainText(text);
    if (!isVisible()) {
        // A modal window open blocks one that does not wait; then this one waits.
        if (QApplication::activeModalWidget()) {
            setModal(true);
            // Waits until the window is closed, so the activation below then comes after that.
            shell::runDialog(*this);
        } else {
            setModal(false);
            show();
        }
    }
    try {
        activateWindow();
        txtError->setFocus();
    } catch (...) {
    }
}

void frmARShowError::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

void frmARShowError::Form_Resize()
{
    // No layout manages the box, so it has to be fitted here by hand.
    txtError->setGeometry(0, 0, width(), height());
}
