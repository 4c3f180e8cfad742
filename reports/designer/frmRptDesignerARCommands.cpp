// The designer window's commands: the menus' and context menus' entries,
// the tool bars' buttons and the style boxes.
#include "CommandState.h"
#include "DesignerCommands.h"
#include "DesignerPreview.h"
#include "DialogTable.h"
#include "FormKit.h"
#include "Session.h"
#include "WindowKeys.h"
#include "frmRptDesignerAR.h"
#include "model/KitError.h"
#include "model/OleColor.h"
#include "render/ReportPrinter.h"
#include "widgets/DesignSurface.h"
#include "widgets/ReportViewer.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabBar>

using namespace ovik;
using namespace ovik::reports::designer;

namespace {

// Builds the name a command's errors are reported under: "miFNew_Click" becomes
// "frmRptDesignerAR.miFNew_Click".
QString handler(QStringView name)
{
    return QStringLiteral("frmRptDesignerAR.") + name.toString();
}

// For plain literals. fromLatin1 gives a QString, so the call picks the QStringView overload above
// and does not come back here.
QString handler(const char* name)
{
    return handler(QString::fromLatin1(name));
}

using Command = void (frmRptDesignerAR::*)();

// The entries whose command is a handler of their own.
const QHash<QString, Command>& ownCommands()
{
    using W = frmRptDesignerAR;
    // Built on the first call and shared from then on. The keys must be spelled like the menu
    // entries' names, because menuClick looks a command up by the name it was given.
    static const QHash<QString, Command> commands{
        {QStringLiteral("miFNew"), &W::miFNew_Click},
        {QStringLiteral("miFOpen"), &W::miFOpen_Click},
        {QStringLiteral("miFSave"), &W::miFSave_Click},
        {QStringLiteral("miFSaveAs"), &W::miFSaveAs_Click},
        {QStringLiteral("miFSaveAsTemplate"), &W::miFSaveAsTemplate_Click},
        {QStringLiteral("miFExport"), &W::miFExport_Click},
        {QStringLiteral("miFPrint"), &W::miFPrint_Click},
        {QStringLiteral("miFPrintPreview"), &W::miFPrintPreview_Click},
        {QStringLiteral("miFPrinterSetup"), &W::miFPrinterSetup_Click},
        {QStringLiteral("miFReportProperties"), &W::miFReportProperties_Click},
        {QStringLiteral("miFExit"), &W::miFExit_Click},
        {QStringLiteral("miECopyPage"), &W::miECopyPage_Click},
        {QStringLiteral("miEFind"), &W::miEFind_Click},
        {QStringLiteral("miEOptions"), &W::miEOptions_Click},
        {QStringLiteral("miICalculatedField"), &W::miICalculatedField_Click},
        {QStringLiteral("miIPageNumbers"), &W::miIPageNumbers_Click},
        {QStringLiteral("miHAbout"), &W::miHAbout_Click},
        {QStringLiteral("miCCProperties"), &W::miCCProperties_Click},
        {QStringLiteral("miCSProperties"), &W::miCSProperties_Click},
        {QStringLiteral("miCRProperties"), &W::miCRProperties_Click},
        {QStringLiteral("miCFProperties"), &W::miCFProperties_Click},
        {QStringLiteral("miCSROpen"), &W::miCSROpen_Click},
    };
    return commands;
}

// Throws when nothing is selected, so callers use the result without a null test. The error then
// ends the command inside its caller's reportingErrors.
rk::LayoutObject* firstSelected(const rk::DesignSurface* ard)
{
    const QList<rk::LayoutObject*> sel = ard->selection();
    if (sel.isEmpty()) throw rk::KitError::of(rk::err::SubscriptOutOfRange, QStringLiteral("selection 0"));
    return sel.front();
}

}  // namespace

// Menus ----------------------------------------------------------------------------------

