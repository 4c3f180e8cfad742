#include "frmRptDesignerAR.h"

#include "ARBuilder.h"
#include "DesignerPreview.h"
#include "DesignerStore.h"
#include "CommandState.h"
#include "DesignerCommands.h"
#include "DialogTable.h"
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
#include "frmARProperties.h"
#include "frmARSave.h"
#include "model/LayoutFile.h"
#include "widgets/DesignSurface.h"
#include "widgets/PropertyList.h"
#include "widgets/ReportViewer.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QCursor>
#include <QDrag>
#include <QKeyEvent>
#include <QFocusEvent>
#include <QFileInfo>
#include <QFontDatabase>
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

QString where(const char* procedure)
{
    return Name + u'.' + QLatin1StringView(procedure);
}

QPointer<frmRptDesignerAR>& instance()
{
    static QPointer<frmRptDesignerAR> w;
    return w;
}

QStringList& commandLine()
{
    static QStringList args = QCoreApplication::arguments().mid(1);
    return args;
}

void startDrag(QWidget* source, const QString& text)
{
    auto* drag = new QDrag(source);
    auto* data = new QMimeData;
    data->setText(text);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
    source->hide();
}

frmRptDesignerAR::DragStarter& dragStarter()
{
    static frmRptDesignerAR::DragStarter s = startDrag;
    return s;
}

void popUp(QMenu* menu)
{
    menu->exec(QCursor::pos());
}

frmRptDesignerAR::MenuRunner& menuRunner()
{
    static frmRptDesignerAR::MenuRunner r = popUp;
    return r;
}

bool isEnter(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// The pictures of the main tab and of a sub-report's tab.
QIcon tabIcon(int image)
{
    return QApplication::style()->standardIcon(image == SubReportTabImage ? QStyle::SP_FileLinkIcon : QStyle::SP_FileIcon);
}

QRect pixels(const QRectF& twips)
{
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
    return {};
}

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
    client->installEventFilter(this);

    picARD = new QWidget(client);
    picARD->setObjectName(QStringLiteral("picARD"));
    picARV = new QWidget(client);
    picARV->setObjectName(QStringLiteral("picARV"));
    picARV->hide();
    picBottom = new QWidget(client);
    picBottom->setObjectName(QStringLiteral("picBottom"));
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
    if (!unloaded_) Form_Unload();
}

QToolBar* frmRptDesignerAR::band(const char* name, QWidget* parent)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QLatin1StringView(name));
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ToolBand& b : toolBands()) {
        if (qstrcmp(b.name, name) != 0) continue;
        for (const ToolButton& t : b.buttons) {
            const QString key = QLatin1StringView(t.key);
            if (t.style == ToolButton::Separator) {
                bar->addSeparator();
                continue;
            }
            if (t.style == ToolButton::Placeholder) {
                QAction* a = bar->addWidget(placeholder(key, t.width));
                a->setObjectName(key);
                if (!key.isEmpty()) buttons_.insert(key, a);
                continue;
            }
            QAction* a = bar->addAction(QLatin1StringView(t.text));
            a->setObjectName(key);
            a->setToolTip(QLatin1StringView(t.tip));
            a->setCheckable(t.checkable);
            a->setEnabled(t.enabled);
            buttons_.insert(key, a);
            connect(a, &QAction::triggered, this, [this, band = b.name, key] { buttonClick(band, key); });
            // A button the bands give no tip shows none (an action's tip is its text otherwise).
            if (!*t.tip)
                if (QWidget* w = bar->widgetForAction(a)) {
                    w->setProperty("noTip", true);
                    w->installEventFilter(this);
                }
            if (t.style == ToolButton::Group) {
                if (!toolboxGroup) {
                    toolboxGroup = new QActionGroup(this);
                    toolboxGroup->setExclusive(true);
                }
                toolboxGroup->addAction(a);
            }
        }
    }
    return bar;
}

// The boxes a placeholder holds, in a slot of its width.
QWidget* frmRptDesignerAR::placeholder(const QString& key, int widthTwips)
{
    auto* slot = new QWidget;
    slot->setObjectName(key.isEmpty() ? QStringLiteral("findSlot") : key + QStringLiteral("Slot"));
    slot->setFixedWidth(twipsToPixels(widthTwips));
    auto* row = new QHBoxLayout(slot);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const auto box = [&](const char* name, int stretch) {
        auto* c = new QComboBox(slot);
        c->setObjectName(QLatin1StringView(name));
        // A text no entry has (a zoom, a font this system lacks) is still shown.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->lineEdit()->setReadOnly(true);
        row->addWidget(c, stretch);
        return c;
    };
    const auto line = [&](const char* name, const QString& text) {
        auto* l = new QLineEdit(text, slot);
        l->setObjectName(QLatin1StringView(name));
        row->addWidget(l);
        return l;
    };
    if (key == u"tfoFont") {
        cboFoStyle = box("cboFoStyle", 3);
        cboFoFontName = box("cboFoFontName", 5);
        cboFoFontSize = box("cboFoFontSize", 2);
    } else if (key == u"tvuZoom") {
        cboViewZoom = box("cboViewZoom", 1);
    } else if (key == u"tvuPageNumber") {
        txtViewPageNumber = line("txtViewPageNumber", QStringLiteral("1"));
    } else {
        txtViewFind = line("txtViewFind", QString());
    }
    return slot;
}

