/*
 * Builds a fixed-size dialog that reads a report's group headers into a list and shows the values
 * of the current row. SetReport turns every section of group header type into a row and stores its
 * values as a map of strings on that row, so that after loading the display is fed from the rows
 * and not from the report. A click or a change of row leads to lvGroups_Click, which parses the
 * map and sets the controls on the right. open is the way in for a command: it hands the report
 * over first and then runs the dialog with passed_, the member the expression builder button works
 * through as well.
 */
#include "frmARSortingAndGrouping.h"

#include "DesignerDialog.h"
#include "DialogTable.h"
#include "FormKit.h"
#include "model/Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVariantMap>

using namespace ovik;
using namespace ovik::reports::designer;

namespace {

const QString Name = QStringLiteral("frmARSortingAndGrouping");
// A row's values sit under this one role as a QVariantMap of strings; SetReport writes the map and
// subItem reads it back.
constexpr int SubItemsRole = Qt::UserRole;

// top comes in twips and is converted here, while the height of 2 is in pixels, so the sunken line
// keeps its thickness at any resolution. The width is the dialog's own 7125 twips.
QFrame* rule(QWidget* parent, const char* name, int top)
{
    auto* r = new QFrame(parent);
    r->setObjectName(QLatin1StringView(name));
    r->setFrameShape(QFrame::HLine);
    r->setFrameShadow(QFrame::Sunken);
    r->setGeometry(0, twipsToPixels(top), twipsToPixels(7125), 2);
    return r;
}

// The whole number a sub-item holds; -1 when it holds none.
int number(const QString& text)
{
    // Success is reported apart from the value, so " 0 " gives 0, while an empty text, "x" and
    // "1.5" give -1. lvGroups_Click relies on that difference between zero and no number.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : -1;
}

}  // namespace

frmARSortingAndGrouping::frmARSortingAndGrouping(QWidget* parent) : QDialog(parent)
{
    prepareDialog(this, Name, QStringLiteral("Sorting and Grouping"));
    // A size of 8.25 points needs setPointSizeF, as setPointSize takes whole points. Controls made
    // later as children of the dialog take this font over unless they are given their own.
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    setFixedSize(twipsToPixels(7125), twipsToPixels(4470));
    const Banner banner = makeBanner(this, palette().color(QPalette::Base), QStringLiteral("Sorting and Grouping Options"),
                                     QStringLiteral("Set the report's group options and data sort order."),
                                     QStringLiteral("lblSubtitle"));
    picBanner = banner.strip;
    lblTitle = banner.title;
    lblSubtitle = banner.text;
    QFont title(QStringLiteral("Tahoma"));
    title.setPointSizeF(9.75);
    title.setBold(true);
    lblTitle->setFont(title);
    placeTwips(picBanner, 0, 0, 7125, 855);
    rule(this, "Line1", 865);
    rule(this, "Line2", 3960);

    lvGroups = new QListWidget(this);
    lvGroups->setObjectName(QStringLiteral("lvGroups"));
    lvGroups->setViewMode(QListView::ListMode);
    placeTwips(lvGroups, 0, 900, 2415, 3015);

    picValues = new QWidget(this);
    picValues->setObjectName(QStringLiteral("picValues"));
    placeTwips(picValues, 2400, 900, 4695, 3015);
    // The caption goes 45 twips below the top passed in, so a row is described by one number:
    // "Sort Order:" passes 540 and its caption sits at 585, beside the box placed at 540.
    const auto label = [this](const QString& text, int top) {
        QLabel* l = caption(picValues, text, 120, top + 45, 1500);
        return l;
    };
    label(QStringLiteral("Field/Expression:"), 120);
    cboFieldExpr = place(new QComboBox(picValues), 1680, 120, 2415);
    cboFieldExpr->setObjectName(QStringLiteral("cboFieldExpr"));
    // Must be editable: the box gets no items, and lvGroups_Click fills it through setEditText,
    // which needs an edit field.
    cboFieldExpr->setEditable(true);
    btnExpressionBuilder = place(button(picValues, QStringLiteral("btnExpressionBuilder"), QStringLiteral("..."), false),
                                 4140, 120, 435);
    label(QStringLiteral("Sort Order:"), 540);
    cboSortOrder = place(new QComboBox(picValues), 1680, 540, 2895);
    cboSortOrder->setObjectName(QStringLiteral("cboSortOrder"));
    // Item 0 the order "A", item 1 "D".
    cboSortOrder->addItems({QStringLiteral("Ascending"), QStringLiteral("Descending")});
    // A combo box that cannot be edited makes its first item current when items arrive, so the
    // choice is taken away after addItems and not before.
    cboSortOrder->setCurrentIndex(-1);
    label(QStringLiteral("Group On:"), 960);
    cboGroupOn = place(new QComboBox(picValues), 1680, 960, 2895);
    cboGroupOn->setObjectName(QStringLiteral("cboGroupOn"));
    label(QStringLiteral("Group Interval:"), 1380);
    txtGroupInterval = place(lineEdit(picValues, QStringLiteral("txtGroupInterval")), 1680, 1380, 2895);
    label(QStringLiteral("Group Keeptogether:"), 1800);
    cboKeeptogether = place(new QComboBox(picValues), 1680, 1800, 2895);
    cboKeeptogether->setObjectName(QStringLiteral("cboKeeptogether"));
    // Item n the keep-together value n.
    cboKeeptogether->addItems({QStringLiteral("None"), QStringLiteral("First Detail"), QStringLiteral("All")});
    cboKeeptogether->setCurrentIndex(-1);
    chkPageBreak[0] = place(checkBox(picValues, QStringLiteral("chkPageBreak0"), QStringLiteral("Page Break Before")), 1680,
                            2220, 2895);
    chkPageBreak[1] = place(checkBox(picValues, QStringLiteral("chkPageBreak1"), QStringLiteral("Page Break After")), 1680,
                            2580, 2895);

    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    // 4470 is the dialog's height, so the strip starts at 4065 and ends exactly at the lower edge.
    placeTwips(picButtons, 0, 4470 - 405, 7125, 405);
    btnOK = place(button(picButtons, QStringLiteral("btnOK"), QStringLiteral("&OK")), 4440, 15, 1200, 375);
    btnOK->setDefault(true);
    btnCancel = place(button(picButtons, QStringLiteral("btnCancel"), QStringLiteral("&Cancel")), 5760, 15, 1200, 375);

    // Both signals are needed: currentItemChanged covers moves by keyboard, itemClicked a click on
    // the row that is already current. A click on another row raises both, which sets the same
    // values twice and does no harm.
    connect(lvGroups, &QListWidget::itemClicked, this, [this] { lvGroups_Click(); });
    connect(lvGroups, &QListWidget::currentItemChanged, this, [this] { lvGroups_Click(); });
    connect(btnExpressionBuilder, &QPushButton::clicked, this, &frmARSortingAndGrouping::btnExpressionBuilder_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmARSortingAndGrouping::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmARSortingAndGrouping::btnCancel_Click);
}