void frmRptDesignerAR::menuClick(const QString& name)
{
    // A name without an entry ends here quietly, with nothing run.
    const MenuEntry* e = menuEntry(name);
    if (!e) return;
    const MenuCommand& c = e->command;
    // Called outside the reportingErrors below, because each handler in ownCommands() wraps its
    // own work and gives its own name.
    if (c.kind == MenuCommand::Own) {
        // value() returns a null member pointer for a name not in the table; such an entry does
        // nothing.
        if (const Command own = ownCommands().value(name)) (this->*own)();
        return;
    }
    // These entries have no method of their own, so the handler name is put together from the
    // entry's name: "miX" is reported as "frmRptDesignerAR.miX_Click".
    reportingErrors(handler(name + QStringLiteral("_Click")), [&] {
        switch (c.kind) {
        case MenuCommand::Action: ard->execute(c.code); break;
        // With the focus anywhere else the entry does nothing and shows nothing.
        case MenuCommand::FocusAction:
            if (surfaceHasFocus()) ard->execute(c.code);
            break;
        case MenuCommand::Pending: ard->setPendingClass(QLatin1StringView(c.className)); break;
        default: break;
        }
    });
}

bool frmRptDesignerAR::surfaceHasFocus() const
{
    // The window's own focus widget, not the application's. It still names the widget last focused
    // in this window while an open menu has the keyboard, which is the moment a menu entry asks.
    const QWidget* f = window()->focusWidget();
    // f is null when nothing in the window has had the focus yet. A child of the surface, such as
    // an editor opened inside it, counts as the surface.
    return f && (f == ard || ard->isAncestorOf(f));
}

void frmRptDesignerAR::miFNew_Click()
{
    reportingErrors(handler("miFNew_Click"), [this] { NewReport(); });
}

void frmRptDesignerAR::miFOpen_Click()
{
    // The same call with three empty strings serves the buttons tFOpen and tvuOpen, so a change
    // here belongs there too.
    reportingErrors(handler("miFOpen_Click"), [this] { FileOpen(QString(), QString(), QString()); });
}

void frmRptDesignerAR::miFSave_Click()
{
    reportingErrors(handler("miFSave_Click"), [this] { FileSave(); });
}

void frmRptDesignerAR::miFSaveAs_Click()
{
    reportingErrors(handler("miFSaveAs_Click"), [this] { FileSaveAs(); });
}

void frmRptDesignerAR::miFSaveAsTemplate_Click()
{
    reportingErrors(handler("miFSaveAsTemplate_Click"), [this] { SaveAsTemplate(); });
}

// The entries below without a command of their own run their tool bar twins.
void frmRptDesignerAR::miFExport_Click()
{
    reportingErrors(handler("miFExport_Click"), [this] { FileExport(); });
}

void frmRptDesignerAR::miFPrint_Click()
{
    // Goes through printReport, which makes a report for the viewer when there is none. The
    // viewer's own tvuPrint button prints only what the viewer already holds.
    reportingErrors(handler("miFPrint_Click"), [this] { printReport(); });
}

void frmRptDesignerAR::miFPrintPreview_Click()
{
    reportingErrors(handler("miFPrintPreview_Click"), [this] { SetCurrentTab(1); });
}

void frmRptDesignerAR::miFPrinterSetup_Click()
{
    reportingErrors(handler("miFPrinterSetup_Click"), [this] { printerSetup(); });
}

void frmRptDesignerAR::miFReportProperties_Click()
{
    reportingErrors(handler("miFReportProperties_Click"), [this] { reportProperties(); });
}

void frmRptDesignerAR::miFExit_Click()
{
    // close() only asks: a close event may be refused, so the window can still be open when this
    // returns.
    reportingErrors(handler("miFExit_Click"), [this] { close(); });
}

void frmRptDesignerAR::miECopyPage_Click()
{
    reportingErrors(handler("miECopyPage_Click"), [this] { copyPage(); });
}

void frmRptDesignerAR::miEFind_Click()
{
    reportingErrors(handler("miEFind_Click"), [this] {
        // Does nothing outside view 1. It only moves the focus to the search box; the search
        // itself runs from tvuFind, with the text the box holds then. The shortcut reason makes a
        // line edit select its old text, so typing replaces it.
        if (CurrentView == 1) txtViewFind->setFocus(Qt::ShortcutFocusReason);
    });
}

void frmRptDesignerAR::miEOptions_Click()
{
    // Opened by key through the window registry and not through openDesignerDialog, so it gets
    // neither this window nor the report.
    reportingErrors(handler("miEOptions_Click"), [] { shell::WindowRegistry::instance().open(keys::frmOptions); });
}

void frmRptDesignerAR::miICalculatedField_Click()
{
    reportingErrors(handler("miICalculatedField_Click"), [this] { calculatedField(); });
}

void frmRptDesignerAR::miIPageNumbers_Click()
{
    reportingErrors(handler("miIPageNumbers_Click"), [this] { pageNumbers(); });
}