void frmRptDesignerAR::buildDesignPane()
{
    cbARD = new QWidget(picARD);
    cbARD->setObjectName(QStringLiteral("cbARD"));
    tbStandard = band("tbStandard", cbARD);
    tbView = band("tbView", cbARD);
    tbFormat = band("tbFormat", cbARD);
    tbToolbox = band("tbToolbox", cbARD);
    tbAlign = band("tbAlign", cbARD);
    button(QStringLiteral("tbxSelect"))->setChecked(true);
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
    connect(cboFoStyle, &QComboBox::activated, this, &frmRptDesignerAR::cboFoStyle_Click);
    connect(cboFoFontName, &QComboBox::activated, this, &frmRptDesignerAR::cboFoFontName_Click);
    connect(cboFoFontSize, &QComboBox::activated, this, &frmRptDesignerAR::cboFoFontSize_Click);

    tcMain = new QTabBar(picARD);
    tcMain->setObjectName(QStringLiteral("tcMain"));
    tcMain->setExpanding(false);
    connect(tcMain, &QTabBar::currentChanged, this, [this](int index) {
        if (shownTab_ < 0 || index < 0 || index == shownTab_) return;
        const int left = shownTab_;
        shownTab_ = index;
        tcMain_BeforeClick(left + 1);
        tcMain_TabClick(index + 1);
    });
    tv = new QTreeWidget(picARD);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHeaderHidden(true);
    tv->viewport()->installEventFilter(this);
    // A move without a button ends a drag too.
    tv->setMouseTracking(true);
    ard = new rk::DesignSurface(picARD);
    ard->setObjectName(QStringLiteral("ard"));
    connect(ard, &rk::DesignSurface::toggleFullScreen, this, [this] {
        QWidget* top = window();
        if (top->isFullScreen()) top->showNormal();
        else top->showFullScreen();
    });
    connect(ard, &rk::DesignSurface::dragDrop, this, &frmRptDesignerAR::ard_DragDrop);
    connect(ard, &rk::DesignSurface::selChange, this, &frmRptDesignerAR::ard_SelChange);
    connect(ard, &rk::DesignSurface::layoutChanged, this, &frmRptDesignerAR::ard_LayoutChanged);
    connect(ard, &rk::DesignSurface::statusChange, this, &frmRptDesignerAR::ard_StatusChange);
    connect(ard, &rk::DesignSurface::contextMenuOpen, this, &frmRptDesignerAR::ard_ContextMenuOpen);
    connect(ard, &rk::DesignSurface::alert, this, &frmRptDesignerAR::ard_Alert);
    connect(ard, &rk::DesignSurface::error, this, &frmRptDesignerAR::ard_Error);
    connect(ard, &rk::DesignSurface::validateChange, this, &frmRptDesignerAR::ard_ValidateChange);
    imgSplitter = new QWidget(picARD);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->setCursor(Qt::SplitHCursor);
    imgSplitter->resize(SplitterPixels, 10);
    imgSplitter->installEventFilter(this);
    plist = new rk::PropertyList(picARD);
    plist->setObjectName(QStringLiteral("plist"));
    plist->setSurface(ard);
    picSplitter = new QWidget(picARD);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    QPalette bar = picSplitter->palette();
    bar.setColor(QPalette::Window, palette().color(QPalette::Dark));
    picSplitter->setPalette(bar);
    picSplitter->hide();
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
    tbViewer = band("tbViewer", cbARV);
    auto* row = new QHBoxLayout(cbARV);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(tbViewer);
    txtViewPageNumber->setMaximumWidth(twipsToPixels(1000));
    txtViewFind->installEventFilter(this);
    txtViewPageNumber->installEventFilter(this);
    connect(cboViewZoom, &QComboBox::activated, this, &frmRptDesignerAR::cboViewZoom_Click);
    arv = new rk::ReportViewer(picARV);
    arv->setObjectName(QStringLiteral("arv"));
    // The window's own viewer band stands in for the viewer's tool bar.
    arv->toolBar()->hide();
    connect(arv, &rk::ReportViewer::loadCompleted, this, &frmRptDesignerAR::arv_LoadCompleted);
    connect(arv, &rk::ReportViewer::pageModeChanged, this, &frmRptDesignerAR::arv_PageModeChanged);
    connect(arv, &rk::ReportViewer::zoomChanged, this, &frmRptDesignerAR::arv_ZoomChanged);
    picARV->installEventFilter(this);
}

