#include "MemoBox.h"

#include <QTextCursor>

MemoBox::MemoBox(QWidget* parent, const QString& name, int maxLength) : QPlainTextEdit(parent), maxLength_(maxLength)
{
    setObjectName(name);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (setting_) return;
        cut();
        Q_EMIT textEdited();
    });
}

void MemoBox::setText(const QString& text)
{
    setting_ = true;
    setPlainText(maxLength_ > 0 ? text.left(maxLength_) : text);
    setting_ = false;
}

void MemoBox::setMaxLength(int n)
{
    maxLength_ = n;
    setting_ = true;
    cut();
    setting_ = false;
}

void MemoBox::cut()
{
    if (maxLength_ <= 0 || toPlainText().size() <= maxLength_) return;
    // What went beyond the length goes, from the end: the typing cursor stays.
    const bool was = setting_;
    setting_ = true;
    QTextCursor c(document());
    c.setPosition(maxLength_);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    setting_ = was;
}
