/*
 * Lays out the charge formula dialog: two tables side by side, below them the formula box with its
 * keypad, and Save and Cancel at the bottom. The constructor does all the building, and the two
 * click handlers end the dialog as accepted or rejected, which is how a caller can tell them
 * apart.
 */
#include "dlgChargeFormula.h"

#include "FormKit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ovik;

dlgChargeFormula::dlgChargeFormula(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgChargeFormula"));
    setWindowTitle(QStringLiteral("Charge Formula"));
    auto* header = new QGroupBox(QStringLiteral("Header Fields"), this);
    grdHeaderFields = new QTableWidget(header);
    (new QVBoxLayout(header))->addWidget(grdHeaderFields);
    auto* charges = new QGroupBox(QStringLiteral("Charges/Taxes"), this);
    grdCharges = new QTableWidget(charges);
    (new QVBoxLayout(charges))->addWidget(grdCharges);

    auto* formula = new QGroupBox(QStringLiteral("Formula"), this);
    txtFormula = lineEdit(formula, QStringLiteral("txtFormula"));
    auto* keys = new QGridLayout;
    // The order here sets both the place and the object name of each key. Names follow the index,
    // not the digit: cmdKey0 is the key "1" and cmdKey9 the key "0". The ampersand gives digits
    // and the point an Alt shortcut; the operators have none.
    const QStringList captions{QStringLiteral("&1"), QStringLiteral("&2"), QStringLiteral("&3"), QStringLiteral("&4"),
                               QStringLiteral("&5"), QStringLiteral("&6"), QStringLiteral("&7"), QStringLiteral("&8"),
                               QStringLiteral("&9"), QStringLiteral("&0"), QStringLiteral("&."), QStringLiteral("+"),
                               QStringLiteral("-"),  QStringLiteral("*"),  QStringLiteral("/")};
    // Fifteen keys fill three rows of five. The "+" at index 11 lands in row 11 / 5 = 2, column 11
    // % 5 = 1, counted from 0.
    for (int i = 0; i < captions.size(); ++i)
        keys->addWidget(button(formula, QStringLiteral("cmdKey%1").arg(i), captions[i], false), i / 5, i % 5);
    cmdClear = button(formula, QStringLiteral("cmdClear"), QStringLiteral("&Clear"), false);
    cmdCheck = button(formula, QStringLiteral("cmdCheck"), QStringLiteral("&Check"), false);
    auto* f = new QVBoxLayout(formula);
    f->addWidget(txtFormula);
    f->addLayout(keys);
    auto* fb = new QHBoxLayout;
    fb->addWidget(cmdClear);
    fb->addWidget(cmdCheck);
    f->addLayout(fb);

    cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* top = new QHBoxLayout;
    top->addWidget(header);
    top->addWidget(charges);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    // The layout is set on the dialog itself, so the group boxes and buttons resize with the
    // window.
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(formula);
    v->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, &dlgChargeFormula::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgChargeFormula::cmdCancel_Click);
}

void dlgChargeFormula::cmdSave_Click()
{
    // Accepting closes the dialog with the accepted result and leaves the text in txtFormula as it
    // is.
    reportingErrors(QStringLiteral("dlgChargeFormula.cmdSave_Click"), [this] { accept(); });
}

void dlgChargeFormula::cmdCancel_Click()
{
    reportingErrors(QStringLiteral("dlgChargeFormula.cmdCancel_Click"), [this] { reject(); });
}
