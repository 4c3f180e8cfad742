#include "PickBox.h"

#include "FormKit.h"
#include "KeyCodes.h"
#include "RunState.h"

#include <QKeyEvent>
#include <QMouseEvent>

PickBox::PickBox(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    setObjectName(name);
    setReadOnly(true);
    QPalette p = palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    setPalette(p);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void PickBox::keyPressEvent(QKeyEvent* e)
{
    // The list key is compared without its shift state.
    if (modData::IsKeyCode(e->key(), ovik::rs().opt.op_var_ListKey)) {
        e->accept();
        ovik::containingErrors(objectName(), [this] { emit listDemanded(); });
        return;
    }
    if (ctrlDelete_ && e->key() == Qt::Key_Delete && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        e->accept();
        setText(QString());
        tag_ = QStringLiteral("0");
        return;
    }
    const QString t = e->text();
    if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() <= 126 &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        e->accept();
        if (typing_) ovik::containingErrors(objectName(), [this] { emit listDemanded(); });
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void PickBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!doubleClick_) {
        QLineEdit::mouseDoubleClickEvent(e);
        return;
    }
    e->accept();
    ovik::containingErrors(objectName(), [this] { emit listDemanded(); });
}
