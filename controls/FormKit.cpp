/*
 * Holds the helpers that forms share: twip geometry, small factories for named controls, header
 * sizing, access keys and list keys. For an access key, accessTargets collects the usable controls
 * whose caption carries it, focusOf finds which widget each one stands for, and pressAccessKey
 * either presses the only match or moves the focus on among several. hasAccessKey runs the same
 * search without acting, so the two agree on what counts as a match.
 */
#include "FormKit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <cmath>

namespace ovik {

int twipsToPixels(int twips)
{
    // Rounds to the nearest pixel, halves away from zero. The other direction is an exact
    // multiplication, so pixels turned into twips and back are unchanged, while twips may lose up
    // to half a pixel.
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

int pixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

void placeTwips(QWidget* w, int x, int y, int width, int height)
{
    w->setGeometry(twipsToPixels(x), twipsToPixels(y), twipsToPixels(width), twipsToPixels(height));
}

QLabel* caption(QWidget* parent, const QString& text, int x, int y, int width)
{
    auto* l = new QLabel(text, parent);
    placeTwips(l, x, y, width, 285);
    return l;
}

int captionWidth(const QHeaderView* header, int section)
{
    const QAbstractItemModel* m = header->model();
    if (!m) return 0;
    const QString text = m->headerData(section, header->orientation(), Qt::DisplayRole).toString();
    // A width of 0 means there is nothing to fit, so fitColumnsToCaptions leaves the section as it
    // is.
    if (text.trimmed().isEmpty()) return 0;
    QFont font = header->font();
    // A font the model gives for this section replaces the header's, since a bold caption needs
    // more room.
    const QVariant own = m->headerData(section, header->orientation(), Qt::FontRole);
    if (own.canConvert<QFont>()) font = own.value<QFont>();
    const QStyle* style = header->style();
    const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int need = QFontMetrics(font).size(0, text).width() + 2 * margin;
    // The mark can move to any section the user sorts by, so room for it is added whichever
    // section is asked about.
    if (header->isSortIndicatorShown()) need += style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
    return need;
}

void fitColumnsToCaptions(QHeaderView* header)
{
    for (int s = 0; s < header->count(); ++s) {
        // A section of no width is skipped as a hidden one is; widening it would bring it into
        // view.
        if (header->isSectionHidden(s) || header->sectionSize(s) <= 0) continue;
        const int need = captionWidth(header, s);
        if (header->sectionSize(s) < need) header->resizeSection(s, need);
    }
}

QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // With 0 or less the line edit keeps Qt's own limit.
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

void trimOnLeave(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(e->text().trimmed()); });
}

void trimOnChange(QLineEdit* e)
{
    // textEdited is not sent for setText, so the handler does not call itself. Setting the text
    // only when it differs matters because setText moves the caret to the end. A space typed at
    // the end is removed at once: "ab " becomes "ab".
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.trimmed()) e->setText(t.trimmed());
    });
}

QDateEdit* dateEdit(QWidget* parent, const QString& name, const QString& format)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat(format);
    d->setCalendarPopup(true);
    return d;
}

