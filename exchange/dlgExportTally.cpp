/*
 * Lets the user pick a company open in Tally and send it the ticked kinds of masters, and also
 * registers this module's windows with the shell. The first time the dialog is shown it sets up
 * its tabs and asks Tally for its version, open companies and current company. Process then runs
 * the ticked kinds in a fixed order through exportKind(), which adds one result and one status row
 * per kind. The flag stopped_ carries a missing answer from exportKind() back to that loop, and
 * refusals are gathered into a single message at the end.
 */
#include "dlgExportTally.h"

#include "OviksBackup.h"

#include "dlgBackup.h"
#include "dlgRestore.h"
#include "dlgImport.h"

#include "FormKit.h"
#include "MDIMain.h"
#include "Messages.h"
#include "OvikError.h"
#include "Session.h"
#include "WindowKeys.h"
#include "modTally.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::exchange;

namespace {

const QString kTitle = QStringLiteral("Tally Data Transformation API");
const QString kDefaultAccount = QStringLiteral("<DEFAULT> - Create New A/c if not in Tally.");

// Sets the object name and hands back the same pointer with its own type, so a widget can be made,
// named and assigned in one expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A box of the Options page: a display that nothing reads or writes.
QLineEdit* optionBox(QWidget* parent, const char* name, bool isDefault)
{
    auto* e = named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    e->setPalette(p);
    // A default row shows the fixed text and is greyed out. The others stay empty and enabled,
    // though still read-only.
    if (isDefault) {
        e->setText(kDefaultAccount);
        e->setEnabled(false);
    }
    return e;
}

// Describes one line of the Options page. The texts label and account are the caption and the
// object name of the account box, and parent is the object name of the parent box. The last two
// fields are addresses of the dialog's own pointers, which optionFrame() fills in, so they must
// not be null.
struct OptionRow {
    const char* label;
    const char* account;
    bool isDefault;
    const char* parent;
    QLineEdit** accountBox;
    QLineEdit** parentBox;
};

// Lays out each row in four columns: label, account box, the "Parent Group" label and parent box.
// The boxes it makes are stored through the row's pointers, which is how the dialog's members get
// their values. The frame owns the widgets.
QGroupBox* optionFrame(QWidget* parent, const QString& caption, const QList<OptionRow>& rows)
{
    auto* f = new QGroupBox(caption, parent);
    auto* g = new QGridLayout(f);
    int r = 0;
    for (const OptionRow& row : rows) {
        g->addWidget(new QLabel(QString::fromLatin1(row.label), f), r, 0);
        *row.accountBox = optionBox(f, row.account, row.isDefault);
        g->addWidget(*row.accountBox, r, 1);
        g->addWidget(new QLabel(QStringLiteral("Parent Group"), f), r, 2);
        *row.parentBox = optionBox(f, row.parent, false);
        g->addWidget(*row.parentBox, r, 3);
        ++r;
    }
    return f;
}

}  // namespace

