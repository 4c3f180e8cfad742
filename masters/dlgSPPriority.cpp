#include "dlgSPPriority.h"

#include "Catalogue.h"
#include "ColPropLayout.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "RunState.h"
#include "SupplierPriorities.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::masters;

dlgSPPriority::dlgSPPriority(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("dlgSPPriority"));
    setWindowTitle(QStringLiteral("Set Priority"));
    txtItemName = lineEdit(this, QStringLiteral("txtItemName"), 25);
    txtItemName->setReadOnly(true);
    QPalette p = txtItemName->palette();
    p.setColor(QPalette::Base, palette().color(QPalette::Window));
    txtItemName->setPalette(p);
    IG = new ItemGrid(this);
    IG->setObjectName(QStringLiteral("IG"));
    IG->setHostForm(this);
    cmdUp = button(this, QStringLiteral("cmdUp"), QString(), false);
    cmdUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    cmdDown = button(this, QStringLiteral("cmdDown"), QString(), false);
    cmdDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&Update"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Item Name"), frame), 0, 0);
    grid->addWidget(txtItemName, 0, 1);
    grid->addWidget(IG, 1, 0, 1, 2);
    auto* moves = new QVBoxLayout;
    moves->addWidget(cmdUp);
    moves->addWidget(cmdDown);
    moves->addStretch();
    grid->addLayout(moves, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(frame);
    v->addLayout(buttons);
    resize(twipsToPixels(5500), twipsToPixels(4500));

    connect(cmdOK, &QPushButton::clicked, this, &dlgSPPriority::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgSPPriority::cmdCancel_Click);
    connect(cmdUp, &QPushButton::clicked, this, &dlgSPPriority::cmdUp_Click);
    connect(cmdDown, &QPushButton::clicked, this, &dlgSPPriority::cmdDown_Click);
    connect(IG, &ItemGrid::AfterAutoListShow, this, &dlgSPPriority::IG_AfterAutoListShow);
}

void dlgSPPriority::SetLists()
{
    IG->setListKey(QString::number(rs().opt.op_var_ListKey));
    IG->setRowHeightMin(340);
    IG->setRowHeight(0, 100);
    IG->setTraverseAllCells(false);
    // One empty row, ready for the first supplier, with the columns' locks.
    IG->ClearRows();
    ColPropLayout::apply(IG->model(), catalogue::colPropRows(cnCompany(), QStringLiteral("SPPriority")));
    IG->GenerateSrNos();
}

void dlgSPPriority::Form_Load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    reportingErrors(QStringLiteral("dlgSPPriority.Form_Load"), [this] {
        SetLists();
        txtItemName->setProperty("Tag", QString::number(strMSTSrNo));
        const QList<SupplierPriority> rows = ReadSupplierPriorities(cnCompany(), strMSTSrNo);
        // The empty row of SetLists goes to the end, ready for another supplier.
        for (int n = 1; n <= rows.size(); ++n) {
            IG->AddRow(n);
            IG->setRowData(n, static_cast<qint32>(rows[n - 1].partyId));
            IG->setTextMatrix(n, 1, rows[n - 1].name);
        }
    });
    QApplication::restoreOverrideCursor();
}

void dlgSPPriority::cmdOK_Click()
{
    reportingErrors(QStringLiteral("dlgSPPriority.cmdOK_Click"), [this] {
        QList<SupplierPriority> rows;
        for (int r = 1; r <= IG->Rows(); ++r)
            rows << SupplierPriority{IG->RowData(r), IG->TextMatrix(r, 1), IG->TextMatrix(r, 0).toInt()};
        SaveSupplierPriorities(cnCompany(), txtItemName->property("Tag").toLongLong(), rows);
        accept();
    });
}

void dlgSPPriority::cmdCancel_Click()
{
    reject();
}

void dlgSPPriority::move(int to)
{
    const int r = IG->Row();
    const qint32 party = IG->RowData(r);
    const QString name = IG->TextMatrix(r, 1);
    IG->DelRow(r);
    IG->AddRow(to);
    IG->SetActiveCell(to, 1);
    IG->setRowData(to, party);
    IG->setTextMatrix(to, 1, name);
}

void dlgSPPriority::cmdUp_Click()
{
    reportingErrors(QStringLiteral("dlgSPPriority.cmdUp_Click"), [this] {
        if (IG->Row() > 1) move(IG->Row() - 1);
    });
}

void dlgSPPriority::cmdDown_Click()
{
    reportingErrors(QStringLiteral("dlgSPPriority.cmdDown_Click"), [this] {
        if (IG->Row() >= 1 && IG->Row() < IG->Rows()) move(IG->Row() + 1);
    });
}

void dlgSPPriority::IG_AfterAutoListShow(int, int)
{
    reportingErrors(QStringLiteral("dlgSPPriority.IG_AfterAutoListShow"), [this] {
        if (!rs().FlyListKey.isEmpty()) IG->setRowData(IG->Row(), rs().FlyListKey.toInt());
    });
}