QListWidget* listBox(QWidget* parent, const QString& name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setMinimumSize(360, 160);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, bool autoDefault)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // With autoDefault true the button keeps Qt's own setting, under which a push button in a
    // dialog can answer Enter when it has the focus.
    if (!autoDefault) b->setAutoDefault(false);
    return b;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QDialogButtonBox* okCancel(QDialog* d, QPushButton*& ok)
{
    auto* buttons = new QDialogButtonBox(d);
    ok = button(d, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    ok->setDefault(true);
    // The roles tie the buttons to accepted and rejected, which the connections below pass on to
    // the dialog.
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(button(d, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return buttons;
}

namespace {

// A control an access key reaches; tab is the tab of a tab bar.
struct AccessTarget {
    // Pressing a target can run code that deletes widgets; a QPointer then turns null instead of
    // dangling.
    QPointer<QWidget> control;
    int tab = -1;
};

bool shownIn(const QWidget* w, const QWidget* form)
{
    // findChildren also returns the contents of dialogs parented to the form; comparing windows
    // leaves those out.
    return w->isVisible() && w->isEnabled() && w->window() == form->window();
}

QList<AccessTarget> accessTargets(QWidget* form, const QKeySequence& key)
{
    QList<AccessTarget> found;
    // A caption with no marked letter has an empty mnemonic, which would equal an empty key and
    // match nearly everything, so an empty key ends the search here.
    if (!form || key.isEmpty()) return found;
    auto marks = [&](const QString& caption) { return QKeySequence::mnemonic(caption) == key; };
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!shownIn(w, form)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (marks(b->text())) found.append({b});
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            // A label only points at its buddy, so it counts only while the buddy itself can be
            // used.
            if (l->buddy() && shownIn(l->buddy(), form) && marks(l->text())) found.append({l});
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (marks(g->title())) found.append({g});
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabEnabled(i) && t->isTabVisible(i) && marks(t->tabText(i))) found.append({t, i});
        }
    }
    return found;
}

// The box that takes the focus for a target.
QWidget* focusOf(const AccessTarget& t)
{
    if (auto* l = qobject_cast<QLabel*>(t.control)) return l->buddy();
    if (auto* g = qobject_cast<QGroupBox*>(t.control)) {
        if (g->isCheckable()) return g;
        // The focus chain is a ring in tab order. The walk starts at the group and gives its first
        // usable tab stop, or ends on coming back to the group.
        for (QWidget* w = g->nextInFocusChain(); w && w != g; w = w->nextInFocusChain())
            if (g->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) return w;
        return nullptr;
    }
    return t.control;
}

void takeFocus(QWidget* w)
{
    if (w && w->focusPolicy() != Qt::NoFocus) w->setFocus(Qt::ShortcutFocusReason);
}

void press(const AccessTarget& t)
{
    if (auto* bar = qobject_cast<QTabBar*>(t.control)) {
        bar->setCurrentIndex(t.tab);
        return;
    }
    QPointer<QWidget> target = focusOf(t);
    auto* button = qobject_cast<QAbstractButton*>(target.data());
    if (!button) {
        // focusOf returns a group box only when it is checkable, or when it is a label's buddy;
        // the key toggles it as a click on its title would.
        if (auto* g = qobject_cast<QGroupBox*>(target.data())) g->setChecked(!g->isChecked());
        takeFocus(target);
        return;
    }
    // Leaving the box first runs its checks, as a click would.
    takeFocus(button);
    // Moving the focus may have run handlers that deleted, hid or disabled the button, so it is
    // looked at again before the click.
    if (target && button->isVisible() && button->isEnabled()) button->click();
}

}  // namespace

bool hasAccessKey(QWidget* form, const QKeySequence& key)
{
    return !accessTargets(form, key).isEmpty();
}

bool pressAccessKey(QWidget* form, const QKeySequence& key)
{
    const QList<AccessTarget> targets = accessTargets(form, key);
    if (targets.isEmpty()) return false;
    if (targets.size() == 1) {
        press(targets.first());
        return true;
    }
    // Shared by several: on to the one after the focus.
    const QWidget* focus = QApplication::focusWidget();
    // Staying at -1 means the focus is on none of the targets, and at + 1 then picks the first.
    // With three targets and the focus in the third, at is 2 and (2 + 1) % 3 goes back to the
    // first. Each tab is a target of its own on the same bar, so a bar matches only at its current
    // tab.
    qsizetype at = -1;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const QWidget* f = focusOf(targets[i]);
        const auto* bar = qobject_cast<const QTabBar*>(f);
        if (f && focus && (f == focus || f->isAncestorOf(focus)) && (!bar || bar->currentIndex() == targets[i].tab))
            at = i;
    }
    const AccessTarget& next = targets[(at + 1) % targets.size()];
    if (auto* bar = qobject_cast<QTabBar*>(next.control)) bar->setCurrentIndex(next.tab);
    // A shared key only moves the focus; no button is clicked, as the user may have meant another
    // one.
    takeFocus(focusOf(next));
    return true;
}

bool isTextBox(const QObject* o)
{
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QTextEdit*>(o) ||
           qobject_cast<const QPlainTextEdit*>(o);
}

bool listKeys(QEvent* e, const ListKeyActions& actions)
{
    if (e->type() != QEvent::KeyPress) return false;
    const std::function<void()>* action = nullptr;
    switch (static_cast<QKeyEvent*>(e)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: action = &actions.edit; break;
    case Qt::Key_Insert: action = &actions.add; break;
    case Qt::Key_Delete: action = &actions.del; break;
    default: return false;
    }
    // A key with no action set is reported as not handled, so the caller can let it pass on; true
    // is returned only after an action has run.
    if (!*action) return false;
    (*action)();
    return true;
}

void warnFailure(const QString& who, const std::exception* e)
{
    // A null e means there is no exception text to quote, so a general message is logged instead.
    if (e) qWarning("%s: %s", qPrintable(who), e->what());
    else qWarning("%s: unexpected failure", qPrintable(who));
}

}  // namespace ovik
