/*
 * Shows a modal box with a banner and two read-only texts that closes through its OK button alone.
 * The constructor makes the controls and ends with Form_Load, which fills in the texts, so the box
 * is complete before open runs it. Closing hangs on the closing_ flag: btnOK_Click sets it before
 * accept, and closeEvent turns away a close that comes while it is unset.
 */
#include "frmAbout.h"

#include "DesignerDialog.h"
#include "DialogTable.h"
#include "FormKit.h"
#include "Session.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace ovik;
using namespace ovik::reports::designer;

namespace {

const QString Title = QStringLiteral("Tessel Reports for Ovik 2.0 (Beta)");

// Form_Load decodes these bytes with fromUtf8, so a character outside ASCII has to be stored here
// as UTF-8.
const char* const Credits =
    "Tessel Reports for Ovik 2.0 is the report designer of Ovik 2.0, written by the Ovik 2.0 team.\n"
    "It designs, previews, prints and exports reports through the Ovik report kit, the program's own "
    "reporting engine, viewer and design surface.\n"
    "Built with Qt 6, libxlsxwriter (workbooks), libtiff (TIFF pictures) and libzint (bar codes).";

const char* const Notices =
    "Ovik 2.0, its report designer and its report kit are used under the licence that came with this copy of "
    "Ovik 2.0.\n\n"
    "Qt 6: Copyright (C) The Qt Company Ltd. and other contributors; used under the GNU Lesser General Public "
    "License version 3.\n\n"
    "libxlsxwriter: Copyright John McNamara; used under the BSD 2-Clause (FreeBSD) licence.\n\n"
    "libtiff: Copyright (c) 1988-1997 Sam Leffler, Copyright (c) 1991-1997 Silicon Graphics, Inc.; used under "
    "the libtiff licence.\n\n"
    "libzint: Copyright Robin Stuart and the Zint contributors; used under the BSD 3-Clause licence.";

QPlainTextEdit* block(QWidget* parent, const char* name, int top, int height)
{
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(QLatin1StringView(name));
    t->setReadOnly(true);
    // Tab moves the focus on to the next control, so OK can be reached from the texts by keyboard.
    t->setTabChangesFocus(true);
    placeTwips(t, 120, top, 6015, height);
    return t;
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    // setWindowFlags below replaces the whole set of flags, so it has to come after this call.
    prepareDialog(this, QStringLiteral("frmAbout"), QStringLiteral("About ") + Title);
    // No control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twipsToPixels(6255), twipsToPixels(5280));
    const Banner banner = makeBanner(this, palette().color(QPalette::Base), Title,
                                     QStringLiteral("Built on the Ovik report kit, the program's own reporting engine."),
                                     QStringLiteral("lblText"));
    picBanner = banner.strip;
    lblTitle = banner.title;
    lblText = banner.text;
    placeTwips(picBanner, 0, 0, 6255, 855);
    txtCredits = block(this, "txtCredits", 975, 1455);
    txtLicense = block(this, "txtLicense", 2550, 2055);
    btnOK = place(button(this, QStringLiteral("btnOK"), QStringLiteral("&OK")), 4935, 4725, 1200, 375);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &frmAbout::btnOK_Click);
    Form_Load();
}

void frmAbout::open(const DialogRequest& request)
{
    // The box lives on the stack and is gone when runDialog returns. Of the request, only the
    // parent is used.
    frmAbout box(request.parent);
    shell::runDialog(box);
}

void frmAbout::Form_Load()
{
    txtCredits->setPlainText(QString::fromUtf8(Credits));
    txtLicense->setPlainText(QString::fromUtf8(Notices));
}

void frmAbout::btnOK_Click()
{
    // Set before accept, so that a close event arriving while the dialog finishes is let through.
    closing_ = true;
    accept();
}

// Esc does nothing: only OK closes the box.
void frmAbout::reject() {}

void frmAbout::closeEvent(QCloseEvent* e)
{
    // A close asked for in another way, for example with the window system's close key, finds
    // closing_ still false and is ignored, so the box stays open.
    if (closing_) e->accept();
    else e->ignore();
}
