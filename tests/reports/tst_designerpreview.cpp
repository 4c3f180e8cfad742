/*
 * Runs the report designer window and its dialogs against a test year and compares printed text,
 * stored properties, message boxes and logged failures with expected values. One year is started
 * for the whole class, reset before each test or data row, and the designer is closed afterwards.
 * Preview tests put queries and fields into the open reports, switch to tab 1, finish the viewer's
 * run and read the page texts. Dialog tests queue a function that works the dialog and returns its
 * result, so the queue must be filled before the dialog opens; values are copied out to locals and
 * compared once it has closed.
 */
#include "DesignerPreview.h"
#include "DesignerWindow.h"
#include "DialogTable.h"
#include "ReportDataProvider.h"
#include "SystemDb.h"
#include "frmARExpressionBuilder.h"
#include "frmARPageNumbers.h"
#include "frmARSortingAndGrouping.h"
#include "widgets/ReportViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

using namespace ovik;
using namespace ovik::reports;
using namespace ovik::reports::designer;

// The designer's preview of a report with its sub-reports, each bound to
// its master's row, and the expression builder, sorting and grouping and
// page numbers dialogs, in a year made as New Company makes it, driven
// through the window and the dialog table as a user would.
class TstDesignerPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void previewOfTheMainTab();
    void previewFromASubReportTab();
    void eachMasterItsOwnDetails_data();
    void eachMasterItsOwnDetails();
    void tabsPlaced();
    void failuresKeepTheViewer_data();
    void failuresKeepTheViewer();
    void parseQry_data();
    void parseQry();

    void builderInsertsAtTheCaret();
    void builderTreeAndList();
    void builderOk();
    void groupsShown_data();
    void groupsShown();
    void groupsOkEscAndBuilder();
    void pageNumbers_data();
    void pageNumbers();
    void pageNOfMPrinted();

private:
    frmRptDesignerAR* openDesigner(const QVariantMap& args = {}) { return year_.openDesigner(args); }
    // The designer on stored report 5: a field "nm" and sub-report subA in
    // Detail, subB in GroupHeader1; subA shows 12, subB 15.
    frmRptDesignerAR* openReport5(const QString& subAQuery, const QString& group = u"GroupHeader1"_qs);
    // The preview run to its end; its lines, page after page.
    QStringList preview(frmRptDesignerAR* w);

    test::DesignerWindowYear year_;
    // A reference into year_, so it has to stay declared below it: members are initialised in the
    // order they are declared.
    test::DialogSteps& steps_ = year_.steps;
};

namespace {

// Two master rows, A and then O'Neil. The doubled apostrophe is SQL's way to write one inside a
// text value, and the ORDER BY fixes the line order the tests compare. The column nm is what
// txtName shows and what <%nm%> refers to.
const QString Masters = QStringLiteral("SELECT 'A' AS nm UNION ALL SELECT 'O''Neil' AS nm ORDER BY nm");

rk::Control& add(rk::Section& s, const char* cls, const QString& name)
{
    // The section keeps the control; callers get a reference to set further properties on.
    rk::Control& c = s.add(QStringLiteral("DDActiveReports2.") + QLatin1StringView(cls));
    c.set(u"Name", name);
    return c;
}

// Height is 270, so a second field placed at top 300 stands clear below one at 0 and reads as a
// later line. A data field that starts with "=" is an expression rather than a column name.
rk::Control& field(rk::Section& s, const QString& name, const QString& dataField, double top = 0)
{
    rk::Control& c = add(s, "Field", name);
    c.set(u"DataField", dataField);
    c.set(u"Top", top);
    c.set(u"Width", 3000);
    c.set(u"Height", 270);
    return c;
}

// A report's query control in its Detail.
void setQuery(rk::Report& r, const QString& source)
{
    rk::Section& d = r.section(u"Detail");
    // An existing query control is reused, so a second call replaces the query and does not leave
    // two controls competing. Only a report without one gets a new DataControl1.
    rk::Control* dc = d.find(u"DataControl1");
    if (!dc) dc = &add(d, "DataControl", u"DataControl1"_qs);
    dc->set(u"Source", source);
}

// The text lines of the pages, each page's from the top down, left to right.
QStringList lines(const rk::PageDocument* doc)
{
    QStringList out;
    // A null document ends the loop at once and gives an empty list, so callers need not check the
    // viewer's pages first.
    for (int p = 0; doc && p < doc->pageCount(); ++p) {
        std::vector<const rk::PageItem*> texts;
        for (const rk::PageItem& i : doc->page(p).items)
            if (i.type == rk::PageItem::Text) texts.push_back(&i);
        // Tops are compared exactly, and left counts only when they are equal: boxes at top 300
        // left 0, top 0 left 500 and top 0 left 0 come out third, second, first. The sort is
        // stable, so texts at the same place keep the page's own order.
        std::stable_sort(texts.begin(), texts.end(), [](const rk::PageItem* a, const rk::PageItem* b) {
            return a->box.top() != b->box.top() ? a->box.top() < b->box.top() : a->box.left() < b->box.left();
        });
        for (const rk::PageItem* i : texts) out << i->text;
    }
    return out;
}

rk::Control* inSection(rk::Report& r, const QString& section, const QString& control)
{
    // Looks in the named section alone, so a find also proves where the control stands;
    // findControl on the report would not tell.
    return r.section(section).find(control);
}

}  // namespace

