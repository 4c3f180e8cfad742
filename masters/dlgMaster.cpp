/*
 * Shows one record's custom fields in a grid and saves them from there. The opener sets flgAdd,
 * strMSTSrNo and strTabName before Form_Load, which passes them to grCustom; the grid does the
 * loading and saving itself.
 */
#include "dlgMaster.h"

#include "FormKit.h"
#include "Grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ovik;

dlgMaster::dlgMaster(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("dlgMaster"));
    setWindowTitle(QStringLiteral("Master"));
    setFixedSize(twipsToPixels(6225), twipsToPixels(3600));

    frMain = new QGroupBox(this);
    frMain->setObjectName(QStringLiteral("frMain"));
    auto* inner = new QVBoxLayout(frMain);
    grCustom = new Grid(frMain);
    grCustom->setObjectName(QStringLiteral("grCustom"));
    inner->addWidget(grCustom);
    cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(frMain, 1);
    v->addLayout(buttons);

    connect(cmdSave, &QPushButton::clicked, this, &dlgMaster::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgMaster::cmdCancel_Click);
}

dlgMaster::~dlgMaster() = default;

void dlgMaster::Form_Load()
{
    // Qt stacks override cursors, so this set needs the one restore below, which is reached once
    // reportingErrors returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    reportingErrors(QStringLiteral("dlgMaster.Form_Load"), [this] { Form_Load2(); });
    QApplication::restoreOverrideCursor();
}

void dlgMaster::Form_Load2()
{
    // The field set's name last: setting it loads with the others in place.
    grCustom->setFlgAdd(flgAdd);
    grCustom->setTabSrNo(strMSTSrNo);
    // The field set's name serves as the include string too, and has to be there before setTabName
    // starts the load.
    grCustom->setIncludeString(strTabName);
    grCustom->setTabName(strTabName);
}

void dlgMaster::cmdSave_Click()
{
    reportingErrors(QStringLiteral("dlgMaster.cmdSave_Click"), [this] {
        // Any result but 1 keeps the window open, so the user can change the entries and save
        // again.
        if (grCustom->SaveGrid() == 1) accept();
    });
}

void dlgMaster::cmdCancel_Click()
{
    // Closes without SaveGrid, so nothing is written from here.
    reject();
}
