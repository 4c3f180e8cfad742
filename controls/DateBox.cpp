/*
 * Runs a line edit whose printable keys, Backspace and Delete are handled here instead of by Qt.
 * The event filter packs the text, caret and selection into a State, passes it to typeChar or
 * backspace, and writes the result back. Those two are pure functions, so the editing rules can be
 * exercised without a widget. Every reading of the text as a date goes through parse, and the text
 * is checked and rewritten in full form when the focus leaves.
 */
#include "DateBox.h"

#include "Conversions.h"
#include "Messages.h"
#include "RunState.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

const QString& kDefaultFormat = ovik::ScreenDateFormat;

}  // namespace

DateBox::DateBox(QWidget* parent) : QWidget(parent), dataFormat_(kDefaultFormat), promptChar_(QStringLiteral("_"))
{
    font_ = parent ? parent->font() : QWidget::font();
    txtVal = new QLineEdit(this);
    txtVal->setObjectName(QStringLiteral("txtVal"));
    // MaxLength limits typing only: a text put in by code, in a longer
    // format, is kept whole.
    txtVal->setMaxLength(32767);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    txtVal->setFont(f);
    txtVal->move(0, 0);
    // The filter sees the line edit's events before the line edit does, which lets it replace the
    // normal typing.
    txtVal->installEventFilter(this);
    setFocusProxy(txtVal);
}

bool DateBox::Enabled() const
{
    return txtVal->isEnabled();
}

void DateBox::setBoxEnabled(bool on)
{
    txtVal->setEnabled(on);
}

void DateBox::setStoredFont(const QFont& f)
{
    // The whole font is stored for WriteProperties, but the box takes only its family and keeps
    // its own size and weight.
    font_ = f;
    QFont boxFont = txtVal->font();
    boxFont.setFamily(f.family());
    txtVal->setFont(boxFont);
}

void DateBox::setDataFormat(const QString& format)
{
    // The old format is kept because the text in the box was written in it and has to be read with
    // it before it can be rewritten in the new one. An empty box with an empty default date stays
    // empty, as formatted returns a text that is no date unchanged.
    const QString old = dataFormat_;
    dataFormat_ = format.isEmpty() ? kDefaultFormat : format;
    const QString current = txtVal->text();
    txtVal->setText(current.isEmpty() ? formatted(defaultDate_, old, dataFormat_)
                                      : formatted(current, old, dataFormat_));
}

QString DateBox::Text() const
{
    return txtVal->text();
}

void DateBox::setText(const QString& text)
{
    if (text.trimmed().isEmpty()) return;
    txtVal->setText(formatted(text, dataFormat_, dataFormat_));
}

QDate DateBox::date() const
{
    return parse(txtVal->text(), dataFormat_);
}

void DateBox::setDate(const QDate& d)
{
    if (!d.isValid()) {
        txtVal->clear();
        return;
    }
    txtVal->setText(modData::FormatDatePicture(d, dataFormat_));
}

bool DateBox::HasValidText() const
{
    const QString t = txtVal->text();
    return t.isEmpty() || parse(t, dataFormat_).isValid();
}

QVariantMap DateBox::WriteProperties() const
{
    return {{QStringLiteral("Font"), font_},
            {QStringLiteral("DataFormat"), dataFormat_},
            {QStringLiteral("MaxLength"), maxLength_},
            {QStringLiteral("PromptChar"), promptChar_}};
}

void DateBox::ReadProperties(const QVariantMap& bag)
{
    // A setting missing from the bag gets the value a new box starts with, the font coming from
    // the parent when there is one.
    font_ = bag.contains(QStringLiteral("Font")) ? bag.value(QStringLiteral("Font")).value<QFont>()
                                                 : (parentWidget() ? parentWidget()->font() : QWidget::font());
    dataFormat_ = bag.value(QStringLiteral("DataFormat"), kDefaultFormat).toString();
    maxLength_ = bag.value(QStringLiteral("MaxLength"), 10).toInt();
    promptChar_ = bag.value(QStringLiteral("PromptChar"), QStringLiteral("_")).toString();
}

QDate DateBox::parse(const QString& text, const QString& format) const
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    // The box's own format is tried first and the looser ParseTypedDate only after it fails, so a
    // text that fits the format is not read another way.
    QDate d = QDate::fromString(t, format);
    // A two-digit year is the one nearest the working date, not 19xx.
    if (d.isValid() && !format.contains(QStringLiteral("yyy"), Qt::CaseInsensitive))
        d = QDate(modData::NearestYear(d.year() % 100, ovik::rs().workDate()), d.month(), d.day());
    if (d.isValid()) return d;
    return modData::ParseTypedDate(t);
}

