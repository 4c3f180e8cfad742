/*
 * Pairs a tick box with a date-time editor and lets the tick decide whether a value is held. Reads
 * go through the tick, while a valid date or time written by code also sets it. The user's own
 * changes come back through the edited signal.
 */
#include "CheckedDateEdit.h"

#include "Conversions.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>

CheckedDateEdit::CheckedDateEdit(QWidget* parent, const QString& name, Kind kind)
    : QWidget(parent), kind_(kind), check_(new QCheckBox(this)), edit_(new QDateTimeEdit(this))
{
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(check_);
    row->addWidget(edit_, 1);
    if (kind == Date) {
        edit_->setDisplayFormat(ovik::ScreenDateFormat);
        edit_->setCalendarPopup(true);
        edit_->setDate(QDate::currentDate());
    } else {
        edit_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        edit_->setTime(QTime(0, 0));
    }
    setFocusProxy(edit_);
    // setChecked does not send clicked, so a tick set by code stays silent here.
    connect(check_, &QCheckBox::clicked, this, [this] { Q_EMIT edited(); });
    connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this] {
        // Only the user's change; a value chosen is a value held.
        if (!edit_->hasFocus()) return;
        check_->setChecked(true);
        Q_EMIT edited();
    });
}

bool CheckedDateEdit::isChecked() const
{
    return check_->isChecked();
}

void CheckedDateEdit::setChecked(bool on)
{
    check_->setChecked(on);
}

QDate CheckedDateEdit::date() const
{
    return isChecked() ? edit_->date() : QDate();
}

void CheckedDateEdit::setDate(const QDate& d)
{
    if (!d.isValid()) {
        check_->setChecked(false);
        return;
    }
    edit_->setDate(d);
    check_->setChecked(true);
}

QTime CheckedDateEdit::time() const
{
    return isChecked() ? edit_->time() : QTime();
}

void CheckedDateEdit::setTime(const QTime& t)
{
    if (!t.isValid()) {
        check_->setChecked(false);
        return;
    }
    edit_->setTime(t);
    check_->setChecked(true);
}

QVariant CheckedDateEdit::value() const
{
    // The NULL carries a type, QDate for a date and QString for a time, so it matches what a
    // ticked box of the same kind returns.
    if (!isChecked()) return kind_ == Date ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(QMetaType(QMetaType::QString));
    if (kind_ == Date) return edit_->date();
    return edit_->time().toString(QStringLiteral("HH:mm:ss"));
}
