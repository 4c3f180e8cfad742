#pragma once

#include <QLineEdit>

// A box whose text is only ever picked from a list: read-only, on the
// tool-tip background, with a Tag (the picked row's key, where the form
// keeps one). The list key of the company options, a typed printable
// character (32-126, never entered) and a double click ask for the list.
class PickBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
public:
    explicit PickBox(QWidget* parent = nullptr, const QString& name = {});

    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    // A double click asks for the list (on unless turned off).
    void setDoubleClickOpens(bool on) { doubleClick_ = on; }
    // A typed printable character asks for the list (on unless turned off;
    // off, the character is still never entered).
    void setTypingOpens(bool on) { typing_ = on; }
    // Ctrl+Delete empties the box and sets the Tag to "0" (off unless turned on).
    void setClearsOnCtrlDelete(bool on) { ctrlDelete_ = on; }

Q_SIGNALS:
    void listDemanded();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QString tag_;
    bool doubleClick_ = true;
    bool typing_ = true;
    bool ctrlDelete_ = false;
};
