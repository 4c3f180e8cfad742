#include "DesignerWindow.h"
#include "DialogTable.h"
#include "FontSubstitutions.h"
#include "Paths.h"
#include "ReportDataProvider.h"
#include "model/OleColor.h"
#include "render/ReportPrinter.h"
#include "widgets/PropertyList.h"
#include "widgets/ReportViewer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinterInfo>
#include <QProcess>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace ovik;
using namespace ovik::reports::designer;

// The designer window's commands driven headless over a stored report
// opened as the catalogue's Edit opens it: the menu tree, the entries and
// buttons running the surface's actions, the dialogs they ask for
// (recorded), the font, colour and style commands, and the viewer band.
class TstDesignerCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void menuTree_data();
    void menuTree();
    void editNeedsTheSurface();
    void deleteCodes_data();
    void deleteCodes();
    void insertClasses();
    void calculatedField();
    void calculatedFieldWithoutDetail();
    void selectionProperties();
    void subReportOpen();
    void twins();
    void fontDialog();
    void colours_data();
    void colours();
    void styleBoxes();
    void zoom();
    void paging();
    void emptyViewer();
    void find();
    void print();

private:
    frmRptDesignerAR* openReport();
    rk::Control& control(frmRptDesignerAR* w, const QString& name);
    test::DesignerWindowYear year_;
};

namespace {

constexpr qint32 Report6 = 6;

// Report 6: a page header with a label captioned "Ravi Sales Register";
// a group around "Detail" with a label, a field, a shape, a line and a
// sub-report in it.
void storeReport6()
{
    auto r = rk::Report::newBlank();
    rk::Control& title = test::placeControl(r->section(u"PageHeader"), rk::Kind::Label, u"lblTitle"_qs, 360, 60);
    title.set(u"Caption", u"Ravi Sales Register"_qs);
    title.set(u"Width", 5000);
    r->addSection(u"GroupHeader1"_qs, r->sectionIndex(u"Detail"), rk::GroupHeader).set(u"Height", 720);
    r->addSection(u"GroupFooter1"_qs, r->sectionIndex(u"Detail") + 1, rk::GroupFooter).set(u"Height", 720);
    rk::Section& d = r->section(u"Detail");
    d.set(u"Height", 2880);
    test::placeControl(d, rk::Kind::Label, u"lblParty"_qs, 360, 180);
    test::placeControl(d, rk::Kind::Field, u"txtTotal"_qs, 2160, 720);
    test::placeControl(d, rk::Kind::Shape, u"shpBox"_qs, 4320, 180);
    test::placeControl(d, rk::Kind::Line, u"linRule"_qs, 360, 1200);
    test::placeControl(d, rk::Kind::SubReport, u"subLines"_qs, 360, 1440).set(u"Width", 4000);
    test::storeLayout(Report6, std::move(r), u"R"_qs, u"Sales Six"_qs);
    // The sub-report's own report, with the query control the preview binds
    // and a query row for it.
    test::storeLayout(Report6 + 1, test::layoutOf({"DataControl:DataControl1@Detail"}));
    test::linkControl(Report6, u"subLines"_qs, Report6 + 1);
    cnCompany().exec(QStringLiteral("INSERT INTO RPTQryAR (RptID, FldID, FldGroup, TableName, FLDName, FLDCaption, FromTab, "
                                    "IsVisible) VALUES (?, 1, NULL, 'Groups', 'LevelNo', 'Level', 'Groups', 1)"),
                     {Report6 + 1});
}

// A menu's entries as "name caption", separators "-", in order.
QString entriesOf(const QMenu* m)
{
    QStringList out;
    for (const QAction* a : m->actions())
        out << (a->isSeparator() ? u"-"_qs : a->objectName() + u' ' + (a->menu() ? a->menu()->title() : a->text()));
    return out.join(u'|');
}

int detailCount(frmRptDesignerAR* w)
{
    return w->ard->report().section(u"Detail").count();
}

}  // namespace

void TstDesignerCommands::initTestCase()
{
    reports::installFontSubstitutions();
    reports::installReportRuntime();
    QVERIFY(year_.start());
}

void TstDesignerCommands::cleanupTestCase()
{
    year_.stop();
}

void TstDesignerCommands::init()
{
    year_.reset();
    QFile::remove(Paths::errorLogPath());
}

void TstDesignerCommands::cleanup()
{
    year_.closeDesigner();
}

frmRptDesignerAR* TstDesignerCommands::openReport()
{
    storeReport6();
    return year_.openShown(u"2-6"_qs);
}

rk::Control& TstDesignerCommands::control(frmRptDesignerAR* w, const QString& name)
{
    const rk::Report& r = w->ard->report();
    for (int i = 0; i < r.sectionCount(); ++i)
        for (int k = 0; k < r.section(i).count(); ++k)
            if (r.section(i).item(k).name() == name) return r.section(i).item(k);
    throw std::runtime_error("no such control");
}