dlgExportTally::dlgExportTally(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgExportTally"));
    setWindowTitle(QStringLiteral("Data Transformation - Ovik to Tally "));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);
    TabHead = named(new QTabBar(this), "TabHead");
    v->addWidget(TabHead);

    // --- Main ---
    frMain = named(new QFrame(this), "frMain");
    auto* m = new QVBoxLayout(frMain);
    auto* top = new QHBoxLayout;
    Label17 = named(new QLabel(QStringLiteral("Open Companies List"), frMain), "Label17");
    cmbCurrentCompanyList = named(new QComboBox(frMain), "cmbCurrentCompanyList");
    cmbCurrentCompanyList->setEditable(false);
    cmbCurrentCompanyList->setMinimumWidth(300);
    cmdRefresh = button(frMain, "cmdRefresh", QStringLiteral("Refresh"), false);
    top->addWidget(Label17);
    top->addWidget(cmbCurrentCompanyList, 1);
    top->addWidget(cmdRefresh);
    m->addLayout(top);

    auto* boxes = new QHBoxLayout;
    Frame1 = named(new QGroupBox(QStringLiteral("Masters"), frMain), "Frame1");
    auto* f1 = new QVBoxLayout(Frame1);
    chkGodowns = checkBox(Frame1, "chkGodowns", QStringLiteral("Godowns"));
    chkUnits = checkBox(Frame1, "chkUnits", QStringLiteral("Units"));
    chkStockGroups = checkBox(Frame1, "chkStockGroups", QStringLiteral("Stock Groups"));
    chkStockItems = checkBox(Frame1, "chkStockItems", QStringLiteral("Stock Items"));
    chkLedgerGroups = checkBox(Frame1, "chkLedgerGroups", QStringLiteral("Ledger Groups"));
    chkLedgers = checkBox(Frame1, "chkLedgers", QStringLiteral("Ledgers"));
    chkLedgerGroups->setEnabled(false);
    chkLedgers->setEnabled(false);
    for (QCheckBox* c : {chkGodowns, chkUnits, chkStockGroups, chkStockItems, chkLedgerGroups, chkLedgers})
        f1->addWidget(c);
    boxes->addWidget(Frame1);

    Frame3 = named(new QGroupBox(QStringLiteral("Documents"), frMain), "Frame3");
    auto* f3 = new QGridLayout(Frame3);
    const QStringList docs = {QStringLiteral("Receipt Notes"), QStringLiteral("Purchase Orders"),
                              QStringLiteral("Receipts"),      QStringLiteral("Sales"),
                              QStringLiteral("Delivery Notes"), QStringLiteral("Sales Orders"),
                              QStringLiteral("Payments"),      QStringLiteral("Purchases")};
    // Names run on from Check7 and the boxes fill two columns of four, top to bottom. For i = 5,
    // "Sales Orders", the name is Check12 and the place is row 5 % 4 = 1, column 5 / 4 = 1.
    for (int i = 0; i < docs.size(); ++i) {
        auto* c = new QCheckBox(docs[i], Frame3);
        c->setObjectName(QStringLiteral("Check") + QString::number(7 + i));
        documentBoxes << c;
        f3->addWidget(c, i % 4, i / 4);
    }
    boxes->addWidget(Frame3);
    m->addLayout(boxes);

    Frame2 = named(new QGroupBox(QStringLiteral("Status"), frMain), "Frame2");
    auto* f2 = new QVBoxLayout(Frame2);
    mshStatus = named(new QTableWidget(0, 5, Frame2), "mshStatus");
    mshStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshStatus->verticalHeader()->hide();
    f2->addWidget(mshStatus);
    m->addWidget(Frame2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdExport = button(frMain, "cmdExport", QStringLiteral("Process"), false);
    cmdClose = button(frMain, "cmdClose", QStringLiteral("Close"), false);
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdClose);
    m->addLayout(buttons);
    v->addWidget(frMain, 1);

    // --- Options ---
    frOptions = named(new QFrame(this), "frOptions");
    auto* o = new QVBoxLayout(frOptions);
    o->addWidget(optionFrame(frOptions, QStringLiteral("Sales Settings"),
                             {{"Customer A/c", "txtSPartyAc", true, "txtSPartyAcParent", &txtSPartyAc, &txtSPartyAcParent},
                              {"Sales A/c", "txtSAc", false, "txtSAcParent", &txtSAc, &txtSAcParent},
                              {"Taxes A/c", "txtSTaxAc", true, "txtSTaxAcParent", &txtSTaxAc, &txtSTaxAcParent},
                              {"Round off A/c", "txtSRoundoffAc", false, "txtSRoundoffAcParent", &txtSRoundoffAc,
                               &txtSRoundoffAcParent}}));
    // The object names do not follow the captions here: the parent box of "Purchase A/c" is
    // txtPTaxAcParent, and that of "Taxes A/c" is Text3. Go by the row, not by the name, when
    // looking for a box.
    o->addWidget(optionFrame(frOptions, QStringLiteral("Purchases Settings"),
                             {{"Supplier A/c", "txtPPartyAc", true, "txtPPartyAcParent", &txtPPartyAc, &txtPPartyAcParent},
                              {"Purchase A/c", "txtPAc", false, "txtPTaxAcParent", &txtPAc, &txtPTaxAcParent},
                              {"Taxes A/c", "txtPTaxAc", true, "Text3", &txtPTaxAc, &Text3},
                              {"Round off A/c", "txtPRoundoffAc", false, "txtPRoundoffAcParent", &txtPRoundoffAc,
                               &txtPRoundoffAcParent}}));
    o->addStretch();
    v->addWidget(frOptions, 1);
    frOptions->hide();
    resize(twipsToPixels(9960), twipsToPixels(7305));

    // Qt counts tabs from 0 and TabHead_TabClick() from 1. A click beside the tabs arrives as -1
    // and becomes 0, for which no key is found, so nothing changes.
    connect(TabHead, &QTabBar::tabBarClicked, this, [this](int i) { TabHead_TabClick(i + 1); });
    connect(cmdRefresh, &QPushButton::clicked, this, &dlgExportTally::cmdRefresh_Click);
    connect(cmdExport, &QPushButton::clicked, this, &dlgExportTally::cmdExport_Click);
    connect(cmdClose, &QPushButton::clicked, this, &dlgExportTally::cmdClose_Click);
}

