#include "FormKit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cmath>

namespace ovik {

int twipsToPixels(int twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

int pixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

void trimOnLeave(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(e->text().trimmed()); });
}

void trimOnChange(QLineEdit* e)
{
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
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(button(d, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return buttons;
}

void warnFailure(const QString& who, const std::exception* e)
{
    if (e) qWarning("%s: %s", qPrintable(who), e->what());
    else qWarning("%s: unexpected failure", qPrintable(who));
}

}  // namespace ovik