void TstDesignerPreview::initTestCase()
{
    // A failed check returns from here, so the report runtime and the reports connection are set
    // up only once the year has started.
    QVERIFY(year_.start());
    installReportRuntime();
    SystemDb::openReportsConnection();
}

void TstDesignerPreview::cleanupTestCase()
{
    year_.stop();
}

void TstDesignerPreview::init()
{
    // Qt Test calls this before each test function and each data row. The tests compare whole
    // lists of message boxes and dialogs seen, so leftovers from an earlier row would fail them.
    year_.reset();
}

void TstDesignerPreview::cleanup()
{
    // Runs after a failed check too, so a designer left open by one test does not reach the next.
    year_.closeDesigner();
}

frmRptDesignerAR* TstDesignerPreview::openReport5(const QString& subAQuery, const QString& group)
{
    auto main = test::layoutOf({"SubReport:subB@" + group, "SubReport:subA@Detail"}, {group});
    field(main->section(u"Detail"), u"txtName"_qs, u"nm"_qs);
    // Puts subA below txtName, which ends at 270, so each master's name is read before its
    // details.
    main->section(u"Detail").find(u"subA")->set(u"Top", 300);
    auto twelve = test::layoutOf({"DataControl:DataControl1@Detail"});
    field(twelve->section(u"Detail"), u"txtWho"_qs, u"who"_qs);
    auto fifteen = test::layoutOf({"Label:lblFifteen@Detail", "DataControl:DataControl1@Detail"});
    // The layouts are moved into the store, so every change to them has to come before these
    // calls.
    test::storeLayout(12, std::move(twelve));
    test::storeLayout(15, std::move(fifteen));
    test::storeLayout(5, std::move(main), u"R"_qs, u"Five"_qs);
    test::linkControl(5, u"subA"_qs, 12);
    test::linkControl(5, u"subB"_qs, 15);
    // The designer opens the main layout stored above as 5. Slot 1 then holds report 12 for subA
    // and slot 2 report 15 for subB, although subB is listed first in the layout; the queries
    // below and the tests' tab numbers rely on that.
    frmRptDesignerAR* w = openDesigner({{keys::designerFileOpen, u"2-5"_qs}});
    // QVERIFY returns without a value and cannot be used in a function that returns a pointer, so
    // a null goes back and the callers check it.
    if (!w) return nullptr;
    // The queries as the user types them into each tab's query control.
    setQuery(w->ard->report(), Masters);
    setQuery(w->doc.slotReport(1), subAQuery);
    setQuery(w->doc.slotReport(2), u"SELECT 1 AS one"_qs);
    return w;
}

QStringList TstDesignerPreview::preview(frmRptDesignerAR* w)
{
    // Switching to tab 1 builds the preview. A build that fails may leave the viewer without a
    // report, so finish is called only when there is one.
    w->SetCurrentTab(1);
    try {
        if (w->arv->report()) w->arv->finish();
    } catch (...) {
    }
    return lines(w->arv->pages());
}

// A report without sub-reports previews its own pages, the edits on the
// surface included; back in design the viewer is empty.
void TstDesignerPreview::previewOfTheMainTab()
{
    frmRptDesignerAR* w = openDesigner();
    QVERIFY(w);
    rk::Report& r = w->ard->report();
    setQuery(r, Masters);
    field(r.section(u"Detail"), u"txtName"_qs, u"nm"_qs);
    QCOMPARE(preview(w), (QStringList{"A", "O'Neil"}));
    QCOMPARE(w->CurrentView, 1);
    // Going back to design takes the report away from the viewer, so the next preview has to be
    // built afresh and must include the heading added in between.
    w->SetCurrentTab(0);
    QVERIFY(!w->arv->report());
    // The surface's report is asked for again, so the test does not depend on r outliving the
    // round trip. Both rows fit on one page, so the page header prints its heading once, above
    // them.
    field(w->ard->report().section(u"PageHeader"), u"txtHead"_qs, u"=\"Heading\""_qs);
    QCOMPARE(preview(w), (QStringList{"Heading", "A", "O'Neil"}));
    QVERIFY(year_.env->sink().boxes.isEmpty());
}

