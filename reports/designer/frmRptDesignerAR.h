#pragma once

#include "Db.h"
#include "DesignerDocument.h"
#include "DesignerLayout.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QStringView>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class CRegistry;
class frmARProperties;
class QAction;
class QActionGroup;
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
class LayoutObject;
class PropertyList;
class ReportViewer;
class Section;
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
    // How a context menu pops up (at the mouse, the handler waiting until
    // it closes); tests record it instead.
    using MenuRunner = std::function<void(QMenu* menu)>;
    static MenuRunner setMenuRunner(MenuRunner runner);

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
    QActionGroup* toolboxGroup = nullptr;
    QComboBox* cboFoStyle = nullptr;
    QComboBox* cboFoFontName = nullptr;
    QComboBox* cboFoFontSize = nullptr;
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
    // Menus: every entry by its name through entry(); the View menu's and
    // the context menus here too.
    QMenuBar* mnuBar = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuInsert = nullptr;
    QMenu* mnuFormat = nullptr;
    QMenu* mnuHelp = nullptr;
    QMenu* mnuContext = nullptr;
    QMenu* mnuCControl = nullptr;
    QMenu* mnuCSection = nullptr;
    QMenu* mnuCReport = nullptr;
    QMenu* mnuCRichEdit = nullptr;
    QMenu* mnuCFrameControl = nullptr;
    QMenu* mnuCSubReport = nullptr;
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
    ::frmARProperties* frmARProperties = nullptr;
    // What tv_MouseDown carries ("" for nothing).
    QString tvTag;
    // The section the selection belongs to; null for none (nothing, or the
    // report itself, selected).
    rk::Section* mCurrentSection = nullptr;

    // A tool bar button by its key, in any band; null when none.
    QAction* button(const QString& key) const;
    // A menu entry (a submenu's own action) by its name; null when none.
    QAction* entry(const QString& name) const;
    QMenu* menu(const QString& name) const;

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
    // A sub-report query as the expression the preview's script would set
    // (DesignerPreview's ParseQry); the empty text when it fails.
    QString ParseQry(const QString& text);
    // The command state.
    void UpdateToolbars();
    void UpdateMenus();
    void UpdateContextMenus();
    void SetMenuItemStatus(QAction* item, int code);
    void SetButtonStatus(QAction* button, int code);
    void SetToolbarButtonStatus(QAction* button, int code) { SetButtonStatus(button, code); }
    rk::Section* GetCurrentSection();
    rk::Section* ParentSection(const rk::LayoutObject* control);
    void FillStyleCombo();
    void FillFontCombo();
    void FillSizeCombo();
    void txtViewFind_GotFocus();
    void txtViewPageNumber_GotFocus();
    void txtViewPageNumber_Validate(bool& cancel);
    // The surface's and the viewer's events.
    void ard_DragDrop(const QString& source, float x, float y);
    void ard_SelChange();
    void ard_LayoutChanged(rk::LayoutObject* object, int kind);
    void ard_StatusChange(int code);
    void ard_ContextMenuOpen(rk::LayoutObject* target, int kind, bool* handled);
    void ard_Alert(int* response);
    void ard_Error(bool* cancelDisplay);
    void ard_ValidateChange();
    void arv_LoadCompleted();
    void arv_PageModeChanged(bool multi);
    void arv_ZoomChanged();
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
    // The other menus' and the context menus' commands. Entries that run a
    // surface action or arm it with a control class run through
    // menuClick, reporting under the entry's name and "_Click".
    void menuClick(const QString& name);
    void miFNew_Click();
    void miFOpen_Click();
    void miFSave_Click();
    void miFSaveAs_Click();
    void miFSaveAsTemplate_Click();
    void miFExport_Click();
    void miFPrint_Click();
    void miFPrintPreview_Click();
    void miFPrinterSetup_Click();
    void miFReportProperties_Click();
    void miFExit_Click();
    void miECopyPage_Click();
    void miEFind_Click();
    void miEOptions_Click();
    void miICalculatedField_Click();
    void miIPageNumbers_Click();
    void miHAbout_Click();
    void miCCProperties_Click();
    void miCSProperties_Click();
    void miCRProperties_Click();
    void miCFProperties_Click();
    void miCSROpen_Click();
    // The tool bars, by the key of the button clicked, and the style boxes.
    void tbStandard_ButtonClick(const QString& key);
    void tbView_ButtonClick(const QString& key);
    void tbFormat_ButtonClick(const QString& key);
    void tbToolbox_ButtonClick(const QString& key);
    void tbAlign_ButtonClick(const QString& key);
    void tbViewer_ButtonClick(const QString& key);
    void cboFoStyle_Click();
    void cboFoFontName_Click();
    void cboFoFontSize_Click();
    void cboViewZoom_Click();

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
    QToolBar* band(const char* name, QWidget* parent);
    QWidget* placeholder(const QString& key, int widthTwips);
    void buildDesignPane();
    void buildPreviewPane();
    void buildMenus();
    // The question before a changed report is replaced or left: false for Cancel.
    bool askToSave();
    ovik::reports::designer::PaneSizes paneSizes() const;
    void applyPane();
    void toggleBand(QToolBar* bar, QAction* item);
    void showZoom();
    void showSelectionFont();
    void buttonClick(const char* band, const QString& key);
    // The surface's report as a preview on the viewer; the slot of the
    // current tab takes the surface's layout first.
    void previewDesign();
    // The commands several entries and buttons share; they raise, their
    // callers report under their own names.
    void selectionProperties();
    void reportProperties();
    void calculatedField();
    void pageNumbers();
    void printerSetup();
    void printReport();
    void copyPage();
    void fontDialog();
    void colourCommand(QStringView kinds, const QString& property, bool opaque);
    void applyToKinds(const QString& property, const QVariant& value);
    bool surfaceHasFocus() const;

    QHash<QString, QAction*> entries_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QAction*> buttons_;

    std::unique_ptr<CRegistry> settings_;
    ovik::reports::designer::PaneLayout pane_;
    int shownTab_ = 0;  // the tab the strip shows, from 0; -1 while it is rebuilt
    float dragLeft_ = 0;
    bool dragging_ = false;
    bool unloaded_ = false;
};