void TstDesignerCommands::menuTree_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("entries");
    QTest::newRow("bar") << "mnuBar"
                         << "mnuFile &File|mnuEdit &Edit|mnuView &View|mnuInsert &Insert|mnuFormat F&ormat |"
                            "mnuHelp &Help|mnuContext &Context Menu";
    QTest::newRow("File") << "mnuFile"
                          << "miFNew &New|miFOpen &Open...|miFSave &Save|miFSaveAs Save &As...|"
                             "miFSaveAsTemplate Save &As Template...|miFExport Exp&ort|-|miFPrint &Print|"
                             "miFPrintPreview Print Pre&view|miFPrinterSetup Printer Se&tup...|-|"
                             "miFReportProperties Report P&roperties|-|miFExit E&xit";
    QTest::newRow("Edit") << "mnuEdit"
                          << "miEUndo &Undo|-|miECut C&ut|miECopy &Copy|miECopyPage Copy Pa&ge|miEPaste &Paste|-|"
                             "miEDelete &Delete|miEDeleteSection Delete &Section|-|miEFind &Find...|-|"
                             "miEReorderGroups Re&order Groups...|miEProperties &Properties...|-|miEOptions &Options...";
    QTest::newRow("View") << "mnuView"
                          << "miVDesignView &Design View|miVPrintPreview Print Pre&view|-|"
                             "miVPropertiesList &Properties List|miVDataSource Data So&urce|miVFieldList &Field List|"
                             "miVSortingAndGrouping &Sorting and Grouping|miVEditor &Code Editor|-|"
                             "miVFullScreen &Full Screen|-|miVGrid &Grid|miVToolbars &Toolbars|miVRuler R&uler|"
                             "miVTOC Ta&ble of Contents|miVStatusBar &Status Bar";
    QTest::newRow("Toolbars") << "miVToolbars" << "miVTStandard &Standard|miVTFormat &Format|miVTToolbox &Toolbox";
    QTest::newRow("Insert") << "mnuInsert"
                            << "miIReportHF &Report Header/Footer|miIPageHF &Page Header/Footer|"
                               "miIGroupHF &Group Header/Footer|-|miILabel &Label|miITextbox &Textbox|"
                               "miICheckbox &Checkbox|miIBarcode &Barcode|miILine &Line|miIShape &Shape|"
                               "miIImage &Image|miIRichtext &Rich Text|miIFrame &Frame|miISubreport &Subreport|"
                               "miIPageBreak &Page Break|miIOLEObject &OLE Object|-|miICustom C&ustom";
    QTest::newRow("Custom") << "miICustom"
                            << "miICalculatedField &Calculated Field|miISummaryField &Summary Field|"
                               "miIDateTime &Date / Time|miIPageNumbers Page &Numbers";
    QTest::newRow("Format") << "mnuFormat"
                            << "miFoAlign &Align|miFoALefts &Lefts|miFoACenters &Centers|miFoARights &Rights|-|"
                               "miFoATops &Tops|miFoAMiddles &Middles|miFoABottoms &Bottoms|-|miFoAToGrid to &Grid|"
                               "miFoSize &Size|miFoHSpacing &Horizontal Spacing|miFoVSpacing &Vertical Spacing|-|"
                               "miFoBringToFront Bring to &front|miFoSendToBack Send to &Back|-|"
                               "miFoLockControls &Lock Controls";
    QTest::newRow("Size") << "miFoSize" << "miFoSWidth Same &Width|miFoSHeight Same &Height|miFoSBoth &Both";
    QTest::newRow("Horizontal") << "miFoHSpacing" << "miFoHSEqual &Equal|miFoHSIncrease &Increase|miFoHSDecrease &Decrease";
    QTest::newRow("Vertical") << "miFoVSpacing" << "miFoVSEqual &Equal|miFoVSIncrease &Increase|miFoVSDecrease &Decrease";
    QTest::newRow("Help") << "mnuHelp" << "miHAbout &About";
    QTest::newRow("Context") << "mnuContext"
                             << "mnuCControl Control|mnuCSection Section|mnuCReport &Report|mnuCRichEdit Rich &Edit|"
                                "mnuCFrameControl &Frame Control|mnuCSubReport &SubReport";
    QTest::newRow("Control") << "mnuCControl"
                             << "miCCCut C&ut|miCCCopy &Copy|miCCPaste &Paste|miCCDelete &Delete|-|"
                                "miCCProperties P&roperties";
    QTest::newRow("Section") << "mnuCSection" << "miCSPaste &Paste|miCSInsert &Insert|miCSDelete &Delete";
    QTest::newRow("Section insert") << "miCSInsert"
                                    << "miCSIReportHF &Report Header/Footer|miCSIPageHF &Page Header/Footer|"
                                       "miCSIGroupHF &Group Header/Footer|miCSReorderGroups &Reorder Groups|-|"
                                       "miCSProperties &Properties";
    QTest::newRow("Report") << "mnuCReport" << "miCRProperties &Properties";
    QTest::newRow("Rich Edit") << "mnuCRichEdit"
                               << "miCReCut C&ut|miCReCopy &Copy|miCRePaste &Paste|-|miCReDelete &Delete|"
                                  "miCReSelectAll Select &All|-|miCReMergeField Merge &Field|miCReProperties &Properties";
    QTest::newRow("Frame Control") << "mnuCFrameControl"
                                   << "miCFCut C&ut|miCFCopy &Copy|miCFPaste &Paste|miCFDelete &Delete|-|"
                                      "miCFVSplit Split &Vetically|miCFHSplit Split &Horizontally|-|"
                                      "miCFPaneProperties &Pane Properties...|miCFProperties &Properties...";
    QTest::newRow("SubReport") << "mnuCSubReport"
                               << "miCSRCut &Cut|miCSRCopy &Copy|miCSRPaste &Paste|miCSRDelete &Delete|-|miCSROpen &Open";
}

