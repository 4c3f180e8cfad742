#pragma once

#include "Db.h"
#include "DesignerDocument.h"
#include "DesignerLayout.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class CRegistry;
class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTabBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace rk {
class DesignSurface;
class PropertyList;
class ReportViewer;
}  // namespace rk

// "Tessel Reports for Ovik 2.0 (Beta)": the report designer, one window, a
// child of the main window. A design view (the bands, the tab strip of the
// document's reports, the field list, the surface, the splitter, the
// property list) and a preview, chosen by the two labels of picBottom. The
// document (its tabs, report copies, ids and state) is doc; the window
// moves the copies to and from its surface and asks before it replaces or
// leaves a changed report.
class frmRptDesignerAR : public QWidget {
    Q_OBJECT
public:
    explicit frmRptDesignerAR(QWidget* parent = nullptr);
    ~frmRptDesignerAR() override;

    // The registry's opener: the one window shown (started up the first
    // time) or brought forward; with keys::designerFileOpen that report
    // opened as File Open opens it, without a dialog.
    static frmRptDesignerAR* open(const QVariantMap& args = {});
    static frmRptDesignerAR* current();
    // The program's arguments the start-up reads a layout file from (its
    // first positional one); tests give their own.
    static void setCommandLine(const QStringList& arguments);
    // How a field's drag begins (a drag of lblDrag carrying the text); tests
    // record it instead.
    using DragStarter = std::function<void(QWidget* source, const QString& text)>;
    static DragStarter setDragStarter(DragStarter starter);

    ovik::reports::designer::DesignerDocument doc;
    int CurrentView = 0;
    ovik::DbConn conTmp;
    bool ShowFileDialogOnStartup = true;
    struct RecentFile {
        QString fileName, date;
    };
    std::array<RecentFile, 5> RecentFiles;
    QString LayoutFilePath;
    QString LayoutFolder;
    bool SplitterDragging = false;

    // The design pane.
    QWidget* picARD = nullptr;
    QWidget* cbARD = nullptr;
    QToolBar* tbStandard = nullptr;
    QToolBar* tbView = nullptr;
    QToolBar* tbFormat = nullptr;
    QToolBar* tbToolbox = nullptr;
    QToolBar* tbAlign = nullptr;
    QTabBar* tcMain = nullptr;
    QTreeWidget* tv = nullptr;
    rk::DesignSurface* ard = nullptr;
    QWidget* imgSplitter = nullptr;
    QWidget* picSplitter = nullptr;
    rk::PropertyList* plist = nullptr;
    QLabel* lblDrag = nullptr;
    // The preview pane.
    QWidget* picARV = nullptr;
    QWidget* cbARV = nullptr;
    QToolBar* tbViewer = nullptr;
    QComboBox* cboViewZoom = nullptr;
    QLineEdit* txtViewPageNumber = nullptr;
    QLineEdit* txtViewFind = nullptr;
    rk::ReportViewer* arv = nullptr;
    // The view selector.
    QWidget* picBottom = nullptr;
    std::array<QLabel*, 2> lblTab{};
    // Menus: the View menu's entries are here; the others come with their
    // commands.
    QMenuBar* mnuBar = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuInsert = nullptr;
    QMenu* mnuFormat = nullptr;
    QMenu* mnuHelp = nullptr;
    QMenu* mnuContext = nullptr;
    QAction* miVDesignView = nullptr;
    QAction* miVPrintPreview = nullptr;
    QAction* miVPropertiesList = nullptr;
    QAction* miVDataSource = nullptr;
    QAction* miVFieldList = nullptr;
    QAction* miVSortingAndGrouping = nullptr;
    QAction* miVEditor = nullptr;
    QAction* miVFullScreen = nullptr;
    QAction* miVGrid = nullptr;
    QMenu* miVToolbars = nullptr;
    QAction* miVTStandard = nullptr;
    QAction* miVTFormat = nullptr;
    QAction* miVTToolbox = nullptr;
    QAction* miVRuler = nullptr;
    QAction* miVTOC = nullptr;
    QAction* miVStatusBar = nullptr;
    // The object properties dialog, loaded hidden at start.
    QDialog* frmARProperties = nullptr;
    // What tv_MouseDown carries ("" for nothing).
    QString tvTag;

    // A tool bar button by its key, in any band; null when none.
    QAction* button(const QString& key) const;

    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    bool NewReport();
    void FileOpen(const QString& key = {}, const QString& type = {}, const QString& category = {});
    void LoadSubReports(const QString& key, const ovik::DbConn& conTmp);
    void FillFieldList(const QString& key, const ovik::DbConn& conTmp);
    void FileSave();
    void FileSaveAs();
    void SaveAsTemplate();
    void FileExport();
    void OpenReportLayout(const QString& path);
    void LoadMRU();
    void SaveMRU();
    void SetToolbarActions();
    void SetCurrentTab(int view);
    void ViewDesign();
    void ViewPreview();
    void UpdateToolbars();
    void UpdateMenus();
    void SetMenuItemStatus(QAction* item, int code);
    void SetToolbarButtonStatus(QAction* button, int code);
    void SizeControls(float& left);
    void picARD_Resize();
    void picARV_Resize();
    void lblTab_Click(int index);
    void tcMain_BeforeClick(int lTab);
    void tcMain_TabClick(int lTab);
    void imgSplitter_MouseDown(float x);
    void imgSplitter_MouseMove(float x);
    void imgSplitter_MouseUp();
    void tv_MouseDown(Qt::MouseButtons button, Qt::KeyboardModifiers shift, float x, float y);
    void tv_MouseMove(Qt::MouseButtons button, Qt::KeyboardModifiers shift, float x, float y);
    void tv_MouseUp(Qt::MouseButtons button, Qt::KeyboardModifiers shift, float x, float y);
    // The View menu.
    void miVDesignView_Click();
    void miVPrintPreview_Click();
    void miVPropertiesList_Click();
    void miVDataSource_Click();
    void miVFieldList_Click();
    void miVSortingAndGrouping_Click();
    void miVEditor_Click();
    void miVFullScreen_Click();
    void miVGrid_Click();
    void miVTStandard_Click();
    void miVTFormat_Click();
    void miVTToolbox_Click();
    void miVRuler_Click();
    void miVTOC_Click();
    void miVStatusBar_Click();

    // The tab strip shown again from the document's tabs (the current one
    // kept where it still exists).
    void showTabs(int current = 1);
    // The design pane's parts where the last layout put them, in twips.
    const ovik::reports::designer::PaneLayout& paneLayout() const { return pane_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QToolBar* band(const QString& name);
    QAction* toggle(QToolBar* bar, const QString& key, const QString& text);
    QAction* viewItem(const QString& name, const QString& caption, void (frmRptDesignerAR::*handler)());
    void buildDesignPane();
    void buildPreviewPane();
    void buildMenus();
    // The question before a changed report is replaced or left: false for Cancel.
    bool askToSave();
    ovik::reports::designer::PaneSizes paneSizes() const;
    void applyPane();
    void toggleBand(QToolBar* bar, QAction* item);

    std::unique_ptr<CRegistry> settings_;
    ovik::reports::designer::PaneLayout pane_;
    int shownTab_ = 0;  // the tab the strip shows, from 0; -1 while it is rebuilt
    float dragLeft_ = 0;
    bool dragging_ = false;
    bool unloaded_ = false;
};