QString DateBox::formatted(const QString& text, const QString& fromFormat, const QString& toFormat) const
{
    // A text that is no date stays as it is, prompts and all.
    const QDate d = parse(text, fromFormat);
    if (!d.isValid()) return text;
    return modData::FormatDatePicture(d, toFormat);
}

DateBox::State DateBox::typeChar(const State& s, QChar c, int maxLength, const QString& promptChar,
                                 const QString& defaultDate)
{
    Q_UNUSED(promptChar);
    const QString& t = s.text;
    const int len = static_cast<int>(t.size());
    // A caret or selection outside the text is pulled back inside it, so the indexing below stays
    // in range.
    const int caret = std::clamp(s.caret, 0, len);
    const int sel = std::clamp(s.selectionLength, 0, len - caret);
    // The box's own insertion: the selection replaced, within MaxLength.
    auto usual = [&](QChar ch) {
        if (len - sel + 1 > maxLength) return s;
        return State{t.left(caret) + ch + t.mid(caret + sel), caret + 1, 0};
    };
    if (c.isDigit() && c.unicode() < 128) {
        // A caret at the end has nothing to overwrite, so the digit is inserted as usual: 3 typed
        // after "12" gives "123". At MaxLength that insertion is refused unless a selection makes
        // room.
        if (len > maxLength || caret >= len) return usual(c);
        // Within the text a digit overwrites and steps over a slash. In "__/__/____" with the
        // caret at 2, typing 5 skips to position 3 and gives "__/5_/____" with the caret at 4. The
        // length does not change, so a full box can still be corrected.
        int p = caret;
        if (t[p] == u'/') ++p;
        // A slash that ends the text: the digit goes in after it.
        if (p >= len) {
            // With "12/" and the caret at 2, typing 5 gives "12/5" and puts the caret at 4.
            if (len + 1 > maxLength) return s;
            return State{t + c, len + 1, 0};
        }
        return State{t.left(p) + c + t.mid(p + 1), p + 1, 0};
    }
    if (c == u'/' || c == u'-' || c == u' ') {
        // A date has two separators; a third is refused, even where it would replace a selected
        // one.
        if (t.count(u'/') >= 2) return s;
        return usual(u'/');
    }
    if (c == u'D' || c == u'd') return State{defaultDate, 0, 0};
    return s;
}

DateBox::State DateBox::backspace(const State& s, const QString& promptChar)
{
    const int len = static_cast<int>(s.text.size());
    const int caret = std::clamp(s.caret, 0, len);
    if (caret == 0) return s;
    // The character gives way to the prompt, so what follows keeps its place when the prompt is
    // one character: "12/34" with the caret at 5 becomes "12/3_" with the caret at 4. Over a slash
    // only the caret moves.
    State r{s.text, caret - 1, 0};
    if (s.text[caret - 1] != u'/') r.text = s.text.left(caret - 1) + promptChar + s.text.mid(caret);
    return r;
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != txtVal) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Delete empties the whole box, wherever the caret is.
        if (k->key() == Qt::Key_Delete) {
            txtVal->clear();
            return true;
        }
        const State now{txtVal->text(), txtVal->hasSelectedText() ? txtVal->selectionStart() : txtVal->cursorPosition(),
                        static_cast<int>(txtVal->selectedText().size())};
        State next;
        if (k->key() == Qt::Key_Backspace) {
            next = backspace(now, promptChar_);
        } else {
            const QString t = k->text();
            // Navigation, Enter, Tab and the shortcuts keep their work.
            if (t.isEmpty() || !t[0].isPrint()) return QWidget::eventFilter(watched, event);
            next = typeChar(now, t[0], maxLength_, promptChar_, defaultDate_);
        }
        // setText leaves the caret at the end, so the caret is placed after it. An unchanged text
        // is not set again, since only the caret may have to move.
        if (next.text != now.text) txtVal->setText(next.text);
        txtVal->setCursorPosition(next.caret);
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window or a menu taking the focus does not leave the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) checkOnLeave();
    }
    return QWidget::eventFilter(watched, event);
}

void DateBox::checkOnLeave()
{
    // The message takes the focus itself; the flag turns away a second check while it is open.
    if (checking_) return;
    if (HasValidText()) {
        // A date read from a short form is shown back in full.
        if (const QDate d = date(); d.isValid())
            txtVal->setText(modData::FormatDatePicture(d, dataFormat_));
        return;
    }
    checking_ = true;
    ovik::MsgBox(QStringLiteral("Invalid Date"), ovik::MsgIcon::None, ovik::MsgButtons::Ok);
    checking_ = false;
    // The focus is still on its way to the other control; take it back after.
    QTimer::singleShot(0, txtVal, [this] { txtVal->setFocus(Qt::OtherFocusReason); });
}

void DateBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    txtVal->setGeometry(0, 0, width(), height());
}