// Each menu's entries as the window built them; no entry has a shortcut.
void TstDesignerCommands::menuTree()
{
    QFETCH(QString, menu);
    QFETCH(QString, entries);
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    if (menu == u"mnuBar") {
        QStringList out;
        for (const QAction* a : w->mnuBar->actions()) out << a->menu()->objectName() + u' ' + a->menu()->title();
        QCOMPARE(out.join(u'|'), entries);
        QVERIFY(!w->mnuContext->menuAction()->isVisible());
        for (const QAction* a : w->mnuBar->findChildren<QAction*>()) QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->objectName()));
        return;
    }
    QVERIFY(w->menu(menu));
    QCOMPARE(entriesOf(w->menu(menu)), entries);
}

// Edit's cut runs only while the surface has the focus; the context
// menu's cut always.
void TstDesignerCommands::editNeedsTheSurface()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    const int before = detailCount(w);
    w->ard->setSelection({&control(w, u"txtTotal"_qs)});
    w->plist->setFocus();
    w->entry(u"miECut"_qs)->trigger();
    QCOMPARE(detailCount(w), before);
    QVERIFY(year_.env->sink().boxes.isEmpty());
    w->entry(u"miCCCut"_qs)->trigger();
    QCOMPARE(detailCount(w), before - 1);
    // With the surface focused Edit's paste brings it back.
    w->ard->setFocus();
    QCoreApplication::processEvents();
    w->ard->setSelection({&w->ard->report().section(u"Detail")});
    w->entry(u"miEPaste"_qs)->trigger();
    QCOMPARE(detailCount(w), before);
}

void TstDesignerCommands::deleteCodes_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("section");  // a section selected (else a control)
    QTest::newRow("Section Delete") << "miCSDelete" << true;
    QTest::newRow("Edit Delete Section") << "miEDeleteSection" << true;
    QTest::newRow("Control Delete") << "miCCDelete" << false;
    QTest::newRow("Edit Delete") << "miEDelete" << false;
    QTest::newRow("SubReport Delete") << "miCSRDelete" << false;
}

// 9 deletes the section the selection belongs to, 8 the selection.
void TstDesignerCommands::deleteCodes()
{
    QFETCH(QString, entry);
    QFETCH(bool, section);
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    w->ard->setFocus();
    QCoreApplication::processEvents();
    const int sections = w->ard->report().sectionCount();
    const int controls = detailCount(w);
    if (section) w->ard->setSelection({&w->ard->report().section(u"GroupHeader1")});
    else w->ard->setSelection({&control(w, u"shpBox"_qs)});
    w->entry(entry)->trigger();
    if (section) {
        QCOMPARE(w->ard->report().sectionIndex(u"GroupHeader1"), -1);
        QCOMPARE(detailCount(w), controls);
    } else {
        QCOMPARE(detailCount(w), controls - 1);
        QCOMPARE(w->ard->report().sectionCount(), sections);
    }
}

