/*
 * Runs the designer window, with a design pane and a preview pane of which one shows at a time.
 * open makes or finds the single window, and Form_Load opens the store and settings and picks the
 * design view. Tabs count from 1, slots and tab bar indexes from 0. The surface holds the live
 * report of the chosen tab, so it is saved to its slot before another is loaded. Dialogs write
 * their answer into doc, where an lAction of 0 means given up. eventFilter turns Qt events into
 * calls of the form's handlers, with positions in twips.
 */
#include "frmRptDesignerAR.h"

#include "ARBuilder.h"
#include "DesignerStore.h"
#include "FieldList.h"
#include "FileChooser.h"
#include "FormKit.h"
#include "Messages.h"
#include "Paths.h"
#include "ReportIds.h"
#include "Session.h"
#include "Settings.h"
#include "SingleWindow.h"
#include "Transaction.h"
#include "WindowKeys.h"
#include "frmARNew.h"
#include "frmARSave.h"
#include "model/LayoutFile.h"
#include "widgets/DesignSurface.h"
#include "widgets/PropertyList.h"
#include "widgets/ReportViewer.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDrag>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::reports;
using namespace ovik::reports::designer;

namespace {

const QString Name = QStringLiteral("frmRptDesignerAR");

// Gives the name the error wrappers are called with, such as "frmRptDesignerAR.Form_Load".
QString where(const char* procedure)
{
    return Name + u'.' + QLatin1StringView(procedure);
}

// A QPointer turns null by itself when the window is destroyed, so open then makes a new window
// instead of using a dangling pointer.
QPointer<frmRptDesignerAR>& instance()
{
    static QPointer<frmRptDesignerAR> w;
    return w;
}

QStringList& commandLine()
{
    // Read at the first call, without item 0, the program's own name. setCommandLine can replace
    // the list, which has an effect as long as Form_Load has not yet looked for a layout.
    static QStringList args = QCoreApplication::arguments().mid(1);
    return args;
}

void startDrag(QWidget* source, const QString& text)
{
    // Neither object is deleted here: the drag takes ownership of the data, and Qt disposes of the
    // drag itself once it is over.
    auto* drag = new QDrag(source);
    auto* data = new QMimeData;
    data->setText(text);
    drag->setMimeData(data);
    // exec handles events until the drop is made or given up, and only then returns. The source
    // label therefore stays on show during the drag and is hidden afterwards.
    drag->exec(Qt::CopyAction);
    source->hide();
}

// Holds the function that tv_MouseMove calls to begin a drag: startDrag, unless setDragStarter has
// put another in its place.
frmRptDesignerAR::DragStarter& dragStarter()
{
    static frmRptDesignerAR::DragStarter s = startDrag;
    return s;
}

// The pictures of the main tab and of a sub-report's tab.
QIcon tabIcon(int image)
{
    // Only the sub-report number is tested; any other number gets the plain file picture.
    return QApplication::style()->standardIcon(image == SubReportTabImage ? QStyle::SP_FileLinkIcon : QStyle::SP_FileIcon);
}

QRect pixels(const QRectF& twips)
{
    // Each value is rounded to the nearest twip before it is converted, where a plain cast would
    // cut it off: 99.6 goes in as 100, not 99.
    return QRect(twipsToPixels(int(std::lround(twips.left()))), twipsToPixels(int(std::lround(twips.top()))),
                 twipsToPixels(int(std::lround(twips.width()))), twipsToPixels(int(std::lround(twips.height()))));
}

float twips(int pixels)
{
    return float(pixelsToTwips(pixels));
}

// The first argument that is no option: a layout file to open.
QString layoutArgument()
{
    for (const QString& a : commandLine())
        if (!a.startsWith(u'-')) return a;
    // Empty when there are no arguments or all of them are options; Form_Load then opens no
    // layout.
    return {};
}

// In twips, unlike the splitter's width below, which is in pixels.
constexpr int ViewSelectorHeight = 300;
constexpr int SplitterPixels = 5;
const QColor SelectorBack(0x40, 0x40, 0x40);

}  // namespace

frmRptDesignerAR::frmRptDesignerAR(QWidget* parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Tessel Reports for Ovik 2.0 (Beta)"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    mnuBar = new QMenuBar(this);
    mnuBar->setObjectName(QStringLiteral("mnuBar"));
    outer->setMenuBar(mnuBar);
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    outer->addWidget(client, 1);
    // The panes follow the size of this widget and not that of the window, since the window's
    // height includes the menu bar. The filter is how its resize reaches Form_Resize.
    client->installEventFilter(this);

    picARD = new QWidget(client);
    picARD->setObjectName(QStringLiteral("picARD"));
    picARV = new QWidget(client);
    picARV->setObjectName(QStringLiteral("picARV"));
    picARV->hide();
    picBottom = new QWidget(client);
    picBottom->setObjectName(QStringLiteral("picBottom"));
    // A plain child widget does not paint its own background unless told to, and the dark colour
    // set below would not show.
    picBottom->setAutoFillBackground(true);
    QPalette back = picBottom->palette();
    back.setColor(QPalette::Window, SelectorBack);
    picBottom->setPalette(back);
    auto* selector = new QHBoxLayout(picBottom);
    selector->setContentsMargins(4, 0, 4, 0);
    const char* captions[] = {"Design", "Preview"};
    for (int i = 0; i < 2; ++i) {
        lblTab[size_t(i)] = new QLabel(QLatin1StringView(captions[i]), picBottom);
        lblTab[size_t(i)]->setObjectName(QStringLiteral("lblTab%1").arg(i));
        lblTab[size_t(i)]->setAutoFillBackground(true);
        lblTab[size_t(i)]->setMargin(2);
        // A QLabel has no clicked signal, so presses on the two captions are caught in
        // eventFilter.
        lblTab[size_t(i)]->installEventFilter(this);
        selector->addWidget(lblTab[size_t(i)]);
    }
    selector->addStretch(1);
    buildDesignPane();
    buildPreviewPane();
    buildMenus();
    resize(twipsToPixels(12000), twipsToPixels(9000));
}

frmRptDesignerAR::~frmRptDesignerAR()
{
    // A window deleted without a close event still saves its recent files and closes its
    // connection. After a normal close unloaded_ is set and the work is not done twice.
    if (!unloaded_) Form_Unload();
}

QToolBar* frmRptDesignerAR::band(const QString& name)
{
    auto* bar = new QToolBar(cbARD);
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    return bar;
}

// key becomes the object name, and button finds the action by it. A key changed here has to be
// changed in the calls of button as well.
QAction* frmRptDesignerAR::toggle(QToolBar* bar, const QString& key, const QString& text)
{
    QAction* a = bar->addAction(text);
    a->setObjectName(key);
    a->setCheckable(true);
    return a;
}