// From a sub-report tab: that tab's edits are kept and shown, and the
// design view comes back on tab 1.
void TstDesignerPreview::previewFromASubReportTab()
{
    frmRptDesignerAR* w = openReport5(u"SELECT 'x' AS who"_qs);
    QVERIFY(w);
    // Changing the tab puts the sub-report on the surface; the next check makes sure of it before
    // the field is added there.
    w->tcMain->setCurrentIndex(1);
    QVERIFY(w->ard->report().findControl(u"txtWho"));
    field(w->ard->report().section(u"Detail"), u"txtSubHead"_qs, u"=\"On the sub-report\""_qs, 300);
    const QStringList shown = preview(w);
    // The sub-report's query gives one row and there are two masters, so its Detail prints 1 x 2 =
    // 2 times.
    QCOMPARE(shown.count(u"On the sub-report"_qs), 2);
    QCOMPARE(w->tcMain->currentIndex(), 0);
    QVERIFY(w->ard->report().findControl(u"txtName"));
    // The edit was made on the surface only, so finding it in the tab's stored report shows that
    // the preview saved the surface before it went to tab 0.
    QVERIFY(w->doc.TabReports(1)->findControl(u"txtSubHead"));
    w->SetCurrentTab(0);
    QVERIFY(w->ard->report().findControl(u"txtName"));
}

void TstDesignerPreview::eachMasterItsOwnDetails_data()
{
    // The expected lines give each master's name and then its details. For A the two selects
    // return A and A!, so the lines are A, A, A!; a sub-report bound only once would repeat A's
    // details under O'Neil.
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    // Each master's own value reaches the sub-report, an apostrophe doubled
    // so it stays one text value.
    QTest::newRow("bound") << u"SELECT '<%nm%>' AS who UNION ALL SELECT '<%nm%>!' AS who ORDER BY who"_qs
                           << QStringList{"A", "A", "A!", "O'Neil", "O'Neil", "O'Neil!"};
    // With nothing to fill in, the sub-report still has to run again for each master, so "same"
    // appears twice.
    QTest::newRow("no references") << u"SELECT 'same' AS who"_qs
                                   << QStringList{"A", "same", "O'Neil", "same"};
    // A double quote in the query ends nothing.
    QTest::newRow("double quote") << u"SELECT 'say \"<%nm%>\"' AS who"_qs
                                  << QStringList{"A", "say \"A\"", "O'Neil", "say \"O'Neil\""};
}

void TstDesignerPreview::eachMasterItsOwnDetails()
{
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    frmRptDesignerAR* w = openReport5(query);
    QVERIFY(w);
    QStringList shown = preview(w);
    // lblFifteen in report 15 is given no text here, so blank lines are dropped before the
    // comparison.
    shown.removeAll(u""_qs);
    QCOMPARE(shown, expected);
    QVERIFY2(year_.env->sink().boxes.isEmpty(), qPrintable(year_.env->sink().texts().join(u'|')));
}

// Each sub-report control gets its own tab's copy, in a section whose name
// holds "-" too; a tab opened from the context menu is placed by its
// control's name and section.
void TstDesignerPreview::tabsPlaced()
{
    frmRptDesignerAR* w = openReport5(u"SELECT 'x' AS who"_qs, u"Group-1Header"_qs);
    QVERIFY(w);
    // The section's own name holds a "-", so only the first two separate parts: 2, 15 and
    // Group-1Header. Cutting at each one would leave the section as "Group" and subB would not be
    // found.
    QCOMPARE(w->tcMain->tabData(2).toString(), u"2-15-Group-1Header"_qs);
    add(w->ard->report().section(u"PageFooter"), "SubReport", u"subC"_qs);
    // The number returned is one above the slot's, hence tab - 1 in the next line.
    const int tab = w->doc.addSubReportTab(u"subC"_qs, u"PageFooter"_qs);
    rk::Report& c = w->doc.slotReport(tab - 1);
    setQuery(c, u"SELECT 'c' AS who"_qs);
    add(c.section(u"Detail"), "Label", u"lblC"_qs);
    w->SetCurrentTab(1);
    rk::Report* shown = w->arv->report();
    QVERIFY(shown);
    QVERIFY(year_.env->sink().boxes.isEmpty());
    // Each control is looked up in its own section and its copy recognised by a control that only
    // that sub-report has: txtWho, lblFifteen and lblC. A copy given to the wrong control fails
    // here.
    const rk::Control* subA = inSection(*shown, u"Detail"_qs, u"subA"_qs);
    const rk::Control* subB = inSection(*shown, u"Group-1Header"_qs, u"subB"_qs);
    const rk::Control* subC = inSection(*shown, u"PageFooter"_qs, u"subC"_qs);
    QVERIFY(subA && subA->subReport() && subA->subReport()->findControl(u"txtWho"));
    QVERIFY(subB && subB->subReport() && subB->subReport()->findControl(u"lblFifteen"));
    QVERIFY(subC && subC->subReport() && subC->subReport()->findControl(u"lblC"));
    // The copies are the viewer's own: the tabs' reports are not theirs.
    QVERIFY(subA->subReport() != w->doc.TabReports(1));
    // A sub-report control without a tab previews empty.
    w->SetCurrentTab(0);
    add(w->ard->report().section(u"Detail"), "SubReport", u"subNew"_qs);
    w->SetCurrentTab(1);
    // The viewer's report is asked for again: shown and the controls found in it belong to the
    // earlier preview, which ended when the window went back to design.
    const rk::Control* fresh = w->arv->report()->findControl(u"subNew");
    QVERIFY(fresh && !fresh->subReport());
}