// The menu's bar code class has a capital C, the toolbox's not; frames
// and OLE objects are offered by neither.
void TstDesignerCommands::insertClasses()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    w->entry(u"miIBarcode"_qs)->trigger();
    QCOMPARE(w->ard->pendingClass(), u"DDActiveReports2.BarCode"_qs);
    w->button(u"tbxBarcode"_qs)->trigger();
    QCOMPARE(w->ard->pendingClass(), u"DDActiveReports2.Barcode"_qs);
    w->entry(u"miILabel"_qs)->trigger();
    QCOMPARE(w->ard->pendingClass(), u"DDActiveReports2.Label"_qs);
    w->button(u"tbxSelect"_qs)->trigger();
    QCOMPARE(w->ard->pendingClass(), QString());
    for (const char* name : {"miIFrame", "miIOLEObject"}) QVERIFY2(!w->entry(QLatin1StringView(name))->isEnabled(), name);
    for (const char* key : {"tbxFrame", "tbxOLE"}) QVERIFY2(!w->button(QLatin1StringView(key))->isEnabled(), key);
    // Section headers and footers from Insert.
    const int sections = w->ard->report().sectionCount();
    w->entry(u"miIReportHF"_qs)->trigger();
    QCOMPARE(w->ard->report().sectionCount(), sections + 2);
}

// A field added to "Detail" whatever is selected, the builder asked for
// with it and the report: Cancel keeps it unbound, OK binds it.
void TstDesignerCommands::calculatedField()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    DialogRecorder recorder;
    const int before = detailCount(w);
    w->ard->setSelection({&w->ard->report().section(u"PageHeader")});
    w->entry(u"miICalculatedField"_qs)->trigger();
    QCOMPARE(recorder.names(), QStringList{dialogs::frmARExpressionBuilder});
    const DialogRequest first = recorder.calls().front().request;
    QCOMPARE(detailCount(w), before + 1);
    rk::LayoutObject* added = &w->ard->report().section(u"Detail").item(before);
    QCOMPARE(first.object, added);
    QCOMPARE(first.report, &w->ard->report());
    QVERIFY(first.modal);
    QCOMPARE(added->typeName(), u"Field"_qs);
    QCOMPARE(added->get(u"DataField").toString(), QString());
    // OK with "1+1" built; the toolbox button runs the same.
    recorder.answer(dialogs::frmARExpressionBuilder,
                    [](const DialogRequest& r) { r.object->set(u"DataField", u"=1+1"_qs); });
    w->button(u"tbxCalculatedField"_qs)->trigger();
    QCOMPARE(detailCount(w), before + 2);
    QCOMPARE(w->ard->report().section(u"Detail").item(before + 1).get(u"DataField").toString(), u"=1+1"_qs);
    QVERIFY(test::loggedMethods().isEmpty());
}

void TstDesignerCommands::calculatedFieldWithoutDetail()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    DialogRecorder recorder;
    w->ard->report().section(u"Detail").set(u"Name", u"Body"_qs);
    const int before = w->ard->report().section(u"Body").count();
    w->entry(u"miICalculatedField"_qs)->trigger();
    QCOMPARE(w->ard->report().section(u"Body").count(), before);
    QVERIFY(recorder.calls().isEmpty());
    QCOMPARE(test::loggedMethods(), QStringList{u"frmRptDesignerAR.miICalculatedField_Click"_qs});
}

// The first selected item to the properties dialog, shown without
// waiting; a second time the new item. The report's own dialog waits.
void TstDesignerCommands::selectionProperties()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    DialogRecorder recorder;
    rk::Control& field = control(w, u"txtTotal"_qs);
    rk::Control& label = control(w, u"lblParty"_qs);
    w->ard->setSelection({&field, &label, &control(w, u"shpBox"_qs)});
    w->entry(u"miCCProperties"_qs)->trigger();
    w->ard->setSelection({&label});
    w->entry(u"miCFProperties"_qs)->trigger();
    QCOMPARE(recorder.names(), (QStringList{dialogs::frmARProperties, dialogs::frmARProperties}));
    QCOMPARE(recorder.calls()[0].request.object, &field);
    QCOMPARE(recorder.calls()[1].request.object, &label);
    QVERIFY(!recorder.calls()[0].request.modal);
    recorder.clear();
    w->entry(u"miCRProperties"_qs)->trigger();
    w->entry(u"miFReportProperties"_qs)->trigger();
    QCOMPARE(recorder.names(), (QStringList{dialogs::frmARReportProperties, dialogs::frmARReportProperties}));
    QCOMPARE(recorder.calls()[0].request.report, &w->ard->report());
    QVERIFY(recorder.calls()[0].request.modal);
    // Nothing selected: reported, no dialog.
    recorder.clear();
    w->ard->setSelection({});
    w->entry(u"miCCProperties"_qs)->trigger();
    QVERIFY(recorder.calls().isEmpty());
    QCOMPARE(test::loggedMethods(), QStringList{u"frmRptDesignerAR.miCCProperties_Click"_qs});
}