void frmRptDesignerAR::buildDesignPane()
{
    cbARD = new QWidget(picARD);
    cbARD->setObjectName(QStringLiteral("cbARD"));
    tbStandard = band(QStringLiteral("tbStandard"));
    tbView = band(QStringLiteral("tbView"));
    tbFormat = band(QStringLiteral("tbFormat"));
    tbToolbox = band(QStringLiteral("tbToolbox"));
    tbAlign = band(QStringLiteral("tbAlign"));
    // The size hint of these three rows is the bar height that paneSizes reports, so it decides
    // how much room is left for the tabs and panes.
    auto* rows = new QVBoxLayout(cbARD);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* first = new QHBoxLayout;
    first->addWidget(tbStandard);
    first->addWidget(tbView);
    first->addStretch(1);
    auto* third = new QHBoxLayout;
    third->addWidget(tbToolbox);
    third->addWidget(tbAlign);
    third->addStretch(1);
    rows->addLayout(first);
    rows->addWidget(tbFormat);
    rows->addLayout(third);
    // The view band's buttons the View menu keeps in step; the others come
    // with the tool bars' commands.
    QAction* design = toggle(tbView, QStringLiteral("tVDesign"), QStringLiteral("Design"));
    QAction* preview = toggle(tbView, QStringLiteral("tVPreview"), QStringLiteral("Preview"));
    // triggered comes from a user's click and not from setChecked, so UpdateToolbars can set these
    // buttons without starting another change of view.
    connect(design, &QAction::triggered, this, [this] { SetCurrentTab(0); });
    connect(preview, &QAction::triggered, this, [this] { SetCurrentTab(1); });
    connect(toggle(tbView, QStringLiteral("tVGrid"), QStringLiteral("Grid")), &QAction::triggered, this,
            &frmRptDesignerAR::miVGrid_Click);
    connect(toggle(tbView, QStringLiteral("tVPropertiesList"), QStringLiteral("Properties")), &QAction::triggered, this,
            &frmRptDesignerAR::miVPropertiesList_Click);
    connect(toggle(tbView, QStringLiteral("tVToolbox"), QStringLiteral("Toolbox")), &QAction::triggered, this,
            &frmRptDesignerAR::miVTToolbox_Click);
    connect(toggle(tbView, QStringLiteral("tVFieldsList"), QStringLiteral("Fields")), &QAction::triggered, this,
            &frmRptDesignerAR::miVFieldList_Click);

    tcMain = new QTabBar(picARD);
    tcMain->setObjectName(QStringLiteral("tcMain"));
    tcMain->setExpanding(false);
    connect(tcMain, &QTabBar::currentChanged, this, [this](int index) {
        // The bar reports a change after it has happened, so the tab being left is remembered in
        // shownTab_. It is -1 while showTabs rebuilds the bar, and the change is then passed over.
        // Going from index 0 to index 2 calls tcMain_BeforeClick(1) and then tcMain_TabClick(3).
        if (shownTab_ < 0 || index < 0 || index == shownTab_) return;
        const int left = shownTab_;
        shownTab_ = index;
        // Has to come before the click handler: it stores the edits of the tab being left, which
        // the load of the next report would otherwise replace on the surface.
        tcMain_BeforeClick(left + 1);
        tcMain_TabClick(index + 1);
    });
    tv = new QTreeWidget(picARD);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHeaderHidden(true);
    // A tree receives its mouse events on its viewport, so the filter has to sit there and not on
    // the tree.
    tv->viewport()->installEventFilter(this);
    // A move without a button ends a drag too.
    tv->setMouseTracking(true);
    ard = new rk::DesignSurface(picARD);
    ard->setObjectName(QStringLiteral("ard"));
    // The surface only asks for the change. The window switched is the top-level one, which is
    // another widget when this form sits inside a parent.
    connect(ard, &rk::DesignSurface::toggleFullScreen, this, [this] {
        QWidget* top = window();
        if (top->isFullScreen()) top->showNormal();
        else top->showFullScreen();
    });
    imgSplitter = new QWidget(picARD);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->setCursor(Qt::SplitHCursor);
    imgSplitter->resize(SplitterPixels, 10);
    imgSplitter->installEventFilter(this);
    plist = new rk::PropertyList(picARD);
    plist->setObjectName(QStringLiteral("plist"));
    // Ties the list to the surface, so ard has to be made before this point.
    plist->setSurface(ard);
    // The bar that moves with the mouse while the splitter is dragged. The panes themselves stay
    // put until the button is released.
    picSplitter = new QWidget(picARD);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    QPalette bar = picSplitter->palette();
    bar.setColor(QPalette::Window, palette().color(QPalette::Dark));
    picSplitter->setPalette(bar);
    picSplitter->hide();
    // Carries the field's name beside the pointer during a drag, and is also the widget handed to
    // the drag starter as its source.
    lblDrag = new QLabel(picARD);
    lblDrag->setObjectName(QStringLiteral("lblDrag"));
    lblDrag->setFrameShape(QFrame::Box);
    lblDrag->setAutoFillBackground(true);
    lblDrag->hide();
    picARD->installEventFilter(this);
}

void frmRptDesignerAR::buildPreviewPane()
{
    cbARV = new QWidget(picARV);
    cbARV->setObjectName(QStringLiteral("cbARV"));
    tbViewer = new QToolBar(cbARV);
    tbViewer->setObjectName(QStringLiteral("tbViewer"));
    auto* row = new QHBoxLayout(cbARV);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(tbViewer);
    cboViewZoom = new QComboBox(tbViewer);
    cboViewZoom->setObjectName(QStringLiteral("cboViewZoom"));
    tbViewer->addWidget(cboViewZoom);
    txtViewPageNumber = new QLineEdit(tbViewer);
    txtViewPageNumber->setObjectName(QStringLiteral("txtViewPageNumber"));
    txtViewPageNumber->setMaximumWidth(twipsToPixels(900));
    tbViewer->addWidget(txtViewPageNumber);
    txtViewFind = new QLineEdit(tbViewer);
    txtViewFind->setObjectName(QStringLiteral("txtViewFind"));
    txtViewFind->setMaximumWidth(twipsToPixels(1800));
    tbViewer->addWidget(txtViewFind);
    connect(toggle(tbViewer, QStringLiteral("tvuRuler"), QStringLiteral("Ruler")), &QAction::triggered, this,
            &frmRptDesignerAR::miVRuler_Click);
    connect(toggle(tbViewer, QStringLiteral("tvuTOC"), QStringLiteral("Table of Contents")), &QAction::triggered, this,
            &frmRptDesignerAR::miVTOC_Click);
    arv = new rk::ReportViewer(picARV);
    arv->setObjectName(QStringLiteral("arv"));
    // The window's own viewer band stands in for the viewer's tool bar.
    arv->toolBar()->hide();
    picARV->installEventFilter(this);
}

// Makes an item of the View menu. handler is a method without arguments, so the checked state that
// triggered carries is dropped and the handlers work out the new state themselves.
QAction* frmRptDesignerAR::viewItem(const QString& name, const QString& caption, void (frmRptDesignerAR::*handler)())
{
    QAction* a = mnuView->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, handler);
    return a;
}