// The menu bar and the context menus from their table, in its order.
void frmRptDesignerAR::buildMenus()
{
    for (const MenuEntry& e : menuEntries()) {
        const QString name = QLatin1StringView(e.name);
        const QString caption = QLatin1StringView(e.caption);
        QMenu* parent = *e.parent ? menus_.value(QLatin1StringView(e.parent)) : nullptr;
        QAction* a = nullptr;
        if (isSubmenu(name)) {
            QMenu* m = parent ? parent->addMenu(caption) : mnuBar->addMenu(caption);
            m->setObjectName(name);
            menus_.insert(name, m);
            a = m->menuAction();
        } else if (caption == u"-") {
            a = parent->addSeparator();
        } else {
            a = parent->addAction(caption);
        }
        a->setObjectName(name);
        a->setCheckable(e.flags & Checkable);
        a->setChecked(e.flags & Checked);
        a->setEnabled(!(e.flags & Disabled));
        entries_.insert(name, a);
        // The View menu's entries have handlers of their own (below).
        const bool view = !qstrcmp(e.parent, "mnuView") || !qstrcmp(e.parent, "miVToolbars");
        if (!view && caption != u"-" && !isSubmenu(name))
            connect(a, &QAction::triggered, this, [this, name] { menuClick(name); });
    }
    mnuFile = menu(QStringLiteral("mnuFile"));
    mnuEdit = menu(QStringLiteral("mnuEdit"));
    mnuView = menu(QStringLiteral("mnuView"));
    mnuInsert = menu(QStringLiteral("mnuInsert"));
    mnuFormat = menu(QStringLiteral("mnuFormat"));
    mnuHelp = menu(QStringLiteral("mnuHelp"));
    mnuContext = menu(QStringLiteral("mnuContext"));
    mnuCControl = menu(QStringLiteral("mnuCControl"));
    mnuCSection = menu(QStringLiteral("mnuCSection"));
    mnuCReport = menu(QStringLiteral("mnuCReport"));
    mnuCRichEdit = menu(QStringLiteral("mnuCRichEdit"));
    mnuCFrameControl = menu(QStringLiteral("mnuCFrameControl"));
    mnuCSubReport = menu(QStringLiteral("mnuCSubReport"));
    miVToolbars = menu(QStringLiteral("miVToolbars"));
    const struct {
        QAction** member;
        const char* name;
        void (frmRptDesignerAR::*handler)();
    } view[] = {
        {&miVDesignView, "miVDesignView", &frmRptDesignerAR::miVDesignView_Click},
        {&miVPrintPreview, "miVPrintPreview", &frmRptDesignerAR::miVPrintPreview_Click},
        {&miVPropertiesList, "miVPropertiesList", &frmRptDesignerAR::miVPropertiesList_Click},
        {&miVDataSource, "miVDataSource", &frmRptDesignerAR::miVDataSource_Click},
        {&miVFieldList, "miVFieldList", &frmRptDesignerAR::miVFieldList_Click},
        {&miVSortingAndGrouping, "miVSortingAndGrouping", &frmRptDesignerAR::miVSortingAndGrouping_Click},
        {&miVEditor, "miVEditor", &frmRptDesignerAR::miVEditor_Click},
        {&miVFullScreen, "miVFullScreen", &frmRptDesignerAR::miVFullScreen_Click},
        {&miVGrid, "miVGrid", &frmRptDesignerAR::miVGrid_Click},
        {&miVTStandard, "miVTStandard", &frmRptDesignerAR::miVTStandard_Click},
        {&miVTFormat, "miVTFormat", &frmRptDesignerAR::miVTFormat_Click},
        {&miVTToolbox, "miVTToolbox", &frmRptDesignerAR::miVTToolbox_Click},
        {&miVRuler, "miVRuler", &frmRptDesignerAR::miVRuler_Click},
        {&miVTOC, "miVTOC", &frmRptDesignerAR::miVTOC_Click},
        {&miVStatusBar, "miVStatusBar", &frmRptDesignerAR::miVStatusBar_Click},
    };
    for (const auto& v : view) {
        *v.member = entry(QLatin1StringView(v.name));
        connect(*v.member, &QAction::triggered, this, v.handler);
    }
}


frmRptDesignerAR* frmRptDesignerAR::open(const QVariantMap& args)
{
    frmRptDesignerAR* w = instance().data();
    if (!w) {
        w = new frmRptDesignerAR;
        instance() = w;
        shell::showMaximizedChild(w);
        w->Form_Load();
    } else {
        shell::showOrBringForward(w);
    }
    const QString key = args.value(keys::designerFileOpen).toString();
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
    DragStarter old = dragStarter();
    dragStarter() = starter ? std::move(starter) : DragStarter(startDrag);
    return old;
}

frmRptDesignerAR::MenuRunner frmRptDesignerAR::setMenuRunner(MenuRunner runner)
{
    MenuRunner old = menuRunner();
    menuRunner() = runner ? std::move(runner) : MenuRunner(popUp);
    return old;
}

QAction* frmRptDesignerAR::button(const QString& key) const
{
    return buttons_.value(key);
}

QAction* frmRptDesignerAR::entry(const QString& name) const
{
    return entries_.value(name);
}

QMenu* frmRptDesignerAR::menu(const QString& name) const
{
    return menus_.value(name);
}

// The start-up, in its order; a failing step ends it there.
void frmRptDesignerAR::Form_Load()
{
    reportingErrors(where("Form_Load"), [this] {
        doc.reset();
        showTabs(1);
        conTmp = DesignerStore::open();
        tcMain_TabClick(1);
        settings_ = std::make_unique<CRegistry>();
        settings_->OpenKey(CRegistry::HKEY_CURRENT_USER, QStringLiteral("Software\\Ovik 2.0"));
        ShowFileDialogOnStartup = settings_->GetDWordValue(QStringLiteral("ShowFileDialogOnStartup"), 1) == 1;
        LoadMRU();
        // Display settings of the surface and the list: neither has them.
        ard->setDisplaySetting(0, 0);
        ard->setDisplaySetting(1, 0);
        plist->setDisplaySetting(false);
        cboViewZoom->clear();
        const std::pair<const char*, int> zooms[] = {{" 25%", 25},  {" 50%", 50},  {"100%", 100}, {"125%", 125},
                                                     {"150%", 150}, {"175%", 175}, {"200%", 200}, {"400%", 400},
                                                     {"Page Width", -1}, {"Full Page", -2}};
        for (const auto& [text, zoom] : zooms) cboViewZoom->addItem(QLatin1StringView(text), zoom);
        LayoutFilePath.clear();
        LayoutFolder = Paths::programFolder();
        mnuContext->menuAction()->setVisible(false);
        SetToolbarActions();
        SetCurrentTab(0);
        if (!frmARProperties) {
            // The object properties dialog, kept hidden until a selection asks for it.
            frmARProperties = new ::frmARProperties(this);
        }
        if (!isVisible()) show();
        doc.DesignState = 0;
        const QString layout = layoutArgument();
        if (!layout.isEmpty()) OpenReportLayout(layout);
        // Otherwise the start-up file dialog, which shows nothing.
    });
}

void frmRptDesignerAR::LoadMRU()
{
    reportingErrors(where("LoadMRU"), [this] {
        for (int n = 1; n <= 5; ++n) {
            RecentFiles[size_t(n - 1)].fileName = settings_->GetStringValue(QStringLiteral("MRU%1").arg(n), QString());
            RecentFiles[size_t(n - 1)].date = settings_->GetStringValue(QStringLiteral("MRU%1DATE").arg(n), QString());
        }
    });
}

