/*
 * Shows a modal progress window that the user cannot cancel while a long job runs on the same
 * thread. The constructor shows it, the job calls update as it goes, and the destructor removes
 * it. Events are processed by hand, without user input, so the window repaints but no click or key
 * starts other work.
 */
#include "WorkProgress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QProgressDialog>

namespace ovik::exchange {

namespace {

// Neither Escape nor the close box stops what cannot be stopped.
class UnstoppableProgress : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
};

}  // namespace

WorkProgress::WorkProgress(QWidget* parent, const QString& title)
{
    auto* d = new UnstoppableProgress(parent);
    dlg_ = d;
    dlg_->setObjectName(QStringLiteral("progress"));
    dlg_->setWindowTitle(title);
    dlg_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dlg_->setCancelButton(nullptr);
    // Without these two the dialog could hide or reset itself on reaching its maximum, while the
    // job still runs.
    dlg_->setAutoClose(false);
    dlg_->setAutoReset(false);
    // The bar is set directly: the dialog's own setValue would take input.
    bar_ = new QProgressBar(dlg_);
    bar_->setRange(0, 1000);
    dlg_->setBar(bar_);
    dlg_->setWindowModality(Qt::ApplicationModal);
    dlg_->setMinimumDuration(0);
    dlg_->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    since_.start();
}

WorkProgress::~WorkProgress()
{
    dlg_->hide();
    delete dlg_;
}

void WorkProgress::update(const QString& table, qint64 done, qint64 total)
{
    // At most one repaint per 100 ms, so frequent calls cost little. The last call may be skipped
    // too, leaving the bar short of its end.
    if (since_.elapsed() < 100) return;
    since_.restart();
    dlg_->setLabelText(table + QStringLiteral(": ") + QString::number(done) + QStringLiteral(" rows"));
    // Scaled to thousandths because row counts may exceed an int: 250 of 2000 rows sets 125. A
    // total of 0 must not be divided by.
    bar_->setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
    ++repaints_;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace ovik::exchange