void TstDesignerPreview::failuresKeepTheViewer_data()
{
    QTest::addColumn<bool>("noDataControl");
    QTest::addColumn<QString>("named");
    // An empty name means that only the number of boxes is checked, not the text. In the other row
    // the parameter's name is the part before the first "|", so <%From|Date|From date%> has to be
    // reported as "From" in its quotes.
    QTest::newRow("sub-report without its query control") << true << QString();
    QTest::newRow("parameter without a value") << false << u"\"From\""_qs;
}

// A failure is the preview's: reported, the viewer keeps what it had, the
// window stays in the preview.
void TstDesignerPreview::failuresKeepTheViewer()
{
    QFETCH(bool, noDataControl);
    QFETCH(QString, named);
    frmRptDesignerAR* w = openReport5(u"SELECT 'x' AS who"_qs);
    QVERIFY(w);
    // A first, good preview gives the viewer something to keep; its lines are not needed.
    preview(w);
    rk::Report* before = w->arv->report();
    QVERIFY(before);
    // The log is measured before the failure, so the check below counts just the entry this
    // failure adds.
    const int logged = int(test::loggedMethods().size());
    if (noDataControl) {
        rk::Section& d = w->doc.slotReport(1).section(u"Detail");
        d.remove(d.indexOf(d.find(u"DataControl1")));
    } else {
        // The reference is in the main report's query, which has no master row to take a value
        // from.
        setQuery(w->ard->report(), u"SELECT 'A' AS nm WHERE '<%From|Date|From date%>' <> ''"_qs);
    }
    // Tab 1 is chosen again without going back to design. Design view would empty the viewer and
    // leave nothing to keep, so this also needs the window to rebuild while it is already in the
    // preview.
    w->SetCurrentTab(1);
    QCOMPARE(w->arv->report(), before);
    QCOMPARE(w->CurrentView, 1);
    const QStringList methods = test::loggedMethods();
    QCOMPARE(methods.size(), logged + 1);
    QCOMPARE(methods.last(), u"frmRptDesignerAR.ViewPreview"_qs);
    // The box count covers the whole test, so it also proves that the first preview reported
    // nothing.
    QCOMPARE(year_.env->sink().boxes.size(), 1);
    if (!named.isEmpty()) QVERIFY2(year_.env->sink().texts().first().contains(named), qPrintable(year_.env->sink().texts().first()));
}

void TstDesignerPreview::parseQry_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expression");
    // A reference becomes script that reads the field from the master's row and doubles its
    // apostrophes, so O'Neil arrives in the query as O''Neil.
    const QString a = QStringLiteral("Replace(rpt.Fields(\"A\").Value, \"'\", \"''\")");
    const QString b = QStringLiteral("Replace(rpt.Fields(\"B\").Value, \"'\", \"''\")");
    QTest::newRow("literal") << u"a"_qs << u"\"a\""_qs;
    // Text outside the marks becomes quoted literals joined with "&": x, then the value of A, then
    // y.
    QTest::newRow("one reference") << u"x<%A%>y"_qs << u"\"x\" & "_qs + a + u" & \"y\""_qs;
    // Literals and references take turns even when a literal is empty, so two touching references
    // give an empty one before, between and after them.
    QTest::newRow("two references") << u"<%A%><%B%>"_qs << u"\"\" & "_qs + a + u" & \"\" & "_qs + b + u" & \"\""_qs;
    QTest::newRow("empty") << QString() << u"\"\""_qs;
    // Without a closing mark there is no reference, and the whole text stays one literal.
    QTest::newRow("unclosed") << u"a<%B"_qs << u"\"a<%B\""_qs;
}

void TstDesignerPreview::parseQry()
{
    QFETCH(QString, query);
    QFETCH(QString, expression);
    QCOMPARE(designer::ParseQry(query), expression);
    frmRptDesignerAR* w = openDesigner();
    QVERIFY(w);
    // The window's own method has to give the same result as the free function.
    QCOMPARE(w->ParseQry(query), expression);
}

