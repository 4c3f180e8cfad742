#pragma once

#include "Numbering.h"

#include <QRect>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

// The document-number box: prefix, number and suffix side by side with a
// separator between them (CASH-1-2005). It holds no state of its own: every
// property reads or writes one of its child boxes.
class DocNo : public QWidget, public ovik::DocNoBox {
    Q_OBJECT
    Q_PROPERTY(QString Prefix READ Prefix WRITE setPrefix)
    // A member may not share the class's name, hence DocNoValue.
    Q_PROPERTY(qint32 DocNo READ DocNoValue WRITE setDocNo)
    Q_PROPERTY(QString Suffix READ Suffix WRITE setSuffix)
    Q_PROPERTY(bool PrefixEnabled READ PrefixEnabled WRITE setPrefixEnabled)
    Q_PROPERTY(bool SuffixEnabled READ SuffixEnabled WRITE setSuffixEnabled)
    Q_PROPERTY(bool DocNoEnabled READ DocNoEnabled WRITE setDocNoEnabled)
    Q_PROPERTY(QString SeperatorString READ SeperatorString WRITE setSeperatorString)
    Q_PROPERTY(QString FullDocNo READ FullDocNo)

public:
    explicit DocNo(QWidget* parent = nullptr);

    QString Prefix() const override;
    void setPrefix(const QString& value) override;
    qint32 DocNoValue() const override;
    void setDocNo(qint32 value) override;
    QString Suffix() const override;
    void setSuffix(const QString& value) override;
    bool PrefixEnabled() const override;
    void setPrefixEnabled(bool on) override;
    bool SuffixEnabled() const override;
    void setSuffixEnabled(bool on) override;
    bool DocNoEnabled() const override;
    void setDocNoEnabled(bool on) override;
    QString SeperatorString() const override;
    void setSeperatorString(const QString& value) override;
    // Prefix, then separator and number when there is a number, then
    // separator and suffix when there is a suffix. The number as typed.
    QString FullDocNo() const;

    // Where the children go in a box of this size, in pixels.
    struct Layout {
        QRect pic, txtPrefix, D1, txtDocNo, D2, txtSuffix;
    };
    static Layout layoutFor(const QSize& size);

    // The back colours of an enabled and of a disabled part.
    static QColor enabledColor();
    static QColor disabledColor();

    QFrame* pic = nullptr;
    QLineEdit* txtPrefix = nullptr;
    QLabel* D1 = nullptr;
    QLineEdit* txtDocNo = nullptr;
    QLabel* D2 = nullptr;
    QLineEdit* txtSuffix = nullptr;

Q_SIGNALS:
    void BeforePrefixChange();
    void PrefixChange();
    void AfterPrefixChange();
    void BeforeDocNoChange();
    void DocNoChange();
    void AfterDocNoChange();
    void BeforeSuffixChange();
    void SuffixChange();
    void AfterSuffixChange();
    void BeforeFullDocNoChange();
    void FullDocNoChange();
    void AfterFullDocNoChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void arrange();
    static void setPartEnabled(QLineEdit* box, bool on);
};