void frmRptDesignerAR::miHAbout_Click()
{
    reportingErrors(handler("miHAbout_Click"), [this] { openDesignerDialog(dialogs::frmAbout, {.parent = this}); });
}

void frmRptDesignerAR::miCCProperties_Click()
{
    // Three context menus' entries end in selectionProperties, so what the dialog shows depends on
    // the selection and not on the menu used. miCRProperties alone goes to the report's own
    // properties.
    reportingErrors(handler("miCCProperties_Click"), [this] { selectionProperties(); });
}

void frmRptDesignerAR::miCSProperties_Click()
{
    reportingErrors(handler("miCSProperties_Click"), [this] { selectionProperties(); });
}

void frmRptDesignerAR::miCRProperties_Click()
{
    reportingErrors(handler("miCRProperties_Click"), [this] { reportProperties(); });
}

void frmRptDesignerAR::miCFProperties_Click()
{
    reportingErrors(handler("miCFProperties_Click"), [this] { selectionProperties(); });
}

// The sub-report's own tab made current: found by its caption, or added
// with a slot of its own.
void frmRptDesignerAR::miCSROpen_Click()
{
    reportingErrors(handler("miCSROpen_Click"), [this] {
        // Throws on an empty selection, before any tab has been touched.
        rk::LayoutObject* control = firstSelected(ard);
        const QString name = control->name();
        bool found = false;
        // Tabs are matched by caption alone, so the control's name is what ties a sub-report to
        // its tab.
        for (int i = 0; i < tcMain->count(); ++i) {
            if (tcMain->tabText(i) != name) continue;
            found = true;
            // The strip's change saves the tab left and shows this one.
            if (i != tcMain->currentIndex()) tcMain->setCurrentIndex(i);
        }
        if (found) return;
        // A control may have no parent section; the new tab then gets an empty section name.
        const rk::Section* section = ParentSection(control);
        // The strip counts from 0 while tcMain_BeforeClick is given a position counted from 1:
        // with the first tab current, left is 1. It is taken before showTabs changes the strip.
        const int left = tcMain->currentIndex() + 1;
        const int added = doc.addSubReportTab(name, section ? section->name() : QString());
        // A new tab does not go through setCurrentIndex, so the steps of a tab change are made
        // here by hand. The old tab is left first, while the strip still shows it, then the strip
        // shows the new one, and only then is that one clicked.
        tcMain_BeforeClick(left);
        showTabs(added);
        tcMain_TabClick(added);
    });
}

void frmRptDesignerAR::selectionProperties()
{
    // The dialog gets pointers into the live report, not copies, and is opened as not modal, so
    // the designer can go on being used beside it. Of several selected objects only the first is
    // passed; with none selected firstSelected throws and no dialog opens.
    openDesignerDialog(dialogs::frmARProperties,
                       {.parent = this, .report = &ard->report(), .object = firstSelected(ard), .modal = false});
}

void frmRptDesignerAR::reportProperties()
{
    // No object is passed, so this works with an empty selection too.
    openDesignerDialog(dialogs::frmARReportProperties, {.parent = this, .report = &ard->report()});
}

// A new field in "Detail", whatever is selected, its expression built in
// the builder; a report without "Detail" gets none.
void frmRptDesignerAR::calculatedField()
{
    rk::Report& report = ard->report();
    // Looked up before anything is added, so a failed lookup leaves the report as it was and the
    // builder closed.
    rk::Section& detail = report.section(u"Detail");
    // The field has to exist before the builder opens, because the builder is given a pointer to
    // it.
    rk::Control& field = detail.add(QStringLiteral("DDActiveReports2.Field"));
    openDesignerDialog(dialogs::frmARExpressionBuilder, {.parent = this, .report = &report, .object = &field});
}

void frmRptDesignerAR::pageNumbers()
{
    openDesignerDialog(dialogs::frmARPageNumbers, {.parent = this, .report = &ard->report()});
}

void frmRptDesignerAR::printerSetup()
{
    rk::ReportPrinter().setup(this);
}