// Open finds a sub-report's tab by its caption and shows it, or adds one
// with a slot of its own; over the tab on show it changes nothing.
void TstDesignerCommands::subReportOpen()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    // The stored sub-report came with its tab.
    QCOMPARE(w->tcMain->count(), 2);
    QCOMPARE(w->tcMain->tabText(1), u"subLines"_qs);
    w->ard->setSelection({});
    w->entry(u"miCSROpen"_qs)->trigger();
    QCOMPARE(w->tcMain->count(), 2);
    QCOMPARE(w->tcMain->currentIndex(), 0);
    QCOMPARE(test::loggedMethods(), QStringList{u"frmRptDesignerAR.miCSROpen_Click"_qs});

    // A control named as the tab on show: nothing moves.
    rk::Section& detail = w->ard->report().section(u"Detail");
    w->ard->setSelection({&test::placeControl(detail, rk::Kind::SubReport, w->tcMain->tabText(0), 6000, 1440)});
    w->entry(u"miCSROpen"_qs)->trigger();
    QCOMPARE(w->tcMain->count(), 2);
    QCOMPARE(w->tcMain->currentIndex(), 0);

    // One without a tab: a tab and a slot added, shown.
    const int controls = detailCount(w);
    w->ard->setSelection({&test::placeControl(detail, rk::Kind::SubReport, u"subTaxes"_qs, 6000, 2000)});
    w->entry(u"miCSROpen"_qs)->trigger();
    QCOMPARE(w->tcMain->count(), 3);
    QCOMPARE(w->doc.tabCount(), 3);
    QCOMPARE(w->tcMain->currentIndex(), 2);
    QCOMPARE(w->tcMain->tabText(2), u"subTaxes"_qs);
    QVERIFY(w->doc.tab(3).key.endsWith(u"-Detail"));
    QVERIFY(!w->ard->report().findControl(u"subLines"));

    // Again from the main report: found, none added, the main report kept.
    w->tcMain->setCurrentIndex(0);
    QCOMPARE(detailCount(w), controls + 1);
    w->ard->setSelection({&control(w, u"subTaxes"_qs)});
    w->entry(u"miCSROpen"_qs)->trigger();
    QCOMPARE(w->tcMain->count(), 3);
    QCOMPARE(w->tcMain->currentIndex(), 2);
    QCOMPARE(test::loggedMethods().size(), 1);
}

// Entries without a command of their own run their tool bar twins; the
// rest do nothing.
void TstDesignerCommands::twins()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    DialogRecorder recorder;
    int printDialogs = 0;
    const auto before = rk::ReportPrinter::setPrintDialog([&](QPrinter&, QWidget*) {
        ++printDialogs;
        return false;
    });
    const auto restore = qScopeGuard([&] { rk::ReportPrinter::setPrintDialog(before); });
    control(w, u"DataControl1"_qs).set(u"Source", u"SELECT 1 AS amt"_qs);
    w->entry(u"miFPrint"_qs)->trigger();
    QCOMPARE(printDialogs, 1);
    // The preview made for the print is gone again.
    QVERIFY(!w->arv->report());
    QCOMPARE(w->CurrentView, 0);
    w->entry(u"miIPageNumbers"_qs)->trigger();
    QCOMPARE(recorder.names(), QStringList{dialogs::frmARPageNumbers});
    QCOMPARE(recorder.calls().front().request.report, &w->ard->report());
    w->button(u"tbxPagenumber"_qs)->trigger();
    QCOMPARE(recorder.calls().size(), 2);
    recorder.clear();
    w->ard->setSelection({&control(w, u"lblParty"_qs)});
    w->ard->setChanged(false);
    const int controls = detailCount(w);
    for (const char* inert : {"miEProperties", "miISummaryField", "miIDateTime", "miFoAlign", "miCReCut", "miCFVSplit",
                              "miVStatusBar", "miFSaveAsTemplate"})
        w->entry(QLatin1StringView(inert))->trigger();
    for (const char* inert : {"tFNewReportWizard", "tFAccessImport", "tFoLineStyle", "tVStatusBar", "tbxSummaryField",
                              "tbxDateTime"})
        w->button(QLatin1StringView(inert))->trigger();
    QVERIFY(recorder.calls().isEmpty());
    QVERIFY(!w->ard->changed());
    QCOMPARE(detailCount(w), controls);
    // Find in the preview goes to its box; the About box through the table.
    test::showPages(w, 3);
    w->entry(u"miEFind"_qs)->trigger();
    QCOMPARE(w->window()->focusWidget(), w->txtViewFind);
    w->entry(u"miHAbout"_qs)->trigger();
    QCOMPARE(recorder.names(), QStringList{dialogs::frmAbout});
    // The options window through the registry, modally.
    int options = 0;
    shell::WindowRegistry::instance().add(keys::frmOptions, [&](const QVariantMap&) { ++options; }, shell::Session::Requirement{});
    w->entry(u"miEOptions"_qs)->trigger();
    QCOMPARE(options, 1);
    QVERIFY(test::loggedMethods().isEmpty());
    // Printer Setup with no printer here says so, under the band's handler.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        w->button(u"tFPrintSetup"_qs)->trigger();
        QCOMPARE(test::loggedMethods(), QStringList{u"frmRptDesignerAR.tbStandard_ButtonClick"_qs});
    }
}

