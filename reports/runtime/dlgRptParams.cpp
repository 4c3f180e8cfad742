/*
 * Asks for a report's parameters on tabs, keeps the entries as CHKLST rows and hands the assembled
 * selections to the report processor on OK. Form_Load lays out the tabs and the General grid from
 * the parameter definitions and clears old rows. From then on the rows are the dialog's memory:
 * leaving a tab stores it through TabStrip_BeforeClick, and showing one fills its panel from the
 * store. shownTab_ names the tab whose entries the panels hold. cmdOK_Click stores the last tab,
 * validates against the stored rows, and builds its result from them, not from the controls.
 */
#include "dlgRptParams.h"

#include "ARQuery.h"
#include "CheckList.h"
#include "Conversions.h"
#include "DateText.h"
#include "DatePresets.h"
#include "Db.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "LeadingNumber.h"
#include "MDIMain.h"
#include "Messages.h"
#include "ParamStore.h"
#include "PickList.h"
#include "ReportQuery.h"
#include "ReportDispatch.h"
#include "RptParamsData.h"
#include "RunState.h"
#include "SelectionAssembly.h"
#include "SqlText.h"
#include "TabKeys.h"
#include "Session.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>

namespace ovik::reports {

namespace {

// Empty until setReportProcessor installs one; cmdOK_Click tests for that before calling.
ReportProcessor& processor()
{
    static ReportProcessor p;
    return p;
}

// Both serve as tab caption and as tab key. Parameter tabs use the ParamName as key, so these two
// words are taken.
const QString kPrint = QStringLiteral("Print");
const QString kGeneral = QStringLiteral("General");
const QString kForm = QStringLiteral("dlgRptParams.");

int tw(int twips) { return twipsToPixels(twips); }


// The texts are also the keys of intOperator and are compared with "Any" and "Between" elsewhere,
// so a changed wording has to change there as well. The row number is what gets stored as CtlKey:
// "Between" is 7.
const QStringList& intEntries()
{
    static const QStringList e{QStringLiteral("Any"),
                               QStringLiteral("Equal to"),
                               QStringLiteral("Not Equal to"),
                               QStringLiteral("Greater than"),
                               QStringLiteral("Less than"),
                               QStringLiteral("Greater than or equal to"),
                               QStringLiteral("Less than or equal to"),
                               QStringLiteral("Between")};
    return e;
}

// The operator of a comparison entry; none for "Any" and "Between".
QString intOperator(const QString& entry)
{
    static const QHash<QString, QString> ops{{QStringLiteral("Equal to"), QStringLiteral("=")},
                                             {QStringLiteral("Not Equal to"), QStringLiteral("<>")},
                                             {QStringLiteral("Greater than"), QStringLiteral(">")},
                                             {QStringLiteral("Less than"), QStringLiteral("<")},
                                             {QStringLiteral("Greater than or equal to"), QStringLiteral(">=")},
                                             {QStringLiteral("Less than or equal to"), QStringLiteral("<=")}};
    // An unknown entry gives an empty text, which callers test to tell that there is no comparison
    // to store.
    return ops.value(entry);
}

QRadioButton* radio(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QGroupBox* frame(QWidget* parent, const QString& name)
{
    auto* f = new QGroupBox(parent);
    f->setObjectName(name);
    return f;
}

}  // namespace

// Reads back what storedDate wrote. Unlike readDate it knows one format and does not raise; a date
// edit ignores an invalid date and keeps the one it has.
QDate readStoredDate(const QString& s) { return modData::ParseDate(s, {QStringLiteral("MMM dd, yyyy")}); }

QString boxNumber(const QString& s)
{
    // Reads the number at the start of the text and drops the rest: "12abc" gives "12", and a text
    // with no leading number gives "0".
    const LeadingNumber n = readLeadingNumber(s, {.sign = NumberRule::Sign::Either, .fraction = true});
    if (!n.found()) return QStringLiteral("0");
    const double v = n.toDouble();
    // The test on zero turns minus zero into "0" instead of "-0". The C locale and format 'f' keep
    // group separators and exponents out of the stored text, so "12.50" becomes "12.5".
    return QLocale::c().toString(v == 0 ? 0.0 : v, 'f', QLocale::FloatingPointShortest);
}

// Returns the former processor so that a caller can put it back. An empty function is allowed: OK
// then closes the dialog without running a report.
ReportProcessor setReportProcessor(ReportProcessor fn)
{
    ReportProcessor old = std::move(processor());
    processor() = std::move(fn);
    return old;
}

dlgRptParams::dlgRptParams(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgRptParams"));
    setWindowTitle(QStringLiteral("Report Parameters"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(7200), tw(5400));

    TabStrip = new QTabBar(this);
    TabStrip->setObjectName(QStringLiteral("TabStrip"));
    TabStrip->setGeometry(tw(120), tw(120), tw(6960), tw(360));
    TabStrip->addTab(kPrint);
    // Tabs are told apart by this data and not by their index, because General may be removed and
    // every later tab then moves down by one.
    TabStrip->setTabData(0, kPrint);
    TabStrip->addTab(kGeneral);
    TabStrip->setTabData(1, kGeneral);

    FrPrint = frame(this, QStringLiteral("FrPrint"));
    FrPrint->resize(tw(6600), tw(3900));
    Label3 = new QLabel(QStringLiteral("Report Type (Print Format)"), FrPrint);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(tw(120), tw(120), tw(3000), tw(285));
    // The ids 0 to 3 follow the order of the sources arrays in Form_Load and cmdOK_Click:
    // strCFPath, strGridSource, strTFPath, strQGSource. Moving a caption means moving its source
    // in both.
    auto* types = new QButtonGroup(this);
    const QStringList typeCaptions{QStringLiteral("Fine Report"), QStringLiteral("On-Screen Report"),
                                   QStringLiteral("Text Report"), QStringLiteral("Graph")};
    for (int i = 0; i < 4; ++i) {
        cmdPrintType[i] = radio(FrPrint, QStringLiteral("cmdPrintType%1").arg(i), typeCaptions[i]);
        cmdPrintType[i]->setGeometry(tw(240), tw(480 + i * 400), tw(2600), tw(360));
        types->addButton(cmdPrintType[i], i);
    }
    Frame1 = frame(FrPrint, QStringLiteral("Frame1"));
    Frame1->setGeometry(tw(3240), tw(120), tw(3240), tw(2200));
    Label4 = new QLabel(QStringLiteral("Print Destination"), Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(tw(120), tw(120), tw(3000), tw(285));
    // A group of its own keeps the destination independent of the report type.
    auto* dests = new QButtonGroup(this);
    const QStringList destCaptions{QStringLiteral("Print Preview"), QStringLiteral("Printer"), QStringLiteral("File")};
    for (int i = 0; i < 3; ++i) {
        cmdPrintDest[i] = radio(Frame1, QStringLiteral("cmdPrintDest%1").arg(i), destCaptions[i]);
        cmdPrintDest[i]->setGeometry(tw(240), tw(480 + i * 400), tw(2600), tw(360));
        dests->addButton(cmdPrintDest[i], i);
    }
    cmdPrintDest[0]->setChecked(true);

    FrGeneral = frame(this, QStringLiteral("FrGeneral"));
    FrGeneral->setGeometry(tw(285), tw(540), tw(6600), tw(3900));
    IG = new ItemGrid(FrGeneral);
    IG->setObjectName(QStringLiteral("IG"));
    IG->setHostForm(this);
    IG->setGeometry(tw(60), tw(60), tw(6480), tw(3780));
    FrGeneral->hide();

    // The entry panels of the parameter tabs.
    FrMultiVals = frame(this, QStringLiteral("FrMultiVals"));
    FrMultiVals->setGeometry(tw(285), tw(540), tw(6600), tw(3900));
    lstVals = new CheckList(FrMultiVals);
    lstVals->setObjectName(QStringLiteral("lstVals"));
    lstVals->setGeometry(tw(60), tw(480), tw(6000), tw(2800));
    lstVals->setQtyRows(2);
    Label2 = new QLabel(QStringLiteral("Find"), FrMultiVals);
    Label2->setGeometry(tw(60), tw(120), tw(600), tw(285));
    txtFind = lineEdit(FrMultiVals, QStringLiteral("txtFind"));
    txtFind->setGeometry(tw(700), tw(100), tw(3000), tw(315));
    PrBar = new QProgressBar(FrMultiVals);
    PrBar->setObjectName(QStringLiteral("PrBar"));
    PrBar->setGeometry(tw(60), tw(3360), tw(3000), tw(240));
    cmdSelAll = button(FrMultiVals, QStringLiteral("cmdSelAll"), QStringLiteral("Select All"), false);
    cmdSelAll->setGeometry(tw(3600), tw(3300), tw(1200), tw(360));
    cmdClrAll = button(FrMultiVals, QStringLiteral("cmdClrAll"), QStringLiteral("Clear All"), false);
    cmdClrAll->setGeometry(tw(4900), tw(3300), tw(1200), tw(360));
    FrMultiVals->hide();
    FrDate = frame(this, QStringLiteral("FrDate"));
    FrDate->setGeometry(tw(285), tw(540), tw(6600), tw(3900));
    lstDate = listBox(FrDate, QStringLiteral("lstDate"));
    lstDate->setGeometry(tw(120), tw(240), tw(2400), tw(2000));
    lstDate->addItems(DatePresets::entries());
    lblDate = new QLabel(FrDate);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    lblDate->setGeometry(tw(2700), tw(240), tw(3800), tw(285));
    txtDate1 = dateEdit(FrDate, QStringLiteral("txtDate1"), ScreenDateFormat);
    txtDate1->setGeometry(tw(2700), tw(700), tw(1500), tw(315));
    Label1 = new QLabel(QStringLiteral("And"), FrDate);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(tw(4300), tw(730), tw(500), tw(285));
    txtDate2 = dateEdit(FrDate, QStringLiteral("txtDate2"), ScreenDateFormat);
    txtDate2->setGeometry(tw(4900), tw(700), tw(1500), tw(315));
    FrDate->hide();
    FrINT = frame(this, QStringLiteral("FrINT"));
    FrINT->setGeometry(tw(285), tw(540), tw(6600), tw(3900));
    lstInt = listBox(FrINT, QStringLiteral("lstInt"));
    lstInt->setGeometry(tw(120), tw(240), tw(2400), tw(2200));
    lstInt->addItems(intEntries());
    lblInt = new QLabel(FrINT);
    lblInt->setObjectName(QStringLiteral("lblInt"));
    lblInt->setGeometry(tw(2700), tw(240), tw(3800), tw(285));
    txtInt1 = lineEdit(FrINT, QStringLiteral("txtInt1"));
    txtInt1->setGeometry(tw(2700), tw(700), tw(1500), tw(315));
    Label5 = new QLabel(QStringLiteral("And"), FrINT);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(tw(4300), tw(730), tw(500), tw(285));
    txtInt2 = lineEdit(FrINT, QStringLiteral("txtInt2"));
    txtInt2->setGeometry(tw(4900), tw(700), tw(1500), tw(315));
    FrINT->hide();

    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdOK->setGeometry(tw(4560), tw(4800), tw(1200), tw(400));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), false);
    cmdCancel->setGeometry(tw(5880), tw(4800), tw(1200), tw(400));

    // The signals are connected after the tabs and lists are filled, so building the dialog runs
    // none of these handlers. That is why Form_Load has to call TabStrip_Click itself.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdSelAll, &QPushButton::clicked, this, [this] { cmdSelAll_Click(); });
    connect(cmdClrAll, &QPushButton::clicked, this, [this] { cmdClrAll_Click(); });
    connect(IG, &ItemGrid::AutoListDemanded, this, [this](int Row, int Col) { IG_AutoListDemanded(Row, Col); });
    connect(TabStrip, &QTabBar::currentChanged, this, [this](int) { TabStrip_Click(); });
    // currentRowChanged also fires when code moves the row, which is why setDatePos and setIntPos
    // block the lists' signals.
    connect(lstDate, &QListWidget::currentRowChanged, this, [this](int) { lstDate_Click(); });
    connect(lstInt, &QListWidget::currentRowChanged, this, [this](int) { lstInt_Click(); });
    connect(txtFind, &QLineEdit::textChanged, this, [this](const QString&) { txtFind_Change(); });
}

QVariantMap dlgRptParams::args(qint32 RptID, qint32 RptOption, const QString& CFPath, const QString& GridSource,
                               const QString& TFPath, const QString& QGSource, const QString& ReportHeader)
{
    // The keys have to match those read in open; a misspelt one would silently arrive there as 0
    // or an empty text.
    return {{QStringLiteral("iRptID"), RptID},           {QStringLiteral("iRptOption"), RptOption},
            {QStringLiteral("strCFPath"), CFPath},       {QStringLiteral("strGridSource"), GridSource},
            {QStringLiteral("strTFPath"), TFPath},       {QStringLiteral("strQGSource"), QGSource},
            {QStringLiteral("strReportHeader"), ReportHeader}};
}

void dlgRptParams::open(const QVariantMap& a)
{
    dlgRptParams d(MDIMain::instance());
    // A missing argument reads as 0 or an empty text. An empty source in turn disables its report
    // type in Form_Load.
    d.iRptID = a.value(QStringLiteral("iRptID")).toInt();
    d.iRptOption = a.value(QStringLiteral("iRptOption")).toInt();
    d.strCFPath = a.value(QStringLiteral("strCFPath")).toString();
    d.strGridSource = a.value(QStringLiteral("strGridSource")).toString();
    d.strTFPath = a.value(QStringLiteral("strTFPath")).toString();
    d.strQGSource = a.value(QStringLiteral("strQGSource")).toString();
    d.strReportHeader = a.value(QStringLiteral("strReportHeader")).toString();
    d.Form_Load();
    shell::runDialog(d);
}

// An index without a tab gives an empty key, which TabStrip_BeforeClick takes as nothing to store.
QString dlgRptParams::tabKey(int index) const { return TabStrip->tabData(index).toString(); }

int dlgRptParams::tabIndex(const QString& key) const
{
    for (int i = 0; i < TabStrip->count(); ++i)
        if (tabKey(i) == key) return i;
    // Callers check for -1 before selecting, since a parameter need not have a tab.
    return -1;
}

void dlgRptParams::Form_Load()
{
    reportingErrors(kForm + QStringLiteral("Form_Load"), [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        // Placed like showPanel places its panels, at 165 and 420 twips from the tab bar's corner.
        FrPrint->move(TabStrip->x() + tw(165), TabStrip->y() + tw(420));
        const QString* sources[4] = {&strCFPath, &strGridSource, &strTFPath, &strQGSource};
        // A report type can be chosen when its source is given, and the first such type is
        // preselected. With strGridSource and strQGSource alone, On-Screen Report is ticked. With
        // no source nothing is ticked, and ValidateFlds refuses OK.
        for (int i = 0; i < 4; ++i) cmdPrintType[i]->setEnabled(!sources[i]->isEmpty());
        for (QRadioButton* b : cmdPrintType) {
            if (b->isEnabled()) {
                b->setChecked(true);
                break;
            }
        }
        // Every option but 3 lays the parameters out: designed reports
        // carry no option, and their parameters must still be entered.
        if (iRptOption == 3)
            TabStrip->removeTab(tabIndex(kGeneral));
        else
            layOutParams();
        // Has to come before the first tab is shown and before any entry is stored. Rows left from
        // an earlier opening would otherwise fill the panels and satisfy the check for required
        // parameters.
        clearEntries(cnReports(), iRptID);
        // The form sees keys before its controls.
        installEventFilter(this);
        // Runs after the layout, because findChildren covers the widgets that exist at this
        // moment; one created later would not pass its keys through Form_KeyDown.
        for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
        TabStrip_Click();
    });
}

void dlgRptParams::appendTab(const ParamDef& d)
{
    // The caption is for the user, the ParamName is the key. The two maps hold what the tab needs
    // later: the list query for fillList, and the data and parameter types for storing and for
    // choosing the panel.
    const int i = TabStrip->addTab(d.Caption);
    TabStrip->setTabData(i, d.ParamName);
    TabTags.insert(d.ParamName, d.QSource);
    TabTypes.insert(d.ParamName, {d.DataType, d.ParamType});
}

void dlgRptParams::addGridRow(const ParamDef& d)
{
    // The first definition sets the grid up and takes the row SetLists leaves in it; later ones
    // append a row. gridSet_ stays false when no definition came, and General is then removed and
    // never stored.
    if (!gridSet_) {
        SetLists();
        gridSet_ = true;
    } else {
        IG->AddRow(IG->Rows() + 1);
    }
    const int r = IG->Rows();
    // The ParamID lets IG_AutoListDemanded find the definition again. The tags carry DataType,
    // ParamName and ParamType in columns 0, 1 and 2, and TabStrip_BeforeClick reads them back by
    // those numbers.
    IG->setRowData(r, d.ParamID);
    IG->setCellTag(r, 0, d.DataType);
    IG->setCellTag(r, 1, d.ParamName);
    IG->setCellTag(r, 2, d.ParamType);
    IG->setTextMatrix(r, 1, d.Caption);
    IG->setTextMatrix(r, 2, QString());
}

void dlgRptParams::layOutParams()
{
    const DbConn conn = cnCompany();
    // A strCFPath that starts with the report's own number marks a designed report: "12" for
    // report 12. Its parameters come from the placeholders in its statement and their shared
    // definitions, not from definitions of its own.
    if (dispatch::leadingNumber(strCFPath) != iRptID) {
        for (const ParamDef& d : ownParams(conn, iRptID, true)) appendTab(d);
        for (const ParamDef& d : ownParams(conn, iRptID, false)) addGridRow(d);
    } else {
        for (const QString& name : placeholderNames(modReport::CreateARQry(iRptID))) {
            const std::optional<ParamDef> d = sharedParam(conn, name);
            // A placeholder without a shared definition gets neither tab nor row, so the user
            // cannot enter a value for it.
            if (!d) continue;
            // Several values need a tab with its own panel; a single value needs just a row in the
            // General grid.
            if (d->MultiVals)
                appendTab(*d);
            else
                addGridRow(*d);
        }
    }
    if (!gridSet_) TabStrip->removeTab(tabIndex(kGeneral));
}

void dlgRptParams::SetLists()
{
    reportingErrors(kForm + QStringLiteral("SetLists"), [&] {
        // Clears the grid, so it must run before the first row's tags and texts are written, as
        // addGridRow does.
        IG->Clear();
        IG->setListKey(QString::number(rs().opt.op_var_ListKey));
        IG->setCols(2);
        IG->setFixedCols(2);
        IG->setAutoNumbering(true);
        IG->setAllowAddRow(false);
        // The dialog's own list step is the grid's list; the grid's lookup
        // of a list definition would only put the old text back.
        IG->setAutoList(false);
        IG->setTextMatrix(0, 0, QStringLiteral("Sr No"));
        IG->setTextMatrix(0, 1, QStringLiteral("Parameter"));
        IG->setTextMatrix(0, 2, QStringLiteral("Value"));
        // Both text columns get half the width less 500 twips. At 6480 that is 2740 each, and with
        // the 700 of the number column 6180 in total, leaving 300 free.
        const int half = pixelsToTwips(IG->width()) / 2 - 500;
        IG->setColWidth(0, 700);
        IG->setColWidth(1, half);
        IG->setColWidth(2, half);
        for (int c : {1, 2}) {
            IG->setColDataType(c, QStringLiteral("TEXT"));
            IG->setColDataLength(c, 255);
        }
        IG->setRowHeightMin(300);
        // Height 0 keeps the heading row out of sight.
        IG->setRowHeight(0, 0);
        IG->LockCol(0, 2);
        IG->LockCol(1, 2);
        IG->LockCol(2, 0);
        IG->setColAlignment(0, 0);
        IG->setColAlignment(1, 6);
        IG->setColAlignment(2, 0);
    });
}

void dlgRptParams::IG_AutoListDemanded(int Row, int Col)
{
    Q_UNUSED(Col);
    reportingErrors(kForm + QStringLiteral("IG_AutoListDemanded"), [&] {
        // Rows without a ParamID have no definition and so no list query to offer.
        if (IG->RowData(Row) == 0) return;
        const std::optional<ParamDef> d = paramById(cnCompany(), IG->RowData(Row));
        if (!d) return;
        FlyListRequest r;
        r.strFldName = IG->TextMatrix(Row, 1);
        // The cell's present text goes along as the default value of the pick.
        r.strDefValue = IG->TextMatrix(Row, 2);
        r.strFormName = QStringLiteral("frmRptPRM");
        r.strPKeyName = IG->CellTag(Row, 1);
        r.strCaptionList = QStringLiteral("Value");
        r.strQuery = d->QSource;
        r.HidePKCol = false;
        r.intSelColNo = 0;
        // rs() is shared beyond this dialog, so the text of an earlier pick has to be cleared or
        // it could land in this row.
        rs().FlyListKey.clear();
        rs().FlyListText.clear();
        if (FlyListPicker* p = flyListPicker()) p->pick(r);
        // Written back whether or not a picker ran; when FlyListText is still empty, the cell is
        // emptied.
        IG->setTextMatrix(Row, 2, rs().FlyListText);
    });
}

bool dlgRptParams::ValidateFlds()
{
    return reportingErrors(
        kForm + QStringLiteral("ValidateFlds"),
        [&] {
            bool any = false;
            // Nothing is ticked when the report came without any source, as Form_Load then finds
            // no type to enable.
            for (QRadioButton* b : cmdPrintType) any = any || b->isChecked();
            if (!any) {
                MsgBox(QStringLiteral("Select Report Type."), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Ovik"));
                return false;
            }
            // The check looks at stored rows, which covers tabs not on screen, but the tab on
            // screen must have been stored just before. A date or integer tab left at "Any" stores
            // no row and so counts as blank.
            for (const ParamDef& d : requiredParams(cnCompany(), iRptID)) {
                if (hasEntry(cnReports(), iRptID, d.ParamName)) continue;
                MsgBox(d.Caption + QStringLiteral(" can not be blank."));
                // Single values live on General, multiple ones on the tab named after them. The
                // first gap found ends the check, so the user is told of one parameter at a time.
                const int i = tabIndex(d.MultiVals ? d.ParamName : kGeneral);
                if (i >= 0) selectTab(i);
                return false;
            }
            return true;
        },
        false);
}

void dlgRptParams::TabStrip_BeforeClick(bool Cancel)
{
    Q_UNUSED(Cancel);
    // Uses shownTab_ and not the current index: when the tab bar reports a change it has already
    // moved on, while the panels still hold the entries of the tab being left.
    const QString key = tabKey(shownTab_);
    if (key.isEmpty() || key == kPrint) return;
    if (key == kGeneral) {
        if (!gridSet_) return;
        IG->model().focusLost();
        QList<GeneralValue> values;
        for (int r = 1; r <= IG->Rows(); ++r) {
            // A row without a ParamName tag belongs to no parameter. Rows with a blank value are
            // passed on, because storeGeneral must see them to remove a value stored earlier.
            if (IG->CellTag(r, 1).isEmpty()) continue;
            values << GeneralValue{IG->CellTag(r, 1), IG->CellTag(r, 0), IG->CellTag(r, 2), IG->TextMatrix(r, 2)};
        }
        storeGeneral(cnReports(), iRptID, values);
        return;
    }
    // Moving the active cell ends an edit still open in the list.
    lstVals->SetActiveCell(1, 0);
    const auto [dataType, paramType] = TabTypes.value(key);
    QList<ParamStore::Row> rows;
    if (dataType == QLatin1String("TEXT")) {
        for (int r = 0; r < lstVals->QtyRows(); ++r) {
            // Column 0 holds the row number, column 1 the tick and column 2 the text, as fillList
            // wrote them.
            if (!lstVals->value(1, r).toBool()) continue;
            rows << ParamStore::Row{dataType, QStringLiteral("LST"), lstVals->value(0, r).toInt(),
                                    lstVals->value(2, r).toString(), QStringLiteral("="), paramType};
        }
    } else if (dataType == QLatin1String("DATE")) {
        const int pos = lstDate->currentRow();
        const QString entry = pos >= 0 ? lstDate->item(pos)->text() : QString();
        // "Any" stores nothing, which leaves the parameter out of the selections.
        if (pos >= 0 && entry != QLatin1String("Any")) {
            const QString d1 = storedDate(txtDate1->date());
            // This row has no condition and exists to refill the panel: its CtlKey brings back the
            // list entry, its value the first date. The conditions are stored in rows of their
            // own.
            rows << ParamStore::Row{dataType, QStringLiteral("DT1"), pos, d1, QString(), paramType};
            if (entry == QLatin1String("To Date")) {
                // A second DT1 row with the same date carries the comparison, so "To Date" 30
                // April 2026 filters on <= that date.
                rows << ParamStore::Row{dataType, QStringLiteral("DT1"), pos, d1, QStringLiteral("<="), paramType};
            } else {
                const QString d2 = storedDate(txtDate2->date());
                // For 1 to 30 April 2026 the rows are DT1 "Apr 01, 2026" and DT2 "Apr 30, 2026",
                // both without condition, and CONDN "'Apr 01, 2026' AND 'Apr 30, 2026'" with
                // BETWEEN. rangeLiterals takes that last text apart again, so its form must stay
                // as it is.
                rows << ParamStore::Row{dataType, QStringLiteral("DT2"), 0, d2, QString(), paramType};
                rows << ParamStore::Row{QStringLiteral("DATE"), QStringLiteral("CONDN"), 0,
                                        u'\'' + d1 + QStringLiteral("' AND '") + d2 + u'\'', QStringLiteral("BETWEEN"),
                                        paramType};
            }
        }
    } else if (dataType == QLatin1String("INT")) {
        const int pos = lstInt->currentRow();
        const QString entry = pos >= 0 ? lstInt->item(pos)->text() : QString();
        QString op = intOperator(entry);
        // "Between" 5 and 10 is stored as IN2 "<" 10 and IN1 ">" 5. The selections join these two
        // control names with AND, where other rows of one parameter get OR.
        if (entry == QLatin1String("Between")) {
            rows << ParamStore::Row{dataType, QStringLiteral("IN2"), pos, boxNumber(txtInt2->text()), QStringLiteral("<"),
                                    paramType};
            op = QStringLiteral(">");
        }
        // op is empty for "Any" and when no entry is selected; then no row is stored.
        if (!op.isEmpty())
            rows << ParamStore::Row{dataType, QStringLiteral("IN1"), pos, boxNumber(txtInt1->text()), op, paramType};
    }
    // Also reached with an empty list, when nothing is ticked or "Any" is chosen.
    ParamStore::replace(cnReports(), iRptID, key, rows);
}

void dlgRptParams::showPanel(QWidget* panel)
{
    // The casts give the braces one element type, as the frames are held under a different class.
    for (QWidget* f : {static_cast<QWidget*>(FrPrint), static_cast<QWidget*>(FrGeneral),
                       static_cast<QWidget*>(FrMultiVals), static_cast<QWidget*>(FrDate), static_cast<QWidget*>(FrINT)})
        if (f != panel) f->hide();
    panel->move(TabStrip->x() + tw(165), TabStrip->y() + tw(420));
    panel->show();
}

// Blocks the list's signal and calls the handler directly. It then runs exactly once, also when
// the row is already current and the list would send no signal at all.
void dlgRptParams::setDatePos(int i)
{
    {
        const QSignalBlocker b(lstDate);
        lstDate->setCurrentRow(i);
    }
    lstDate_Click();
}

// Works like setDatePos: one run of lstInt_Click, whether or not the row changes.
void dlgRptParams::setIntPos(int i)
{
    {
        const QSignalBlocker b(lstInt);
        lstInt->setCurrentRow(i);
    }
    lstInt_Click();
}

void dlgRptParams::TabStrip_Click()
{
    const QString key = tabKey(TabStrip->currentIndex());
    // Form_Load and the tab bar's signal both come here; the comparison keeps a repeated call for
    // the same tab from storing it again.
    if (shownTab_ != TabStrip->currentIndex()) {
        // A failed store is reported; the change goes ahead.
        reportingErrors(kForm + QStringLiteral("TabStrip_BeforeClick"), [&] { TabStrip_BeforeClick(false); });
        // Set after the store, since TabStrip_BeforeClick still needs the old value, and set even
        // if the store failed.
        shownTab_ = TabStrip->currentIndex();
    }
    reportingErrors(kForm + QStringLiteral("TabStrip_Click"), [&] {
        if (key == kPrint) {
            showPanel(FrPrint);
            return;
        }
        if (key == kGeneral) {
            showPanel(FrGeneral);
            return;
        }
        const QString dataType = TabTypes.value(key).first;
        if (dataType == QLatin1String("DATE")) {
            showPanel(FrDate);
            // Starts from the first entry, so a parameter with no stored rows does not show what
            // the previous date tab left in the shared panel.
            if (lstDate->count() > 0) setDatePos(0);
            for (const ParamStore::Row& r : ParamStore::read(cnReports(), iRptID, key, true)) {
                if (r.CtlName == QLatin1String("DT1")) {
                    // The entry must be set before the date: lstDate_Click writes the dates of its
                    // preset into the boxes and would overwrite the stored one. DT1 has to be read
                    // before DT2 for the same reason.
                    setDatePos(r.CtlKey);
                    txtDate1->setDate(readStoredDate(r.ParamVal));
                } else if (r.CtlName == QLatin1String("DT2")) {
                    txtDate2->setDate(readStoredDate(r.ParamVal));
                }
            }
        } else if (dataType == QLatin1String("INT")) {
            showPanel(FrINT);
            // The integer panel is shared by its tabs as well, so both boxes are reset before the
            // stored values go in.
            txtInt1->setText(QStringLiteral("0"));
            txtInt2->setText(QStringLiteral("0"));
            if (lstInt->count() > 0) setIntPos(0);
            for (const ParamStore::Row& r : ParamStore::read(cnReports(), iRptID, key)) {
                if (r.CtlName == QLatin1String("IN1")) {
                    txtInt1->setText(r.ParamVal);
                    // lstInt_Click does not touch the texts, so here the order of text and entry
                    // does not matter.
                    setIntPos(r.CtlKey);
                } else if (r.CtlName == QLatin1String("IN2")) {
                    txtInt2->setText(r.ParamVal);
                }
            }
        } else {
            showPanel(FrMultiVals);
            txtFind->clear();
            fillList(key);
        }
    });
}

void dlgRptParams::fillList(const QString& key)
{
    // The tab bar is off while the list fills and on again however the
    // fill ends, so a failed query leaves the other tabs usable.
    TabStrip->setEnabled(false);
    struct Restore {
        dlgRptParams* d;
        ~Restore()
        {
            d->lstVals->BatchEnd();
            d->PrBar->hide();
            d->TabStrip->setEnabled(true);
        }
    } restore{this};
    // Emptied before the query runs, so a failed query leaves an empty list and not the values of
    // another parameter.
    lstVals->setQtyRows(0);
    // The list query is stored text: it runs as a report statement, which
    // never writes.
    QSqlQuery q = reportQuery(cnCompany(), mapBrackets(TabTags.value(key)), key);
    // Takes the column TVVal where the query has one; otherwise indexOf gives -1, and max makes
    // that the first column.
    const int col = std::max(0, q.record().indexOf(QStringLiteral("TVVal")));
    QStringList values;
    while (q.next()) values << q.value(col).toString();
    // The values are in memory by now, so the statement is closed before the store is read below.
    q.finish();
    // Opened before the rows are filled and ended by the Restore above, on success and on failure
    // alike.
    lstVals->BatchBegin();
    if (!values.isEmpty()) {
        PrBar->setMinimum(0);
        PrBar->setMaximum(int(values.size()));
        PrBar->show();
        lstVals->setQtyRows(int(values.size()));
        for (int i = 0; i < values.size(); ++i) {
            lstVals->setValue(0, i, i);
            lstVals->setValue(1, i, 0);
            lstVals->setValue(2, i, values[i]);
            PrBar->setValue(i);
        }
    }
    // Each stored value ticks its first row; one no longer listed is passed over.
    QHash<QString, int> firstRow;
    firstRow.reserve(values.size());
    // Goes backwards so that the first of equal values wins: for A, B, A the map gets A 2, then B
    // 1, then A 0, and a stored A ticks row 0. The map also spares a search through the list for
    // each stored value.
    for (int i = int(values.size()) - 1; i >= 0; --i) firstRow.insert(values[i], i);
    for (const ParamStore::Row& r : ParamStore::read(cnReports(), iRptID, key)) {
        const auto it = firstRow.constFind(r.ParamVal);
        if (it != firstRow.constEnd()) lstVals->setValue(1, it.value(), 1);
    }
}

void dlgRptParams::lstDate_Click()
{
    reportingErrors(kForm + QStringLiteral("lstDate_Click"), [&] {
        // Both boxes are off until the entry proves to have a range, so an early return leaves
        // nothing to type into.
        txtDate1->setEnabled(false);
        txtDate2->setEnabled(false);
        const int pos = lstDate->currentRow();
        if (pos < 0) return;
        const std::optional<DatePresets::Range> r = DatePresets::range(lstDate->item(pos)->text(), modData::GetSysDateValue());
        if (!r) return;
        // An invalid end means the preset does not give one; the box then keeps its date.
        if (r->from.isValid()) txtDate1->setDate(r->from);
        if (r->to.isValid()) txtDate2->setDate(r->to);
        txtDate1->setEnabled(r->fromEnabled);
        txtDate2->setEnabled(r->toEnabled);
        txtDate1->setVisible(r->fromShown);
        txtDate2->setVisible(r->toShown);
        lblDate->setText(TabStrip->tabText(TabStrip->currentIndex()) + r->caption);
        Label1->setVisible(r->andShown);
    });
}

void dlgRptParams::lstInt_Click()
{
    reportingErrors(kForm + QStringLiteral("lstInt_Click"), [&] {
        txtInt1->setEnabled(false);
        txtInt2->setEnabled(false);
        const int pos = lstInt->currentRow();
        if (pos < 0) return;
        const QString entry = lstInt->item(pos)->text();
        lblInt->setText(TabStrip->tabText(TabStrip->currentIndex()) + QStringLiteral(" is ") + entry);
        // "Any" hides both boxes, "Between" shows both with the "And" label, and a comparison such
        // as "Less than" shows the first one alone.
        const bool between = entry == QLatin1String("Between");
        const bool any = entry == QLatin1String("Any");
        if (!between && !any && intOperator(entry).isEmpty()) return;
        txtInt1->setEnabled(!any);
        txtInt1->setVisible(!any);
        txtInt2->setEnabled(between);
        txtInt2->setVisible(between);
        Label5->setVisible(between);
    });
}

void dlgRptParams::txtFind_Change()
{
    reportingErrors(kForm + QStringLiteral("txtFind_Change"), [&] {
        lstVals->RowUnselectAll();
        const QString t = txtFind->text();
        for (int r = 0; r < lstVals->QtyRows(); ++r) {
            // Stops at the first row that starts with the text, whatever its case. An empty text
            // matches row 0. The row is just selected; its tick stays as it was.
            if (!lstVals->value(2, r).toString().startsWith(t, Qt::CaseInsensitive)) continue;
            lstVals->selectRow(r);
            lstVals->SetActiveCell(1, r);
            return;
        }
    });
}

void dlgRptParams::selectTab(int index)
{
    // Moving the index fires currentChanged, so TabStrip_Click stores the old tab and fills the
    // new one. Selecting the current tab again does nothing.
    TabStrip->setCurrentIndex(index);
}

void dlgRptParams::cmdOK_Click()
{
    reportingErrors(kForm + QStringLiteral("cmdOK_Click"), [&] {
        // No tab change has stored the tab on screen yet, so this must precede the validation and
        // readEntries. Unlike on a tab change, a failure here ends OK.
        TabStrip_BeforeClick(false);
        if (!ValidateFlds()) return;
        // Replaces the option the dialog was opened with by the destination: 1 for Print Preview,
        // 2 for Printer, 3 for File.
        for (int i = 0; i < 3; ++i)
            if (cmdPrintDest[i]->isChecked()) iRptOption = i + 1;
        qint32 type = 0;
        QString source;
        const QString* sources[4] = {&strCFPath, &strGridSource, &strTFPath, &strQGSource};
        for (int i = 0; i < 4; ++i) {
            if (cmdPrintType[i]->isChecked()) {
                type = i;
                source = *sources[i];
            }
        }
        const DbConn reports = cnReports();
        const QList<ChkRow> rows = readEntries(reports, iRptID);
        QList<QStringList> params;
        // Type 0 is "Fine Report". A source that is just the report's number means a designed
        // report.
        if (type == 0 && source == QString::number(iRptID)) {
            // A designed report takes its values as literals for its placeholders.
            const QHash<QString, QString> values = placeholderValues(rows, cnCompany().dialect());
            QStringList names = values.keys();
            // A QHash has no fixed order; sorting gives the same array for the same entries.
            names.sort();
            for (const QString& n : names) params << QStringList{n, values.value(n), QString(), QString()};
            // Ends with an empty row, as parameterArray does, so both kinds of report pass an
            // array of the same shape.
            params << QStringList(4);
        } else {
            params = parameterArray(rows);
        }
        const QString group = groupSelection(rows);
        const QString record = recordSelection(rows, cnCompany().dialect());
        // Runs before accept: if the processor raises, accept is skipped and the dialog stays open
        // with its entries.
        if (processor()) processor()(iRptID, type, iRptOption, strReportHeader, source, params, group, record);
        accept();
    });
}

void dlgRptParams::cmdCancel_Click()
{
    reportingErrors(kForm + QStringLiteral("cmdCancel_Click"), [&] { reject(); });
}

void dlgRptParams::setAllTicks(bool on)
{
    lstVals->RowUnselectAll();
    // The batch brackets the whole loop, as in fillList. The ticks reach the store when the tab is
    // left or on OK.
    lstVals->BatchBegin();
    for (int r = 0; r < lstVals->QtyRows(); ++r) lstVals->setValue(1, r, on ? 1 : 0);
    lstVals->BatchEnd();
}

void dlgRptParams::cmdSelAll_Click()
{
    reportingErrors(kForm + QStringLiteral("cmdSelAll_Click"), [&] { setAllTicks(true); });
}

void dlgRptParams::cmdClrAll_Click()
{
    reportingErrors(kForm + QStringLiteral("cmdClrAll_Click"), [&] { setAllTicks(false); });
}

bool dlgRptParams::Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift)
{
    return reportingErrors(
        kForm + QStringLiteral("Form_KeyDown"),
        [&] {
            // There are three outcomes: no value means the key is not for the tabs and goes on to
            // the control, a negative one means it is swallowed without a change, and an index
            // from 0 up selects that tab.
            const std::optional<int> tab = TabKeys::page(KeyCode, Shift, TabStrip->count(), TabStrip->currentIndex());
            if (!tab) return false;
            if (*tab < 0) return true;
            selectTab(*tab);
            // The focus may sit in a control of the panel just hidden, so it moves to the tab bar.
            TabStrip->setFocus();
            return true;
        },
        false);
}

bool dlgRptParams::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Returning true keeps the key from the watched control. Other keys take the normal way.
        if (Form_KeyDown(k->key(), k->modifiers())) return true;
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace ovik::reports
