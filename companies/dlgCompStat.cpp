/*
 * Shows figures about the open year on three tab pages. The constructor builds the widgets empty;
 * the first showEvent calls Form_Load2, which fills the details, the document table and both
 * drop-down lists in one pass. The counts beside the drop-downs are read later, when the user
 * picks an entry, by cmbMasters_Click and cmbDocuments_Click. Key presses reach the dialog through
 * an event filter on the application, which hands them to Form_KeyDown to switch pages.
 */
#include "dlgCompStat.h"

#include "CompanyStats.h"
#include "FormKit.h"
#include "MDIMain.h"
#include "Session.h"
#include "TabKeys.h"

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::companies;

namespace {

QLineEdit* box(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

// Not editable, so the text is one of the list's entries, or empty while the index is -1; both
// click handlers test for that state.
QComboBox* dropDown(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(false);
    return c;
}

QChartView* chartArea(QWidget* parent, const char* name)
{
    auto* v = new QChartView(parent);
    v->setObjectName(QString::fromLatin1(name));
    v->setMinimumHeight(120);
    return v;
}

// An absent value leaves the box as it is, so on the first load it shows as blank.
void setIfGiven(QLineEdit* e, const std::optional<QString>& v)
{
    if (v) e->setText(*v);
}

// Keeps an absent figure apart from zero: no value gives an empty box, while a value of 0 gives
// the text 0.
QString count(const std::optional<qint64>& n)
{
    return n ? QString::number(*n) : QString();
}

}  // namespace

dlgCompStat::dlgCompStat(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgCompStat"));
    setWindowTitle(QStringLiteral("Statistics"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* v = new QVBoxLayout(this);

    frSummary = new QGroupBox(this);
    frSummary->setObjectName(QStringLiteral("frSummary"));
    auto* sv = new QVBoxLayout(frSummary);
    txtCompName = new QLabel(frSummary);
    txtCompName->setObjectName(QStringLiteral("txtCompName"));
    QFont heading = txtCompName->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    txtCompName->setFont(heading);
    sv->addWidget(txtCompName);

    TabStat = new QTabWidget(frSummary);
    TabStat->setObjectName(QStringLiteral("TabStat"));
    // The pages have no parent yet; addTab below reparents them to the tab widget, which then owns
    // them.
    for (int i = 0; i < 3; ++i) {
        frMst[i] = new QWidget;
        frMst[i]->setObjectName(QStringLiteral("frMst%1").arg(i));
    }

    auto* details = new QFormLayout(frMst[0]);
    txtFYStart = box(frMst[0], "txtFYStart");
    txtFYEnd = box(frMst[0], "txtFYEnd");
    txtAddress = new QPlainTextEdit(frMst[0]);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    txtAddress->setReadOnly(true);
    txtAddress->setTabChangesFocus(true);
    txtAddress->setMaximumHeight(60);
    txtEmail = box(frMst[0], "txtEmail");
    txtTelNo = box(frMst[0], "txtTelNo");
    txtWebURL = box(frMst[0], "txtWebURL");
    txtTemplate = box(frMst[0], "txtTemplate");
    txtUpdate = box(frMst[0], "txtUpdate");
    txtBackupOn = box(frMst[0], "txtBackupOn");
    txtModules = box(frMst[0], "txtModules");
    txtUsers = box(frMst[0], "txtUsers");
    details->addRow(QStringLiteral("Start Date"), txtFYStart);
    details->addRow(QStringLiteral("End Date"), txtFYEnd);
    details->addRow(QStringLiteral("Address"), txtAddress);
    details->addRow(QStringLiteral("Email Address"), txtEmail);
    details->addRow(QStringLiteral("Telephone No."), txtTelNo);
    details->addRow(QStringLiteral("Website URL"), txtWebURL);
    details->addRow(QStringLiteral("Template Name"), txtTemplate);
    details->addRow(QStringLiteral("Update Ver."), txtUpdate);
    details->addRow(QStringLiteral("Backed up on"), txtBackupOn);
    details->addRow(QStringLiteral("Total Modules"), txtModules);
    details->addRow(QStringLiteral("Total Users"), txtUsers);

    auto* masters = new QVBoxLayout(frMst[1]);
    auto* mf = new QFormLayout;
    cmbMasters = dropDown(frMst[1], "cmbMasters");
    txtMSTEntries = box(frMst[1], "txtMSTEntries");
    txtMSTGr = box(frMst[1], "txtMSTGr");
    txtMSTUnGr = box(frMst[1], "txtMSTUnGr");
    mf->addRow(QStringLiteral("Master Name"), cmbMasters);
    mf->addRow(QStringLiteral("Total Entries"), txtMSTEntries);
    mf->addRow(QStringLiteral("Grouped"), txtMSTGr);
    mf->addRow(QStringLiteral("Ungrouped"), txtMSTUnGr);
    masters->addLayout(mf);
    RMCMst = chartArea(frMst[1], "RMCMst");
    masters->addWidget(RMCMst);

    auto* docs = new QVBoxLayout(frMst[2]);
    ListDocs = new QTableWidget(0, 2, frMst[2]);
    ListDocs->setObjectName(QStringLiteral("ListDocs"));
    ListDocs->setHorizontalHeaderLabels({QStringLiteral("Document Name"), QStringLiteral("Total Entries")});
    ListDocs->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ListDocs->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ListDocs->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    ListDocs->verticalHeader()->hide();
    ListDocs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListDocs->setSelectionBehavior(QAbstractItemView::SelectRows);
    docs->addWidget(ListDocs);
    auto* df = new QFormLayout;
    cmbDocuments = dropDown(frMst[2], "cmbDocuments");
    txtDocEntries = box(frMst[2], "txtDocEntries");
    df->addRow(QStringLiteral("Document Name"), cmbDocuments);
    df->addRow(QStringLiteral("Total Entries"), txtDocEntries);
    docs->addLayout(df);
    RMChartX1 = chartArea(frMst[2], "RMChartX1");
    docs->addWidget(RMChartX1);

    // The first three images of the main window's image list.
    const QList<QIcon> icons = MDIMain::instance() ? MDIMain::instance()->ilsIcons() : QList<QIcon>{};
    const char* captions[] = {"Company Details", "Masters", "Transactions"};
    // Stored as tab data, apart from the captions the user sees. Both arrays and frMst must stay
    // in the same order, as one index serves all three.
    const char* keys[] = {"CDetails", "Masters", "Transactions"};
    for (int i = 0; i < 3; ++i) {
        TabStat->addTab(frMst[i], icons.value(i), QString::fromLatin1(captions[i]));
        TabStat->tabBar()->setTabData(i, QString::fromLatin1(keys[i]));
    }
    sv->addWidget(TabStat);
    v->addWidget(frSummary);

    auto* buttons = new QHBoxLayout;
    cmdClose = button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"), false);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    v->addLayout(buttons);

    // activated fires for a choice by the user and not for changes made in code, so filling the
    // lists in Form_Load2 runs no count. It also fires when the same entry is picked again, which
    // refreshes the figure.
    connect(cmbMasters, &QComboBox::activated, this, &dlgCompStat::cmbMasters_Click);
    connect(cmbDocuments, &QComboBox::activated, this, &dlgCompStat::cmbDocuments_Click);
    connect(cmdClose, &QPushButton::clicked, this, &dlgCompStat::cmdClose_Click);
    // Key preview: the tab keys work from whichever control has the focus.
    qApp->installEventFilter(this);
    resize(560, 520);
}

void dlgCompStat::showEvent(QShowEvent* e)
{
    if (!loaded_) {
        // Set before the load, so a later show does not repeat it, even if the first load failed.
        loaded_ = true;
        Form_Load2();
        TabStat->setCurrentIndex(0);
    }
    QDialog::showEvent(e);
}

// Reads everything that needs no choice by the user. It appends to the drop-down lists without
// clearing them, so it must run once per object; the flag in showEvent sees to that.
void dlgCompStat::Form_Load2()
{
    reportingErrors("dlgCompStat.Form_Load2", [&] {
        const DbConn c = cnCompany();
        if (const auto f = ReadYearFacts(c)) {
            if (f->name) txtCompName->setText(*f->name);
            // A name of Alpha with an sName of ALP gives Alpha (ALP); an empty sName adds no
            // brackets.
            if (f->sName && !f->sName->isEmpty())
                txtCompName->setText(txtCompName->text() + QStringLiteral(" (") + *f->sName + u')');
            setIfGiven(txtFYStart, f->fyFrom);
            setIfGiven(txtFYEnd, f->fyTo);
            if (f->address) txtAddress->setPlainText(*f->address);
            setIfGiven(txtTelNo, f->telNo);
            setIfGiven(txtEmail, f->email);
            setIfGiven(txtWebURL, f->web);
            setIfGiven(txtTemplate, f->templateName);
        }
        const InfoFacts info = ReadInfoFacts(c);
        setIfGiven(txtUpdate, info.updateVersion);
        setIfGiven(txtBackupOn, info.backedUpOn);
        txtModules->setText(QString::number(EnabledModules(c)));
        // The user count comes from the system database, looked up by the id of the session's
        // year; the other figures here come from the company connection.
        txtUsers->setText(QString::number(YearUsers(cnSystem(), shell::Session::instance().year().fyid)));

        cmbMasters->addItems(MasterCaptions(c));
        // addItems selects the first entry of a list that was empty. Going back to -1 shows no
        // choice, which matches the blank count boxes until the user picks one.
        cmbMasters->setCurrentIndex(-1);

        const QList<DocTypeCount> docs = DocumentCounts(c);
        if (!docs.isEmpty()) {
            // The rows must exist before setItem, which ignores a cell outside the table.
            ListDocs->setRowCount(static_cast<int>(docs.size()));
            for (int r = 0; r < docs.size(); ++r) {
                ListDocs->setItem(r, 0, new QTableWidgetItem(docs[r].docName));
                auto* n = new QTableWidgetItem(QString::number(docs[r].entries));
                n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                ListDocs->setItem(r, 1, n);
            }
        }
        // The list shows docName but carries docSName as its data, and cmbDocuments_Click asks for
        // the count by that data.
        for (const DocTypeCount& d : docs) cmbDocuments->addItem(d.docName, d.docSName);
        cmbDocuments->setCurrentIndex(-1);
    });
}

void dlgCompStat::cmbMasters_Click()
{
    reportingErrors("dlgCompStat.cmbMasters_Click", [&] {
        if (cmbMasters->currentText().isEmpty()) return;
        const MasterCounts m = CountMaster(cnCompany(), cmbMasters->currentText());
        txtMSTEntries->setText(QString::number(m.total));
        // Either figure may be absent; count then blanks the box, so nothing of the previously
        // chosen master lingers.
        txtMSTGr->setText(count(m.grouped));
        txtMSTUnGr->setText(count(m.ungrouped));
    });
}

void dlgCompStat::cmbDocuments_Click()
{
    reportingErrors("dlgCompStat.cmbDocuments_Click", [&] {
        if (cmbDocuments->currentIndex() < 0) return;
        txtDocEntries->setText(
            QString::number(DocumentCount(cnCompany(), cmbDocuments->currentData().toString())));
    });
}

// TabKeys::page has three outcomes. No value means the key is none of its own and goes on to the
// focused control; a negative page means the key is taken but the page stays; otherwise that page
// is opened. The last two return true, which makes eventFilter swallow the key.
bool dlgCompStat::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const std::optional<int> tab = ovik::TabKeys::page(key, modifiers, TabStat->count(), TabStat->currentIndex());
    if (!tab) return false;
    if (*tab < 0) return true;
    TabStat->setCurrentIndex(*tab);
    // The control that had the focus may sit on the page now hidden, so the focus goes to the tab
    // bar, which all pages share.
    TabStat->tabBar()->setFocus(Qt::TabFocusReason);
    return true;
}

bool dlgCompStat::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The filter sees the whole application's events. isAncestorOf looks only within one
        // window, so keys for other windows, including an open drop-down's popup list, pass
        // through.
        if (w && (w == this || isAncestorOf(w))) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Swallowing the key also keeps QTabWidget from handling Ctrl+Tab itself and moving a
            // second time.
            if (Form_KeyDown(k->key(), k->modifiers())) return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void dlgCompStat::cmdClose_Click()
{
    accept();
}