// Loading waits for the first show instead of running in the constructor, because it talks to
// Tally and opens message boxes. Later shows skip it; a second load would add the two tabs again.
void dlgExportTally::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (loaded_) return;
    // Set before the load, since its message boxes run their own event loop and another show event
    // could arrive meanwhile.
    loaded_ = true;
    Form_Load();
}

// The order matters: TabHead_TabClick() finds its page by the key that SetLists() stores with each
// tab. The Tally queries come last, once the page is set up.
void dlgExportTally::Form_Load()
{
    reportingErrors(QStringLiteral("dlgExportTally.Form_Load"), [&] {
        SetLists();
        TabHead_TabClick(1);
        cmdRefresh_Click();
    });
}

void dlgExportTally::SetLists()
{
    reportingErrors(QStringLiteral("dlgExportTally.SetLists"), [&] {
        if (MDIMain* main = MDIMain::instance()) ilsIcons = main->ilsIcons();
        for (const QString& key : {QStringLiteral("Main"), QStringLiteral("Options")}) {
            const int i = TabHead->addTab(key);
            // The key is kept as tab data, so choosing a page does not depend on the caption
            // shown.
            TabHead->setTabData(i, key);
        }
        mshStatus->setHorizontalHeaderLabels(
            {QString(), QStringLiteral("Menu Name"), QStringLiteral("New"), QStringLiteral("Edit"), QStringLiteral("Delete")});
        mshStatus->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
        mshStatus->setColumnHidden(0, true);
        // Before the layout has settled the viewport can be very narrow, so 600 pixels are assumed
        // up to a width of 100. With 600, the three count columns get 100 each and the menu name
        // 300 less 400 twips.
        const int w = mshStatus->viewport()->width() > 100 ? mshStatus->viewport()->width() : 600;
        mshStatus->setColumnWidth(1, w / 2 - twipsToPixels(400));
        for (int c = 2; c <= 4; ++c) mshStatus->setColumnWidth(c, w / 6);
        mshStatus->verticalHeader()->setMinimumSectionSize(twipsToPixels(275));
    });
}

// Shows one frame and hides the other according to the tab's key; an unknown key changes nothing.
void dlgExportTally::TabHead_TabClick(int index)
{
    reportingErrors(QStringLiteral("dlgExportTally.TabHead_TabClick"), [&] {
        const QString key = TabHead->tabData(index - 1).toString();
        if (key == u"Main") {
            frOptions->hide();
            frMain->show();
        } else if (key == u"Options") {
            frMain->hide();
            frOptions->show();
        } else {
            return;
        }
        // A call from code, such as the one in Form_Load(), may name a tab that is not current
        // yet. The strip is then brought into line with its signals blocked, so nobody is told of
        // a change already handled.
        if (TabHead->currentIndex() != index - 1) {
            const QSignalBlocker block(TabHead);
            TabHead->setCurrentIndex(index - 1);
        }
    });
}

