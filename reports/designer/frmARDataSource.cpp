/*
 * Shows a modal dialog with a tree of headings and a connection string box, and on OK adds a data
 * control to the report's "Detail" section. The constructor takes its widgets from a shared frame,
 * wires the buttons and fills the tree. The report is handed over afterwards through SetReport,
 * which has to happen before OK is pressed; open does both in that order.
 */
#include "frmARDataSource.h"

#include "DesignerDialog.h"
#include "DialogTable.h"
#include "FormKit.h"
#include "Session.h"
#include "model/Report.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace ovik;
using namespace ovik::reports::designer;

namespace {

const QString Name = QStringLiteral("frmARDataSource");
constexpr int KeyRole = Qt::UserRole;
// The heading's position in the tree, stored beside its text key.
constexpr int TagRole = Qt::UserRole + 1;

}  // namespace

frmARDataSource::frmARDataSource(QWidget* parent) : QDialog(parent)
{
    prepareDialog(this, Name, QStringLiteral("Report Data Source"));
    const TreePageFrame frame = makeTreePageFrame(this, QStringLiteral("Report Data Source"),
                                                  QStringLiteral("Set your data source, fields, and sorting options"),
                                                  QStringLiteral("  Connection"));
    picBanner = frame.banner.strip;
    lblTitle = frame.banner.title;
    lblText = frame.banner.text;
    tv = frame.tree;
    picPage = frame.page;
    lblPageTitle = frame.pageTitle;
    btnOK = frame.ok;
    btnCancel = frame.cancel;
    caption(picPage, QStringLiteral("Connection String"), 120, 480, 3000);
    txtCnn = new QPlainTextEdit(picPage);
    txtCnn->setObjectName(QStringLiteral("txtCnn"));
    // Tab moves on to the next control instead of typing a tab character into the text.
    txtCnn->setTabChangesFocus(true);
    placeTwips(txtCnn, 120, 840, 4095, 1695);
    btnConnect = place(button(picPage, QStringLiteral("btnConnect"), QStringLiteral("..."), false), 4275, 840, 435);

    connect(btnConnect, &QPushButton::clicked, this, &frmARDataSource::btnConnect_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmARDataSource::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmARDataSource::btnCancel_Click);
    Form_Load();
}

void frmARDataSource::open(const DialogRequest& request)
{
    frmARDataSource dialog(request.parent);
    dialog.SetReport(request.report);
    shell::runDialog(dialog);
}

void frmARDataSource::Form_Load()
{
    FillDataSourceTree();
}

void frmARDataSource::FillDataSourceTree()
{
    tv->clear();
    const struct {
        const char* key;
        const char* text;
    } nodes[] = {{"DS_CNN", "Connection"}, {"DS_FIELDS", "Fields"}, {"DS_RELATE", "Relate"}, {"DS_SORT", "Sort"}, {"DS_FILTER", "Filter"}};
    // Counts up in table order, so "DS_CNN" gets 0 and "DS_FILTER" gets 4. Reordering the table
    // renumbers the headings.
    int page = 0;
    for (const auto& n : nodes) {
        // Passing the tree as parent appends the item and gives it to the tree, whose clear()
        // deletes it.
        auto* item = new QTreeWidgetItem(tv, {QLatin1StringView(n.text)});
        item->setData(0, KeyRole, QLatin1StringView(n.key).toString());
        item->setData(0, TagRole, page++);
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
    }
}

void frmARDataSource::SetReport(rk::Report* report)
{
    // Borrowed, not owned: the report must outlive the dialog's run.
    report_ = report;
}

void frmARDataSource::SaveDataSource()
{
    boxingErrors(QStringLiteral("Error: SaveDataSource"), [this] {
        // Thrown inside the boxed call, so a missing report takes the same error path as a failure
        // while adding the control.
        if (!report_) throw rk::KitError::of(rk::err::InvalidUseOfNull, QStringLiteral("no report"));
        // An empty connection string is the open year's.
        report_->section(u"Detail").add(u"DDActiveReports2.DataControl").set(u"ConnectionString", QString());
    });
}

void frmARDataSource::btnConnect_Click() {}

void frmARDataSource::btnOK_Click()
{
    SaveDataSource();
    accept();
}

void frmARDataSource::btnCancel_Click()
{
    reject();
}
