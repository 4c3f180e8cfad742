/*
 * Keeps one reusable properties window per parent, holding a pointer to the object it was last
 * opened for. open looks for an existing instance among the parent's children, makes one if
 * needed, hands it the object and shows it. The buttons and the close box hide the window rather
 * than end it, so the next open finds it again.
 */
#include "frmARProperties.h"

#include "DesignerDialog.h"
#include "DialogTable.h"
#include "Session.h"

#include <QCloseEvent>
#include <QPushButton>

using namespace ovik::reports::designer;

frmARProperties::frmARProperties(QWidget* parent) : QDialog(parent)
{
    prepareDialog(this, QStringLiteral("frmARProperties"), QStringLiteral("Properties"));
    setModal(false);
    const TreePageFrame frame = makeTreePageFrame(this, QStringLiteral("XXX Properties"),
                                                  QStringLiteral("Fill in the properties settings"),
                                                  QStringLiteral("  Properties"));
    picBanner = frame.banner.strip;
    lblTitle = frame.banner.title;
    lblText = frame.banner.text;
    tv = frame.tree;
    picPage = frame.page;
    lblPageTitle = frame.pageTitle;
    btnOK = frame.ok;
    btnCancel = frame.cancel;
    connect(btnOK, &QPushButton::clicked, this, &frmARProperties::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmARProperties::btnCancel_Click);
}

void frmARProperties::open(const DialogRequest& request)
{
    // The search covers nested children too. Without a parent there is nothing to search, so a new
    // window is made.
    frmARProperties* dialog = request.parent ? request.parent->findChild<frmARProperties*>() : nullptr;
    if (!dialog) dialog = new frmARProperties(request.parent);
    dialog->SetObject(request.object);
    if (request.modal) ovik::shell::runDialog(*dialog);
    else dialog->show();
}

void frmARProperties::SetObject(rk::LayoutObject* object)
{
    // Only the pointer is kept, and hiding does not clear it.
    object_ = object;
}

void frmARProperties::btnOK_Click()
{
    hide();
}

void frmARProperties::btnCancel_Click()
{
    hide();
}

// Closing hides it too: it stays loaded with its object.
void frmARProperties::closeEvent(QCloseEvent* e)
{
    hide();
    e->ignore();
}