// Operators and common expressions go in at the caret with a blank either
// side, replacing the selection; Paste puts the clipboard's text there.
void TstDesignerPreview::builderInsertsAtTheCaret()
{
    frmARExpressionBuilder b;
    b.txtExpression->setPlainText(u"xy"_qs);
    QTextCursor c = b.txtExpression->textCursor();
    c.setPosition(1);
    // textCursor returns a copy, so a moved caret takes effect only when it is set back.
    b.txtExpression->setTextCursor(c);
    b.btnOp_Click(0);
    QCOMPARE(b.txtExpression->toPlainText(), u"x + y"_qs);
    b.tv_NodeClick(b.node(u"commonDate"_qs));
    QCOMPARE(b.lv->count(), 2);
    b.lv->setCurrentRow(1);
    QCOMPARE(b.lv->currentItem()->text(), u"Current Date/Time"_qs);
    b.lv_DblClick();
    // After the first insertion the caret stands behind "x + ". The text " Now() " goes in there
    // with its own blanks, which leaves two blanks after the plus.
    QCOMPARE(b.txtExpression->toPlainText(), u"x +  Now() y"_qs);
    c = b.txtExpression->textCursor();
    c.setPosition(0);
    // Keeping the anchor selects the "x". Paste replaces it with the clipboard's text and, unlike
    // the operators, adds no blanks around it.
    c.setPosition(1, QTextCursor::KeepAnchor);
    b.txtExpression->setTextCursor(c);
    QApplication::clipboard()->setText(u"Fields(\"nm\")"_qs);
    b.btnPaste_Click();
    QCOMPARE(b.txtExpression->toPlainText(), u"Fields(\"nm\") +  Now() y"_qs);
}

// The tree's nodes in the order written, the report's sections and
// controls under "Report"; the list follows the nodes whose key starts
// "co" only.
void TstDesignerPreview::builderTreeAndList()
{
    frmARExpressionBuilder b;
    QCOMPARE(b.windowTitle(), u"Expression Builder"_qs);
    QCOMPARE(b.lblTitle->text(), u"VBScript Expression Builder"_qs);
    QStringList top, operators;
    for (int i = 0; i < b.tv->topLevelItemCount(); ++i) top << b.tv->topLevelItem(i)->text(0);
    QCOMPARE(top, (QStringList{"Report", "Functions", "Constants", "Operators", "Common Expressions"}));
    for (int i = 0; i < b.node(u"ops"_qs)->childCount(); ++i) operators << b.node(u"ops"_qs)->child(i)->text(0);
    QCOMPARE(operators, (QStringList{"Arithmatic", "Comparison", "Logical"}));
    QCOMPARE(b.node(u"fn"_qs)->childCount(), 6);
    QCOMPARE(b.node(u"const"_qs)->childCount(), 6);
    auto r = test::layoutOf({"Label:lblOne@Detail"});
    b.SetReport(r.get());
    QCOMPARE(b.node(u"rpt"_qs)->childCount(), 3);
    // A section's key is "sec" and its name, a control's "ctl" and its name.
    QVERIFY(b.node(u"secDetail"_qs) && b.node(u"ctllblOne"_qs));

    b.tv_NodeClick(b.node(u"common"_qs));
    QStringList texts, expressions;
    for (int i = 0; i < b.lv->count(); ++i) texts << b.lv->item(i)->text();
    QCOMPARE(texts, (QStringList{"Page Number", "Pages", "Page N of M", "Current Date", "Current Date/Time"}));
    b.tv_NodeClick(b.node(u"commonPage"_qs));
    // Row 2 is "Page N of M", the last of the three page expressions.
    b.lv->setCurrentRow(2);
    b.lv_DblClick();
    // Its own trailing blank kept, then the inserted one.
    QCOMPARE(b.txtExpression->toPlainText(), u" \"Page \" & rpt.PageNumber & \" of \"  "_qs);
    // The key "const" also starts with "co", so the list follows it, and it has no expressions to
    // show.
    b.tv_NodeClick(b.node(u"const"_qs));
    QCOMPARE(b.lv->count(), 0);
    b.tv_NodeClick(b.node(u"commonPage"_qs));
    // The key "fn" does not start with "co", so the list still holds the three entries of the node
    // clicked before.
    b.tv_NodeClick(b.node(u"fn"_qs));
    QCOMPARE(b.lv->count(), 3);
}

// OK with a target writes "=" and the text as typed into its DataField;
// without one, and with Cancel, nothing changes. Opened through the table.
void TstDesignerPreview::builderOk()
{
    auto r = test::layoutOf({"Field:txtCalc@Detail"});
    rk::Control* target = r->findControl(u"txtCalc");
    target->set(u"DataField", u"nm"_qs);
    const auto open = [&](rk::Control* object, const QString& typed, bool ok) {
        // The step is queued before the dialog opens and runs inside that call, with its own
        // copies of the text and of the button to press.
        steps_.steps << [typed, ok](QDialog& d) {
            auto& b = static_cast<frmARExpressionBuilder&>(d);
            b.txtExpression->setPlainText(typed);
            (ok ? b.btnOK : b.btnCancel)->click();
            return b.result();
        };
        QVERIFY(openDesignerDialog(dialogs::frmARExpressionBuilder, {.report = r.get(), .object = object}));
    };
    open(target, u"Cancelled"_qs, false);
    QCOMPARE(target->get(u"DataField").toString(), u"nm"_qs);
    // The target keeps "nm" because this dialog was opened without an object to write to.
    open(nullptr, u"No target"_qs, true);
    QCOMPARE(target->get(u"DataField").toString(), u"nm"_qs);
    open(target, QString(), true);
    QCOMPARE(target->get(u"DataField").toString(), u"="_qs);
    // The text is not checked as an expression: unbalanced brackets are written just as typed.
    open(target, u"(( not read"_qs, true);
    QCOMPARE(target->get(u"DataField").toString(), u"=(( not read"_qs);
    QCOMPARE(steps_.seen, QStringList(4, u"frmARExpressionBuilder"_qs));
}