void frmRptDesignerAR::SaveMRU()
{
    reportingErrors(where("SaveMRU"), [this] {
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
        // The tags are the codes of the actions the format and align buttons run.
        for (const ToolBand& b : toolBands()) {
            if (qstrcmp(b.name, "tbFormat") != 0 && qstrcmp(b.name, "tbAlign") != 0) continue;
            for (const ToolButton& t : b.buttons)
                if (t.tag) button(QLatin1StringView(t.key))->setData(t.tag);
        }
    });
}

void frmRptDesignerAR::showTabs(int current)
{
    const QSignalBlocker quiet(tcMain);
    shownTab_ = -1;
    while (tcMain->count() > 0) tcMain->removeTab(0);
    for (int k = 1; k <= doc.tabCount(); ++k) {
        const DesignerTab& t = doc.tab(k);
        const int i = tcMain->addTab(tabIcon(t.image), t.caption);
        tcMain->setTabData(i, t.key);
    }
    const int index = qBound(0, current - 1, tcMain->count() - 1);
    tcMain->setCurrentIndex(index);
    shownTab_ = index;
}

void frmRptDesignerAR::tcMain_BeforeClick(int lTab)
{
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

void frmRptDesignerAR::FillFieldList(const QString& key, const DbConn& conTmp)
{
    reportingErrors(where("FillFieldList"), [&] {
        tv->clear();
        const FieldTree tree = FieldTree::fill(fieldRows(key, conTmp, cnCompany()));
        for (const FieldTree::Group& g : tree.sortedGroups()) {
            auto* node = new QTreeWidgetItem(tv, {g.text});
            node->setData(0, Qt::UserRole, g.key);
            QFont f = node->font(0);
            f.setBold(true);
            node->setFont(0, f);
            for (const QString& field : g.fields) new QTreeWidgetItem(node, {field});
            node->setExpanded(true);
        }
    });
}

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
            doc.lAction = 0;
            frmARNew dialog(doc, this);
            dialog.SetReport(&ard->report(), conTmp);
            dialog.lOpenType = 1;
            dialog.Form_Load();
            shell::runDialog(dialog);
            if (doc.lAction == 0) return false;
            doc.lAction = 0;
            {
                // Checked again, and taken, inside the save's transaction.
                TransactionScope read(cnCompany());
                doc.CurrentRptID = nextFreeBlock(cnCompany(), 1);
            }
            if (doc.sReportCategory.isEmpty() || doc.sReportType.isEmpty() || doc.mRPTID.isEmpty()) return false;
            const qint32 templateId = keyId(doc.mRPTID);
            ard->clear();
            doc.startMain(doc.mRPTID, templateId);
            showTabs(1);
            auto built = std::make_unique<rk::Report>();
            ARTemplate().BuildMain(*built, templateId, conTmp);
            ard->loadFrom(*built);
            doc.setMain(std::move(built), QStringLiteral("0"));
            LoadSubReports(doc.mRPTID, conTmp);
            FillFieldList(fieldListKey(doc.tab(1)), conTmp);
            doc.DesignState = 1;
            ard->setChanged(false);
            return true;
        },
        false);
}

void frmRptDesignerAR::FileOpen(const QString& key, const QString& type, const QString& category)
{
    reportingErrors(where("FileOpen"), [&] {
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
            if (stored.type.isEmpty()) return;
            doc.mRPTID = QStringLiteral("2-") + QString::number(id);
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
        ard->loadFrom(*built);
        doc.setMain(std::move(built), doc.mRPTID);
        LoadSubReports(doc.mRPTID, DbConn());
        FillFieldList(doc.mRPTID, conTmp);
        doc.DesignState = 2;
    });
}

void frmRptDesignerAR::LoadSubReports(const QString& key, const DbConn& conTmp)
{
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
        const int selected = tcMain->currentIndex() + 1;
        ard->saveTo(doc.slotReport(selected - 1));
        doc.prepareSave();
        frmARSave dialog(doc, this);
        dialog.SetReport(doc.CurrentRptID, doc.mRPTID, doc.sReportType, doc.sReportCategory, doc.slotCopies(),
                         doc.sourceIds(), doc.DesignState == 1);
        dialog.Form_Load();
        doc.lAction = 0;
        shell::runDialog(dialog);
        if (doc.lAction == 0) return;
        // The document is now the stored report: the next save updates it.
        doc.becomeStored(dialog.savedIds());
        showTabs(selected);
        ard->setChanged(false);
        FillFieldList(fieldListKey(doc.tab(selected)), conTmp);
    });
}

void frmRptDesignerAR::FileSaveAs()
{
    reportingErrors(where("FileSaveAs"), [this] {
        shell::FileRequest r;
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
        // The whole preview, never the pages made so far; a run that fails
        // on the way has told its error already.
        try {
            arv->finish();
        } catch (...) {
            return;
        }
        const rk::PageDocument* pages = arv->pages();
        if (!pages || pages->pageCount() == 0) return;
        openDesignerDialog(dialogs::frmARExport, {.parent = this, .pages = pages});
    });
}

void frmRptDesignerAR::OpenReportLayout(const QString& path)
{
    reportingErrors(where("OpenReportLayout"), [&] {
        if (!QFileInfo(path).isFile()) return;
        ard->loadFrom(*rk::LayoutFile::load(path));
        LayoutFilePath = path;
        const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
        LayoutFolder = slash < 0 ? QString() : path.left(slash + 1);
    });
}

void frmRptDesignerAR::SetCurrentTab(int view)
{
    reportingErrors(where("SetCurrentTab"), [&] {
        CurrentView = view;
        for (int i = 0; i < 2; ++i) {
            QLabel* l = lblTab[size_t(i)];
            QPalette p = l->palette();
            const bool chosen = i == view;
            p.setColor(QPalette::Window, chosen ? palette().color(QPalette::Button) : SelectorBack);
            p.setColor(QPalette::WindowText, chosen ? palette().color(QPalette::ButtonText) : QColor(Qt::white));
            l->setPalette(p);
        }
        picARD->setVisible(view == 0);
        picARV->setVisible(view != 0);
        picBottom->raise();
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
        if (arv->report()) {
            arv->cancel();
            arv->clear();
        }
        UpdateToolbars();
        UpdateMenus();
    });
}

