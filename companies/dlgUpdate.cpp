/*
 * Lets the user pick a patch or update file, lists what it says about itself and applies it
 * through the system and company connections. readFile is the one place that fills file_ and the
 * detail rows, so both describe the same file. cmdOK_Click acts on the state it finds: it browses,
 * reads a newly typed path, rejects a bad file or runs the update, whose callback drives
 * setProgress. While running_ is set, closeEvent is refused and a second run cannot start.
 */
#include "dlgUpdate.h"

#include "FileChooser.h"
#include "FormKit.h"
#include "Messages.h"
#include "RunState.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

using namespace ovik;
using namespace ovik::companies;

namespace {
// Positions in twips, as the window is designed.
QRect twips(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}
const QString kProgressKey = QStringLiteral("Changes");
}  // namespace

dlgUpdate::dlgUpdate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgUpdate"));
    setWindowTitle(QStringLiteral("Ovik Update"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(6030), twipsToPixels(3810));

    frame = new QGroupBox(this);
    frame->setGeometry(twips(90, 90, 5805, 3195));
    Label1 = new QLabel(QStringLiteral("File Path"), frame);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(twipsToPixels(150), twipsToPixels(330));
    txtPath = new QLineEdit(frame);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    // Ends where the browse button begins.
    txtPath->setGeometry(twips(840, 270, 5220 - 840 - 30, 315));
    Label1->setBuddy(txtPath);
    cmdPath = new QToolButton(frame);
    cmdPath->setObjectName(QStringLiteral("cmdPath"));
    cmdPath->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    cmdPath->setGeometry(twips(5220, 270, 375, 315));
    lstDetails = new QTreeWidget(frame);
    lstDetails->setObjectName(QStringLiteral("lstDetails"));
    lstDetails->setGeometry(twips(150, 750, 5505, 2265));
    lstDetails->setColumnCount(2);
    lstDetails->setHeaderLabels({QStringLiteral("Patch Key"), QStringLiteral("Value")});
    lstDetails->setRootIsDecorated(false);
    lstDetails->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&Update"), false);
    cmdOK->setGeometry(twips(90, 3360, 1080, 375));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), false);
    cmdCancel->setGeometry(twips(4815, 3360, 1080, 375));

    connect(cmdPath, &QToolButton::clicked, this, &dlgUpdate::cmdPath_Click);
    connect(cmdOK, &QPushButton::clicked, this, &dlgUpdate::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgUpdate::cmdCancel_Click);
}

// Searches by the key stored in column 0, not by the caption, so the texts shown can change
// freely.
QTreeWidgetItem* dlgUpdate::detailRow(const QString& key) const
{
    for (int i = 0; i < lstDetails->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lstDetails->topLevelItem(i);
        if (it->data(0, Qt::UserRole).toString() == key) return it;
    }
    return nullptr;
}

void dlgUpdate::showEvent(QShowEvent* e)
{
    // Form_Resize: both columns share the list's width.
    if (!resized_) {
        resized_ = true;
        // Half the width less 200 twips for each column leaves about 400 twips free beside them.
        const int w = lstDetails->width() / 2 - twipsToPixels(200);
        lstDetails->setColumnWidth(0, w);
        lstDetails->setColumnWidth(1, w);
    }
    QDialog::showEvent(e);
}

void dlgUpdate::closeEvent(QCloseEvent* e)
{
    // A run finishes or fails before the dialog goes.
    if (running_) e->ignore();
    else QDialog::closeEvent(e);
}

void dlgUpdate::readFile(const QString& path)
{
    txtPath->setText(path);
    lstDetails->clear();
    // Cleared before ReadFile, so that if it throws no earlier file can be run by mistake: the
    // list is empty, file_ is blank and cmdOK_Click goes back to browsing.
    chosen_ = false;
    file_ = UpdateFile{};
    file_ = ReadFile(path);
    // True even for a file whose ok is false; cmdOK_Click tells the user about that when Update is
    // pressed.
    chosen_ = true;
    for (const DetailRow& r : file_.rows) {
        auto* it = new QTreeWidgetItem(lstDetails, {r.text, r.value});
        it->setData(0, Qt::UserRole, r.key);
    }
}

void dlgUpdate::cmdPath_Click()
{
    reportingErrors("dlgUpdate.cmdPath_Click", [&] {
        shell::FileRequest r;
        r.parent = this;
        r.title = QStringLiteral("Select Patch File for Ovik ver 2.0");
        r.folder = rs().LastFolder;
        r.filters = {QStringLiteral("All Files (*.*)"), QStringLiteral("Patch (*.pat)"),
                     QStringLiteral("Update Files (*.upd)")};
        r.selectedFilter = r.filters.last();
        const QString path = shell::chooseOpenFile(r);
        if (KindOfFile(path) == UpdateKind::None) {
            // Cancelled, or neither kind: the list stays, Update browses again.
            chosen_ = false;
            return;
        }
        readFile(path);
    });
}

// Adds the Changes Applied row on the first call and reuses it afterwards, so a retry shows no
// second row. Painting is limited to once in 50 ms unless now is set: calls 20 and 60 ms after a
// repaint both change the text, but only the second processes events here.
void dlgUpdate::setProgress(int n, bool now)
{
    QTreeWidgetItem* it = detailRow(kProgressKey);
    if (!it) {
        it = new QTreeWidgetItem(lstDetails, {QStringLiteral("Changes Applied"), QString()});
        it->setData(0, Qt::UserRole, kProgressKey);
        QFont bold = it->font(1);
        bold.setBold(true);
        it->setFont(1, bold);
        it->setForeground(1, Qt::red);
    }
    it->setText(1, QString::number(n));
    // Repainted without taking user input, so that nothing re-enters.
    if (now || !repaint_.isValid() || repaint_.elapsed() >= 50) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        repaint_.start();
    }
}

void dlgUpdate::cmdOK_Click()
{
    reportingErrors("dlgUpdate.cmdOK_Click", [&] {
        if (running_) return;
        const QString typed = txtPath->text().trimmed();
        // Nothing read yet, a cancelled browse, or a changed path that is neither kind of file:
        // Update acts as the browse button.
        if (!chosen_ || (typed != file_.path && KindOfFile(typed) == UpdateKind::None)) {
            cmdPath_Click();
            return;
        }
        // The file that runs is the one the list shows.
        if (typed != file_.path) {
            // A new path is only read and shown here; it takes another press of Update to run it.
            chosen_ = false;
            readFile(typed);
            return;
        }
        if (!file_.ok) {
            MsgBox(kInvalidFile, MsgIcon::Exclamation);
            return;
        }
        running_ = true;
        repaint_.invalidate();
        int n = 0;
        // An error must reset running_ before it goes on to reportingErrors, or closeEvent would
        // keep refusing and Update would do nothing. The count on show returns to 0.
        try {
            setProgress(0, true);
            n = ApplyUpdate(file_, cnSystem(), cnCompany(), [this](int k) { setProgress(k, false); });
        } catch (...) {
            running_ = false;
            setProgress(0, true);
            throw;
        }
        // The last callback may have fallen within the 50 ms, so the final count is painted by
        // force.
        setProgress(n, true);
        running_ = false;
        MsgBox(QStringLiteral("Total ") + QString::number(n) + QStringLiteral(" changes made successfully."));
        accept();
    });
}

void dlgUpdate::cmdCancel_Click()
{
    reject();
}
