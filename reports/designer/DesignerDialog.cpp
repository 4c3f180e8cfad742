#include "DesignerDialog.h"

#include "Messages.h"
#include "OvikError.h"
#include "Session.h"
#include "model/KitError.h"

#include "FormKit.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ovik::reports::designer {

void prepareDialog(QDialog* dialog, const QString& name, const QString& caption)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog->setModal(true);
}

Banner makeBanner(QDialog* dialog, const QColor& back, const QString& title, const QString& text, const QString& textName)
{
    Banner b;
    b.strip = new QWidget(dialog);
    b.strip->setObjectName(QStringLiteral("picBanner"));
    b.strip->setAutoFillBackground(true);
    QPalette p = b.strip->palette();
    p.setColor(QPalette::Window, back);
    b.strip->setPalette(p);
    b.title = new QLabel(title, b.strip);
    b.title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = b.title->font();
    bold.setBold(true);
    b.title->setFont(bold);
    b.text = new QLabel(text, b.strip);
    b.text->setObjectName(textName);
    b.text->setWordWrap(true);
    auto* rows = new QVBoxLayout(b.strip);
    rows->addWidget(b.title);
    rows->addWidget(b.text);
    return b;
}

QLabel* makePageTitle(QWidget* page, const QString& text, const QString& name)
{
    auto* title = new QLabel(text, page);
    title->setObjectName(name);
    title->setAutoFillBackground(true);
    QPalette p = title->palette();
    p.setColor(QPalette::Window, page->palette().color(QPalette::Dark));
    p.setColor(QPalette::WindowText, page->palette().color(QPalette::BrightText));
    title->setPalette(p);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setGeometry(0, 0, page->width(), twipsToPixels(300));
    return title;
}

TreePageFrame makeTreePageFrame(QDialog* dialog, const QString& title, const QString& text, const QString& pageTitle)
{
    constexpr int Width = 7455, Height = 5400;
    using F = TreePageFrame;
    TreePageFrame f;
    dialog->setFixedSize(twipsToPixels(Width), twipsToPixels(Height));
    f.banner = makeBanner(dialog, dialog->palette().color(QPalette::Base), title, text, QStringLiteral("lblText"));
    placeTwips(f.banner.strip, 0, 0, Width, 855);
    f.tree = new QTreeWidget(dialog);
    f.tree->setObjectName(QStringLiteral("tv"));
    f.tree->setHeaderHidden(true);
    f.tree->setRootIsDecorated(false);
    placeTwips(f.tree, 120, F::PageTop, F::PageLeft - 225, F::PageHeight);
    if (!pageTitle.isEmpty()) {
        f.page = new QWidget(dialog);
        f.page->setObjectName(QStringLiteral("picPage"));
        placeTwips(f.page, F::PageLeft, F::PageTop, F::PageWidth, F::PageHeight);
        f.pageTitle = makePageTitle(f.page, pageTitle, QStringLiteral("lblPageTitle"));
    }
    f.ok = place(button(dialog, QStringLiteral("btnOK"), QStringLiteral("&OK")), 4680, 4860, 1200, 375);
    f.ok->setDefault(true);
    f.cancel = place(button(dialog, QStringLiteral("btnCancel"), QStringLiteral("&Cancel")), 6000, 4860, 1200, 375);
    return f;
}

void showErrorBox(const QString& title)
{
    long number = 0;
    QString description;
    try {
        throw;
    } catch (const rk::KitError& e) {
        number = e.number;
        description = e.description;
    } catch (...) {
        const ErrorInfo info = currentError();
        number = info.number;
        description = info.description;
    }
    MsgBox(QString::number(number) + QStringLiteral(" - ") + description, MsgIcon::Critical, MsgButtons::Ok, title);
}

void PassedOn::close(QDialog* dialog)
{
    dialog->done(QDialog::Rejected);
}

int runPassingOn(QDialog& dialog, PassedOn& passed)
{
    const int result = shell::runDialog(dialog);
    passed.rethrow();
    return result;
}

}  // namespace ovik::reports::designer
