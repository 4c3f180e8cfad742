#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>

class QWidget;

// The rules every text box of the master dialogs follows, applied from a
// dialog's table of its boxes: the whole text (a multi-line box: the
// caret's line) selected on entering; key filters of numeric and name
// boxes; trimming and formatting on leaving; the dialog's own check when a
// code or name box is left; the list of a pick box.
namespace ovik {

enum class BoxKind {
    Plain,    // typed freely
    Numeric,  // digits, Backspace and one point; no number past what a column holds
    Name,     // letters, digits, space, "(", ")", "-", "." and Backspace; nothing pasted
    List,     // a PickBox
};

enum class OnLeave {
    Nothing,
    Trim,
    TrimThenQuantity,  // trimmed, then shown with the quantity decimals
    Amount,            // shown with the amount decimals
};

struct BoxSpec {
    QWidget* box = nullptr;  // a QLineEdit, QPlainTextEdit or PickBox
    BoxKind kind = BoxKind::Plain;
    OnLeave leave = OnLeave::Trim;
    int maxLength = 0;              // 0: none
    std::function<void()> validate; // the dialog's own handler of leaving, after the trim
    std::function<void()> pick;     // a list box's handler of listDemanded
};

class BoxRules : public QObject {
    Q_OBJECT
public:
    explicit BoxRules(QObject* parent);
    void apply(const QList<BoxSpec>& table);

    // What leaving the box does: the trim, the dialog's check, the format.
    void leave(QWidget* box);

    // Whether a typed character passes the filters into text.
    static bool numericAccepts(const QString& text, QChar c);
    static bool nameAccepts(QChar c);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QHash<QObject*, BoxSpec> specs_;
};

}  // namespace ovik