// The preview of the document as it stands: the tab on show kept, tab 1
// back on the surface, its copy run with each sub-report tab's copy in its
// control. A failure before the run leaves the viewer as it was.
void frmRptDesignerAR::ViewPreview()
{
    reportingErrors(where("ViewPreview"), [this] {
        ard->saveTo(doc.slotReport(tcMain->currentIndex()));
        if (tcMain->currentIndex() != 0) {
            const QSignalBlocker quiet(tcMain);
            tcMain->setCurrentIndex(0);
            shownTab_ = 0;
        }
        tcMain_TabClick(1);
        std::unique_ptr<rk::Report> copy = previewCopy(ard->report(), doc);
        prepareQueries(*copy);
        arv->setReport(std::move(copy));
        UpdateToolbars();
        UpdateMenus();
    });
}

QString frmRptDesignerAR::ParseQry(const QString& text)
{
    return reportingErrors(where("ParseQry"), [&] { return designer::ParseQry(text); }, QString());
}

void frmRptDesignerAR::UpdateToolbars()
{
    reportingErrors(where("UpdateToolbars"), [this] {
        if (CurrentView == 0) {
            for (const char* key : {"tEUndo", "tECut", "tECopy", "tEPaste", "tEDelete", "tEReorderGroups"})
                SetButtonStatus(button(QLatin1StringView(key)), toolButton(QLatin1StringView(key))->code);
            button(QStringLiteral("tVDesign"))->setChecked(true);
            button(QStringLiteral("tVPreview"))->setChecked(false);
            button(QStringLiteral("tVGrid"))->setChecked(ard->grid());
            button(QStringLiteral("tVPropertiesList"))->setChecked(plist->isVisibleTo(picARD));
            button(QStringLiteral("tVToolbox"))->setChecked(tbToolbox->isVisibleTo(cbARD));
            button(QStringLiteral("tVFieldsList"))->setChecked(tv->isVisibleTo(picARD));
            for (QToolBar* bar : {tbAlign, tbFormat})
                for (QAction* a : bar->actions())
                    if (a->data().isValid()) SetButtonStatus(a, a->data().toInt());
            const std::pair<const char*, int> colours[] = {{"tFoBackColor", 51}, {"tFoForeColor", 50}, {"tFoLineColor", 53},
                                                           {"tFoLineStyle", 52}, {"tFoBorder", 54},    {"tFoBullets", 55},
                                                           {"tFoIndent", 56},    {"tFoOutdent", 57}};
            for (const auto& [key, code] : colours) SetButtonStatus(button(QLatin1StringView(key)), code);
            if (cboFoStyle->count() == 0) FillStyleCombo();
            if (cboFoFontName->count() == 0) FillFontCombo();
            if (cboFoFontSize->count() == 0) FillSizeCombo();
            showSelectionFont();
        } else if (CurrentView == 1) {
            const PreviewButtons b =
                previewButtons(arv->currentPage(), arv->pageCount(), arv->historyCount(), arv->historyPosition());
            button(QStringLiteral("tvuPageFirst"))->setEnabled(b.first);
            button(QStringLiteral("tvuPageUp"))->setEnabled(b.up);
            button(QStringLiteral("tvuPageDown"))->setEnabled(b.down);
            button(QStringLiteral("tvuPageLast"))->setEnabled(b.last);
            button(QStringLiteral("tvuBack"))->setEnabled(b.back);
            button(QStringLiteral("tvuForward"))->setEnabled(b.forward);
            button(QStringLiteral("tvuRuler"))->setChecked(arv->rulerShown());
            button(QStringLiteral("tvuTOC"))->setChecked(arv->tocShown());
            for (const char* key : {"tvuExport", "tvuSave", "tvuPrint"}) button(QLatin1StringView(key))->setEnabled(b.withPages);
            QCoreApplication::processEvents();
            // Read afresh: what ran meanwhile may have moved the viewer.
            txtViewPageNumber->setText(arv->pageBoxText());
            showZoom();
        }
    });
}

// The three boxes show one selected label, field or check box; no item
// or several: none; one item of another kind: as they were.
void frmRptDesignerAR::showSelectionFont()
{
    const QList<rk::LayoutObject*> sel = ard->selection();
    if (sel.size() == 1) {
        const rk::LayoutObject* o = sel.front();
        if (!inKindList(FontKinds, o->typeName())) return;
        cboFoStyle->setEditText(o->get(u"ClassName").toString());
        cboFoFontName->setEditText(o->get(u"FontName").toString());
        cboFoFontSize->setEditText(QString::number(o->get(u"FontSize").toDouble()));
        return;
    }
    for (QComboBox* c : {cboFoStyle, cboFoFontName, cboFoFontSize}) {
        c->setCurrentIndex(-1);
        c->clearEditText();
    }
}

void frmRptDesignerAR::showZoom()
{
    const ZoomShown z = zoomShown(arv->zoom());
    if (z.what == ZoomShown::Entry) {
        cboViewZoom->setCurrentIndex(z.index);
    } else if (z.what == ZoomShown::Text) {
        cboViewZoom->setCurrentIndex(-1);
        cboViewZoom->setEditText(z.text);
    }
}

void frmRptDesignerAR::UpdateMenus() {}

void frmRptDesignerAR::UpdateContextMenus()
{
    const bool design = CurrentView == 0;
    for (const ContextRule& r : contextRules()) {
        // Each entry on its own: one that fails keeps its state.
        try {
            QAction* a = entry(QLatin1StringView(r.entry));
            a->setEnabled(design && (r.code == 0 || (ard->status(r.code) & StatusAvailable)));
        } catch (...) {
        }
    }
}