void TstDesignerPreview::groupsShown_data()
{
    QTest::addColumn<int>("newPage");
    QTest::addColumn<int>("keep");
    QTest::addColumn<QString>("dataField");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    // NewPage 0 is no break, 1 before, 2 after and 3 both, shown as two check boxes; keep is the
    // list index itself.
    QTest::newRow("no break") << 0 << 0 << u"Party"_qs << false << false;
    QTest::newRow("before") << 1 << 1 << u"Party"_qs << true << false;
    QTest::newRow("after") << 2 << 2 << u"=Year(Date)"_qs << false << true;
    QTest::newRow("both, empty field") << 3 << 0 << QString() << true << true;
}

// The group headers (type 4) listed in section order; a click shows the
// row's values as the boxes read them.
void TstDesignerPreview::groupsShown()
{
    QFETCH(int, newPage);
    QFETCH(int, keep);
    QFETCH(QString, dataField);
    QFETCH(bool, before);
    QFETCH(bool, after);
    frmRptDesignerAR* w = openDesigner();
    QVERIFY(w);
    rk::Report& r = w->ard->report();
    const int detail = r.sectionIndex(u"Detail");
    rk::Section& g2 = r.addSection(u"GroupHeader2"_qs, detail, rk::GroupHeader);
    // Inserted at the same index as GroupHeader2, this one pushes it down, so the sections run
    // GroupHeader1, GroupHeader2, Detail, although they were added the other way round.
    rk::Section& g1 = r.addSection(u"GroupHeader1"_qs, detail, rk::GroupHeader);
    g1.set(u"DataField", u"Category"_qs);
    g2.set(u"DataField", dataField);
    g2.set(u"NewPage", newPage);
    g2.set(u"GrpKeepTogether", keep);
    QStringList rows;
    QString fieldShown;
    // No combo box has the index -2 (-1 is "nothing chosen"), so a step that never ran cannot pass
    // for a real answer.
    int sort = -2, keepShown = -2;
    bool beforeShown = false, afterShown = false;
    steps_.steps << [&](QDialog& d) {
        auto& g = static_cast<frmARSortingAndGrouping&>(d);
        for (int i = 0; i < g.lvGroups->count(); ++i) rows << g.lvGroups->item(i)->text();
        // Row 1 is GroupHeader2, the section that carries the row's values. The click handler is
        // then called directly.
        g.lvGroups->setCurrentRow(1);
        g.lvGroups_Click();
        fieldShown = g.cboFieldExpr->currentText();
        sort = g.cboSortOrder->currentIndex();
        keepShown = g.cboKeeptogether->currentIndex();
        beforeShown = g.chkPageBreak[0]->isChecked();
        afterShown = g.chkPageBreak[1]->isChecked();
        g.btnCancel->click();
        return g.result();
    };
    w->miVSortingAndGrouping->trigger();
    QCOMPARE(steps_.seen, QStringList{"frmARSortingAndGrouping"});
    QCOMPARE(rows, (QStringList{"GroupHeader1", "GroupHeader2"}));
    QCOMPARE(fieldShown, dataField);
    QCOMPARE(sort, 0);
    QCOMPARE(keepShown, keep);
    QCOMPARE(beforeShown, before);
    QCOMPARE(afterShown, after);
}