// The first item's font offered; each setting to every selected item that
// takes it. A shape first, or a cancel, changes nothing.
void TstDesignerCommands::fontDialog()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    rk::Control& label = control(w, u"lblParty"_qs);
    rk::Control& shape = control(w, u"shpBox"_qs);
    // Families this machine has: the dialog offers only those.
    const QStringList families = QFontDatabase::families();
    QVERIFY(families.size() >= 2);
    const QString was = families.front(), chosenFamily = families.back();
    label.set(u"FontName", was);
    label.set(u"FontSize", 10.0);
    QFont offered;
    year_.steps.steps << [&](QDialog& d) {
        auto& f = static_cast<QFontDialog&>(d);
        offered = f.currentFont();
        QFont chosen(chosenFamily);
        chosen.setPointSizeF(14);
        chosen.setBold(true);
        f.setCurrentFont(chosen);
        return int(QDialog::Accepted);
    };
    w->ard->setSelection({&label, &shape});
    w->button(u"tFoFontDialog"_qs)->trigger();
    QCOMPARE(year_.steps.seen, QStringList{u"dlg"_qs});
    QCOMPARE(offered.family(), was);
    QCOMPARE(offered.pointSizeF(), 10.0);
    QCOMPARE(label.get(u"FontName").toString(), chosenFamily);
    QCOMPARE(label.get(u"FontSize").toDouble(), 14.0);
    QVERIFY(test::loggedMethods().isEmpty());

    // A shape first: no dialog. A cancel: nothing changes.
    w->ard->setSelection({&shape, &label});
    w->button(u"tFoFontDialog"_qs)->trigger();
    QCOMPARE(year_.steps.seen.size(), 1);
    w->ard->setSelection({&label});
    year_.steps.steps << [was](QDialog& d) {
        static_cast<QFontDialog&>(d).setCurrentFont(QFont(was));
        return int(QDialog::Rejected);
    };
    w->button(u"tFoFontDialog"_qs)->trigger();
    QCOMPARE(year_.steps.seen.size(), 2);
    QCOMPARE(label.get(u"FontName").toString(), chosenFamily);
    // Nothing selected: reported, no dialog (the kit keeps the button off then).
    w->ard->setSelection({});
    w->tbFormat_ButtonClick(u"tFoFontDialog"_qs);
    QCOMPARE(year_.steps.seen.size(), 2);
    QCOMPARE(test::loggedMethods(), QStringList{u"frmRptDesignerAR.tbFormat_ButtonClick"_qs});
}

void TstDesignerCommands::colours_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QStringList>("coloured");  // empty: no dialog
    QTest::newRow("back, label and line") << "tFoBackColor" << QStringList{u"lblParty"_qs, u"linRule"_qs} << "BackColor"
                                          << QStringList{u"lblParty"_qs};
    QTest::newRow("back, line first") << "tFoBackColor" << QStringList{u"linRule"_qs, u"lblParty"_qs} << "BackColor"
                                      << QStringList{};
    QTest::newRow("text, label and shape") << "tFoForeColor" << QStringList{u"lblParty"_qs, u"shpBox"_qs} << "ForeColor"
                                           << QStringList{u"lblParty"_qs};
    QTest::newRow("line, line and shape") << "tFoLineColor" << QStringList{u"linRule"_qs, u"shpBox"_qs, u"lblParty"_qs}
                                          << "LineColor" << QStringList{u"linRule"_qs, u"shpBox"_qs};
    QTest::newRow("line, label first") << "tFoLineColor" << QStringList{u"lblParty"_qs, u"linRule"_qs} << "LineColor"
                                       << QStringList{};
}