void frmRptDesignerAR::SetMenuItemStatus(QAction* item, int code)
{
    reportingErrors(where("SetMenuItemStatus"), [&] {
        const int status = ard->status(code);
        item->setEnabled(status & StatusAvailable);
        if (status & StatusOn) item->setCheckable(true);
        item->setChecked(status & StatusOn);
    });
}

void frmRptDesignerAR::SetButtonStatus(QAction* button, int code)
{
    if (!button) return;
    // A status that cannot be read disables and releases the button; nothing is reported.
    int status = 0;
    try {
        status = ard->status(code);
    } catch (...) {
        status = 0;
    }
    button->setEnabled(status & StatusAvailable);
    button->setChecked(status & StatusOn);
}

rk::Section* frmRptDesignerAR::GetCurrentSection()
{
    return reportingErrors(
        where("GetCurrentSection"),
        [this]() -> rk::Section* {
            const QList<rk::LayoutObject*> sel = ard->selection();
            if (sel.isEmpty()) return nullptr;
            rk::LayoutObject* first = sel.front();
            const QString type = first->typeName();
            if (type == u"Section") return static_cast<rk::Section*>(first);
            if (type == u"ActiveReport") return nullptr;
            return ParentSection(first);
        },
        static_cast<rk::Section*>(nullptr));
}

rk::Section* frmRptDesignerAR::ParentSection(const rk::LayoutObject* control)
{
    return reportingErrors(
        where("ParentSection"),
        [&]() -> rk::Section* {
            const QString name = control->name();
            const rk::Report& r = ard->report();
            for (int i = 0; i < r.sectionCount(); ++i) {
                rk::Section& s = r.section(i);
                for (int k = 0; k < s.count(); ++k)
                    if (s.item(k).name() == name) return &s;
            }
            return nullptr;
        },
        static_cast<rk::Section*>(nullptr));
}

void frmRptDesignerAR::FillStyleCombo()
{
    reportingErrors(where("FillStyleCombo"), [this] { cboFoStyle->addItems(styleNames()); });
}

void frmRptDesignerAR::FillFontCombo()
{
    reportingErrors(where("FillFontCombo"), [this] { cboFoFontName->addItems(QFontDatabase::families()); });
}

void frmRptDesignerAR::FillSizeCombo()
{
    reportingErrors(where("FillSizeCombo"), [this] { cboFoFontSize->addItems(fontSizes()); });
}

void frmRptDesignerAR::txtViewFind_GotFocus()
{
    reportingErrors(where("txtViewFind_GotFocus"), [this] { txtViewFind->setSelection(0, int(txtViewFind->text().size())); });
}

void frmRptDesignerAR::txtViewPageNumber_GotFocus()
{
    reportingErrors(where("txtViewPageNumber_GotFocus"),
                    [this] { txtViewPageNumber->setSelection(0, int(txtViewPageNumber->text().size())); });
}

void frmRptDesignerAR::txtViewPageNumber_Validate(bool& cancel)
{
    // Nothing is reported: what fails keeps the focus in the box.
    try {
        const std::optional<int> page = pageIndexFromBox(txtViewPageNumber->text(), arv->pageCount());
        if (!page) {
            cancel = true;
            return;
        }
        arv->setCurrentPage(*page);
        UpdateToolbars();
    } catch (...) {
        cancel = true;
    }
}

// The surface's events ------------------------------------------------------------------

void frmRptDesignerAR::ard_DragDrop(const QString& source, float x, float y)
{
    reportingErrors(where("ard_DragDrop"), [&] {
        if (source != u"lblDrag") return;
        const QTreeWidgetItem* node = tv->currentItem();
        if (!node || node->font(0).bold()) return;
        const QString section = ard->sectionNameAt(x, y);
        if (section.isEmpty()) return;
        rk::Control& field = ard->report().section(section).add(QStringLiteral("DDActiveReports2.Field"));
        field.set(u"Top", y);
        field.set(u"Left", x);
        const QString text = node->text(0);
        // A name the kit refuses (not valid, or taken) leaves its own; the rest still go on.
        const std::pair<const char16_t*, QVariant> values[] = {
            {u"Name", text}, {u"Text", text}, {u"Height", 285}, {u"DataField", text}};
        for (const auto& [name, value] : values) {
            try {
                field.set(name, value);
            } catch (...) {
            }
        }
        lblDrag->hide();
    });
}

void frmRptDesignerAR::ard_SelChange()
{
    reportingErrors(where("ard_SelChange"), [this] {
        plist->clear();
        const QList<rk::LayoutObject*> sel = ard->selection();
        if (!sel.isEmpty()) plist->setObjects(sel);
        mCurrentSection = GetCurrentSection();
        // The report's UserData is never offered for editing.
        if (!mCurrentSection) plist->removeRow(QStringLiteral("UserData"));
        UpdateToolbars();
    });
}

void frmRptDesignerAR::ard_LayoutChanged(rk::LayoutObject* object, int kind)
{
    reportingErrors(where("ard_LayoutChanged"), [&] {
        if (kind == rk::LayoutChangeDrawn) {
            plist->clear();
            plist->setObject(object);
            // The toolbox is back on its selection tool, and so is the surface.
            button(QStringLiteral("tbxSelect"))->setChecked(true);
            ard->setPendingClass(QString());
        }
        UpdateToolbars();
    });
}