void frmARSortingAndGrouping::open(const DialogRequest& request)
{
    // The dialog lives on the stack for this call. It borrows the report, so the pointer in the
    // request has to stay valid until runPassingOn returns.
    frmARSortingAndGrouping dialog(request.parent);
    dialog.SetReport(request.report);
    runPassingOn(dialog, dialog.passed_);
}

const QStringList& frmARSortingAndGrouping::columnHeadings()
{
    // Built at the first call and kept until the program ends, which is why a reference can be
    // handed out.
    static const QStringList h{QStringLiteral("Group Name"),    QStringLiteral("SortOrder"),
                               QStringLiteral("GroupOn"),       QStringLiteral("GroupInterval"),
                               QStringLiteral("GrpKeepTogether"), QStringLiteral("PageBreak")};
    return h;
}

QString frmARSortingAndGrouping::subItem(const QListWidgetItem* row, const QString& key)
{
    // A null row, a row without a map and an unknown key end alike, in an empty string. The key
    // has to be spelled as SetReport inserts it, letter case included.
    return row ? row->data(SubItemsRole).toMap().value(key).toString() : QString();
}

void frmARSortingAndGrouping::SetReport(rk::Report* report)
{
    // Kept without ownership, for the loop below and for the expression builder later. A null
    // report leaves the list without rows.
    report_ = report;
    boxingErrors(QStringLiteral("Error: SortingAndGrouping.SetReport"), [this] {
        if (!report_) return;
        // An item joins the list in its constructor, before setData gives it its map. With the
        // list's signals blocked, lvGroups_Click cannot run on such a half-made row.
        const QSignalBlocker quiet(lvGroups);
        for (int i = 0; i < report_->sectionCount(); ++i) {
            const rk::Section& s = report_->section(i);
            if (s.type() != rk::GroupHeader) continue;
            QVariantMap sub;
            sub.insert(QStringLiteral("FieldExpr"), s.get(u"DataField").toString());
            // The order, the empty group-on and the interval are constants here, not values read
            // from the section, so a row of this list shows Ascending.
            sub.insert(QStringLiteral("SortOrder"), QStringLiteral("A"));
            sub.insert(QStringLiteral("GroupOn"), QString());
            sub.insert(QStringLiteral("GroupInterval"), QStringLiteral("1"));
            sub.insert(QStringLiteral("GrpKeeptogether"), QString::number(s.get(u"GrpKeepTogether").toInt()));
            sub.insert(QStringLiteral("PageBreak"), QString::number(s.get(u"NewPage").toInt()));
            // Passing the list as parent appends the row and makes the list its owner.
            auto* row = new QListWidgetItem(s.name(), lvGroups);
            row->setData(SubItemsRole, sub);
        }
    });
}

void frmARSortingAndGrouping::lvGroups_Click()
{
    const QListWidgetItem* row = lvGroups->currentItem();
    // With no current row the controls keep what they show.
    if (!row) return;
    cboFieldExpr->setEditText(subItem(row, QStringLiteral("FieldExpr")));
    const QString order = subItem(row, QStringLiteral("SortOrder"));
    // An order other than "A" or "D" leaves the box without a choice.
    cboSortOrder->setCurrentIndex(order == u"A" ? 0 : order == u"D" ? 1 : -1);
    const int keep = number(subItem(row, QStringLiteral("GrpKeeptogether")));
    // The range test keeps a number without an item away from the box: 2 picks "All", while 3, or
    // the -1 for no number, clears the choice.
    cboKeeptogether->setCurrentIndex(keep >= 0 && keep < cboKeeptogether->count() ? keep : -1);
    const int p = number(subItem(row, QStringLiteral("PageBreak")));
    // The value works as two bits, 1 for before and 2 for after: 3 checks both boxes, 2 the second
    // alone, and 0 or -1 neither.
    chkPageBreak[0]->setChecked(p == 1 || p == 3);
    chkPageBreak[1]->setChecked(p == 2 || p == 3);
}

void frmARSortingAndGrouping::btnExpressionBuilder_Click()
{
    // No target: the builder's OK changes nothing here.
    passed_.run(this, [this] { openDesignerDialog(dialogs::frmARExpressionBuilder, {.parent = this, .report = report_}); });
}

void frmARSortingAndGrouping::btnOK_Click() {}

void frmARSortingAndGrouping::btnCancel_Click()
{
    reject();
}