// Each colour command colours the selected items of its list, when the
// first is of it; only the back colour makes them opaque.
void TstDesignerCommands::colours()
{
    QFETCH(QString, key);
    QFETCH(QStringList, selected);
    QFETCH(QString, property);
    QFETCH(QStringList, coloured);
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    QList<rk::LayoutObject*> sel;
    for (const QString& n : selected) sel << &control(w, n);
    w->ard->setSelection(sel);
    const QColor chosen(0x12, 0x34, 0x56);
    year_.steps.steps << [&](QDialog& d) {
        static_cast<QColorDialog&>(d).setCurrentColor(chosen);
        return int(QDialog::Accepted);
    };
    QHash<QString, QVariant> before;
    for (const QString& n : selected)
        if (control(w, n).has(property)) before.insert(n, control(w, n).get(property));
    // The kit keeps the button off unless every item takes the colour: the
    // handler is clicked as the band would.
    w->tbFormat_ButtonClick(key);
    QCOMPARE(year_.steps.seen.size(), coloured.isEmpty() ? 0 : 1);
    for (const QString& n : selected) {
        rk::Control& c = control(w, n);
        if (coloured.contains(n)) {
            QCOMPARE(c.get(property).toInt(), rk::OleColor::fromQColor(chosen));
            if (property == u"BackColor") QCOMPARE(c.get(u"BackStyle").toInt(), 1);
        } else if (before.contains(n)) {
            QCOMPARE(c.get(property), before.value(n));
        }
    }
    QVERIFY(test::loggedMethods().isEmpty());
}

// The style, font and size boxes set the selected labels, fields and check
// boxes; other kinds are left alone.
void TstDesignerCommands::styleBoxes()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    rk::Control& field = control(w, u"txtTotal"_qs);
    rk::Control& shape = control(w, u"shpBox"_qs);
    rk::Control& box = test::placeControl(w->ard->report().section(u"Detail"), rk::Kind::CheckBox, u"chkPaid"_qs, 6000, 180);
    w->ard->setSelection({&field, &shape, &box});
    const auto choose = [](QComboBox* c, const QString& text) {
        const int i = c->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    choose(w->cboFoStyle, u"Heading1"_qs);
    QCOMPARE(field.get(u"ClassName").toString(), u"Heading1"_qs);
    QCOMPARE(box.get(u"ClassName").toString(), u"Heading1"_qs);
    QVERIFY(!shape.has(u"ClassName") || shape.get(u"ClassName").toString() != u"Heading1");
    choose(w->cboFoFontSize, u" 8"_qs);
    QCOMPARE(field.get(u"FontSize").toDouble(), 8.0);
    QCOMPARE(box.get(u"FontSize").toDouble(), 8.0);
    const QString family = w->cboFoFontName->itemText(0);
    choose(w->cboFoFontName, family);
    QCOMPARE(field.get(u"FontName").toString(), family);
    // With nothing selected the boxes change nothing.
    w->ard->setSelection({});
    w->ard->setChanged(false);
    choose(w->cboFoStyle, u"Heading2"_qs);
    QVERIFY(!w->ard->changed());
    QVERIFY(test::loggedMethods().isEmpty());
}

// The zoom buttons step the viewer's zoom, the box following; an entry of
// the box sets its zoom.
void TstDesignerCommands::zoom()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    test::showPages(w, 3);
    w->arv->setZoom(100);
    w->button(u"tvuZoomIn"_qs)->trigger();
    QCOMPARE(w->arv->zoom(), 125);
    QCOMPARE(w->cboViewZoom->currentText(), u" 125%"_qs);
    w->arv->setZoom(-2);
    w->button(u"tvuZoomOut"_qs)->trigger();
    QCOMPARE(w->arv->zoom(), 100);
    QCOMPARE(w->cboViewZoom->currentText(), u" 100%"_qs);
    const int page = w->cboViewZoom->findText(u"Page Width"_qs);
    w->cboViewZoom->setCurrentIndex(page);
    emit w->cboViewZoom->activated(page);
    QCOMPARE(w->arv->zoom(), -1);
    const int half = w->cboViewZoom->findText(u" 50%"_qs);
    w->cboViewZoom->setCurrentIndex(half);
    emit w->cboViewZoom->activated(half);
    QCOMPARE(w->arv->zoom(), 50);
    // Multi-page and back; the layout's buttons pressed as the viewer says.
    w->button(u"tvuMultiPage"_qs)->trigger();
    QVERIFY(w->arv->multiPageMode());
    QVERIFY(!w->button(u"tvuZoomIn"_qs)->isEnabled());
    w->button(u"tvuSinglePage"_qs)->trigger();
    QVERIFY(!w->arv->multiPageMode());
    QVERIFY(w->button(u"tvuSinglePage"_qs)->isChecked());
}