// OK (Enter) leaves the dialog open and writes nothing; the builder from
// "..." has no target; Esc closes it; a report without groups lists none.
void TstDesignerPreview::groupsOkEscAndBuilder()
{
    auto r = test::layoutOf({"Field:txtF@Detail"}, {"GroupHeader1"});
    r->section(u"GroupHeader1").set(u"DataField", u"Party"_qs);
    const std::unique_ptr<rk::Report> was = r->clone();
    bool openAfterEnter = false;
    QString fieldAfterBuilder;
    steps_.steps << [&](QDialog& d) {
        auto& g = static_cast<frmARSortingAndGrouping&>(d);
        // Whether the dialog stays visible after Enter is part of the check, so it has to be on
        // the screen before the key is sent.
        g.show();
        g.lvGroups->setCurrentRow(0);
        g.lvGroups_Click();
        QTest::keyClick(&g, Qt::Key_Return);
        // The result alone proves nothing, since a rejected dialog has 0 as well; only together
        // with isVisible does it mean "still open".
        openAfterEnter = g.isVisible() && g.result() == 0;
        // Opens the builder inside this step, so the second step runs while this one is waiting.
        // Both have to be queued, in this order, before the first dialog opens.
        g.btnExpressionBuilder->click();
        fieldAfterBuilder = g.cboFieldExpr->currentText();
        QTest::keyClick(&g, Qt::Key_Escape);
        return g.result();
    };
    steps_.steps << [](QDialog& d) {
        auto& b = static_cast<frmARExpressionBuilder&>(d);
        b.txtExpression->setPlainText(u"Built"_qs);
        b.btnOK->click();
        return b.result();
    };
    QVERIFY(openDesignerDialog(dialogs::frmARSortingAndGrouping, {.report = r.get()}));
    QCOMPARE(steps_.seen, (QStringList{"frmARSortingAndGrouping", "frmARExpressionBuilder"}));
    QVERIFY(openAfterEnter);
    QCOMPARE(fieldAfterBuilder, u"Party"_qs);
    // An empty queue shows that the builder's step was really used.
    QVERIFY(steps_.steps.isEmpty());
    QCOMPARE(r->section(u"GroupHeader1").get(u"DataField").toString(), u"Party"_qs);
    QCOMPARE(r->findControl(u"txtF")->get(u"DataField"), was->findControl(u"txtF")->get(u"DataField"));

    auto none = rk::Report::newBlank();
    int count = -1;
    steps_.steps << [&](QDialog& d) {
        auto& g = static_cast<frmARSortingAndGrouping&>(d);
        count = g.lvGroups->count();
        // With an empty list there is no current row for the click to read, and the dialog has to
        // cope with that.
        g.lvGroups_Click();
        g.btnCancel->click();
        return g.result();
    };
    QVERIFY(openDesignerDialog(dialogs::frmARSortingAndGrouping, {.report = none.get()}));
    QCOMPARE(count, 0);
}

void TstDesignerPreview::pageNumbers_data()
{
    QTest::addColumn<QStringList>("sections");  // "Name:type"
    QTest::addColumn<int>("location");          // -1: the opening's
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("section");       // where the fields go; empty: nowhere
    QTest::addColumn<QStringList>("expected");  // "Text|DataField|Left|Width|Alignment" in section order
    // The trailing " of " leads over to the count, which is a field of its own because it is known
    // only when the run has ended. Centred, the number starts at 9360 / 2 - 2000 / 2 = 3680 and
    // the count at 3680 + 2000 = 5680.
    const QString numberOf = QStringLiteral("=\"Page \" & rpt.PageNumber & \" of \"");
    // Print width 9360: the number centred at 3680, the count right of it.
    QTest::newRow("defaults with a page footer")
        << QStringList{"PageHeader:2", "Detail:6", "PageFooter:3"} << -1 << -1 << 1 << u"PageFooter"_qs
        << QStringList{"PageCount||5680|720|0", "PageNumber|" + numberOf + "|3680|2000|1"};
    // This style names no total, so only one field is added.
    QTest::newRow("style 0") << QStringList{"PageHeader:2", "Detail:6", "PageFooter:3"} << 0 << 0 << 1
                             << u"PageHeader"_qs
                             << QStringList{"PageNumber|=\"Page \" & rpt.PageNumber|0|2000|1"};
    // The number ends at the print width, 7360 + 2000 = 9360, so the count begins there and lies
    // outside it.
    QTest::newRow("right edge, beyond the width")
        << QStringList{"PageHeader:2", "Detail:6", "PageFooter:3"} << 5 << 4 << 1 << u"PageFooter"_qs
        << QStringList{"PageCount||9360|720|0", "PageNumber|= rpt.PageNumber & \" / \"|7360|2000|1"};
    // Location 4 needs a page footer; without one nothing is added, and the dialog still closes.
    QTest::newRow("header only, location 4") << QStringList{"PageHeader:2", "Detail:6"} << 4 << 2 << 1 << QString()
                                             << QStringList{};
    QTest::newRow("two footers: the first")
        << QStringList{"Detail:6", "FooterOne:3", "FooterTwo:3"} << 3 << 3 << 1 << u"FooterOne"_qs
        << QStringList{"PageCount||2000|720|0", "PageNumber|= rpt.PageNumber & \" of \"|0|2000|1"};
    // A second OK does not replace the first pair: both lie at the same place, four fields in all.
    QTest::newRow("twice") << QStringList{"PageHeader:2", "Detail:6", "PageFooter:3"} << 2 << 1 << 2
                           << u"PageHeader"_qs
                           << QStringList{"PageCount||9360|720|0", "PageNumber|" + numberOf + "|7360|2000|1",
                                          "PageCount||9360|720|0", "PageNumber|" + numberOf + "|7360|2000|1"};
}

