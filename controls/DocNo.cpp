/*
 * Builds a document number from three line edits and two separator labels, all children of one
 * background frame. The setters write straight to the children, and the children's textChanged
 * signals report each change, whether it was typed or set by code. An event filter adds signals
 * before and after a key, keeps non-digits out of the number and selects a part when it gets the
 * focus. layoutFor works out the geometry without a widget, and arrange applies it on
 * construction, resize and show.
 */
#include "DocNo.h"

#include "FormKit.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>

using ovik::pixelsToTwips;
using ovik::twipsToPixels;

namespace {

QLineEdit* makeBox(QWidget* parent, const char* name, int maxLength, bool bold)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(maxLength);
    b->setFrame(false);
    b->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(6.75);
    f.setBold(bold);
    b->setFont(f);
    return b;
}

QLabel* makeSeparator(QWidget* parent, const char* name)
{
    auto* l = new QLabel(QStringLiteral("-"), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    l->setFont(f);
    // Without this the label would not paint the Window colour set below.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, DocNo::enabledColor());
    l->setPalette(p);
    return l;
}

}  // namespace

DocNo::DocNo(QWidget* parent) : QWidget(parent)
{
    pic = new QFrame(this);
    pic->setObjectName(QStringLiteral("pic"));
    pic->setAutoFillBackground(true);
    QPalette pp = pic->palette();
    pp.setColor(QPalette::Window, enabledColor());
    pic->setPalette(pp);

    // The parts are children of pic, so the rectangles from layoutFor are relative to it.
    txtPrefix = makeBox(pic, "txtPrefix", 10, false);
    D1 = makeSeparator(pic, "D1");
    txtDocNo = makeBox(pic, "txtDocNo", 8, true);
    // Typing is filtered key by key; this also keeps pasted text to digits.
    txtDocNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), txtDocNo));
    D2 = makeSeparator(pic, "D2");
    txtSuffix = makeBox(pic, "txtSuffix", 10, false);

    for (QLineEdit* b : {txtPrefix, txtDocNo, txtSuffix}) {
        b->installEventFilter(this);
        setPartEnabled(b, true);
    }
    // textChanged also fires for setText, so the setters need not signal anything. The part's own
    // signal goes out before the one for the full number.
    connect(txtPrefix, &QLineEdit::textChanged, this, [this] {
        Q_EMIT PrefixChange();
        Q_EMIT FullDocNoChange();
    });
    connect(txtDocNo, &QLineEdit::textChanged, this, [this] {
        Q_EMIT DocNoChange();
        Q_EMIT FullDocNoChange();
    });
    connect(txtSuffix, &QLineEdit::textChanged, this, [this] {
        Q_EMIT SuffixChange();
        Q_EMIT FullDocNoChange();
    });
    setFocusProxy(txtPrefix);
    arrange();
}

QString DocNo::Prefix() const
{
    return txtPrefix->text();
}

void DocNo::setPrefix(const QString& value)
{
    txtPrefix->setText(value);
}

qint32 DocNo::DocNoValue() const
{
    // An empty box does not convert and reads as 0. Eight digits reach at most 99999999, which
    // fits a qint32.
    bool ok = false;
    const qlonglong v = txtDocNo->text().toLongLong(&ok);
    return ok ? static_cast<qint32>(v) : 0;
}

void DocNo::setDocNo(qint32 value)
{
    // A 0 is written as the text "0", so FullDocNo includes it; only an empty box leaves the
    // number out.
    txtDocNo->setText(QString::number(value));
}

QString DocNo::Suffix() const
{
    return txtSuffix->text();
}

void DocNo::setSuffix(const QString& value)
{
    txtSuffix->setText(value);
}

bool DocNo::PrefixEnabled() const
{
    return txtPrefix->isEnabled();
}

void DocNo::setPrefixEnabled(bool on)
{
    setPartEnabled(txtPrefix, on);
}

bool DocNo::SuffixEnabled() const
{
    return txtSuffix->isEnabled();
}

void DocNo::setSuffixEnabled(bool on)
{
    setPartEnabled(txtSuffix, on);
}

bool DocNo::DocNoEnabled() const
{
    return txtDocNo->isEnabled();
}

void DocNo::setDocNoEnabled(bool on)
{
    setPartEnabled(txtDocNo, on);
}

QString DocNo::SeperatorString() const
{
    return D1->text();
}