// The paging buttons, the page box following; at the ends nothing moves.
void TstDesignerCommands::paging()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    test::showPages(w, 1);
    for (const char* key : {"tvuPageFirst", "tvuPageUp", "tvuPageDown", "tvuPageLast"}) {
        w->button(QLatin1StringView(key))->trigger();
        QCOMPARE(w->arv->currentPage(), 0);
    }
    test::showPages(w, 12);
    const std::pair<const char*, int> steps[] = {
        {"tvuPageFirst", 0}, {"tvuPageUp", 4}, {"tvuPageDown", 6}, {"tvuPageLast", 11}};
    for (const auto& [key, page] : steps) {
        w->arv->setCurrentPage(5);
        w->UpdateToolbars();
        w->button(QLatin1StringView(key))->trigger();
        QCOMPARE(w->arv->currentPage(), page);
        QCOMPARE(w->txtViewPageNumber->text(), QStringLiteral("%1/12").arg(page + 1));
    }
    // Back through the history to where the last step left.
    w->button(u"tvuBack"_qs)->trigger();
    QCOMPARE(w->arv->currentPage(), 5);
    w->button(u"tvuForward"_qs)->trigger();
    QCOMPARE(w->arv->currentPage(), 11);
    // The ruler and the contents toggled.
    const bool ruler = w->arv->rulerShown();
    w->button(u"tvuRuler"_qs)->trigger();
    QCOMPARE(w->arv->rulerShown(), !ruler);
    QCOMPARE(w->button(u"tvuRuler"_qs)->isChecked(), !ruler);
    const bool toc = w->arv->tocShown();
    w->button(u"tvuTOC"_qs)->trigger();
    QCOMPARE(w->arv->tocShown(), !toc);
}

// With no pages Export, Copy Page and an empty find do nothing.
void TstDesignerCommands::emptyViewer()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    test::showPages(w, 0);
    DialogRecorder recorder;
    QApplication::clipboard()->setText(u"kept"_qs);
    for (const char* key : {"tvuExport", "tvuCopyPage", "tvuFind"}) w->button(QLatin1StringView(key))->trigger();
    w->entry(u"miFExport"_qs)->trigger();
    w->entry(u"miECopyPage"_qs)->trigger();
    QVERIFY(recorder.calls().isEmpty());
    QCOMPARE(QApplication::clipboard()->text(), u"kept"_qs);
    QVERIFY(test::loggedMethods().isEmpty());
    // With pages: the export dialog over them, the page copied.
    test::showPages(w, 2);
    w->button(u"tvuExport"_qs)->trigger();
    QCOMPARE(recorder.names(), QStringList{dialogs::frmARExport});
    QCOMPARE(recorder.calls().front().request.pages, w->arv->pages());
    w->button(u"tvuCopyPage"_qs)->trigger();
    QVERIFY(QApplication::clipboard()->text() != u"kept");
}

// Find runs from the current page on with the box's text; an empty box
// finds nothing.
void TstDesignerCommands::find()
{
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    test::showPages(w, 12, u"Closing balance"_qs);
    w->arv->setCurrentPage(2);
    w->UpdateToolbars();
    w->button(u"tvuFind"_qs)->trigger();
    QCOMPARE(w->arv->currentPage(), 2);
    QCOMPARE(w->arv->foundPage(), -1);
    w->txtViewFind->setText(u"closing"_qs);
    w->button(u"tvuFind"_qs)->trigger();
    QCOMPARE(w->arv->currentPage(), 11);
    QCOMPARE(w->txtViewPageNumber->text(), u"12/12"_qs);
}

// Print over the design: a preview run to its end, printed to the sink
// (which stands in for the accepted dialog).
void TstDesignerCommands::print()
{
    QTemporaryDir dir;
    const QString sink = dir.filePath(u"print.pdf"_qs);
    QSettings().setValue(u"Reports/PrintTo"_qs, sink);
    const auto unset = qScopeGuard([] { QSettings().remove(u"Reports/PrintTo"_qs); });
    frmRptDesignerAR* w = openReport();
    QVERIFY(w);
    // A statement the year answers, one row.
    control(w, u"DataControl1"_qs).set(u"Source", u"SELECT 1 AS amt"_qs);
    w->button(u"tFPrint"_qs)->trigger();
    QVERIFY(test::loggedMethods().isEmpty());
    QCOMPARE(w->CurrentView, 0);
    QVERIFY(!w->arv->report());
    QProcess text;
    text.start(u"pdftotext"_qs, {sink, u"-"_qs});
    QVERIFY(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(printed.contains(u"Ravi Sales Register"_qs), qPrintable(printed));
    // The viewer band's print in the preview prints what is on show.
    QFile::remove(sink);
    test::showPages(w, 3);
    w->button(u"tvuPrint"_qs)->trigger();
    QProcess info;
    info.start(u"pdfinfo"_qs, {sink});
    QVERIFY(info.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(u"Pages:\\s*3"_qs)));
    // A design whose preview cannot run prints nothing and says so.
    w->SetCurrentTab(0);
    QFile::remove(sink);
    control(w, u"DataControl1"_qs).set(u"Source", QString());
    w->entry(u"miFPrint"_qs)->trigger();
    QVERIFY(!QFile::exists(sink));
    QCOMPARE(test::loggedMethods(), QStringList{u"frmRptDesignerAR.miFPrint_Click"_qs});
}

QTEST_MAIN(TstDesignerCommands)
#include "tst_designercommands.moc"
