#pragma once

#include <QDate>
#include <QFont>
#include <QVariantMap>
#include <QWidget>

class QLineEdit;

// A masked date box: a date is typed digit by digit over "dd/MM/yyyy",
// separators typed or skipped, Backspace leaves a prompt character, D puts
// in the default date, and a text that is no date is refused when the box
// is left. It also serves as a date picker for the pick lists' dependent
// fill (property "date").
class DateBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE setBoxEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE setStoredFont)
    Q_PROPERTY(QString DataFormat READ DataFormat WRITE setDataFormat)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(QString PromptChar READ PromptChar WRITE setPromptChar)
    Q_PROPERTY(QString DefaultDate READ DefaultDate WRITE setDefaultDate)
    Q_PROPERTY(QDate date READ date WRITE setDate)
    Q_PROPERTY(bool ovikDatePicker READ isDatePicker CONSTANT)

public:
    explicit DateBox(QWidget* parent = nullptr);

    bool Enabled() const;
    void setBoxEnabled(bool on);
    QFont Font() const { return font_; }
    void setStoredFont(const QFont& f);
    QString DataFormat() const { return dataFormat_; }
    // Empty means "dd/MM/yyyy". Rewrites the box: its text, or when it is
    // empty the default date, in the new format.
    void setDataFormat(const QString& format);
    QString Text() const;
    // A text that is not blank goes in formatted with DataFormat; a blank
    // one changes nothing.
    void setText(const QString& text);
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int n) { maxLength_ = n; }
    QString PromptChar() const { return promptChar_; }
    void setPromptChar(const QString& c) { promptChar_ = c; }
    QString DefaultDate() const { return defaultDate_; }
    void setDefaultDate(const QString& d) { defaultDate_ = d; }

    // The date the box shows; invalid when it shows none. Setting an
    // invalid date empties the box.
    QDate date() const;
    void setDate(const QDate& d);
    bool isDatePicker() const { return true; }

    // True for an empty box and for a text that reads as a date.
    bool HasValidText() const;

    // The settings kept with the host form's design. Reading them applies
    // MaxLength and keeps the rest; the text and the font stay as they are.
    QVariantMap WriteProperties() const;
    void ReadProperties(const QVariantMap& bag);

    // What one typed character does to the box.
    struct State {
        QString text;
        int caret = 0;
        int selectionLength = 0;
    };
    static State typeChar(const State& s, QChar c, int maxLength, const QString& promptChar,
                          const QString& defaultDate);
    static State backspace(const State& s, const QString& promptChar);

    QLineEdit* txtVal = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QDate parse(const QString& text, const QString& format) const;
    QString formatted(const QString& text, const QString& fromFormat, const QString& toFormat) const;
    void checkOnLeave();

    QFont font_;
    QString dataFormat_;
    int maxLength_ = 10;
    QString promptChar_;
    QString defaultDate_;
    bool checking_ = false;
};