void frmRptDesignerAR::buildMenus()
{
    const auto menu = [this](const char* name, const QString& caption) {
        QMenu* m = mnuBar->addMenu(caption);
        m->setObjectName(QLatin1StringView(name));
        return m;
    };
    mnuFile = menu("mnuFile", QStringLiteral("&File"));
    mnuEdit = menu("mnuEdit", QStringLiteral("&Edit"));
    mnuView = menu("mnuView", QStringLiteral("&View"));
    mnuInsert = menu("mnuInsert", QStringLiteral("&Insert"));
    mnuFormat = menu("mnuFormat", QStringLiteral("F&ormat "));
    mnuHelp = menu("mnuHelp", QStringLiteral("&Help"));
    mnuContext = menu("mnuContext", QStringLiteral("&Context Menu"));

    miVDesignView = viewItem(QStringLiteral("miVDesignView"), QStringLiteral("&Design View"), &frmRptDesignerAR::miVDesignView_Click);
    miVPrintPreview = viewItem(QStringLiteral("miVPrintPreview"), QStringLiteral("Print Pre&view"),
                               &frmRptDesignerAR::miVPrintPreview_Click);
    mnuView->addSeparator()->setObjectName(QStringLiteral("miVSep1"));
    miVPropertiesList = viewItem(QStringLiteral("miVPropertiesList"), QStringLiteral("&Properties List"),
                                 &frmRptDesignerAR::miVPropertiesList_Click);
    miVPropertiesList->setCheckable(true);
    miVDataSource = viewItem(QStringLiteral("miVDataSource"), QStringLiteral("Data So&urce"), &frmRptDesignerAR::miVDataSource_Click);
    miVFieldList = viewItem(QStringLiteral("miVFieldList"), QStringLiteral("&Field List"), &frmRptDesignerAR::miVFieldList_Click);
    miVSortingAndGrouping = viewItem(QStringLiteral("miVSortingAndGrouping"), QStringLiteral("&Sorting and Grouping"),
                                     &frmRptDesignerAR::miVSortingAndGrouping_Click);
    miVEditor = viewItem(QStringLiteral("miVEditor"), QStringLiteral("&Code Editor"), &frmRptDesignerAR::miVEditor_Click);
    mnuView->addSeparator()->setObjectName(QStringLiteral("miVSep2"));
    miVFullScreen = viewItem(QStringLiteral("miVFullScreen"), QStringLiteral("&Full Screen"), &frmRptDesignerAR::miVFullScreen_Click);
    mnuView->addSeparator()->setObjectName(QStringLiteral("miVSep3"));
    miVGrid = viewItem(QStringLiteral("miVGrid"), QStringLiteral("&Grid"), &frmRptDesignerAR::miVGrid_Click);
    miVToolbars = mnuView->addMenu(QStringLiteral("&Toolbars"));
    miVToolbars->setObjectName(QStringLiteral("miVToolbars"));
    // Inside this method the name hides the member band, which makes tool bars. This one makes a
    // menu item that starts out checked, matching bands that start out on show.
    const auto band = [this](const char* name, const QString& caption, void (frmRptDesignerAR::*handler)()) {
        QAction* a = miVToolbars->addAction(caption);
        a->setObjectName(QLatin1StringView(name));
        a->setCheckable(true);
        a->setChecked(true);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    miVTStandard = band("miVTStandard", QStringLiteral("&Standard"), &frmRptDesignerAR::miVTStandard_Click);
    miVTFormat = band("miVTFormat", QStringLiteral("&Format"), &frmRptDesignerAR::miVTFormat_Click);
    miVTToolbox = band("miVTToolbox", QStringLiteral("&Toolbox"), &frmRptDesignerAR::miVTToolbox_Click);
    miVRuler = viewItem(QStringLiteral("miVRuler"), QStringLiteral("R&uler"), &frmRptDesignerAR::miVRuler_Click);
    miVRuler->setCheckable(true);
    miVTOC = viewItem(QStringLiteral("miVTOC"), QStringLiteral("Ta&ble of Contents"), &frmRptDesignerAR::miVTOC_Click);
    miVTOC->setCheckable(true);
    miVStatusBar = viewItem(QStringLiteral("miVStatusBar"), QStringLiteral("&Status Bar"), &frmRptDesignerAR::miVStatusBar_Click);
}

frmRptDesignerAR* frmRptDesignerAR::open(const QVariantMap& args)
{
    // Null at the first call and again after the window has been destroyed.
    frmRptDesignerAR* w = instance().data();
    if (!w) {
        w = new frmRptDesignerAR;
        // Stored before Form_Load, which handles pending events through SetCurrentTab: a second
        // open arriving in the middle finds this window and does not make another.
        instance() = w;
        shell::showMaximizedChild(w);
        w->Form_Load();
    } else {
        shell::showOrBringForward(w);
    }
    const QString key = args.value(keys::designerFileOpen).toString();
    // Without a key in args the window is just brought up. FileOpen must not be called then, as it
    // takes an empty key as a request for its dialog.
    if (!key.isEmpty()) w->FileOpen(key);
    return w;
}

frmRptDesignerAR* frmRptDesignerAR::current()
{
    return instance().data();
}

void frmRptDesignerAR::setCommandLine(const QStringList& arguments)
{
    commandLine() = arguments;
}

frmRptDesignerAR::DragStarter frmRptDesignerAR::setDragStarter(DragStarter starter)
{
    // The starter in force is handed back so that the caller can restore it. An empty function
    // puts startDrag back, so the stored one can be called without a test.
    DragStarter old = dragStarter();
    dragStarter() = starter ? std::move(starter) : DragStarter(startDrag);
    return old;
}

// Looks through the six bands in turn and gives null when no action has the key. SetToolbarActions
// uses that to see what still has to be made, but callers such as UpdateToolbars use the result
// untested, so the keys they name have to exist once the constructor is done.
QAction* frmRptDesignerAR::button(const QString& key) const
{
    for (QToolBar* bar : {tbStandard, tbView, tbFormat, tbToolbox, tbAlign, tbViewer})
        for (QAction* a : bar->actions())
            if (a->objectName() == key) return a;
    return nullptr;
}

// The start-up, in its order; a failing step ends it there.
void frmRptDesignerAR::Form_Load()
{
    reportingErrors(where("Form_Load"), [this] {
        doc.reset();
        showTabs(1);
        // Opened before the first tcMain_TabClick, which hands conTmp on to the field list.
        conTmp = DesignerStore::open();
        tcMain_TabClick(1);
        settings_ = std::make_unique<CRegistry>();
        settings_->OpenKey(CRegistry::HKEY_CURRENT_USER, QStringLiteral("Software\\Ovik 2.0"));
        // On when the setting is missing, as the default is 1; a stored number other than 1 turns
        // it off.
        ShowFileDialogOnStartup = settings_->GetDWordValue(QStringLiteral("ShowFileDialogOnStartup"), 1) == 1;
        LoadMRU();
        // Display settings of the surface and the list: neither has them.
        ard->setDisplaySetting(0, 0);
        ard->setDisplaySetting(1, 0);
        plist->setDisplaySetting(false);
        cboViewZoom->clear();
        // The number goes with the item as its data: a percentage when positive, while -1 and -2
        // mark the two entries that fit the page to the window.
        const std::pair<const char*, int> zooms[] = {{" 25%", 25},  {" 50%", 50},  {"100%", 100}, {"125%", 125},
                                                     {"150%", 150}, {"175%", 175}, {"200%", 200}, {"400%", 400},
                                                     {"Page Width", -1}, {"Full Page", -2}};
        for (const auto& [text, zoom] : zooms) cboViewZoom->addItem(QLatin1StringView(text), zoom);
        LayoutFilePath.clear();
        LayoutFolder = Paths::programFolder();
        // Hiding its action takes the context menu off the menu bar, while the QMenu itself
        // remains for use.
        mnuContext->menuAction()->setVisible(false);
        SetToolbarActions();
        SetCurrentTab(0);
        // The dialog is made once; Form_Unload deletes it and sets the pointer back to null.
        if (!frmARProperties) {
            // The object properties dialog, kept hidden until a selection asks for it.
            frmARProperties = new QDialog(this);
            frmARProperties->setObjectName(QStringLiteral("frmARProperties"));
            frmARProperties->setWindowTitle(QStringLiteral("Properties"));
        }
        if (!isVisible()) show();
        doc.DesignState = 0;
        // Looked at last, so that a layout is loaded onto a surface the steps above have already
        // set up.
        const QString layout = layoutArgument();
        if (!layout.isEmpty()) OpenReportLayout(layout);
        // Otherwise the start-up file dialog, which shows nothing.
    });
}

void frmRptDesignerAR::LoadMRU()
{
    reportingErrors(where("LoadMRU"), [this] {
        for (int n = 1; n <= 5; ++n) {
            // Stored names count from 1 and the array from 0: MRU1 and MRU1DATE go to
            // RecentFiles[0], MRU5 and MRU5DATE to RecentFiles[4]. SaveMRU writes them back under
            // the same names.
            RecentFiles[size_t(n - 1)].fileName = settings_->GetStringValue(QStringLiteral("MRU%1").arg(n), QString());
            RecentFiles[size_t(n - 1)].date = settings_->GetStringValue(QStringLiteral("MRU%1DATE").arg(n), QString());
        }
    });
}

void frmRptDesignerAR::SaveMRU()
{
    reportingErrors(where("SaveMRU"), [this] {
        // There are no settings before Form_Load has made them, so a window closed without having
        // been loaded writes nothing.
        if (!settings_) return;
        for (int n = 1; n <= 5; ++n) {
            settings_->SetStringValue(QStringLiteral("MRU%1").arg(n), RecentFiles[size_t(n - 1)].fileName);
            settings_->SetStringValue(QStringLiteral("MRU%1DATE").arg(n), RecentFiles[size_t(n - 1)].date);
        }
    });
}

void frmRptDesignerAR::SetToolbarActions()
{
    reportingErrors(where("SetToolbarActions"), [this] {
        const struct {
            QToolBar* bar;
            const char* key;
            int code;
        } tags[] = {{tbFormat, "tFoBold", 45},         {tbFormat, "tFoItalic", 46},       {tbFormat, "tFoUnderline", 58},
                    {tbFormat, "tFoAlignLeft", 47},    {tbFormat, "tFoAlignCenter", 48},  {tbFormat, "tFoAlignRight", 49},
                    {tbFormat, "tFoBullets", 55},      {tbFormat, "tFoOutdent", 57},      {tbFormat, "tFoIndent", 56},
                    {tbAlign, "tFoBringToFront", 39},  {tbAlign, "tFoSendToBack", 40},    {tbAlign, "tFoALefts", 22},
                    {tbAlign, "tFoACenters", 24},      {tbAlign, "tFoARights", 23},       {tbAlign, "tFoATops", 25},
                    {tbAlign, "tFoAMiddles", 26},      {tbAlign, "tFoABottoms", 27},      {tbAlign, "tFoAToGrid", 28},
                    {tbAlign, "tFoSWidths", 30},       {tbAlign, "tFoSHeights", 31},      {tbAlign, "tFoSBoth", 32},
                    {tbAlign, "tFoLockControls", 41}};
        for (const auto& t : tags) {
            const QString key = QLatin1StringView(t.key);
            // A button already there is reused and just gets its code, so running this again makes
            // no second set.
            QAction* a = button(key);
            if (!a) {
                // The band's buttons come with their commands; the tag is the action's code.
                a = t.bar->addAction(key);
                a->setObjectName(key);
            }
            a->setData(t.code);
        }
    });
}

void frmRptDesignerAR::showTabs(int current)
{
    // With the bar's signals blocked and shownTab_ at -1, removing and adding tabs cannot pass for
    // a user's choice, which would save and load reports in the middle of the rebuild.
    const QSignalBlocker quiet(tcMain);
    shownTab_ = -1;
    while (tcMain->count() > 0) tcMain->removeTab(0);
    for (int k = 1; k <= doc.tabCount(); ++k) {
        const DesignerTab& t = doc.tab(k);
        const int i = tcMain->addTab(tabIcon(t.image), t.caption);
        tcMain->setTabData(i, t.key);
    }
    // current counts from 1 and is held within the bar: 3 with two tabs gives index 1, the last
    // one.
    const int index = qBound(0, current - 1, tcMain->count() - 1);
    tcMain->setCurrentIndex(index);
    // The new index has been set without a signal, so nothing was loaded. Putting the matching
    // report on the surface is left to the caller.
    shownTab_ = index;
}

void frmRptDesignerAR::tcMain_BeforeClick(int lTab)
{
    // Tab lTab belongs to slot lTab - 1, so leaving the first tab writes to slot 0.
    reportingErrors(where("tcMain_BeforeClick"), [&] { ard->saveTo(doc.slotReport(lTab - 1)); });
}

void frmRptDesignerAR::tcMain_TabClick(int lTab)
{
    reportingErrors(where("tcMain_TabClick"), [&] {
        // Another tab shown is no change: the document stays changed or not.
        const bool changed = ard->changed();
        ard->loadFrom(doc.slotReport(lTab - 1));
        ard->setChanged(changed);
        FillFieldList(fieldListKey(doc.tab(lTab)), conTmp);
    });
}

// The conTmp parameter hides the member of that name, so the rows are read over the connection the
// caller gives, together with cnCompany.
void frmRptDesignerAR::FillFieldList(const QString& key, const DbConn& conTmp)
{
    reportingErrors(where("FillFieldList"), [&] {
        // Emptied before the rows are read, so a failed read leaves an empty tree and not the
        // fields of another tab.
        tv->clear();
        const FieldTree tree = FieldTree::fill(fieldRows(key, conTmp, cnCompany()));
        for (const FieldTree::Group& g : tree.sortedGroups()) {
            auto* node = new QTreeWidgetItem(tv, {g.text});
            node->setData(0, Qt::UserRole, g.key);
            // The bold font is more than looks: tv_MouseDown tells a group from a field by it, and
            // a group cannot be dragged.
            QFont f = node->font(0);
            f.setBold(true);
            node->setFont(0, f);
            for (const QString& field : g.fields) new QTreeWidgetItem(node, {field});
            node->setExpanded(true);
        }
    });
}

// Asks before the present report is replaced. False means the caller has to stop, and comes from
// Cancel alone; an unchanged report is passed without a question.
bool frmRptDesignerAR::askToSave()
{
    if (!ard->changed()) return true;
    const MsgResult r = MsgBox(QStringLiteral("Save changes to the report?"), MsgIcon::Question, MsgButtons::YesNoCancel,
                               QStringLiteral("Save"));
    if (r == MsgResult::Cancel) return false;
    if (r == MsgResult::Yes) FileSave();
    return true;
}

bool frmRptDesignerAR::NewReport()
{
    return reportingErrors(
        where("NewReport"),
        [this] {
            if (!askToSave()) return false;
            // The dialog works on doc, so the action is set to 0 before it runs. If it is still 0
            // afterwards, the dialog was given up and the report on the surface stays.
            doc.lAction = 0;
            frmARNew dialog(doc, this);
            dialog.SetReport(&ard->report(), conTmp);
            // Tells the shared dialog its job: 1 here for a new report, 2 in FileOpen for a stored
            // one.
            dialog.lOpenType = 1;
            dialog.Form_Load();
            shell::runDialog(dialog);
            if (doc.lAction == 0) return false;
            doc.lAction = 0;
            {
                // Checked again, and taken, inside the save's transaction.
                TransactionScope read(cnCompany());
                // The braces end the transaction right after this, so it is not held open while
                // the template is built.
                doc.CurrentRptID = nextFreeBlock(cnCompany(), 1);
            }
            if (doc.sReportCategory.isEmpty() || doc.sReportType.isEmpty() || doc.mRPTID.isEmpty()) return false;
            // The chosen key names the template. The report's own number is the free one just
            // taken into CurrentRptID.
            const qint32 templateId = keyId(doc.mRPTID);
            ard->clear();
            doc.startMain(doc.mRPTID, templateId);
            showTabs(1);
            auto built = std::make_unique<rk::Report>();
            ARTemplate().BuildMain(*built, templateId, conTmp);
            // Loaded before setMain, because the move there leaves built empty.
            ard->loadFrom(*built);
            doc.setMain(std::move(built), QStringLiteral("0"));
            // Ends with showTabs(1), which brings in the tabs of the sub-reports and keeps the
            // main one chosen.
            LoadSubReports(doc.mRPTID, conTmp);
            FillFieldList(fieldListKey(doc.tab(1)), conTmp);
            // 1 marks a report made from a template. FileSave passes this on, so that its dialog
            // can tell a new report from a stored one.
            doc.DesignState = 1;
            // Cleared after the loading is done, so a report nobody has edited does not bring up
            // the save question.
            ard->setChanged(false);
            return true;
        },
        false);
}

void frmRptDesignerAR::FileOpen(const QString& key, const QString& type, const QString& category)
{
    reportingErrors(where("FileOpen"), [&] {
        // Works in the design view only; during a preview the call ends here without a message.
        if (CurrentView != 0) return;
        // A changed report is not replaced without the question.
        if (!askToSave()) return;
        if (key.isEmpty()) {
            doc.lAction = 0;
            frmARNew dialog(doc, this);
            dialog.SetReport(&ard->report(), conTmp);
            dialog.lOpenType = 2;
            dialog.Form_Load();
            shell::runDialog(dialog);
            if (doc.lAction == 0 || doc.sReportCategory.isEmpty() || doc.sReportType.isEmpty() || doc.mRPTID.isEmpty())
                return;
        } else {
            // The catalogue names the report alone: its type and category are
            // its catalogue row's.
            const qint32 id = keyId(key);
            const StoredKind stored = storedKind(cnCompany(), id);
            // An empty type ends the open before doc is touched, so the present report stays as it
            // was.
            if (stored.type.isEmpty()) return;
            // The key is the number with "2-" in front: 15 becomes "2-15", from which keyId gets
            // 15 again for CurrentRptID.
            doc.mRPTID = QStringLiteral("2-") + QString::number(id);
            // A type or category passed by the caller goes before the stored one.
            doc.sReportType = type.isEmpty() ? stored.type : type;
            doc.sReportCategory = category.isEmpty() ? stored.category : category;
            doc.lAction = 1;
        }
        doc.CurrentRptID = keyId(doc.mRPTID);
        ard->clear();
        doc.startMain(doc.mRPTID, doc.CurrentRptID);
        showTabs(1);
        auto built = std::make_unique<rk::Report>();
        ARBuilder().BuildMain(*built, doc.CurrentRptID);
        // As in NewReport, the surface reads the report while built still owns it; setMain takes
        // it over on the next line.
        ard->loadFrom(*built);
        doc.setMain(std::move(built), doc.mRPTID);
        LoadSubReports(doc.mRPTID, DbConn());
        FillFieldList(doc.mRPTID, conTmp);
        // 2 marks a stored report, which FileSave tells its dialog is not new.
        doc.DesignState = 2;
    });
}

void frmRptDesignerAR::LoadSubReports(const QString& key, const DbConn& conTmp)
{
    // The error is reported and goes no further, so the tabs are still rebuilt below and the
    // caller carries on with its own steps.
    try {
        doc.LoadSubReports(key, conTmp);
    } catch (...) {
        ErrorIn(where("LoadSubReports"));
    }
    // The tabs made before a failure stay.
    showTabs(1);
}

void frmRptDesignerAR::FileSave()
{
    reportingErrors(where("FileSave"), [this] {
        if (CurrentView != 0) return;
        // Counted from 1 and kept, so that the same tab is chosen again once the bar has been
        // rebuilt.
        const int selected = tcMain->currentIndex() + 1;
        // The newest edits of the tab on show exist on the surface alone, so they go to their slot
        // before slotCopies is taken.
        ard->saveTo(doc.slotReport(selected - 1));
        doc.prepareSave();
        frmARSave dialog(doc, this);
        dialog.SetReport(doc.CurrentRptID, doc.mRPTID, doc.sReportType, doc.sReportCategory, doc.slotCopies(),
                         doc.sourceIds(), doc.DesignState == 1);
        dialog.Form_Load();
        // Set to 0 right before the run, so another value afterwards comes from the dialog. When
        // it is given up, the changed mark stays and a later close asks again. closeEvent reads
        // the same field.
        doc.lAction = 0;
        shell::runDialog(dialog);
        if (doc.lAction == 0) return;
        // The document is now the stored report: the next save updates it.
        doc.becomeStored(dialog.savedIds());
        // becomeStored may have given the tabs other keys, so the bar is rebuilt from doc, and the
        // field list below is filled by the key now in force.
        showTabs(selected);
        ard->setChanged(false);
        FillFieldList(fieldListKey(doc.tab(selected)), conTmp);
    });
}

void frmRptDesignerAR::FileSaveAs()
{
    reportingErrors(where("FileSaveAs"), [this] {
        shell::FileRequest r;
        // The chooser starts in the folder of the layout opened last, which OpenReportLayout has
        // noted, or in the program folder when there has been none.
        r.parent = this;
        r.folder = LayoutFolder;
        r.filters = {QStringLiteral("ActiveReports Layout (*.rpx)")};
        r.defaultSuffix = QStringLiteral("rpx");
        const QString path = shell::chooseSaveFile(r);
        // The chosen name takes the surface's layout as our layout file.
        if (!path.isEmpty()) rk::LayoutFile::save(ard->report(), path);
    });
}

void frmRptDesignerAR::SaveAsTemplate() {}

void frmRptDesignerAR::FileExport()
{
    reportingErrors(where("FileExport"), [this] {
        const rk::PageDocument* pages = arv->pages();
        if (!pages || pages->pageCount() == 0) return;
        // The export dialog comes with the export's own command.
    });
}

void frmRptDesignerAR::OpenReportLayout(const QString& path)
{
    reportingErrors(where("OpenReportLayout"), [&] {
        // A path that is no file is passed over without a message; it may come straight from the
        // command line.
        if (!QFileInfo(path).isFile()) return;
        ard->loadFrom(*rk::LayoutFile::load(path));
        LayoutFilePath = path;
        // Both separators are looked for and the later one counts. The folder keeps its separator:
        // "a/b\c.rpx" gives "a/b\", and a bare "c.rpx" gives an empty folder.
        const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
        LayoutFolder = slash < 0 ? QString() : path.left(slash + 1);
    });
}

void frmRptDesignerAR::SetCurrentTab(int view)
{
    reportingErrors(where("SetCurrentTab"), [&] {
        // Set first, because UpdateToolbars reads it, and so can a handler that processEvents lets
        // in below.
        CurrentView = view;
        for (int i = 0; i < 2; ++i) {
            QLabel* l = lblTab[size_t(i)];
            QPalette p = l->palette();
            // The label of the chosen view takes the button colours; the other one goes dark with
            // white text, like the strip behind it.
            const bool chosen = i == view;
            p.setColor(QPalette::Window, chosen ? palette().color(QPalette::Button) : SelectorBack);
            p.setColor(QPalette::WindowText, chosen ? palette().color(QPalette::ButtonText) : QColor(Qt::white));
            l->setPalette(p);
        }
        picARD->setVisible(view == 0);
        picARV->setVisible(view != 0);
        // The panes fill the whole client area and the selector lies over them, so it has to be on
        // top or a pane would cover it.
        picBottom->raise();
        // Lets the events of the pane just shown run before its contents are laid out below.
        QCoreApplication::processEvents();
        if (view == 0) {
            ViewDesign();
            picARD_Resize();
        } else {
            ViewPreview();
            picARV_Resize();
        }
        UpdateToolbars();
        UpdateMenus();
    });
}

void frmRptDesignerAR::ViewDesign()
{
    reportingErrors(where("ViewDesign"), [this] {
        // A report left from a preview is stopped before its pages are dropped. At start-up there
        // is none and the viewer is left alone.
        if (arv->report()) {
            arv->cancel();
            arv->clear();
        }
        UpdateToolbars();
        UpdateMenus();
    });
}

void frmRptDesignerAR::ViewPreview()
{
    reportingErrors(where("ViewPreview"), [this] {
        // The report on the surface as it stands; its sub-reports' copies
        // and their data come with the preview's own steps.
        ard->saveTo(doc.slotReport(tcMain->currentIndex()));
        // The viewer gets a clone, so the preview and later edits on the surface do not work on
        // one and the same report.
        arv->setReport(ard->report().clone());
        UpdateToolbars();
        UpdateMenus();
    });
}

void frmRptDesignerAR::UpdateToolbars()
{
    reportingErrors(where("UpdateToolbars"), [this] {
        button(QStringLiteral("tVDesign"))->setChecked(CurrentView == 0);
        button(QStringLiteral("tVPreview"))->setChecked(CurrentView != 0);
        button(QStringLiteral("tVGrid"))->setChecked(ard->grid());
        // isVisibleTo tells whether the list would show if its pane did. isVisible would be false
        // for everything in a hidden pane, and the button would come up during a preview although
        // the list is still switched on.
        button(QStringLiteral("tVPropertiesList"))->setChecked(plist->isVisibleTo(picARD));
        button(QStringLiteral("tVToolbox"))->setChecked(tbToolbox->isVisibleTo(cbARD));
        button(QStringLiteral("tVFieldsList"))->setChecked(tv->isVisibleTo(picARD));
        button(QStringLiteral("tvuRuler"))->setChecked(arv->rulerShown());
        button(QStringLiteral("tvuTOC"))->setChecked(arv->tocShown());
    });
}

void frmRptDesignerAR::UpdateMenus() {}

void frmRptDesignerAR::SetMenuItemStatus(QAction* item, int code)
{
    reportingErrors(where("SetMenuItemStatus"), [&] {
        // The status holds two bits, 1 for enabled and 2 for checked: 3 gives an item that is
        // enabled and checked, 1 one that is enabled and unchecked.
        const int status = ard->status(code);
        item->setEnabled(status & 1);
        item->setCheckable(true);
        item->setChecked(status & 2);
    });
}

void frmRptDesignerAR::SetToolbarButtonStatus(QAction* button, int code)
{
    // A failed read leaves the button as it is.
    int status = 0;
    try {
        status = ard->status(code);
    } catch (...) {
        status = 0;
    }
    // The same two bits as in SetMenuItemStatus; a status of 0 disables the button and takes its
    // check away.
    button->setEnabled(status & 1);
    button->setChecked(status & 2);
}

// Collects what the layout functions need, with the pixel sizes of the widgets converted to twips.
// applyPane turns the result back into pixels.
PaneSizes frmRptDesignerAR::paneSizes() const
{
    PaneSizes p;
    p.innerWidth = twips(picARD->width());
    p.outerWidth = p.innerWidth;
    p.innerHeight = twips(picARD->height());
    p.bottomHeight = twips(picBottom->height());
    // The height the rows ask for, not the height the bar has now, so a bar that has not been laid
    // out yet does not squeeze its buttons.
    p.coolBarHeight = twips(cbARD->sizeHint().height());
    p.splitterWidth = twips(imgSplitter->width());
    p.fieldListVisible = tv->isVisibleTo(picARD);
    p.propertyListVisible = plist->isVisibleTo(picARD);
    return p;
}

void frmRptDesignerAR::SizeControls(float& left)
{
    // Each step on its own, a failing one passed over (the layout's rule).
    containingErrors(where("SizeControls"), [&] {
        // The qualified name reaches the free function that does the arithmetic; without it the
        // name would mean this method. The former pane_ goes in, and its successor replaces it
        // before applyPane reads it.
        pane_ = designer::SizeControls(left, paneSizes(), pane_);
        applyPane();
    });
}

void frmRptDesignerAR::applyPane()
{
    // The layout can turn the property list off. The widget, the menu item and the button then
    // change together, so none of them shows a state the others do not have.
    if (!pane_.propertyListVisible && plist->isVisibleTo(picARD)) {
        plist->hide();
        miVPropertiesList->setChecked(false);
        button(QStringLiteral("tVPropertiesList"))->setChecked(false);
    }
    button(QStringLiteral("tVFieldsList"))->setChecked(pane_.fieldsButtonPressed);
    cbARD->setGeometry(pixels(pane_.cbARD));
    tcMain->setGeometry(pixels(pane_.tcMain));
    tv->setGeometry(pixels(pane_.tv));
    ard->setGeometry(pixels(pane_.ard));
    imgSplitter->setGeometry(pixels(pane_.imgSplitter).adjusted(0, 0, 0, 0));
    // The width is set again in pixels, as 5 pixels sent through twips and back could round to
    // another number.
    imgSplitter->resize(SplitterPixels, imgSplitter->height());
    plist->setGeometry(pixels(pane_.plist));
    tv->raise();
    // Raised after the tree, so the surface is on top where the two meet.
    ard->raise();
}

void frmRptDesignerAR::picARD_Resize()
{
    containingErrors(where("picARD_Resize"), [this] {
        // SizeControls takes the edge by reference, so it needs a variable and not the bare result
        // of the call.
        float left = resizedSplitterLeft(paneSizes());
        SizeControls(left);
    });
}

void frmRptDesignerAR::picARV_Resize()
{
    containingErrors(where("picARV_Resize"), [this] {
        const int bottom = picBottom->height();
        // The selector, the viewer's band and the viewer are stacked from the top. With a selector
        // of 20 pixels and a band of 30 the viewer starts at 50, and at 20 when the band is
        // hidden.
        const int top = bottom + (cbARV->isVisibleTo(picARV) ? cbARV->sizeHint().height() : 0);
        cbARV->setGeometry(0, bottom, picARV->width(), cbARV->sizeHint().height());
        // The floor of 0 keeps the height from turning negative in a pane lower than its bars.
        arv->setGeometry(0, top, picARV->width(), std::max(0, picARV->height() - top));
    });
}

void frmRptDesignerAR::Form_Resize()
{
    containingErrors(where("Form_Resize"), [this] {
        QWidget* client = picARD->parentWidget();
        // A new size makes Qt send the pane a resize event, from which eventFilter calls
        // picARD_Resize or picARV_Resize. The contents are therefore not laid out here.
        picARD->setGeometry(0, 0, client->width(), client->height());
        picARV->setGeometry(0, 0, client->width(), client->height());
        // Despite the member's name the strip lies along the top edge, across both panes.
        picBottom->setGeometry(0, 0, client->width(), twipsToPixels(ViewSelectorHeight));
        picBottom->raise();
    });
}

void frmRptDesignerAR::resizeEvent(QResizeEvent* e)
{
    // No layout work is done at this point; it starts from the client widget's own resize in
    // eventFilter.
    QWidget::resizeEvent(e);
}

void frmRptDesignerAR::lblTab_Click(int index)
{
    SetCurrentTab(index);
}

void frmRptDesignerAR::imgSplitter_MouseDown(float)
{
    reportingErrors(where("imgSplitter_MouseDown"), [this] {
        // The bar starts on the splitter with half its width, so 5 pixels give 2. The lower limits
        // of 1 keep it from vanishing on a very small splitter.
        picSplitter->setGeometry(imgSplitter->x(), imgSplitter->y(), std::max(1, imgSplitter->width() / 2),
                                 std::max(1, imgSplitter->height() - twipsToPixels(20)));
        picSplitter->show();
        picSplitter->raise();
        SplitterDragging = true;
        dragLeft_ = twips(imgSplitter->x());
    });
}

void frmRptDesignerAR::imgSplitter_MouseMove(float x)
{
    reportingErrors(where("imgSplitter_MouseMove"), [&] {
        // Without a press on the splitter before it, a move has nothing to drag.
        if (!SplitterDragging) return;
        // x is measured from the splitter, which does not move until the release, so its left edge
        // is the same origin for each move of one drag.
        dragLeft_ = splitterDragLeft(twips(imgSplitter->x()), x, twips(width()));
        picSplitter->move(twipsToPixels(int(dragLeft_)), picSplitter->y());
    });
}

void frmRptDesignerAR::imgSplitter_MouseUp()
{
    reportingErrors(where("imgSplitter_MouseUp"), [this] {
        if (!SplitterDragging) return;
        // Taken from the moving bar. After a press and release without a move it still stands
        // where the splitter is, and the panes are laid out at that place.
        float left = twips(picSplitter->x());
        SizeControls(left);
        picSplitter->hide();
        SplitterDragging = false;
    });
}

void frmRptDesignerAR::tv_MouseDown(Qt::MouseButtons button, Qt::KeyboardModifiers, float, float)
{
    reportingErrors(where("tv_MouseDown"), [&] {
        // Reads the current item, so eventFilter has to make the pressed node current before it
        // calls this.
        const QTreeWidgetItem* node = tv->currentItem();
        // button holds the buttons that are down, and the comparison asks for the left one alone:
        // left and right together arm no drag. A field's text in tvTag is what lets tv_MouseMove
        // start one, and an empty tvTag prevents it.
        if (tv->topLevelItemCount() > 0 && button == Qt::LeftButton && node && !node->font(0).bold()) tvTag = node->text(0);
        else tvTag.clear();
    });
}

void frmRptDesignerAR::tv_MouseMove(Qt::MouseButtons button, Qt::KeyboardModifiers, float x, float y)
{
    reportingErrors(where("tv_MouseMove"), [&] {
        if (button == Qt::LeftButton && !tvTag.isEmpty()) {
            // The pointer's place in the tree is shifted by the tree's own place and a small gap,
            // which keeps the label beside the pointer: with the tree at 0, an x of 300 puts it at
            // 350.
            const float left = twips(tv->x()) + x + 50;
            const float top = twips(tcMain->y()) + twips(picARD->y()) + y + twips(picBottom->height()) + 135;
            lblDrag->move(twipsToPixels(int(left)), twipsToPixels(int(top)));
            lblDrag->setText(tvTag);
            lblDrag->adjustSize();
            lblDrag->show();
            lblDrag->raise();
            if (!dragging_) {
                // Set before the starter is called, since a running drag goes on handling events.
                // A move that arrives meanwhile shifts the label and does not start a second drag.
                dragging_ = true;
                dragStarter()(lblDrag, tvTag);
            }
        } else {
            // A drag takes the mouse over, so the tree may get no release for it. The first move
            // without the left button resets the state instead.
            dragging_ = false;
            lblDrag->hide();
            tvTag.clear();
        }
    });
}

void frmRptDesignerAR::tv_MouseUp(Qt::MouseButtons, Qt::KeyboardModifiers, float, float)
{
    reportingErrors(where("tv_MouseUp"), [this] {
        dragging_ = false;
        tvTag.clear();
    });
}

void frmRptDesignerAR::miVDesignView_Click()
{
    SetCurrentTab(0);
}

void frmRptDesignerAR::miVPrintPreview_Click()
{
    SetCurrentTab(1);
}

void frmRptDesignerAR::miVPropertiesList_Click()
{
    reportingErrors(where("miVPropertiesList_Click"), [this] {
        // The new state comes from the widget and not from the menu item's check, because a click
        // on the button leaves the menu item as it was.
        const bool v = !plist->isVisibleTo(picARD);
        plist->setVisible(v);
        picARD_Resize();
        miVPropertiesList->setChecked(v);
        button(QStringLiteral("tVPropertiesList"))->setChecked(v);
    });
}

void frmRptDesignerAR::miVDataSource_Click()
{
    // The data source dialog comes with its own command.
}

void frmRptDesignerAR::miVFieldList_Click()
{
    reportingErrors(where("miVFieldList_Click"), [this] {
        const bool v = !tv->isVisibleTo(picARD);
        tv->setVisible(v);
        button(QStringLiteral("tVFieldsList"))->setChecked(v);
        // Comes after setVisible, because paneSizes reads the tree's visibility to share out the
        // width.
        picARD_Resize();
    });
}

void frmRptDesignerAR::miVSortingAndGrouping_Click()
{
    // The sorting and grouping dialog comes with its own command.
}

void frmRptDesignerAR::miVEditor_Click()
{
    reportingErrors(where("miVEditor_Click"), [this] { ard->execute(21); });
}

void frmRptDesignerAR::miVFullScreen_Click()
{
    reportingErrors(where("miVFullScreen_Click"), [this] { ard->execute(20); });
}

void frmRptDesignerAR::miVGrid_Click()
{
    reportingErrors(where("miVGrid_Click"), [this] {
        ard->setGrid(!ard->grid());
        // Read back from the surface, so the button shows the state really in force.
        button(QStringLiteral("tVGrid"))->setChecked(ard->grid());
    });
}

// Turns a band on or off from its own visibility within cbARD, which also works while the design
// pane is hidden.
void frmRptDesignerAR::toggleBand(QToolBar* bar, QAction* item)
{
    const bool v = !bar->isVisibleTo(cbARD);
    bar->setVisible(v);
    item->setChecked(v);
}

void frmRptDesignerAR::miVTStandard_Click()
{
    reportingErrors(where("miVTStandard_Click"), [this] { toggleBand(tbStandard, miVTStandard); });
}

void frmRptDesignerAR::miVTFormat_Click()
{
    reportingErrors(where("miVTFormat_Click"), [this] { toggleBand(tbFormat, miVTFormat); });
}

void frmRptDesignerAR::miVTToolbox_Click()
{
    reportingErrors(where("miVTToolbox_Click"), [this] {
        toggleBand(tbToolbox, miVTToolbox);
        // The toolbox has a button in the view band besides its menu item, so that one is brought
        // into line too.
        button(QStringLiteral("tVToolbox"))->setChecked(tbToolbox->isVisibleTo(cbARD));
        picARD_Resize();
    });
}

void frmRptDesignerAR::miVRuler_Click()
{
    reportingErrors(where("miVRuler_Click"), [this] {
        const bool v = !arv->rulerShown();
        arv->setRulerShown(v);
        // The menu item and the button in the viewer's band both lead here and a click changes
        // just one of them, so both are set from the same value.
        miVRuler->setChecked(v);
        button(QStringLiteral("tvuRuler"))->setChecked(v);
    });
}

void frmRptDesignerAR::miVTOC_Click()
{
    reportingErrors(where("miVTOC_Click"), [this] {
        const bool v = !arv->tocShown();
        arv->setTocShown(v);
        miVTOC->setChecked(v);
        button(QStringLiteral("tvuTOC"))->setChecked(v);
    });
}

void frmRptDesignerAR::miVStatusBar_Click() {}

bool frmRptDesignerAR::eventFilter(QObject* watched, QEvent* e)
{
    // Events of the parts while the window is still being built.
    if (!tv || !arv || unloaded_) return QWidget::eventFilter(watched, e);
    const QEvent::Type t = e->type();
    if (t == QEvent::Resize) {
        // A resize goes down in two steps: the client's sets the frames of the panes, and a pane's
        // own sets what is inside it.
        if (watched == picARD->parentWidget()) Form_Resize();
        else if (watched == picARD) picARD_Resize();
        else if (watched == picARV) picARV_Resize();
    } else if (watched == tv->viewport() &&
               (t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease)) {
        // The condition above lets through mouse events alone, which makes the cast valid.
        auto* m = static_cast<QMouseEvent*>(e);
        const float x = twips(int(m->position().x())), y = twips(int(m->position().y()));
        if (t == QEvent::MouseButtonPress) {
            // The node under the press is the one chosen.
            if (QTreeWidgetItem* n = tv->itemAt(m->position().toPoint())) tv->setCurrentItem(n);
            tv_MouseDown(m->buttons(), m->modifiers(), x, y);
        } else if (t == QEvent::MouseMove) {
            tv_MouseMove(m->buttons(), m->modifiers(), x, y);
        } else {
            // A release passes button, the one let go, because buttons no longer contains it. The
            // press and the move pass all buttons still down.
            tv_MouseUp(m->button(), m->modifiers(), x, y);
        }
    } else if (watched == imgSplitter) {
        // Cast before the type is known, so m may be used only inside the three branches below
        // that test for a mouse event.
        auto* m = static_cast<QMouseEvent*>(e);
        if (t == QEvent::MouseButtonPress) imgSplitter_MouseDown(twips(int(m->position().x())));
        else if (t == QEvent::MouseMove) imgSplitter_MouseMove(twips(int(m->position().x())));
        else if (t == QEvent::MouseButtonRelease) imgSplitter_MouseUp();
    } else if (t == QEvent::MouseButtonPress) {
        for (int i = 0; i < 2; ++i)
            if (watched == lblTab[size_t(i)]) {
                lblTab_Click(i);
                // True ends the event here, so the label gets no press of its own.
                return true;
            }
    }
    // The events handled above go on to their widgets as well, so the tree still selects and
    // scrolls. A press on one of the two view labels is the exception.
    return QWidget::eventFilter(watched, e);
}

void frmRptDesignerAR::closeEvent(QCloseEvent* e)
{
    // Once unloaded, a further close event is accepted without the question.
    if (!unloaded_) {
        bool close = true;
        reportingErrors(where("Form_QueryUnload"), [&] {
            if (!ard->changed()) return;
            const MsgResult r = MsgBox(QStringLiteral("Save changes to the report?"), MsgIcon::Question,
                                       MsgButtons::YesNoCancel, QStringLiteral("Save"));
            if (r == MsgResult::Cancel) {
                close = false;
            } else if (r == MsgResult::Yes) {
                // Save works in the design view: the preview gives way first.
                if (CurrentView != 0) SetCurrentTab(0);
                FileSave();
                // FileSave leaves lAction at 0 when its dialog is given up. The window then stays
                // open, with the edits still on the surface.
                close = doc.lAction == 1;
            }
        });
        if (!close) {
            e->ignore();
            return;
        }
        Form_Unload();
    }
    e->accept();
}

void frmRptDesignerAR::Form_Unload()
{
    // Set first: from here on eventFilter leaves events alone, and the destructor does not run
    // this a second time.
    unloaded_ = true;
    // Writes through settings_, so it has to come before the reset below.
    SaveMRU();
    delete frmARProperties;
    frmARProperties = nullptr;
    settings_.reset();
    // A store that was not opened has nothing to close. The handle is replaced afterwards, so the
    // member no longer refers to the closed connection.
    if (conTmp.isValid()) closeConnection(conTmp.name());
    conTmp = DbConn();
}
