#pragma once

#include <QDialog>

class QPlainTextEdit;

// "Error Report": a text of an error shown in a window of its own, in a
// fixed-width font, scrolled both ways, not editable.
class frmARShowError : public QDialog {
    Q_OBJECT
public:
    explicit frmARShowError(QWidget* parent = nullptr);

    // Puts the text in the box; a window not on show is shown without
    // waiting, or modally while a modal window blocks that; then it takes
    // the focus.
    void setErrorReport(const QString& text);

    QPlainTextEdit* txtError = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Form_Resize();
};