void frmRptDesignerAR::previewDesign()
{
    // The design goes into its tab's slot first, so the slot holds what the preview is made of.
    // The slot takes the strip's index as it is, counted from 0, unlike the position given to
    // tcMain_BeforeClick.
    ard->saveTo(doc.slotReport(tcMain->currentIndex()));
    // Its queries as the backend reads them, as the preview's are.
    std::unique_ptr<rk::Report> copy = ard->report().clone();
    // Works on the clone, so whatever it does to the queries does not reach the design or the slot
    // saved above.
    prepareQueries(*copy);
    // The viewer takes the copy over; copy is empty after this line.
    arv->setReport(std::move(copy));
}

// The preview on show, or one made of the design for the print alone; the
// viewer finishes its run before it prints.
void frmRptDesignerAR::printReport()
{
    // Remembered before previewDesign gives the viewer a report, since afterwards a report made
    // here could not be told from a preview that was already there.
    const bool made = !arv->report();
    if (made) previewDesign();
    // A preview that could not start prints nothing: its error is the print's.
    if (arv->lastError()) std::rethrow_exception(arv->lastError());
    // Runs on a normal return and when print throws. It drops only a report made here, and only
    // while CurrentView is 0; a preview that was already there, or one now on show, stays. The run
    // is cancelled before its report is cleared away.
    const auto drop = qScopeGuard([&] {
        if (made && CurrentView == 0) {
            arv->cancel();
            arv->clear();
        }
    });
    arv->print(true);
}

void frmRptDesignerAR::copyPage()
{
    // Without pages there is no current page to copy, so the command does nothing.
    if (arv->pageCount() > 0) arv->copyPage(arv->currentPage());
}

// Tool bars -----------------------------------------------------------------------------

void frmRptDesignerAR::buttonClick(const char* band, const QString& key)
{
    // A view compares the characters; comparing the const char pointers themselves would only tell
    // whether both are the same literal.
    const QByteArrayView b(band);
    // A band with another name falls through the chain and its click is ignored.
    if (b == "tbStandard") tbStandard_ButtonClick(key);
    else if (b == "tbView") tbView_ButtonClick(key);
    else if (b == "tbFormat") tbFormat_ButtonClick(key);
    else if (b == "tbToolbox") tbToolbox_ButtonClick(key);
    else if (b == "tbAlign") tbAlign_ButtonClick(key);
    else if (b == "tbViewer") tbViewer_ButtonClick(key);
}

void frmRptDesignerAR::tbStandard_ButtonClick(const QString& key)
{
    // Keys with a method of their own are tested first. The rest are looked up in the button table
    // and run the action code found there; a code of 0 means the button has none.
    reportingErrors(handler("tbStandard_ButtonClick"), [&] {
        if (key == u"tFNewReport") NewReport();
        else if (key == u"tFOpen") FileOpen(QString(), QString(), QString());
        else if (key == u"tFSave") FileSave();
        else if (key == u"tFSaveAs") FileSaveAs();
        else if (key == u"tFPrintSetup") printerSetup();
        else if (key == u"tFPrint") printReport();
        else if (const ToolButton* t = toolButton(key); t && t->code) ard->execute(t->code);
    });
}

void frmRptDesignerAR::tbView_ButtonClick(const QString& key)
{
    reportingErrors(handler("tbView_ButtonClick"), [&] {
        // Pairs each button with the method named after the matching menu command, so both ways in
        // do the same. A new view button needs only a row here.
        const std::pair<const char16_t*, void (frmRptDesignerAR::*)()> commands[] = {
            {u"tVDesign", &frmRptDesignerAR::miVDesignView_Click},
            {u"tVPreview", &frmRptDesignerAR::miVPrintPreview_Click},
            {u"tVFullScreen", &frmRptDesignerAR::miVFullScreen_Click},
            {u"tVPropertiesList", &frmRptDesignerAR::miVPropertiesList_Click},
            {u"tVToolbox", &frmRptDesignerAR::miVTToolbox_Click},
            {u"tVFieldsList", &frmRptDesignerAR::miVFieldList_Click},
            {u"tVSortingAndGrouping", &frmRptDesignerAR::miVSortingAndGrouping_Click},
            {u"tVCodeEditor", &frmRptDesignerAR::miVEditor_Click},
            {u"tVGrid", &frmRptDesignerAR::miVGrid_Click},
        };
        // The loop does not stop at a match, but the keys all differ, so one click runs at most
        // one command.
        for (const auto& [k, command] : commands)
            if (key == QStringView(k)) (this->*command)();
    });
}

