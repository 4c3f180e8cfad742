/*
 * Builds the header widgets that voucher forms share and carries out their Save, Cancel and
 * analysis commands. The layout helpers create child widgets of the form or frame given, and
 * showHeaderFrame later swaps the two frames headerTabs made. The form base keeps no voucher of
 * its own: it asks voucher() each time, which may be null before the load, and runs its commands
 * through reportingErrors under the form's object name.
 */
#include "VoucherFormBase.h"

#include "Conversions.h"
#include "DocumentCommands.h"
#include "FormKit.h"
#include "Grid.h"
#include "OvikError.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RunState.h"
#include "VoucherDocument.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>

namespace ovik::vouchers {

namespace voucherLayout {

int px(int twips)
{
    return twipsToPixels(twips);
}

QLabel* caption(QWidget* parent, const QString& text, int x, int y, int w, const QString& name)
{
    QLabel* l = ovik::caption(parent, text, x, y, w);
    l->setObjectName(name);
    return l;
}

QDateEdit* datePicker(QWidget* parent, const QString& name)
{
    QDateEdit* d = dateEdit(parent, name, ScreenDateFormat);
    d->setCalendarPopup(true);
    d->setProperty("ovikDatePicker", true);
    return d;
}

int listKey()
{
    return rs().opt.op_var_ListKey;
}

// The box starts 330 below top while the strip is 350 high, so they overlap by 20 twips; lowering
// the box keeps the strip in front. With width 6000 and height 3000 each frame is 5730 by 2590,
// ending 60 above the box's lower edge.
QTabBar* headerTabs(QWidget* form, int left, int top, int width, int height, QFrame* (&frHead)[2])
{
    auto* strip = place(new QTabBar(form), left, top, width, 350);
    strip->setObjectName(QStringLiteral("TabHead"));
    strip->setFocusPolicy(Qt::StrongFocus);
    auto* box = place(new QFrame(form), left, top + 330, width, height - 330);
    box->setFrameShape(QFrame::StyledPanel);
    box->lower();
    for (int i = 0; i < 2; ++i) {
        frHead[i] = place(new QFrame(form), left + 135, top + 350, width - 270, height - 350 - 60);
        frHead[i]->setObjectName(QStringLiteral("frHead%1").arg(i));
        frHead[i]->hide();
    }
    return strip;
}

// Frames count from 0 but the error names tabs from 1, so n = 2 reports tab 3.
void showHeaderFrame(const QTabBar* strip, QFrame* const (&frHead)[2], int n, int left)
{
    if (n < 0 || n > 1)
        Raise(err::BadArgument, strip->parentWidget()->objectName(),
              QStringLiteral("The form has no frame for tab %1.").arg(n + 1));
    QFrame* f = frHead[n];
    // The strip's position is already in pixels; only the offsets are converted.
    f->move(strip->x() + px(135), strip->y() + px(350));
    // Hiding comes before showing, so a frame chosen again (left == n) stays visible. A left
    // outside 0 and 1 hides nothing.
    if (left >= 0 && left < 2) frHead[left]->hide();
    f->show();
}

Grid* customGrid(QFrame* frame)
{
    auto* g = new Grid(frame);
    g->setObjectName(QStringLiteral("grCustom"));
    // The frame's size is in pixels and read once, so the frame must have its size before this
    // call.
    g->setGeometry(0, 0, frame->width(), frame->height());
    return g;
}

PickBox* headerAccountRow(QFrame* frame, QPushButton*& cmdNewAccount, const QString& labelName)
{
    QLabel* label = ovik::caption(frame, QStringLiteral("Header Account"), 60, 90, 1500);
    if (!labelName.isEmpty()) label->setObjectName(labelName);
    auto* box = place(new PickBox(frame, QStringLiteral("txtHeaderAccount")), 1600, 60, 4200);
    cmdNewAccount = place(button(frame, QStringLiteral("cmdNewAccount"), QString(), false), 5850, 60, 360);
    cmdNewAccount->setIcon(frame->style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    cmdNewAccount->setToolTip(QStringLiteral("New Account"));
    return box;
}

}  // namespace voucherLayout

void VoucherFormBase::cmdCancel_Click()
{
    // The close asks about a changed voucher and drops what an unsaved one
    // left.
    reportingErrors(objectName() + QStringLiteral(".cmdCancel_Click"), [this] { cancelLater(); });
}

void VoucherFormBase::cmdSave_Click()
{
    reportingErrors(objectName() + QStringLiteral(".cmdSave_Click"), [this] {
        // A save that returns false leaves the form open with its entries.
        if (saveDocument()) closeLater();
    });
}

void VoucherFormBase::cmdAnCats_Click()
{
    reportingErrors(objectName() + QStringLiteral(".cmdAnCats_Click"),
                    [this] { documents::DocumentCommands::analysis(openRef()); });
}

documents::DocumentRef VoucherFormBase::openRef() const
{
    const VoucherBase* v = voucher();
    return v ? v->ref() : DocumentForm::openRef();
}

bool VoucherFormBase::documentModified() const
{
    const VoucherBase* v = voucher();
    return v && v->modified();
}

bool VoucherFormBase::documentReadOnly() const
{
    const VoucherBase* v = voucher();
    return v && v->readOnly();
}

}  // namespace ovik::vouchers