// OK adds the fields and closes, whatever happened.
void TstDesignerPreview::pageNumbers()
{
    QFETCH(QStringList, sections);
    QFETCH(int, location);
    QFETCH(int, style);
    QFETCH(int, times);
    QFETCH(QString, section);
    QFETCH(QStringList, expected);
    auto r = std::make_unique<rk::Report>();
    // Takes out the section a new report starts with, so that the report has the listed sections
    // and no others.
    r->removeSection(0);
    for (const QString& s : sections) r->addSection(s.section(u':', 0, 0), r->sectionCount(), s.section(u':', 1).toInt());
    r->set(u"PrintWidth", 9360);
    int before = 0;
    for (int i = 0; i < r->sectionCount(); ++i) before += r->section(i).count();
    QList<QPair<int, int>> opened;
    for (int t = 0; t < times; ++t) {
        steps_.steps << [&](QDialog& d) {
            auto& p = static_cast<frmARPageNumbers&>(d);
            // The choices are read before the step changes them, so they are the ones the dialog
            // opened with.
            opened << qMakePair(p.cboLocation->currentIndex(), p.cboStyle->currentIndex());
            if (location >= 0) p.cboLocation->setCurrentIndex(location);
            if (style >= 0) p.cboStyle->setCurrentIndex(style);
            p.btnOK->click();
            return p.result();
        };
        QVERIFY(openDesignerDialog(dialogs::frmARPageNumbers, {.report = r.get()}));
    }
    // In the row "twice" the first opening picks 2 and 1, yet the second has to start from 4 and 2
    // again: choices are not remembered.
    QCOMPARE(opened, (QList<QPair<int, int>>(times, qMakePair(4, 2))));
    QVERIFY(steps_.steps.isEmpty());
    QVERIFY(year_.env->sink().boxes.isEmpty());
    int after = 0;
    for (int i = 0; i < r->sectionCount(); ++i) after += r->section(i).count();
    // Counts the controls of all sections, so a field put in the wrong one is noticed too, also in
    // the row that expects none.
    QCOMPARE(after - before, int(expected.size()));
    if (section.isEmpty()) return;
    QStringList got;
    const rk::Section& s = r->section(section);
    for (int i = 0; i < s.count(); ++i) {
        const rk::Control& c = s.item(i);
        got << QStringList{c.get(u"Text").toString(), c.get(u"DataField").toString(),
                           QString::number(c.get(u"Left").toDouble()), QString::number(c.get(u"Width").toDouble()),
                           QString::number(c.get(u"Alignment").toInt())}
                   .join(u'|');
        // The count has no expression; its text "PageCount" tells it from the number, and its
        // value comes from the summary type.
        if (c.get(u"Text").toString() == u"PageCount") {
            QCOMPARE(c.get(u"SummaryType").toInt(), 4);
            QVERIFY(c.get(u"Visible").toBool());
        } else {
            QCOMPARE(c.get(u"VerticalAlignment").toInt(), 1);
        }
        QCOMPARE(c.get(u"Height").toDouble(), 285.0);
    }
    QCOMPARE(got, expected);
}

// "Page n of m" added through the dialog prints on every page of the
// preview with the page count resolved at the end.
void TstDesignerPreview::pageNOfMPrinted()
{
    frmRptDesignerAR* w = openDesigner();
    QVERIFY(w);
    rk::Report& r = w->ard->report();
    setQuery(r, u"WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 3) "
                u"SELECT I AS no FROM N ORDER BY I"_qs);
    field(r.section(u"Detail"), u"txtNo"_qs, u"no"_qs);
    // The query gives the rows 1 to 3, and a new page after each Detail makes three pages of them.
    r.section(u"Detail").set(u"NewPage", int(rk::NewPageAfter));
    steps_.steps << [](QDialog& d) {
        static_cast<frmARPageNumbers&>(d).btnOK->click();
        return d.result();
    };
    QVERIFY(openDesignerDialog(dialogs::frmARPageNumbers, {.parent = w, .report = &r}));
    w->SetCurrentTab(1);
    // The count is not known until the last page is made, so the run has to end before the texts
    // are read.
    w->arv->finish();
    const rk::PageDocument* pages = w->arv->pages();
    QVERIFY(pages);
    QCOMPARE(pages->pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        // The count stands right of the number, in its band.
        const std::vector<rk::PageItem>& items = pages->page(p).items;
        const auto number = std::find_if(items.begin(), items.end(),
                                         [](const rk::PageItem& i) { return i.text.startsWith(u"Page "); });
        QVERIFY(number != items.end());
        const auto count = std::find_if(items.begin(), items.end(), [&](const rk::PageItem& i) {
            // The count begins where the number's box ends, give or take 1, and less than a
            // field's height of 285 above or below it.
            return qAbs(i.box.left() - number->box.right()) < 1 && qAbs(i.box.top() - number->box.top()) < 285;
        });
        QVERIFY(count != items.end());
        // Trimming gives "Page 1 of" and "3", and one blank is put back between them, so the first
        // page reads "Page 1 of 3".
        QCOMPARE(number->text.trimmed() + u' ' + count->text.trimmed(), QStringLiteral("Page %1 of 3").arg(p + 1));
    }
}

// The windows, dialogs and clipboard used here need a full QApplication, which this macro creates.
QTEST_MAIN(TstDesignerPreview)
#include "tst_designerpreview.moc"
