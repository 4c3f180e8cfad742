#pragma once

#include <QDate>
#include <QTime>
#include <QVariant>
#include <QWidget>

class QCheckBox;
class QDateTimeEdit;

// A date or time picker with a check box in front: unticked it holds no
// value (NULL when stored) and keeps showing what it showed. Setting an
// invalid date or time unticks it. It serves as a date picker for the pick
// lists' dependent fill (property "date").
class CheckedDateEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate)
    Q_PROPERTY(bool ovikDatePicker READ isDatePicker CONSTANT)
public:
    enum Kind { Date, Time };
    // A date shows "dd/MM/yyyy", a time "HH:mm:ss".
    CheckedDateEdit(QWidget* parent, const QString& name, Kind kind = Date);

    Kind kind() const { return kind_; }
    bool isChecked() const;
    void setChecked(bool on);

    // The date or time held; invalid while unticked.
    QDate date() const;
    void setDate(const QDate& d);
    QTime time() const;
    void setTime(const QTime& t);
    // What a save stores: the date, or the time as "HH:mm:ss" text; NULL
    // while unticked.
    QVariant value() const;

    QCheckBox* checkBox() const { return check_; }
    QDateTimeEdit* editor() const { return edit_; }
    bool isDatePicker() const { return kind_ == Date; }

Q_SIGNALS:
    // The user ticked, unticked or changed the value.
    void edited();

private:
    Kind kind_;
    QCheckBox* check_;
    QDateTimeEdit* edit_;
};