// Runs when the dialog loads and again on Refresh. It asks Tally three things in turn: version,
// open companies and current company. An empty version text counts as not running and disables
// Process until a later refresh gets to its end; the later failures are raised as errors and end
// the refresh there.
void dlgExportTally::cmdRefresh_Click()
{
    reportingErrors(QStringLiteral("dlgExportTally.cmdRefresh_Click"), [&] {
        versionText_ = modTally::GetTallyVersion();
        if (versionText_.isEmpty()) {
            MsgBox(QStringLiteral("Tally is not running."));
            cmdExport->setEnabled(false);
            return;
        }
        MsgBox(QStringLiteral("Tally Version: ") + versionText_, MsgIcon::None, MsgButtons::Ok, kTitle);

        const modTally::CompanyList list = modTally::GetCompanyList();
        if (list.kind == modTally::CompanyList::Kind::Failure)
            Raise(err::ServerUnreachable, QStringLiteral("Tally"), list.failure);
        if (list.kind == modTally::CompanyList::Kind::NoValue)
            Raise(err::InvalidUse, QStringLiteral("Tally"), QStringLiteral("Tally has no company open."));
        // The old list is cleared only after both failure kinds are ruled out, so a failed query
        // leaves it as it was. The last entry of the answer is left out: three entries give two
        // items.
        cmbCurrentCompanyList->clear();
        cmbCurrentCompanyList->addItems(list.entries.mid(0, list.entries.size() - 1));

        const modTally::CurrentCompany current = modTally::GetCurrentCompany();
        if (current.failed) Raise(err::ServerUnreachable, QStringLiteral("Tally"), current.failure);
        targetCompany_ = current.name;
        // The whole name has to match, and findText() gives -1 when it does not. Going on with -1
        // would leave the box without a selection and Process without a target.
        const int at = cmbCurrentCompanyList->findText(targetCompany_, Qt::MatchExactly);
        if (at < 0)
            Raise(err::InvalidUse, QStringLiteral("Tally"),
                  QStringLiteral("The current company of Tally, \"%1\", is not in its list of open companies.")
                      .arg(targetCompany_));
        cmbCurrentCompanyList->setCurrentIndex(at);
        MsgBox(QStringLiteral("Company Name: ") + targetCompany_, MsgIcon::None, MsgButtons::Ok, kTitle);
        cmdExport->setEnabled(true);
    });
}

// Starts each run afresh: results, stop flag and status rows are emptied first, so results()
// describes the last run only.
void dlgExportTally::cmdExport_Click()
{
    reportingErrors(QStringLiteral("dlgExportTally.cmdExport_Click"), [&] {
        // The target is read from the box again, because the user may have picked another company
        // since the refresh.
        targetCompany_ = cmbCurrentCompanyList->currentText();
        results_.clear();
        stopped_ = false;
        mshStatus->setRowCount(0);
        // The order of this table is the order of sending. Units and stock groups go before stock
        // items, which refer to them in Tally.
        const QList<std::pair<QCheckBox*, void (dlgExportTally::*)()>> order = {
            {chkGodowns, &dlgExportTally::ExportGodowns},
            {chkUnits, &dlgExportTally::ExportUnits},
            {chkStockGroups, &dlgExportTally::ExportItemGroups},
            {chkStockItems, &dlgExportTally::ExportItems},
            {chkLedgerGroups, &dlgExportTally::ExportAccountGroups},
            {chkLedgers, &dlgExportTally::ExportAccounts}};
        for (const auto& [box, operation] : order) {
            // exportKind() sets the flag when Tally gave no answer. The remaining ticked kinds are
            // then neither sent nor listed, but the refusals so far are still shown below.
            if (stopped_) break;
            if (box->isChecked()) (this->*operation)();
        }
        showResults();
    });
}

void dlgExportTally::cmdClose_Click()
{
    reportingErrors(QStringLiteral("dlgExportTally.cmdClose_Click"), [&] {
        close();
    });
}

// These slots only fix the kind. Taking no argument, they all fit the pointer type that
// cmdExport_Click() keeps beside each check box.
void dlgExportTally::ExportGodowns() { exportKind(MasterKind::Godowns); }
void dlgExportTally::ExportUnits() { exportKind(MasterKind::Units); }
void dlgExportTally::ExportItemGroups() { exportKind(MasterKind::StockGroups); }
void dlgExportTally::ExportItems() { exportKind(MasterKind::StockItems); }
void dlgExportTally::ExportAccountGroups() { exportKind(MasterKind::LedgerGroups); }

