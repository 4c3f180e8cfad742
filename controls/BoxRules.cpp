#include "BoxRules.h"

#include "Conversions.h"
#include "FormKit.h"
#include "PickBox.h"
#include "RunState.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>

namespace ovik {

namespace {

QString textOf(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    return {};
}

void setTextOf(QWidget* w, const QString& t)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() != t) e->setText(t);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        if (p->toPlainText() != t) p->setPlainText(t);
    }
}

bool hasSelection(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->hasSelectedText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->textCursor().hasSelection();
    return false;
}

// The text of a line box once c replaces its selection at the cursor.
QString typedInto(QWidget* w, QChar c)
{
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e) return textOf(w);
    QString t = e->text();
    if (e->hasSelectedText()) {
        const int from = e->selectionStart();
        t.remove(from, e->selectedText().size());
        return t.insert(from, c);
    }
    return t.insert(e->cursorPosition(), c);
}

void selectOnEntry(QWidget* w)
{
    // After the focus has settled, as keystrokes queued to the box would.
    QTimer::singleShot(0, w, [w] {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->selectAll();
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            QTextCursor c = p->textCursor();
            c.movePosition(QTextCursor::StartOfBlock);
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            p->setTextCursor(c);
        }
    });
}

// Keys that move between boxes or close the dialog are no typing.
bool isNavigation(const QKeyEvent* k)
{
    switch (k->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

}  // namespace

BoxRules::BoxRules(QObject* parent) : QObject(parent) {}

void BoxRules::apply(const QList<BoxSpec>& table)
{
    for (const BoxSpec& s : table) {
        if (!s.box) continue;
        specs_.insert(s.box, s);
        if (auto* e = qobject_cast<QLineEdit*>(s.box); e && s.maxLength > 0) e->setMaxLength(s.maxLength);
        if (s.kind == BoxKind::Name || s.kind == BoxKind::Numeric) {
            s.box->setContextMenuPolicy(Qt::NoContextMenu);
            s.box->setAcceptDrops(false);
        }
        if (auto* p = qobject_cast<PickBox*>(s.box); p && s.pick) connect(p, &PickBox::listDemanded, this, s.pick);
        s.box->installEventFilter(this);
        if (auto* p = qobject_cast<QPlainTextEdit*>(s.box)) p->viewport()->installEventFilter(this);
    }
}

bool BoxRules::numericAccepts(const QString& text, QChar c)
{
    // One point, wherever it stands and whether or not it is selected.
    if (c == u'.') return !text.contains(u'.');
    return c.unicode() == 8 || (c >= u'0' && c <= u'9');
}

bool BoxRules::nameAccepts(QChar c)
{
    const ushort u = c.unicode();
    return u == 8 || c == u' ' || c == u'(' || c == u')' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') ||
           (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

void BoxRules::leave(QWidget* box)
{
    const auto it = specs_.constFind(box);
    if (it == specs_.constEnd()) return;
    const BoxSpec s = *it;
    if (s.kind != BoxKind::List && s.leave != OnLeave::Nothing && s.leave != OnLeave::Amount)
        setTextOf(box, textOf(box).trimmed());
    if (s.validate) s.validate();
    if (s.leave == OnLeave::TrimThenQuantity)
        setTextOf(box, modData::ToScreenAmt(QVariant(textOf(box)), rs().opt.op_var_QtyScale));
    else if (s.leave == OnLeave::Amount)
        setTextOf(box, modData::ToScreenAmt(QVariant(textOf(box)), rs().opt.op_var_AmtScale));
}

bool BoxRules::eventFilter(QObject* watched, QEvent* e)
{
    QObject* target = watched;
    if (!specs_.contains(target) && target->parent() && specs_.contains(target->parent())) target = target->parent();
    const auto it = specs_.constFind(target);
    if (it == specs_.constEnd()) return QObject::eventFilter(watched, e);
    QWidget* box = it->box;
    const BoxKind kind = it->kind;
    switch (e->type()) {
    case QEvent::FocusIn:
        if (watched == box) selectOnEntry(box);
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Leaving for another box of the form, not for another window.
        if (watched == box && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) leave(box);
        break;
    }
    case QEvent::KeyPress: {
        if (watched != box || kind == BoxKind::List) break;
        auto* k = static_cast<QKeyEvent*>(e);
        if (isNavigation(k)) break;
        const bool filtered = kind == BoxKind::Numeric || kind == BoxKind::Name;
        if (filtered && (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut))) return true;
        const QString t = k->text();
        if (t.isEmpty()) break;
        const QChar c = t[0];
        if (kind == BoxKind::Numeric && !numericAccepts(textOf(box), c)) return true;
        // A digit that would make a number no column holds (it would read as
        // 0, or fail on the server) is not taken.
        if (kind == BoxKind::Numeric && c.isDigit() && !modData::TooLargeNumber(typedInto(box, c)).isEmpty()) return true;
        if (kind == BoxKind::Name && !nameAccepts(c)) return true;
        // A multi-line box keeps its length too.
        if (it->maxLength > 0 && qobject_cast<QPlainTextEdit*>(box) && c.unicode() >= 32 && !hasSelection(box) &&
            textOf(box).size() >= it->maxLength)
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}

}  // namespace ovik