void frmRptDesignerAR::ard_StatusChange(int code)
{
    reportingErrors(where("ard_StatusChange"), [&] {
        const StatusRule* rule = statusRule(code);
        if (!rule) return;
        if (*rule->menuEntry) SetMenuItemStatus(entry(QLatin1StringView(rule->menuEntry)), code);
        if (*rule->button) SetButtonStatus(button(QLatin1StringView(rule->button)), code);
        QAction* font = button(QStringLiteral("tFoFontDialog"));
        if (code == 43) {
            cboFoFontName->setEnabled(font->isEnabled());
            cboFoStyle->setEnabled(cboFoFontName->isEnabled());
        } else if (code == 44) {
            cboFoFontSize->setEnabled(font->isEnabled());
        } else {
            return;
        }
        // The selected item's font; a kind without one leaves the boxes as
        // they are. Several selected show none, as a refresh leaves them.
        const QList<rk::LayoutObject*> sel = ard->selection();
        const auto show = [&](QComboBox* box, const char16_t* property) {
            if (!box->isEnabled() || sel.size() != 1) return;
            try {
                const QVariant v = sel.front()->get(property);
                box->setEditText(v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
            } catch (...) {
            }
        };
        if (code == 43) {
            show(cboFoFontName, u"FontName");
            show(cboFoStyle, u"ClassName");
        } else {
            show(cboFoFontSize, u"FontSize");
        }
    });
}

void frmRptDesignerAR::ard_ContextMenuOpen(rk::LayoutObject* target, int kind, bool* handled)
{
    reportingErrors(where("ard_ContextMenuOpen"), [&] {
        UpdateContextMenus();
        QMenu* m = nullptr;
        switch (kind) {
        case rk::ContextSection: m = mnuCSection; break;
        case rk::ContextControl: {
            const QString type = target ? target->typeName() : QString();
            m = type == u"Frame" ? mnuCFrameControl
                : type == u"RichEdit" ? mnuCRichEdit
                : type == u"SubReport" ? mnuCSubReport
                : mnuCControl;
            break;
        }
        case rk::ContextReport: m = mnuCReport; break;
        case rk::ContextRichText: m = mnuCRichEdit; break;
        default: break;
        }
        if (m) menuRunner()(m);
        // The surface shows no menu of its own, whatever the kind.
        if (handled) *handled = true;
    });
}

void frmRptDesignerAR::ard_Alert(int* response)
{
    if (response) *response = 0;
}

void frmRptDesignerAR::ard_Error(bool* cancelDisplay)
{
    // What the surface refused is undone by it; no message reaches the user.
    if (cancelDisplay) *cancelDisplay = true;
}

void frmRptDesignerAR::ard_ValidateChange() {}

// The viewer's events -------------------------------------------------------------------

void frmRptDesignerAR::arv_LoadCompleted()
{
    reportingErrors(where("arv_LoadCompleted"), [this] { txtViewPageNumber->setText(arv->pageBoxText()); });
}

void frmRptDesignerAR::arv_PageModeChanged(bool multi)
{
    reportingErrors(where("arv_PageModeChanged"), [&] {
        button(QStringLiteral("tvuSinglePage"))->setChecked(!multi);
        button(QStringLiteral("tvuMultiPage"))->setChecked(multi);
        button(QStringLiteral("tvuZoomIn"))->setEnabled(!multi);
        button(QStringLiteral("tvuZoomOut"))->setEnabled(!multi);
        cboViewZoom->setEnabled(!multi);
    });
}

void frmRptDesignerAR::arv_ZoomChanged()
{
    reportingErrors(where("arv_ZoomChanged"), [this] { showZoom(); });
}

PaneSizes frmRptDesignerAR::paneSizes() const
{
    PaneSizes p;
    p.innerWidth = twips(picARD->width());
    p.outerWidth = p.innerWidth;
    p.innerHeight = twips(picARD->height());
    p.bottomHeight = twips(picBottom->height());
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
        pane_ = designer::SizeControls(left, paneSizes(), pane_);
        applyPane();
    });
}

void frmRptDesignerAR::applyPane()
{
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
    imgSplitter->resize(SplitterPixels, imgSplitter->height());
    plist->setGeometry(pixels(pane_.plist));
    tv->raise();
    ard->raise();
}

void frmRptDesignerAR::picARD_Resize()
{
    containingErrors(where("picARD_Resize"), [this] {
        float left = resizedSplitterLeft(paneSizes());
        SizeControls(left);
    });
}

void frmRptDesignerAR::picARV_Resize()
{
    containingErrors(where("picARV_Resize"), [this] {
        const int bottom = picBottom->height();
        const int top = bottom + (cbARV->isVisibleTo(picARV) ? cbARV->sizeHint().height() : 0);
        cbARV->setGeometry(0, bottom, picARV->width(), cbARV->sizeHint().height());
        arv->setGeometry(0, top, picARV->width(), std::max(0, picARV->height() - top));
    });
}

void frmRptDesignerAR::Form_Resize()
{
    containingErrors(where("Form_Resize"), [this] {
        QWidget* client = picARD->parentWidget();
        picARD->setGeometry(0, 0, client->width(), client->height());
        picARV->setGeometry(0, 0, client->width(), client->height());
        picBottom->setGeometry(0, 0, client->width(), twipsToPixels(ViewSelectorHeight));
        picBottom->raise();
    });
}

void frmRptDesignerAR::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
}

void frmRptDesignerAR::lblTab_Click(int index)
{
    SetCurrentTab(index);
}

void frmRptDesignerAR::imgSplitter_MouseDown(float)
{
    reportingErrors(where("imgSplitter_MouseDown"), [this] {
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
        if (!SplitterDragging) return;
        dragLeft_ = splitterDragLeft(twips(imgSplitter->x()), x, twips(width()));
        picSplitter->move(twipsToPixels(int(dragLeft_)), picSplitter->y());
    });
}

void frmRptDesignerAR::imgSplitter_MouseUp()
{
    reportingErrors(where("imgSplitter_MouseUp"), [this] {
        if (!SplitterDragging) return;
        float left = twips(picSplitter->x());
        SizeControls(left);
        picSplitter->hide();
        SplitterDragging = false;
    });
}