void frmRptDesignerAR::tbFormat_ButtonClick(const QString& key)
{
    reportingErrors(handler("tbFormat_ButtonClick"), [&] {
        const QAction* b = button(key);
        // A button that stands for a plain surface action carries the code in its action's data.
        // isValid() tells a button without data from one whose data is 0; those without go on to
        // be told apart by key.
        if (b && b->data().isValid()) {
            ard->execute(b->data().toInt());
            return;
        }
        if (key == u"tFoFontDialog") fontDialog();
        else if (key == u"tFoBackColor") colourCommand(ColorKinds, QStringLiteral("BackColor"), true);
        // The text and the line take their own colour.
        else if (key == u"tFoForeColor") colourCommand(ColorKinds, QStringLiteral("ForeColor"), false);
        else if (key == u"tFoLineColor") colourCommand(LineKinds, QStringLiteral("LineColor"), false);
        else if (key == u"tFoBorder") ard->execute(54);
    });
}

void frmRptDesignerAR::tbToolbox_ButtonClick(const QString& key)
{
    reportingErrors(handler("tbToolbox_ButtonClick"), [&] {
        const ToolButton* t = toolButton(key);
        // Group buttons only hand their class name to the surface and add nothing themselves. The
        // two keys below do their work at once, through the same methods as their menu entries.
        if (t && t->style == ToolButton::Group) ard->setPendingClass(QLatin1StringView(t->pending));
        else if (key == u"tbxCalculatedField") calculatedField();
        else if (key == u"tbxPagenumber") pageNumbers();
    });
}

void frmRptDesignerAR::tbAlign_ButtonClick(const QString& key)
{
    reportingErrors(handler("tbAlign_ButtonClick"), [&] {
        const QAction* b = button(key);
        // A button without a code in its data does nothing here.
        if (b && b->data().isValid()) ard->execute(b->data().toInt());
    });
}

void frmRptDesignerAR::tbViewer_ButtonClick(const QString& key)
{
    reportingErrors(handler("tbViewer_ButtonClick"), [&] {
        if (key == u"tvuOpen") FileOpen(QString(), QString(), QString());
        else if (key == u"tvuSave") FileSave();
        else if (key == u"tvuExport") FileExport();
        else if (key == u"tvuPrint") {
            // Prints only a report the viewer already has. Unlike printReport, it makes none from
            // the design.
            if (arv->report()) arv->print(true);
        } else if (key == u"tvuTOC") miVTOC_Click();
        else if (key == u"tvuRuler") miVRuler_Click();
        else if (key == u"tvuFind") {
            // An empty box starts no search.
            const QString text = txtViewFind->text();
            if (!text.isEmpty()) arv->find(text);
        } else if (key == u"tvuCopyPage") copyPage();
        else if (key == u"tvuSinglePage") arv->singlePage();
        else if (key == u"tvuMultiPage") arv->multiPage(2, 3);
        else if (key == u"tvuZoomIn") arv->zoomIn();
        else if (key == u"tvuZoomOut") arv->zoomOut();
        else if (key == u"tvuPageFirst") arv->firstPage();
        else if (key == u"tvuPageUp") arv->previousPage();
        else if (key == u"tvuPageDown") arv->nextPage();
        else if (key == u"tvuPageLast") arv->lastPage();
        else if (key == u"tvuBack") arv->back();
        else if (key == u"tvuForward") arv->forward();
    });
    // Done for each click, even with a key no branch took, since page, zoom and history moves
    // change what the viewer can do next.
    UpdateToolbars();
}