// Sends one kind and records it. The exporter fills r by reference, so counts it has stored are
// kept even when an error breaks the export off, and the result and status row are added either
// way.
void dlgExportTally::exportKind(MasterKind kind)
{
    KindResult r;
    r.kind = kind;
    TallyExporter exporter(cnCompany(), targetCompany_);
    // Starts as true so that an error reported by the wrapper is not taken for a missing answer:
    // only a false returned by Export() stops the run.
    bool answered = true;
    reportingErrors(QStringLiteral("dlgExportTally.") + KindProcedure(kind),
                    [&] { answered = exporter.Export(kind, r); });
    results_ << r;
    const int row = mshStatus->rowCount();
    mshStatus->insertRow(row);
    mshStatus->setItem(row, 1, new QTableWidgetItem(KindCaption(kind)));
    // The "New" column gets the number accepted, not the number sent. "Edit" and "Delete" get
    // empty cells, as no counts are kept for them here.
    mshStatus->setItem(row, 2, new QTableWidgetItem(QString::number(r.accepted)));
    mshStatus->setItem(row, 3, new QTableWidgetItem());
    mshStatus->setItem(row, 4, new QTableWidgetItem());
    if (!answered) {
        // The server is gone: one message, and nothing more is sent.
        stopped_ = true;
        MsgBox(QStringLiteral("Tally did not answer: ") + exporter.stopDescription(), MsgIcon::Exclamation,
               MsgButtons::Ok, kTitle);
    }
}

// Builds one line per kind that had refusals and shows nothing when there were none. With 10 sent
// and 2 refused, the line reads "2 of 10 refused" after the caption, followed by the first reason
// only.
void dlgExportTally::showResults()
{
    QStringList lines;
    for (const KindResult& r : std::as_const(results_)) {
        if (r.refused == 0) continue;
        lines << QStringLiteral("%1: %2 of %3 refused. First: %4")
                     .arg(KindCaption(r.kind), QString::number(r.refused), QString::number(r.sent), r.firstReason);
    }
    if (!lines.isEmpty()) MsgBox(lines.join(u'\n'), MsgIcon::Exclamation, MsgButtons::Ok, kTitle);
}

// The text travels as UTF-8 both ways. Without an answer an error is raised inside the wrapper and
// the caller gets the empty string given as the last argument, the same as for an answer with no
// text.
QString dlgExportTally::SendToTally(const QString& message)
{
    return reportingErrors(
        QStringLiteral("dlgExportTally.SendToTally"),
        [&] {
            const modTally::HttpAnswer a = modTally::Exchange(message.toUtf8());
            if (!a.answered) Raise(err::ServerUnreachable, QStringLiteral("Tally"), a.error);
            return QString::fromUtf8(a.body);
        },
        QString());
}

namespace ovik::exchange {

// Must run before the shell is asked to open one of these keys. Only small functions are stored
// here; a window is built when its key is opened, and its parameters are ignored.
void registerWindows()
{
    // A database an upgrade changes is backed up first, as the backup writes it.
    schema::setBackupWriter(UpgradeBackup);
    // The shell's rule for this key applies: company right 9, a year open.
    shell::WindowRegistry::instance().add(keys::dlgExportTally, [](const QVariantMap&) {
        // A new dialog is built on the stack at each opening and destroyed when the function ends,
        // so no state passes from one opening to the next. Without an active window the parent is
        // null, which makes it a top-level window.
        dlgExportTally dlg(QApplication::activeWindow());
        shell::runDialog(dlg);
    });
    // Rights 5 and 6 of the shell's menu; no year need be open.
    shell::WindowRegistry::instance().add(keys::dlgBackup, [](const QVariantMap&) {
        dlgBackup dlg(QApplication::activeWindow());
        shell::runDialog(dlg);
    });
    shell::WindowRegistry::instance().add(keys::dlgRestore, [](const QVariantMap&) {
        dlgRestore dlg(QApplication::activeWindow());
        shell::runDialog(dlg);
    });
    // Right 8 of the shell's menu, a year open.
    shell::WindowRegistry::instance().add(keys::dlgImport, [](const QVariantMap&) {
        dlgImport dlg(QApplication::activeWindow());
        shell::runDialog(dlg);
    });
}

}  // namespace ovik::exchange
