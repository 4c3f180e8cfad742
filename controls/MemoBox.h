#pragma once

#include <QPlainTextEdit>

// A multi-line text box with a vertical scroll bar that takes at most
// maxLength characters (0: any), typed or pasted; text() and setText() as a
// one-line box has them.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoBox(QWidget* parent = nullptr, const QString& name = {}, int maxLength = 0);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);
    int maxLength() const { return maxLength_; }
    void setMaxLength(int n);

Q_SIGNALS:
    // The user changed the text (not setText).
    void textEdited();

private:
    void cut();
    int maxLength_ = 0;
    bool setting_ = false;
};