// The font of the first selected label, field or check box offered; each
// setting chosen goes to every selected item that takes it.
void frmRptDesignerAR::fontDialog()
{
    // The selection is taken before the dialog runs, and the chosen font goes to these items.
    const QList<rk::LayoutObject*> sel = ard->selection();
    const rk::LayoutObject* first = firstSelected(ard);
    // The first item decides: if it takes no font, no dialog opens, even when later items would.
    if (!inKindList(FontKinds, first->typeName())) return;
    QFont preset(first->get(u"FontName").toString());
    // A font's point size must be above 0. A missing or unreadable size converts to 0 and is
    // raised to 1 here.
    preset.setPointSizeF(std::max(1.0, first->get(u"FontSize").toDouble()));
    preset.setBold(first->get(u"FontBold").toBool());
    preset.setItalic(first->get(u"FontItalic").toBool());
    preset.setUnderline(first->get(u"FontUnderline").toBool());
    preset.setStrikeOut(first->get(u"FontStrikethrough").toBool());
    QFontDialog dlg(preset, this);
    dlg.setObjectName(QStringLiteral("dlg"));
    if (shell::runDialog(dlg) != QDialog::Accepted) return;
    const QFont f = dlg.currentFont();
    // All six settings are applied, not just those changed in the dialog, so items that differed
    // before come out alike.
    const std::pair<const char*, QVariant> settings[] = {
        {"FontName", f.family()},       {"FontSize", f.pointSizeF()},       {"FontBold", f.bold()},
        {"FontItalic", f.italic()},     {"FontUnderline", f.underline()},   {"FontStrikethrough", f.strikeOut()}};
    for (rk::LayoutObject* o : sel)
        for (const auto& [name, value] : settings) {
            // Each setting is tried on its own for each item, so one that is refused does not hold
            // up the rest: three items get 18 separate tries.
            try {
                ard->applyProperty({o}, QString::fromLatin1(name), value);
            } catch (...) {
            }
        }
}

// A colour for the selected items of a kind list, when the first is of it;
// the back colour makes them opaque first.
void frmRptDesignerAR::colourCommand(QStringView kinds, const QString& property, bool opaque)
{
    const QList<rk::LayoutObject*> sel = ard->selection();
    // Tested before the dialog opens, so no colour is asked for that the first item could not
    // take. An empty selection throws here.
    if (!inKindList(kinds, firstSelected(ard)->typeName())) return;
    QColorDialog dlg(this);
    dlg.setObjectName(QStringLiteral("dlg"));
    if (shell::runDialog(dlg) != QDialog::Accepted) return;
    // Converted once, since the same value goes to each item below.
    const qint32 colour = rk::OleColor::fromQColor(dlg.currentColor());
    for (rk::LayoutObject* o : sel) {
        // A kind of the list without the colour (a shape has no text) is passed over.
        if (!inKindList(kinds, o->typeName()) || !o->has(property)) continue;
        // Style and colour go in one call, so the item gets both as a single change. An item
        // without BackStyle takes the colour alone.
        if (opaque && o->has(u"BackStyle")) ard->applyProperties({o}, {{QStringLiteral("BackStyle"), 1}, {property, colour}});
        else ard->applyProperty({o}, property, colour);
    }
}

// Style boxes ---------------------------------------------------------------------------

void frmRptDesignerAR::applyToKinds(const QString& property, const QVariant& value)
{
    // Unlike fontDialog, this does not let the first item decide: matching items are picked out
    // wherever they stand in the selection, and with none there is no error. They go in one
    // applyProperty call, so an error there ends the whole command.
    QList<rk::LayoutObject*> items;
    for (rk::LayoutObject* o : ard->selection())
        if (inKindList(FontKinds, o->typeName())) items << o;
    if (!items.isEmpty()) ard->applyProperty(items, property, value);
}

void frmRptDesignerAR::cboFoStyle_Click()
{
    reportingErrors(handler("cboFoStyle_Click"), [this] {
        // An index of -1 means no style is chosen, and its empty text must not be applied as a
        // class name.
        if (cboFoStyle->currentIndex() >= 0) applyToKinds(QStringLiteral("ClassName"), cboFoStyle->currentText());
    });
}

void frmRptDesignerAR::cboFoFontName_Click()
{
    // Takes the box's text without testing the index, unlike the style box.
    reportingErrors(handler("cboFoFontName_Click"),
                    [this] { applyToKinds(QStringLiteral("FontName"), cboFoFontName->currentText()); });
}

void frmRptDesignerAR::cboFoFontSize_Click()
{
    // The size is applied as the number leadingNumber reads from the text, not as the text.
    reportingErrors(handler("cboFoFontSize_Click"),
                    [this] { applyToKinds(QStringLiteral("FontSize"), leadingNumber(cboFoFontSize->currentText())); });
}

void frmRptDesignerAR::cboViewZoom_Click()
{
    reportingErrors(handler("cboViewZoom_Click"), [this] {
        // The zoom comes from the entry's data, so its caption can be worded freely. With no entry
        // chosen the data would read as 0, hence the test.
        if (cboViewZoom->currentIndex() >= 0) arv->setZoom(cboViewZoom->currentData().toInt());
    });
    // Refreshed once the zoom has been dealt with, so the bars show the viewer's new state.
    UpdateToolbars();
}