void DocNo::setSeperatorString(const QString& value)
{
    // Both labels get the same text, which is why the getter can read D1 alone.
    D1->setText(value);
    D2->setText(value);
}

QString DocNo::FullDocNo() const
{
    // The prefix is added even when empty, so number 1 and suffix 2005 alone give "-1-2005".
    // Without a number, CASH and 2005 give "CASH-2005".
    QString s = txtPrefix->text();
    if (!txtDocNo->text().isEmpty()) s += D1->text() + txtDocNo->text();
    if (!txtSuffix->text().isEmpty()) s += D2->text() + txtSuffix->text();
    return s;
}

QColor DocNo::enabledColor()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor DocNo::disabledColor()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Window);
}

void DocNo::setPartEnabled(QLineEdit* box, bool on)
{
    box->setEnabled(on);
    QPalette p = box->palette();
    const QColor c = on ? enabledColor() : disabledColor();
    // Qt paints a disabled widget from the Disabled group, so the colour is set in every group to
    // show in either state and in an inactive window.
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) p.setColor(g, QPalette::Base, c);
    box->setPalette(p);
}

DocNo::Layout DocNo::layoutFor(const QSize& size)
{
    // In twips, as the box was drawn; a box too narrow for the separators
    // gets parts of no width rather than negative ones.
    const int W = pixelsToTwips(size.width()), H = pixelsToTwips(size.height());
    // The separators take 75 twips each and the parts share the rest. With W at 3000, wp is 965,
    // so the first separator starts at 965, the number at 1040, the second separator at 2005 and
    // the suffix at 2080. Positions are added up in twips and converted last, so rounding does not
    // build up from part to part.
    const int wp = std::max(0, (W - 105) / 3);
    const int ws = std::max(0, (W - 90) / 3);
    const int h = std::max(0, twipsToPixels(H - 30));
    Layout l;
    l.pic = QRect(0, 0, size.width(), size.height());
    l.txtPrefix = QRect(0, 0, twipsToPixels(wp), h);
    l.D1 = QRect(twipsToPixels(wp), 0, twipsToPixels(75), h);
    l.txtDocNo = QRect(twipsToPixels(wp + 75), 0, twipsToPixels(wp), h);
    l.D2 = QRect(twipsToPixels(2 * wp + 75), 0, twipsToPixels(75), h);
    l.txtSuffix = QRect(twipsToPixels(2 * wp + 150), 0, twipsToPixels(ws), h);
    return l;
}

void DocNo::arrange()
{
    const Layout l = layoutFor(size());
    pic->setGeometry(l.pic);
    txtPrefix->setGeometry(l.txtPrefix);
    D1->setGeometry(l.D1);
    txtDocNo->setGeometry(l.txtDocNo);
    D2->setGeometry(l.D2);
    txtSuffix->setGeometry(l.txtSuffix);
}

void DocNo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void DocNo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    arrange();
}

bool DocNo::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // These signals frame a key, not a change. They go out for arrow keys too, and for a
        // letter refused in the number box: BeforeDocNoChange is sent, the key is swallowed, no
        // DocNoChange follows, and the release still sends AfterDocNoChange.
        if (box == txtPrefix) Q_EMIT BeforePrefixChange();
        else if (box == txtDocNo) Q_EMIT BeforeDocNoChange();
        else Q_EMIT BeforeSuffixChange();
        Q_EMIT BeforeFullDocNoChange();
        if (box == txtDocNo) {
            // Only digits and Backspace; control keys and shortcuts pass.
            const QString t = static_cast<QKeyEvent*>(event)->text();
            // Returning true ends the event here, so the line edit does not see the character. A
            // key with no text, such as an arrow, goes on.
            if (!t.isEmpty() && t[0].isPrint() && !t[0].isDigit()) return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        // A held key sends repeated releases; only the real one counts as the end of the key.
        if (static_cast<QKeyEvent*>(event)->isAutoRepeat()) break;
        if (box == txtPrefix) Q_EMIT AfterPrefixChange();
        else if (box == txtDocNo) Q_EMIT AfterDocNoChange();
        else Q_EMIT AfterSuffixChange();
        Q_EMIT AfterFullDocNoChange();
        break;
    }
    case QEvent::FocusIn:
        // After the click that gave the focus has placed the caret.
        box->selectAll();
        // The box is the timer's context object, so the call is dropped if the box is deleted
        // first.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