void frmRptDesignerAR::tv_MouseDown(Qt::MouseButtons button, Qt::KeyboardModifiers, float, float)
{
    reportingErrors(where("tv_MouseDown"), [&] {
        const QTreeWidgetItem* node = tv->currentItem();
        if (tv->topLevelItemCount() > 0 && button == Qt::LeftButton && node && !node->font(0).bold()) tvTag = node->text(0);
        else tvTag.clear();
    });
}

void frmRptDesignerAR::tv_MouseMove(Qt::MouseButtons button, Qt::KeyboardModifiers, float x, float y)
{
    reportingErrors(where("tv_MouseMove"), [&] {
        if (button == Qt::LeftButton && !tvTag.isEmpty()) {
            const float left = twips(tv->x()) + x + 50;
            const float top = twips(tcMain->y()) + twips(picARD->y()) + y + twips(picBottom->height()) + 135;
            lblDrag->move(twipsToPixels(int(left)), twipsToPixels(int(top)));
            lblDrag->setText(tvTag);
            lblDrag->adjustSize();
            lblDrag->show();
            lblDrag->raise();
            if (!dragging_) {
                dragging_ = true;
                dragStarter()(lblDrag, tvTag);
            }
        } else {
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
        const bool v = !plist->isVisibleTo(picARD);
        plist->setVisible(v);
        picARD_Resize();
        miVPropertiesList->setChecked(v);
        button(QStringLiteral("tVPropertiesList"))->setChecked(v);
    });
}

void frmRptDesignerAR::miVDataSource_Click()
{
    reportingErrors(where("miVDataSource_Click"), [this] {
        openDesignerDialog(dialogs::frmARDataSource, {.parent = this, .report = &ard->report()});
    });
}

void frmRptDesignerAR::miVFieldList_Click()
{
    reportingErrors(where("miVFieldList_Click"), [this] {
        const bool v = !tv->isVisibleTo(picARD);
        tv->setVisible(v);
        button(QStringLiteral("tVFieldsList"))->setChecked(v);
        picARD_Resize();
    });
}

void frmRptDesignerAR::miVSortingAndGrouping_Click()
{
    reportingErrors(where("miVSortingAndGrouping_Click"), [this] {
        openDesignerDialog(dialogs::frmARSortingAndGrouping, {.parent = this, .report = &ard->report()});
    });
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
        button(QStringLiteral("tVGrid"))->setChecked(ard->grid());
    });
}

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
        button(QStringLiteral("tVToolbox"))->setChecked(tbToolbox->isVisibleTo(cbARD));
        picARD_Resize();
    });
}

void frmRptDesignerAR::miVRuler_Click()
{
    reportingErrors(where("miVRuler_Click"), [this] {
        const bool v = !arv->rulerShown();
        arv->setRulerShown(v);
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
    if (t == QEvent::ToolTip && watched->property("noTip").toBool()) return true;
    if (watched == txtViewFind && t == QEvent::FocusIn) {
        QMetaObject::invokeMethod(this, [this] { txtViewFind_GotFocus(); }, Qt::QueuedConnection);
    } else if (watched == txtViewPageNumber) {
        if (t == QEvent::FocusIn) {
            QMetaObject::invokeMethod(this, [this] { txtViewPageNumber_GotFocus(); }, Qt::QueuedConnection);
        } else if (t == QEvent::FocusOut || (t == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(e)))) {
            const Qt::FocusReason why = t == QEvent::FocusOut ? static_cast<QFocusEvent*>(e)->reason() : Qt::OtherFocusReason;
            // The focus moving to another window or a menu is no move inside this one.
            if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason) {
                bool cancel = false;
                txtViewPageNumber_Validate(cancel);
                if (cancel && t == QEvent::FocusOut)
                    QMetaObject::invokeMethod(txtViewPageNumber, [box = txtViewPageNumber] { box->setFocus(); }, Qt::QueuedConnection);
                if (t == QEvent::KeyPress) return true;
            }
        }
    }
    if (t == QEvent::Resize) {
        if (watched == picARD->parentWidget()) Form_Resize();
        else if (watched == picARD) picARD_Resize();
        else if (watched == picARV) picARV_Resize();
    } else if (watched == tv->viewport() &&
               (t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease)) {
        auto* m = static_cast<QMouseEvent*>(e);
        const float x = twips(int(m->position().x())), y = twips(int(m->position().y()));
        if (t == QEvent::MouseButtonPress) {
            // The node under the press is the one chosen.
            if (QTreeWidgetItem* n = tv->itemAt(m->position().toPoint())) tv->setCurrentItem(n);
            tv_MouseDown(m->buttons(), m->modifiers(), x, y);
        } else if (t == QEvent::MouseMove) {
            tv_MouseMove(m->buttons(), m->modifiers(), x, y);
        } else {
            tv_MouseUp(m->button(), m->modifiers(), x, y);
        }
    } else if (watched == imgSplitter) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (t == QEvent::MouseButtonPress) imgSplitter_MouseDown(twips(int(m->position().x())));
        else if (t == QEvent::MouseMove) imgSplitter_MouseMove(twips(int(m->position().x())));
        else if (t == QEvent::MouseButtonRelease) imgSplitter_MouseUp();
    } else if (t == QEvent::MouseButtonPress) {
        for (int i = 0; i < 2; ++i)
            if (watched == lblTab[size_t(i)]) {
                lblTab_Click(i);
                return true;
            }
    }
    return QWidget::eventFilter(watched, e);
}

void frmRptDesignerAR::closeEvent(QCloseEvent* e)
{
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
    unloaded_ = true;
    SaveMRU();
    delete frmARProperties;
    frmARProperties = nullptr;
    settings_.reset();
    if (conTmp.isValid()) closeConnection(conTmp.name());
    conTmp = DbConn();
}
