#include "dlgFlyAnCat.h"

#include "DocAnalysis.h"
#include "AnCats.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "MDIMain.h"
#include "MasterDialogBase.h"
#include "PickList.h"
#include "RunState.h"
#include "Session.h"

#include <QPushButton>

using namespace ovik;
using namespace ovik::masters;

namespace {

constexpr int kGridWidth = 5955;

struct RowTag {
    qint64 catId = 0;
    QString valueType;
};

// Column 0's tag: the category id, "-", its value type.
RowTag rowTag(const ItemGrid& g, int row)
{
    const QString tag = g.CellTag(row, 0);
    const qsizetype dash = tag.indexOf(u'-');
    if (dash < 0) return {tag.toLongLong(), QString()};
    return {tag.left(dash).toLongLong(), tag.mid(dash + 1)};
}

}  // namespace

dlgFlyAnCat::dlgFlyAnCat(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("dlgFlyAnCat"));
    setWindowTitle(QStringLiteral("Analysis Categories"));
    setFixedSize(twipsToPixels(6120), twipsToPixels(4080));
    IG = new ItemGrid(this);
    IG->setObjectName(QStringLiteral("IG"));
    IG->setHostForm(this);
    IG->setGeometry(twipsToPixels(60), twipsToPixels(60), twipsToPixels(kGridWidth), twipsToPixels(3465));
    cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdSave->setGeometry(twipsToPixels(60), twipsToPixels(3600), twipsToPixels(1080), twipsToPixels(375));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdCancel->setGeometry(twipsToPixels(4935), twipsToPixels(3600), twipsToPixels(1080), twipsToPixels(375));
    connect(IG, &ItemGrid::AutoListDemanded, this, &dlgFlyAnCat::IG_AutoListDemanded);
    connect(cmdSave, &QPushButton::clicked, this, &dlgFlyAnCat::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgFlyAnCat::cmdCancel_Click);
}

void dlgFlyAnCat::open(const QVariantMap& args)
{
    dlgFlyAnCat d(MDIMain::instance());
    d.lnMSTID = args.value(QStringLiteral("lnMSTID")).toInt();
    d.strTXNType = args.value(QStringLiteral("strTXNType")).toString();
    d.strSource = args.value(QStringLiteral("strSource"), QStringLiteral("DOC HEADER")).toString();
    d.Form_Load();
    shell::runDialog(d);
}

void dlgFlyAnCat::Form_Load()
{
    MasterDialogBase::Hourglass busy;
    reportingErrors(QStringLiteral("dlgFlyAnCat.Form_Load"), [this] {
        IG->setAutoList(false);
        IG->setAutoNumbering(false);
        IG->setListKey(QString::number(rs().opt.op_var_ListKey));
        IG->setTraverseAllCells(true);
        IG->setRowHeightMin(300);
        IG->setCols(1);
        IG->setTextMatrix(0, 0, QStringLiteral("Category Name"));
        IG->setTextMatrix(0, 1, QStringLiteral("Value"));
        IG->setColWidth(0, kGridWidth / 2 - 150);
        IG->setColWidth(1, kGridWidth / 2 - 150);

        const DbConn conn = cnCompany();
        const QList<DocAnCat> cats = DocAnCats(conn, strTXNType);
        for (int i = 1; i <= cats.size(); ++i) {
            const DocAnCat& c = cats[i - 1];
            if (i < cats.size()) IG->AddRow(IG->Rows());
            IG->setTextMatrix(i, 0, c.name);
            IG->setCellTag(i, 0, QString::number(c.id) + u'-' + c.valueType);
            IG->setCellLock(i, 1, c.valueType == kAny ? 0 : 1);
        }
        const QHash<qint64, StoredDocValue> stored = StoredDocValues(conn, lnMSTID);
        for (int r = 1; r <= IG->Rows(); ++r) {
            if (IG->CellTag(r, 0).isEmpty()) continue;
            const RowTag t = rowTag(*IG, r);
            const auto it = stored.constFind(t.catId);
            if (it != stored.constEnd()) {
                if (it->valueId.isNull()) {
                    if (!it->value.isNull()) IG->setTextMatrix(r, 1, it->value.toString());
                } else if (const auto v = AnCatValueName(conn, t.valueType, t.catId, it->valueId.toLongLong())) {
                    IG->setCellTag(r, 1, QString::number(v->first));
                    IG->setTextMatrix(r, 1, v->second);
                }
            }
            IG->setRowData(r, 1);
        }
    });
}

void dlgFlyAnCat::IG_AutoListDemanded(int Row, int Col)
{
    reportingErrors(QStringLiteral("dlgFlyAnCat.IG_AutoListDemanded"), [&] {
        if (Row < 1 || Row > IG->Rows() || IG->CellTag(Row, 0).isEmpty()) return;
        const RowTag t = rowTag(*IG, Row);
        if (t.valueType == kAny) return;
        const QString query = AnCatListQuery(t.valueType, t.catId);
        // A category without a known value type has no list.
        if (query.isEmpty()) return;
        FlyListRequest r;
        r.strFormName = QStringLiteral("dlgFlyAnCat");
        r.strFldName = QStringLiteral("txtAnCat") + QString::number(Row) + QString::number(Col);
        r.strQuery = query;
        r.HidePKCol = true;
        r.strDefValue = IG->TextMatrix(Row, Col);
        r.intSelColNo = 1;
        rs().FlyListKey.clear();
        rs().FlyListText.clear();
        if (FlyListPicker* p = flyListPicker()) p->pick(r);
        const bool chosen = !rs().FlyListKey.isEmpty() && !rs().FlyListText.isEmpty();
        IG->setTextMatrix(Row, 1, chosen ? rs().FlyListText : QString());
        IG->setCellTag(Row, 1, chosen ? rs().FlyListKey : QString());
    });
}

void dlgFlyAnCat::cmdSave_Click()
{
    reportingErrors(QStringLiteral("dlgFlyAnCat.cmdSave_Click"), [this] {
        QList<DocValueRow> rows;
        for (int r = 1; r <= IG->Rows(); ++r) {
            // Rows a stopped load did not fill keep what is stored.
            if (IG->CellTag(r, 0).isEmpty() || IG->RowData(r) != 1) continue;
            const RowTag t = rowTag(*IG, r);
            rows << DocValueRow{t.catId, t.valueType, IG->TextMatrix(r, 1), IG->CellTag(r, 1)};
        }
        SaveDocAnalysis(cnCompany(), lnMSTID, rows);
        closing_ = true;
        accept();
    });
}

void dlgFlyAnCat::cmdCancel_Click()
{
    closing_ = true;
    QDialog::reject();
}

void dlgFlyAnCat::reject()
{
    // No close button: Save and Cancel close it.
    if (closing_) QDialog::reject();
}
