// The report kit's run: section order, groups and summaries, paging,
// the code behind a report, expressions, output formats, paper, stepping
// and cancelling, placeholders and fonts. Rows come from memory here; the
// runtime's provider is tested over both databases in tst_reportprovider.
#include "FontSubstitutions.h"
#include "engine/Expression.h"
#include "engine/Formatter.h"
#include "engine/ReportRun.h"
#include "engine/TextMeasure.h"
#include "engine/emit/Emitters.h"

#include <QtTest>
#include <algorithm>
#include <utility>

using namespace rk;

namespace {

// Rows from memory, recording what it was asked for.
class ListProvider : public DataProvider {
public:
    // Each row lists its values in the order of columns, so both have to be filled together.
    QStringList columns;
    std::vector<QVariantList> rows;
    // The specification of the latest open, kept so that a test can see what the run asked for
    // after its placeholders were replaced.
    DataControlSpec last;
    std::unique_ptr<RecordCursor> open(const DataControlSpec& spec) override
    {
        last = spec;
        // Each open makes a new cursor, so one provider can feed several runs, as
        // totalsAndPageCount and stepCancelAndErrors need.
        return std::make_unique<ListCursor>(columns, rows);
    }
};

// Positions and sizes are in twips, 1440 to the inch. The control is returned by reference so that
// the caller can go on setting properties, such as a summary type or a name for the hooks.
Control& addText(Section& s, const QString& kind, const QString& what, double top = 0, double left = 0, double width = 4000)
{
    Control& c = s.add(QStringLiteral("DDActiveReports2.") + kind);
    c.set(u"Top", top);
    c.set(u"Left", left);
    c.set(u"Width", width);
    c.set(u"Height", 270);
    // A label prints its Caption, while the other kinds take their value through DataField. An
    // empty text leaves DataField unset, which lets a caller print the control's own Text or have
    // a summary supply the value.
    if (kind == u"Label") c.set(u"Caption", what);
    else if (!what.isEmpty()) c.set(u"DataField", what);
    return c;
}
Control& label(Section& s, const QString& caption, double top = 0, double left = 0) { return addText(s, u"Label"_qs, caption, top, left); }
Control& field(Section& s, const QString& dataField, double top = 0, double left = 0) { return addText(s, u"Field"_qs, dataField, top, left); }

// Puts the data source into Detail. ListProvider hands out its rows whatever the Source says, so
// the query is never executed. It is called after the fields are added in the tests that also fill
// Detail, which makes it the last item there.
void dataControl(Report& r)
{
    Control& dc = r.section(u"Detail").add(className(Kind::DataControl));
    dc.set(u"Source", u"Select * from Rows"_qs);
}

// Two group levels and every section, each named by a label.
std::unique_ptr<Report> groupedReport()
{
    // The blank report already has a page header, Detail and a page footer. The rest are placed
    // around them by index.
    auto r = Report::newBlank();
    r->addSection(u"ReportHeader"_qs, 0, ReportHeader);
    // The index of Detail is looked up again for each insertion, because every section put above
    // it moves it down. Inserting at that index lands directly above Detail, so GroupHeader1
    // becomes the outer level and GroupHeader2 the inner one.
    r->addSection(u"GroupHeader1"_qs, r->sectionIndex(u"Detail"), GroupHeader).set(u"DataField", u"A"_qs);
    r->addSection(u"GroupHeader2"_qs, r->sectionIndex(u"Detail"), GroupHeader).set(u"DataField", u"B"_qs);
    // The footers go in mirrored order, the inner one straight after Detail and the outer one
    // after that, so that each level closes around the one inside it.
    r->addSection(u"GroupFooter2"_qs, r->sectionIndex(u"Detail") + 1, GroupFooter);
    r->addSection(u"GroupFooter1"_qs, r->sectionIndex(u"GroupFooter2") + 1, GroupFooter);
    r->addSection(u"ReportFooter"_qs, r->sectionCount(), ReportFooter);
    // Low bands keep the whole output on one page: the 17 bands sectionOrder expects take 5100
    // twips, well under a page's height.
    for (int i = 0; i < r->sectionCount(); ++i) r->section(i).set(u"Height", 300);
    label(r->section(u"ReportHeader"), u"RH"_qs);
    label(r->section(u"PageHeader"), u"PH"_qs);
    // A text starting with an equals sign is evaluated as an expression. It names column A while
    // the provider's column is a, so the lookup has to ignore case.
    field(r->section(u"GroupHeader1"), u"=\"GH A \" & A"_qs);
    field(r->section(u"GroupHeader2"), u"=\"GH B \" & B"_qs);
    field(r->section(u"Detail"), u"=\"D \" & V"_qs);
    label(r->section(u"GroupFooter2"), u"GF B"_qs);
    label(r->section(u"GroupFooter1"), u"GF A"_qs);
    label(r->section(u"PageFooter"), u"PF"_qs);
    label(r->section(u"ReportFooter"), u"RF"_qs);
    dataControl(*r);
    return r;
}

// A page's texts top to bottom, left to right.
QStringList textsDown(const PageDocument& doc, int page)
{
    // The pointers lead into the document's own items, so the document must stay unchanged until
    // the texts are copied out below.
    std::vector<const PageItem*> t;
    for (const PageItem& it : doc.page(page).items)
        if (it.type == PageItem::Text) t.push_back(&it);
    // Texts on one line count as level only when their baselines are exactly equal. The sort is
    // stable, so texts at the very same point keep the order they were emitted in.
    std::stable_sort(t.begin(), t.end(), [](const PageItem* a, const PageItem* b) {
        return a->baseline.y() != b->baseline.y() ? a->baseline.y() < b->baseline.y() : a->baseline.x() < b->baseline.x();
    });
    QStringList out;
    for (const PageItem* p : t) out << p->text;
    return out;
}

// The page a text is on (first), -1 when on none.
int pageOf(const PageDocument& doc, const QString& text)
{
    // The match is on a whole text, not a part of one: "row 1" is not found in "row 13".
    for (int p = 0; p < doc.pageCount(); ++p)
        if (doc.texts(p).contains(text)) return p;
    return -1;
}

// The first item with exactly this text, or null when the page has none. The pointer leads into
// the document and is good only as long as the document lives.
const PageItem* itemOf(const PageDocument& doc, int page, const QString& text)
{
    for (const PageItem& it : doc.page(page).items)
        if (it.type == PageItem::Text && it.text == text) return &it;
    return nullptr;
}

// Runs to the end in one go and takes the result from the report, since the run itself is gone on
// return. Without hooks the report has no code behind it.
std::shared_ptr<const PageDocument> runAll(Report& r, DataProvider* p, ReportHooks* h = nullptr)
{
    ReportRun run(r, h, p);
    run.runToEnd();
    return r.document();
}

// Stands in for a run, so that expressions can be evaluated without a report, rows or pages.
class FixedScope : public ExpressionScope {
public:
    QVariant field(const QString& name) const override
    {
        // Ignoring case here is what lets one expression read amount and AMOUNT and get 1234.5
        // both times.
        if (name.compare(u"Amount", Qt::CaseInsensitive) == 0) return 1234.5;
        // This value has a type but is null, which is how a database Null looks to an expression.
        // An unknown name gets an invalid QVariant instead.
        if (name.compare(u"Nothing", Qt::CaseInsensitive) == 0) return QVariant(QMetaType::fromType<QString>());
        return QVariant();
    }
    int pageNumber() const override { return 3; }
    int pageCount() const override { return 7; }
};

// The customer tree: calculated fields, the group key among them, captions set by code.
class CustomerTree : public ReportHooks {
public:
    // A fixed moment instead of the clock, so that the printed text can be compared exactly.
    QDateTime printDate{QDate(2024, 4, 5), QTime(15, 7, 9)};
    // No column supplies these two names. They are added to the run's fields here and filled for
    // each row in fetchData, after which controls and the group header bind to them like columns.
    void dataInitialize(RunContext& ctx) override
    {
        ctx.fields().add(u"LGrpName"_qs);
        ctx.fields().add(u"LCustName"_qs);
    }
    // Six blanks for each level: none for level 0 or below, six for level 1, twelve for level 2.
    static QString GrPrefix(int levelNo) { return levelNo <= 0 ? QString() : QString(6 * levelNo, u' '); }
    void fetchData(RunContext& ctx, bool eof) override
    {
        // Set ahead of the eof test, so the call that reports the end of the rows sets the caption
        // too.
        ctx.setCaption(u"lCompName"_qs, u"Acme Traders"_qs);
        // At the end there is no current row to read, so the calculated fields are left alone.
        if (eof) return;
        const QString prefix = GrPrefix(ctx.value(u"LEVELNO").toInt());
        // The indent becomes part of the group key, so the same group name at two levels would
        // make two different keys.
        ctx.fields().set(u"LGrpName", prefix + ctx.value(u"Group").toString());
        ctx.fields().set(u"LCustName", prefix + ctx.value(u"Customer Name").toString());
    }
    void format(RunContext& ctx, Section& s) override
    {
        // The control sits in the page header but gets its value while Detail is being formatted.
        // The value must still reach the header above, and customerTree expects it there in place
        // of the design text.
        if (s.name() == u"Detail") ctx.setValue(u"txtPrnDate"_qs, printDate);
    }
};

}  // namespace

// Qt Test calls each slot once, or once for every row its _data partner adds. A test builds a
// report in code, runs it over a ListProvider and then examines the finished document's items, so
// nothing depends on a database or on how a page is drawn. The expression, format and font tests
// call their classes directly.
class TstKitRun : public QObject {
    Q_OBJECT
private slots:
    // Done before any test because line heights, and with them the page positions, depend on the
    // font a family resolves to.
    void initTestCase() { ovik::reports::installFontSubstitutions(); }
    // The grouping is one setting for the whole process. It is put back after every test row, or
    // an Indian row of formats would change the amounts that later tests print.
    void cleanup() { Formatter::setDigitGrouping(Formatter::Grouping::Thousands); }

    void sectionOrder()
    {
        auto r = groupedReport();
        r->set(u"TOCEnabled", true);
        r->set(u"DocumentName", u"Grouped"_qs);
        ListProvider p;
        p.columns = {u"a"_qs, u"b"_qs, u"v"_qs};
        // The second row changes only B, so only the inner footer prints before the next header.
        // The third changes A, which closes both levels, the inner one first.
        p.rows = {{u"a1"_qs, u"b1"_qs, 1}, {u"a1"_qs, u"b2"_qs, 2}, {u"a2"_qs, u"b1"_qs, 3}};
        auto doc = runAll(*r, &p);
        QVERIFY(doc);
        QCOMPARE(doc->pageCount(), 1);
        QCOMPARE(doc->name(), u"Grouped"_qs);
        QStringList toc;
        // The nesting level turns into leading marks, so an outer group has none and an inner one
        // has a single mark.
        for (const TocEntry& e : doc->contents()) toc << QString(e.level, u'>') + e.text;
        QCOMPARE(toc, QStringList({"a1", ">b1", ">b2", "a2", ">b1"}));
        // The report header comes above the first page header and the report footer directly after
        // the last group, with the page footer below everything.
        QCOMPARE(textsDown(*doc, 0), QStringList({"RH", "PH", "GH A a1", "GH B b1", "D 1", "GF B", "GH B b2", "D 2", "GF B",
                                                  "GF A", "GH A a2", "GH B b1", "D 3", "GF B", "GF A", "RF", "PF"}));
    }

    // Sub-totals reset per group, the grand total is their sum, "Page n of m" on every page.
    void totalsAndPageCount()
    {
        auto r = Report::newBlank();
        Section& gh = r->addSection(u"GroupHeader1"_qs, r->sectionIndex(u"Detail"), GroupHeader);
        gh.set(u"DataField", u"Party"_qs);
        // Each group starts its own page, which is why the page index below is also the group
        // number. The first group must not leave an empty page in front of it, or there would be
        // eight pages.
        gh.set(u"NewPage", int(NewPageBefore));
        Section& gf = r->addSection(u"GroupFooter1"_qs, r->sectionIndex(u"Detail") + 1, GroupFooter);
        Section& rf = r->addSection(u"ReportFooter"_qs, r->sectionCount(), ReportFooter);
        field(r->section(u"Detail"), u"Amount"_qs);
        Control& sub = field(gf, u"Amount"_qs);
        sub.set(u"Name", u"txtSub"_qs);
        sub.set(u"SummaryType", int(SubTotal));
        // A sub-total belongs to the group whose header is named here and starts again with each
        // new value of that group's key.
        sub.set(u"SummaryGroup", u"GroupHeader1"_qs);
        sub.set(u"OutputFormat", u"#,##0.00"_qs);
        Control& grand = field(rf, u"Amount"_qs);
        grand.set(u"SummaryType", int(GrandTotal));
        grand.set(u"OutputFormat", u"#,##0.00"_qs);
        Section& pf = r->section(u"PageFooter");
        // The page number is known when the page is made, but the count only once the last page
        // exists. They are therefore two controls side by side, the first ending in "of ".
        Control& num = field(pf, u"=\"Page \" & rpt.PageNumber & \" of \""_qs, 0, 0);
        num.set(u"Alignment", int(AlignRight));
        // With no DataField the value comes from the summary type alone. Every page has to show 7,
        // the first one included, so the count is put in after all pages are laid out.
        Control& count = field(pf, QString(), 0, 4000);
        count.set(u"SummaryType", int(PageCount));
        dataControl(*r);
        ListProvider p;
        p.columns = {u"Party"_qs, u"Amount"_qs};
        double grandSum = 0;
        for (int g = 0; g < 7; ++g)
            for (int i = 0; i <= g; ++i) {
                // Group g has g + 1 rows of 100.25 * (g + 1), so its sub-total is 100.25 * (g + 1)
                // squared. For g = 1 that is two rows of 200.50, or 401.00. The squares from 1 to
                // 7 add up to 140, which makes a grand total of 14,035.00.
                p.rows.push_back({QStringLiteral("P%1").arg(g), 100.25 * (g + 1)});
                grandSum += 100.25 * (g + 1);
            }
        auto doc = runAll(*r, &p);
        QCOMPARE(doc->pageCount(), 7);
        for (int g = 0; g < 7; ++g) {
            const QStringList t = doc->texts(g);
            QVERIFY2(t.contains(Formatter::format(100.25 * (g + 1) * (g + 1), u"#,##0.00"_qs)), qPrintable(t.join('|')));
            QVERIFY(t.contains(QStringLiteral("Page %1 of ").arg(g + 1)));
            QVERIFY(t.contains(u"7"_qs));
        }
        QVERIFY(doc->texts(6).contains(Formatter::format(grandSum, u"#,##0.00"_qs)));
        // Running over the whole report, the same field never resets.
        sub.set(u"SummaryRunning", int(RunningAll));
        doc = runAll(*r, &p);
        // On the last page the running field has gathered all seven groups, so it shows the same
        // 14,035.00 as the report footer below it. Hence the text is expected twice.
        QVERIFY(doc->texts(6).count(Formatter::format(grandSum, u"#,##0.00"_qs)) == 2);
        // The number reads right up to its count beside it.
        const PageItem* n = itemOf(*doc, 2, u"Page 3 of "_qs);
        QVERIFY(n);
        // The box is 4000 twips wide and the text much shorter, so a left-aligned text would start
        // at the box's left edge.
        QVERIFY(n->baseline.x() > n->box.left() + 1000);
    }

    void paging_data()
    {
        // The row's name tells what is expected, while this short key picks the branch in paging.
        QTest::addColumn<QString>("kase");
        QTest::newRow("CanGrow pushes later controls and bands down") << "grow";
        QTest::newRow("KeepTogether moves the band whole") << "keep";
        QTest::newRow("without KeepTogether the band splits") << "split";
        QTest::newRow("a band taller than a page splits on a fresh page") << "tall";
        QTest::newRow("page-break control at Top 720") << "break";
        QTest::newRow("Repeat reprints the group header") << "repeat";
        QTest::newRow("MaxPages 2") << "maxpages";
        QTest::newRow("PrintAtBottom pins the footer down") << "bottom";
        QTest::newRow("mirrored margins and gutter") << "mirror";
        QTest::newRow("GrpKeepTogether keeps the header with its first detail") << "grpkeep";
        QTest::newRow("without GrpKeepTogether the header stays behind") << "nogrpkeep";
        QTest::newRow("page totals reset on every page") << "pagetotal";
        QTest::newRow("UnderlayNext: the next band prints over the header") << "underlay";
    }
    void paging()
    {
        QFETCH(QString, kase);
        auto r = Report::newBlank();
        // Without page header and footer the body is the full height between the margins, which
        // keeps the arithmetic in the cases simple. The report header then serves to use up space
        // at the top.
        r->section(u"PageHeader").set(u"Height", 0);
        r->section(u"PageFooter").set(u"Height", 0);
        Section& rh = r->addSection(u"ReportHeader"_qs, 0, ReportHeader);
        Section& rf = r->addSection(u"ReportFooter"_qs, r->sectionCount(), ReportFooter);
        ListProvider p;
        // The report run over one row.
        const auto overOneRow = [&] {
            // A case calls this last, once its sections are set up, because it adds the data
            // control and runs the report straight away.
            dataControl(*r);
            p.columns = {u"N"_qs};
            p.rows = {{1}};
            return runAll(*r, &p);
        };
        // A4: 16838 twips high, 1440 margins: a body of 13958.
        const double body = 16838 - 2880;
        if (kase == u"grow") {
            rh.set(u"Height", 600);
            // With no DataField the field prints the Text set below. Its design height of 270
            // holds only one of the five lines.
            Control& f = field(rh, QString());
            f.set(u"Text", u"one\ntwo\nthree\nfour\nfive"_qs);
            f.set(u"CanGrow", true);
            label(rh, u"below"_qs, 300);
            label(rf, u"next band"_qs);
            auto doc = runAll(*r, &p);
            const double lh = TextMeasure(f.font()).lineHeight();
            const PageItem* five = itemOf(*doc, 0, u"five"_qs);
            QVERIFY(five);
            QCOMPARE(doc->texts(0).mid(0, 5), QStringList({"one", "two", "three", "four", "five"}));
            // The label was designed at 300, just under the field's original bottom, so it has to
            // move down by as much as the field grows. Half a twip is allowed for rounding.
            QVERIFY(itemOf(*doc, 0, u"below"_qs)->box.top() >= five->box.bottom() - 0.5);
            // The band starts 1440 down, after the margin, is 600 high by design and grows by the
            // field's five lines less its original 270. With a line height of 230 that is 880
            // more, so the next band starts at 2920 or below.
            QVERIFY(itemOf(*doc, 0, u"next band"_qs)->box.top() >= 1440 + 600 + (5 * lh - 270) - 0.5);
        } else if (kase == u"keep" || kase == u"split") {
            // This leaves 13958 - 13000 = 958 twips on the first page, too little for the 1800 of
            // Detail.
            rh.set(u"Height", 13000);
            Section& d = r->section(u"Detail");
            d.set(u"Height", 1800);
            d.set(u"KeepTogether", kase == u"keep");
            label(d, u"first"_qs, 0);
            label(d, u"second"_qs, 1400);
            auto doc = overOneRow();
            QCOMPARE(doc->pageCount(), 2);
            // The first label ends 270 into the band and would fit in the 958 left, so it stays
            // behind when the band may split. Kept together, it moves to the second page with the
            // rest.
            QCOMPARE(pageOf(*doc, u"first"_qs), kase == u"keep" ? 1 : 0);
            QCOMPARE(pageOf(*doc, u"second"_qs), 1);
        } else if (kase == u"tall") {
            rh.set(u"Height", 0);
            Section& d = r->section(u"Detail");
            // More than the 13958 of an empty page, so moving the band to a new page cannot help
            // and it has to be divided. The label at 15000 falls past the division.
            d.set(u"Height", 16000);
            label(d, u"first"_qs, 0);
            label(d, u"beyond the body"_qs, 15000);
            auto doc = overOneRow();
            QCOMPARE(doc->pageCount(), 2);
            QCOMPARE(pageOf(*doc, u"first"_qs), 0);
            QCOMPARE(pageOf(*doc, u"beyond the body"_qs), 1);
        } else if (kase == u"break") {
            rh.set(u"Height", 2000);
            label(rh, u"above"_qs, 0);
            // The break cuts the band at 720: what lies above stays, and what lies below continues
            // on the next page.
            rh.add(className(Kind::PageBreak)).set(u"Top", 720);
            label(rh, u"after the break"_qs, 1000);
            auto doc = runAll(*r, &p);
            QCOMPARE(doc->pageCount(), 2);
            QCOMPARE(pageOf(*doc, u"above"_qs), 0);
            QCOMPARE(pageOf(*doc, u"after the break"_qs), 1);
            // The label was 1000 down in the band and the break 720, so it keeps its distance of
            // 280 from the break, now measured from the top margin.
            QCOMPARE(itemOf(*doc, 1, u"after the break"_qs)->box.top(), 1440.0 + 280);
        } else if (kase == u"repeat" || kase == u"maxpages") {
            Section& gh = r->addSection(u"GroupHeader1"_qs, r->sectionIndex(u"Detail"), GroupHeader);
            gh.set(u"DataField", u"G"_qs);
            gh.set(u"Height", 300);
            gh.set(u"Repeat", int(kase == u"repeat" ? RepeatOnPage : RepeatNone));
            field(gh, u"=\"Group \" & G"_qs);
            r->section(u"Detail").set(u"Height", 1000);
            field(r->section(u"Detail"), u"N"_qs);
            dataControl(*r);
            if (kase == u"maxpages") r->set(u"MaxPages", 2);
            p.columns = {u"G"_qs, u"N"_qs};
            // All rows have the same key, so they form one group and its header prints just once
            // unless it is repeated. Under a 300-high header a page takes about 13 rows of 1000,
            // so 70 rows run over five pages.
            for (int i = 0; i < 70; ++i) p.rows.push_back({u"one"_qs, i});
            auto doc = runAll(*r, &p);
            if (kase == u"maxpages") {
                // The rows would fill more pages than this. The run has to end at the limit and
                // still hand over its document.
                QCOMPARE(doc->pageCount(), 2);
                return;
            }
            QVERIFY(doc->pageCount() >= 5);
            // The value function gives an empty text for a page without any, so such a page fails
            // the comparison rather than reading past the list.
            for (int pg = 0; pg < doc->pageCount(); ++pg) QCOMPARE(textsDown(*doc, pg).value(0), u"Group one"_qs);
        } else if (kase == u"bottom") {
            rf.set(u"PrintAtBottom", true);
            label(rh, u"top"_qs);
            label(rf, u"at the bottom"_qs);
            rf.set(u"Height", 300);
            auto doc = runAll(*r, &p);
            // The footer's bottom edge meets the bottom margin: 1440 + 13958 - 300 gives a top of
            // 15098, however little is printed above it.
            QCOMPARE(itemOf(*doc, 0, u"at the bottom"_qs)->box.top(), 1440 + body - 300);
        } else if (kase == u"grpkeep" || kase == u"nogrpkeep") {
            // Of the 958 twips left, the header takes 300 and leaves 658, so the header fits alone
            // but not together with a row of 900.
            rh.set(u"Height", 13000);
            Section& gh = r->addSection(u"GroupHeader1"_qs, r->sectionIndex(u"Detail"), GroupHeader);
            gh.set(u"Height", 300);
            gh.set(u"GrpKeepTogether", int(kase == u"grpkeep" ? KeepFirstDetail : KeepNone));
            label(gh, u"header"_qs);
            r->section(u"Detail").set(u"Height", 900);
            // Placed low in the band on purpose. It ends at 870, past the 658 left, so row 1
            // prints on the second page in both cases and only the header's page differs.
            field(r->section(u"Detail"), u"=\"row \" & N"_qs, 600);
            dataControl(*r);
            p.columns = {u"N"_qs};
            p.rows = {{1}, {2}};
            auto doc = runAll(*r, &p);
            QCOMPARE(pageOf(*doc, u"row 1"_qs), 1);
            QCOMPARE(pageOf(*doc, u"header"_qs), kase == u"grpkeep" ? 1 : 0);
        } else if (kase == u"underlay") {
            Section& gh = r->addSection(u"GroupHeader1"_qs, r->sectionIndex(u"Detail"), GroupHeader);
            gh.set(u"Height", 600);
            gh.set(u"UnderlayNext", true);
            label(gh, u"header"_qs);
            r->section(u"Detail").set(u"Height", 300);
            // Set to the right of the header's 4000-wide label, so that the two texts do not cover
            // each other when the bands overlap.
            field(r->section(u"Detail"), u"=\"row \" & N"_qs, 0, 5000);
            dataControl(*r);
            p.columns = {u"N"_qs};
            p.rows = {{1}, {2}};
            auto doc = runAll(*r, &p);
            // The row starts at the header's own top as though the header had no height. The
            // second row then follows below the first as usual.
            QCOMPARE(itemOf(*doc, 0, u"row 1"_qs)->box.top(), itemOf(*doc, 0, u"header"_qs)->box.top());
            QVERIFY(itemOf(*doc, 0, u"row 2"_qs)->box.top() > itemOf(*doc, 0, u"row 1"_qs)->box.top());
        } else if (kase == u"pagetotal") {
            r->section(u"PageFooter").set(u"Height", 300);
            Control& total = field(r->section(u"PageFooter"), u"N"_qs);
            total.set(u"SummaryType", int(PageTotal));
            r->section(u"Detail").set(u"Height", 1000);
            field(r->section(u"Detail"), u"=\"row \" & N"_qs);
            dataControl(*r);
            p.columns = {u"N"_qs};
            // With a footer of 300 the body is 13658 high and holds 13 rows of 1000. Rows 1 to 13
            // add up to 91 and rows 14 to 20 to 119. A total that did not start again would show
            // 210 on the second page.
            for (int i = 1; i <= 20; ++i) p.rows.push_back({i});
            auto doc = runAll(*r, &p);
            QCOMPARE(doc->pageCount(), 2);
            QCOMPARE(pageOf(*doc, u"row 13"_qs), 0);
            QVERIFY(doc->texts(0).contains(u"91"_qs));
            QVERIFY(doc->texts(1).contains(u"119"_qs));
        } else if (kase == u"mirror") {
            r->pageSettings().set(u"MirrorMargins", true);
            r->pageSettings().set(u"Gutter", 360);
            // Made different from the 1440 on the left, since with equal margins an exchange of
            // the two could not be seen.
            r->pageSettings().set(u"RightMargin", 720);
            // Sends the report footer to a second page, so that there is an even page to measure.
            rh.set(u"NewPage", int(NewPageAfter));
            label(rh, u"odd"_qs);
            label(rf, u"even"_qs);
            auto doc = runAll(*r, &p);
            // An odd page has its gutter on the left, added to the left margin: 1440 + 360 = 1800.
            QCOMPARE(itemOf(*doc, 0, u"odd"_qs)->box.left(), 1440.0 + 360);
            // On an even page the margins change places and the gutter goes to the other side, so
            // the left edge is the plain 720 of the right margin.
            QCOMPARE(itemOf(*doc, 1, u"even"_qs)->box.left(), 720.0);
        }
    }

    void newPage_data()
    {
        QTest::addColumn<QString>("section");
        // 1 breaks before the section, 2 after it and 3 does both. The expected pages count from
        // 0.
        QTest::addColumn<int>("newPage");
        QTest::addColumn<int>("rhPage");
        QTest::addColumn<int>("rfPage");
        QTest::newRow("footer, none") << "ReportFooter" << 0 << 0 << 0;
        QTest::newRow("footer, before") << "ReportFooter" << 1 << 0 << 1;
        // A break after the last section has nothing to put on a new page, so no empty page may
        // follow.
        QTest::newRow("footer, after") << "ReportFooter" << 2 << 0 << 0;
        QTest::newRow("footer, before and after") << "ReportFooter" << 3 << 0 << 1;
        // Nothing has been printed yet, so the break before the first section has no page to end.
        QTest::newRow("header, before: no empty first page") << "ReportHeader" << 1 << 0 << 0;
        QTest::newRow("header, after") << "ReportHeader" << 2 << 0 << 1;
        QTest::newRow("header, before and after") << "ReportHeader" << 3 << 0 << 1;
    }
    void newPage()
    {
        QFETCH(QString, section);
        QFETCH(int, newPage);
        auto r = Report::newBlank();
        label(r->addSection(u"ReportHeader"_qs, 0, ReportHeader), u"RH"_qs);
        label(r->addSection(u"ReportFooter"_qs, r->sectionCount(), ReportFooter), u"RF"_qs);
        r->section(section).set(u"NewPage", newPage);
        ListProvider p;
        auto doc = runAll(*r, &p);
        QTEST(pageOf(*doc, u"RH"_qs), "rhPage");
        QTEST(pageOf(*doc, u"RF"_qs), "rfPage");
        // The page count must be exactly what the later of the two labels needs, which rules out
        // an empty page at the end as well.
        QCOMPARE(doc->pageCount(), std::max(pageOf(*doc, u"RH"_qs), pageOf(*doc, u"RF"_qs)) + 1);
    }

    // The customer tree's handlers: groups on a calculated key, indented by level.
    void customerTree()
    {
        auto r = Report::newBlank();
        Section& rh = r->addSection(u"ReportHeader"_qs, 0, ReportHeader);
        Control& comp = label(rh, u"Company Name"_qs);
        // The hooks find controls by name, so these names must match the ones CustomerTree uses.
        comp.set(u"Name", u"lCompName"_qs);
        Control& prn = field(r->section(u"PageHeader"), QString(), 0, 3000);
        prn.set(u"Name", u"txtPrnDate"_qs);
        prn.set(u"Text", u"Print Date"_qs);
        Section& gh = r->addSection(u"GroupHeader1"_qs, r->sectionIndex(u"Detail"), GroupHeader);
        // The group key is a calculated field, so fetchData has to run for a row before the report
        // can tell whether that row begins a new group.
        gh.set(u"DataField", u"LGrpName"_qs);
        field(gh, u"LGrpName"_qs).set(u"Name", u"txtGroupName"_qs);
        // A footer without height closes the group and takes no space on the page.
        r->addSection(u"GroupFooter1"_qs, r->sectionIndex(u"Detail") + 1, GroupFooter).set(u"Height", 0);
        field(r->section(u"Detail"), u"LCustName"_qs, 0, 300).set(u"Name", u"txtCustomerName"_qs);
        dataControl(*r);
        ListProvider p;
        // The names are in capitals while the hooks ask for "Group" and "Customer Name", so
        // reading a value must ignore case too.
        p.columns = {u"CUSTOMER NAME"_qs, u"GROUP"_qs, u"LEVELNO"_qs};
        p.rows = {{u"Bharat Stores"_qs, u"Debtors"_qs, 0}, {u"Kiran & Co"_qs, u"Local"_qs, 1},
                  {u"Lata Agencies"_qs, u"Local"_qs, 1}, {u"Mohan Bros"_qs, u"Retail"_qs, 2}};
        CustomerTree hooks;
        auto doc = runAll(*r, &p, &hooks);
        const QStringList t = textsDown(*doc, 0);
        // The second and third rows produce the same indented key and share one heading. The
        // design texts of the company name and the print date are gone, replaced by what the hooks
        // set.
        QCOMPARE(t, QStringList({"Acme Traders", "05/04/2024 03:07:09 PM", "Debtors", "Bharat Stores", "      Local",
                                 "      Kiran & Co", "      Lata Agencies", "            Retail", "            Mohan Bros"}));
        const PageItem* group = itemOf(*doc, 0, u"      Local"_qs);
        const PageItem* cust = itemOf(*doc, 0, u"      Kiran & Co"_qs);
        // The customer's own Left of 300 comes on top of the blanks in the text, which both lines
        // have in equal number.
        QVERIFY(cust->box.left() > group->box.left());
    }

    void boundColumnsIgnoreCase()
    {
        auto r = Report::newBlank();
        field(r->section(u"Detail"), u"Amount"_qs);
        field(r->section(u"Detail"), u"NoSuchColumn"_qs, 0, 5000).set(u"Text", u"design text"_qs);
        dataControl(*r);
        ListProvider p;
        p.columns = {u"AMOUNT"_qs};
        p.rows = {{12.5}};
        auto doc = runAll(*r, &p);
        // The list has one entry, so a field without a value leaves no text behind at all.
        QCOMPARE(doc->texts(0), QStringList({"12.5"}));  // the missing column prints empty, not its design text
    }

    void expressions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");  // a pattern when it starts with "^"
        const QDateTime now = QDateTime::currentDateTime();
        QTest::newRow("Page Number") << "=\"Page \"& rpt.PageNumber" << "Page 3";
        QTest::newRow("Pages") << "=Pages.Count" << "7";
        QTest::newRow("Page N of M") << "=\"Page \" & rpt.PageNumber & \" of \" " << "Page 3 of ";
        QTest::newRow("Current Date") << "=FormatDateTime(Now(), 1)" << Formatter::formatDate(now, u"dd MMMM yyyy"_qs);
        // A pattern, because the clock moves on between building this row and evaluating it.
        QTest::newRow("Current Date/Time") << "=Now()" << "^\\d\\d/\\d\\d/\\d{4}( \\d\\d:\\d\\d:\\d\\d [AP]M)?$";
        QTest::newRow("page number style 4") << "= rpt.PageNumber & \" / \"" << "3 / ";
        // Joining treats Null as empty text, while adding passes it on: the next row gives Null,
        // which prints as nothing.
        QTest::newRow("text & Null") << "=\"a\" & Nothing" << "a";
        QTest::newRow("Null + 1") << "=Nothing + 1" << "";
        // With + the operands decide. A number beside a text makes it an addition, two texts are
        // joined, and a text that cannot be read as a number is an error.
        QTest::newRow("text number + number") << "=\"1\" + 2" << "3";
        QTest::newRow("text + text") << "=\"1\" + \"2\"" << "12";
        QTest::newRow("text + number") << "=\"a\" + 2" << "#Error";
        QTest::newRow("unknown function") << "=Foo(1)" << "#Error";
        QTest::newRow("does not parse") << "=(1 +" << "#Error";
        QTest::newRow("precedence") << "=2 + 3 * 4 ^ 2 - 10 \\ 3 Mod 2" << "49";
        // The power binds tighter than the minus in front, so this is the negative of 2 ^ 2 and
        // not the square of -2.
        QTest::newRow("unary minus and power") << "=-2 ^ 2" << "-4";
        // Comparisons come before Not, Not before And, and And before Or, so Not applies to the
        // result of 3 = 4.
        QTest::newRow("comparison and logic") << "=1 < 2 And Not 3 = 4 Or False" << "True";
        // The star takes any run of characters and each # exactly one digit, here the 1 and the 2.
        QTest::newRow("Like") << "=\"Invoice 12\" Like \"Inv*##\"" << "True";
        QTest::newRow("doubled quotes") << "=\"say \"\"hi\"\"\"" << "say \"hi\"";
        // A date literal is read month first, so #4/5/2024# is 5 April, although dates are printed
        // day first.
        QTest::newRow("date literal") << "=Year(#4/5/2024#) & \"-\" & Month(#4/5/2024#) & \"-\" & Day(#4/5/2024#)" << "2024-4-5";
        QTest::newRow("a field, any case, Fields") << "=amount + rpt.Fields(\"AMOUNT\").Value" << "2469";
        QTest::newRow("Format") << "=Format(Amount, \"#,##0.00\")" << "1,234.50";
        QTest::newRow("IIf, IsNull") << "=IIf(IsNull(Nothing), \"none\", \"some\")" << "none";
        QTest::newRow("text functions") << "=UCase(Left(\"abc\", 2)) & LCase(Right(\"XYZ\", 1)) & Mid(\"hello\", 2, 3) & Len(Trim(\"  ab \"))" << "ABzell2";
        QTest::newRow("CStr of a date") << "=CStr(#4/5/2024#)" << "05/04/2024";
        // CLng rounds a half to the even neighbour, so 2.5 becomes 2 and the sum is 4.5. Rounding
        // up would give 5.5.
        QTest::newRow("CDbl, CLng") << "=CDbl(\"2.5\") + CLng(2.5)" << "4.5";
        QTest::newRow("division by zero") << "=1 / 0" << "#Error";
    }
    void expressions()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        // Parsing stands outside the try block, so a malformed text must not throw here. Its error
        // has to wait until the expression is evaluated.
        const Expression e = Expression::parse(expression);
        QString got;
        try {
            got = Formatter::plain(e.evaluate(FixedScope()));
        } catch (const KitError&) {
            got = u"#Error"_qs;
        }
        // The patterns have both a start and an end mark, so the whole text has to fit.
        if (expected.startsWith(u'^')) QVERIFY2(QRegularExpression(expected).match(got).hasMatch(), qPrintable(got));
        else QCOMPARE(got, expected);
    }

    // In a run a failure prints the report's ExpressionErrorMessage when it is set.
    void expressionErrorMessage()
    {
        for (const QString& message : {QString(), u"n/a"_qs}) {
            auto r = Report::newBlank();
            // For the empty message the property is not touched, which tests the default "#Error".
            // Either way the failing field must not stop the run.
            if (!message.isEmpty()) r->set(u"ExpressionErrorMessage", message);
            label(r->section(u"PageHeader"), u"x"_qs);
            field(r->section(u"PageHeader"), u"=Foo(1)"_qs, 300);
            ListProvider p;
            auto doc = runAll(*r, &p);
            QVERIFY(doc->texts(0).contains(message.isEmpty() ? u"#Error"_qs : message));
        }
    }

    void formats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("indian");
        QTest::addColumn<QString>("expected");
        const QDateTime dt(QDate(2024, 4, 5), QTime(15, 7, 9));
        // Indian grouping takes three digits at the right and then pairs: 12,34,567.
        QTest::newRow("Indian grouping") << QVariant(1234567.5) << "#,##0.00" << true << "12,34,567.50";
        QTest::newRow("thousands") << QVariant(1234567.5) << "#,##0.00" << false << "1,234,567.50";
        // Given as text because it has to be rounded as an exact decimal: the final .345 becomes
        // .35.
        QTest::newRow("Indian, long") << QVariant(u"123456789012.345"_qs) << "#,##0.00" << true << "1,23,45,67,89,012.35";
        QTest::newRow("half away from zero") << QVariant(-0.005) << "0.00" << false << "-0.01";
        // The nearest binary number to 2.675 lies slightly below it. Rounding that stored value
        // would give 2.67, so the rounding has to go by the decimal digits.
        QTest::newRow("half up") << QVariant(2.675) << "0.00" << false << "2.68";
        QTest::newRow("whole") << QVariant(1234.5) << "#,##0" << false << "1,235";
        QTest::newRow("zero digits") << QVariant(0.4) << "0" << false << "0";
        // The sign is dropped once the rounded digits are all zero.
        QTest::newRow("no minus on zero") << QVariant(-0.001) << "0.00" << false << "0.00";
        QTest::newRow("decimal text") << QVariant(u"1234.005"_qs) << "#,##0.00" << false << "1,234.01";
        // Null prints as nothing and must not turn into 0.00.
        QTest::newRow("Null") << QVariant(QMetaType::fromType<double>()) << "#,##0.00" << false << "";
        // Sections: positive;negative;zero, the negative one without its minus.
        QTest::newRow("sections: positive") << QVariant(1234.5) << "#,##0.00 Dr;#,##0.00 Cr;0.00" << true << "1,234.50 Dr";
        QTest::newRow("sections: negative") << QVariant(u"-1234.5"_qs) << "#,##0.00 Dr;#,##0.00 Cr;0.00" << true
                                            << "1,234.50 Cr";
        QTest::newRow("sections: zero") << QVariant(0.0) << "#,##0.00 Dr;#,##0.00 Cr;0.00" << true << "0.00";
        // The section is chosen by the rounded value: -0.001 becomes 0.00 at two decimals, so the
        // zero section applies and not the negative one.
        QTest::newRow("sections: rounds to zero") << QVariant(-0.001) << "#,##0.00 Dr;#,##0.00 Cr;Nil" << true << "Nil";
        QTest::newRow("two sections: zero takes the first") << QVariant(0.0) << "0.00 Dr;0.00 Cr" << false << "0.00 Dr";
        // With nothing in the negative section there is no pattern to show the sign, so the first
        // section is used and the minus is kept.
        QTest::newRow("an empty negative section: the first with its minus") << QVariant(-2.5) << "0.00;;-" << false
                                                                              << "-2.50";
        QTest::newRow("dd/MM/yyyy") << QVariant(dt) << "dd/MM/yyyy" << false << "05/04/2024";
        // The letters mm are ambiguous: here, after the day, they mean the month, but after hours
        // in the next row they mean minutes. The letters nn mean minutes in the rows further down.
        QTest::newRow("dd/mm/yyyy: mm is the month") << QVariant(dt) << "dd/mm/yyyy" << false << "05/04/2024";
        QTest::newRow("hh:mm:ss: mm is minutes") << QVariant(dt) << "hh:mm:ss" << false << "15:07:09";
        QTest::newRow("d M yy") << QVariant(dt) << "d M yy" << false << "5 4 24";
        QTest::newRow("names") << QVariant(dt) << "ddd dddd MMM MMMM" << false << "Fri Friday Apr April";
        // The AM/PM mark switches h to the 12-hour clock, so 15 prints as 3.
        QTest::newRow("12-hour") << QVariant(dt) << "h:nn AM/PM" << false << "3:07 PM";
        QTest::newRow("24-hour") << QVariant(dt) << "HH:nn:ss" << false << "15:07:09";
        QTest::newRow("a date") << QVariant(dt.date()) << "dd-MMM-yyyy" << false << "05-Apr-2024";
        // Dates as SQLite gives them: texts.
        QTest::newRow("a date text") << QVariant(u"2024-04-05"_qs) << "dd/mm/yyyy" << false << "05/04/2024";
        QTest::newRow("a date and time text") << QVariant(u"2024-04-05 15:07:09"_qs) << "dd-MMM-yyyy h:nn AM/PM" << false
                                              << "05-Apr-2024 3:07 PM";
        QTest::newRow("a date and time text with T") << QVariant(u"2024-04-05T15:07:09"_qs) << "dd/MM/yyyy HH:nn:ss"
                                                     << false << "05/04/2024 15:07:09";
        // A text with slashes is read day first, so this is 5 April. That is the opposite of a
        // date literal in an expression.
        QTest::newRow("a screen date text") << QVariant(u"05/04/2024"_qs) << "dd-MMM-yyyy" << false << "05-Apr-2024";
        QTest::newRow("no format: a number") << QVariant(1234.5) << "" << false << "1234.5";
        // An exact decimal given as text keeps its last zero, which the number in the row above
        // does not have.
        QTest::newRow("no format: a decimal exactly") << QVariant(u"1234.50"_qs) << "" << false << "1234.50";
        QTest::newRow("no format: True") << QVariant(true) << "" << false << "True";
        QTest::newRow("no format: a date and time") << QVariant(dt) << "" << false << "05/04/2024 03:07:09 PM";
        QTest::newRow("no format: a date") << QVariant(dt.date()) << "" << false << "05/04/2024";
    }
    void formats()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(bool, indian);
        // Set for every row, whichever grouping it wants, and put back by cleanup.
        Formatter::setDigitGrouping(indian ? Formatter::Grouping::Indian : Formatter::Grouping::Thousands);
        QTEST(Formatter::format(value, format), "expected");
    }

    void formatDateTime_data()
    {
        // The kinds are the numbers an expression passes to FormatDateTime. Kind 1, the long date,
        // is the one used in expressions_data.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << 0 << "05/04/2024 03:07:09 PM";
        QTest::newRow("1") << 1 << "05 April 2024";
        QTest::newRow("2") << 2 << "05/04/2024";
        QTest::newRow("3") << 3 << "03:07:09 PM";
        QTest::newRow("4") << 4 << "15:07";
    }
    void formatDateTime()
    {
        QFETCH(int, kind);
        QTEST(Formatter::formatDateTime(QDateTime(QDate(2024, 4, 5), QTime(15, 7, 9)), kind), "expected");
    }

    void paper_data()
    {
        QTest::addColumn<int>("paperSize");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSizeF>("size");
        // Sizes are in twips. The -1 stands for the default, for paper and orientation alike.
        QTest::newRow("default paper, no printer: A4 portrait") << -1 << -1 << QSizeF(11906, 16838);
        // Landscape exchanges the width and height of the same sheet.
        QTest::newRow("A4 landscape") << 9 << 2 << QSizeF(16838, 11906);
        // At 1440 twips to the inch, 8 inches are 11520 and 5 inches are 7200.
        QTest::newRow("8 x 5 inches") << 256 << -1 << QSizeF(11520, 7200);
    }
    void paper()
    {
        QFETCH(int, paperSize);
        QFETCH(int, orientation);
        auto r = Report::newBlank();
        r->pageSettings().set(u"PaperSize", paperSize);
        r->pageSettings().set(u"Orientation", orientation);
        // Size 256 takes its measurements from the report's own width and height. The smaller
        // margins leave 6480 of the 7200 twips for printing.
        if (paperSize == 256) {
            r->pageSettings().set(u"PaperWidth", 11520);
            r->pageSettings().set(u"PaperHeight", 7200);
            r->pageSettings().set(u"TopMargin", 360);
            r->pageSettings().set(u"BottomMargin", 360);
        }
        label(r->section(u"Detail"), u"x"_qs);
        ListProvider p;
        auto doc = runAll(*r, &p);
        QFETCH(QSizeF, size);
        QCOMPARE(doc->page(0).size, size);
    }

    void stepCancelAndErrors()
    {
        // Every part below gets a new report, because a finished document stays with its report
        // and would spoil the checks that there is none.
        auto make = [] {
            auto r = Report::newBlank();
            // Six rows of 2000 fit on a page, so 30 rows make the five pages expected below.
            r->section(u"Detail").set(u"Height", 2000);
            field(r->section(u"Detail"), u"N"_qs);
            dataControl(*r);
            return r;
        };
        ListProvider p;
        p.columns = {u"N"_qs};
        for (int i = 0; i < 30; ++i) p.rows.push_back({i});
        {
            auto r = make();
            ReportRun run(*r, nullptr, &p);
            // A step makes at most the given number of pages and returns true while there is more
            // to do.
            QVERIFY(run.step(1));
            QCOMPARE(run.document().pageCount(), 1);
            QVERIFY(!run.done());
            // The unfinished pages can be read from the run, but the report gets its document only
            // when the run is complete.
            QVERIFY(!r->document());
            // Cancelling ends the run for good: a further step does nothing, and the page already
            // made is not handed to the report.
            run.cancel();
            QVERIFY(run.done());
            QVERIFY(run.cancelled());
            QVERIFY(!run.step(1));
            QVERIFY(!r->document());
        }
        {
            auto r = make();
            ReportRun run(*r, nullptr, &p);
            // Goes two pages at a time. The last step reaches the end and returns false.
            while (run.step(2)) {}
            QVERIFY(r->document());
            QCOMPARE(r->document()->pageCount(), 5);
            // The run object still exists here, so a run leaves the list when it finishes and not
            // when it is destroyed.
            QVERIFY(ReportRun::activeRuns().empty());
        }
        {
            auto r = make();
            // Item 0 is the field and item 1 the data control, in the order make adds them. The
            // placeholder carries a name, a type and a caption, separated by bars.
            r->section(u"Detail").item(1).set(u"Source", u"Select * from Rows where Party = <%Party|Text|Party Name%>"_qs);
            ReportRun run(*r, nullptr, &p);
            try {
                // No resolver is set, so the placeholder stays without a value. Even a step of
                // zero pages is enough to meet the error, because the data is prepared before the
                // first page.
                run.step(0);
                QFAIL("ran without a value for its parameter");
            } catch (const KitError& e) {
                QVERIFY2(e.description.contains(u"\"Party\""), qPrintable(e.description));
            }
            // A run that failed counts as done and leaves the report without a document.
            QVERIFY(run.done());
            QVERIFY(!r->document());
            struct One : PlaceholderResolver {
                std::optional<QString> resolve(const QString& name, const QString&) override
                {
                    // The value goes into the query exactly as given, so the resolver supplies the
                    // outer quotes and the doubled inner one itself. An empty optional means the
                    // name is unknown.
                    return name == u"Party" ? std::optional<QString>(u"'O''Neil'"_qs) : std::nullopt;
                }
            } one;
            // The kit is given only a pointer to this local object, so it has to be cleared again
            // below before the object goes out of scope.
            setPlaceholderResolver(&one);
            ReportRun again(*r, nullptr, &p);
            again.runToEnd();
            setPlaceholderResolver(nullptr);
            // The provider sees the finished query, with nothing left of the placeholder.
            QCOMPARE(p.last.source, u"Select * from Rows where Party = 'O''Neil'"_qs);
        }
    }

    void libraries()
    {
        // Registers a function and not a report, so each create builds its own report and hooks.
        ReportLibraries::add(u"Ovik2Reports.R211008"_qs, [] {
            ReportInstance i;
            i.report = Report::newBlank();
            i.hooks = std::make_unique<CustomerTree>();
            return i;
        });
        // Found although it is written in small letters: names are compared without regard to
        // case.
        ReportInstance i = ReportLibraries::create(u"ovik2reports.r211008"_qs);
        QVERIFY(i.report && i.hooks);
        try {
            ReportLibraries::create(u"Ovik2Reports.R999"_qs);
            QFAIL("made an unknown report");
        } catch (const KitError& e) {
            // The error number is checked because calling code tells an unknown name from other
            // failures by it.
            QCOMPARE(e.number, int(err::CannotCreateObject));
        }

        // A library by its class name hands out reports by id.
        struct OneReport : ReportLibrary {
            // An unknown id gives null and no exception, unlike an unknown class name in the
            // registry.
            std::unique_ptr<Report> GetReport(const QString& id, const QString&, const QString&) override
            {
                return id == u"R1" ? Report::newBlank() : nullptr;
            }
        };
        ReportLibraries::addLibrary(u"Lib7.Reports"_qs, [] { return std::make_unique<OneReport>(); });
        QVERIFY(ReportLibraries::containsLibrary(u"lib7.reports"_qs));
        // Single reports and libraries are registered separately, so a library's name is not found
        // among the reports.
        QVERIFY(!ReportLibraries::contains(u"Lib7.Reports"_qs));
        std::unique_ptr<ReportLibrary> lib = ReportLibraries::createLibrary(u"LIB7.REPORTS"_qs);
        QVERIFY(lib->GetReport(u"R1"_qs, {}, {}));
        QVERIFY(!lib->GetReport(u"R2"_qs, {}, {}));
        // An empty function takes the entry away, and the name is then as unknown as one never
        // added.
        ReportLibraries::addLibrary(u"Lib7.Reports"_qs, {});
        try {
            ReportLibraries::createLibrary(u"Lib7.Reports"_qs);
            QFAIL("made a removed library");
        } catch (const KitError& e) {
            QCOMPARE(e.number, int(err::CannotCreateObject));
        }
    }

    // Sums add exactly: ten thousand amounts of 0.10, binary (SQLite) or
    // exact decimals as text (PostgreSQL), make 1,000.00, which a
    // spreadsheet still gets as a number; a text that is no number stays
    // out of a sum and is counted.
    void exactSums_data()
    {
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<int>("func");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("kept");
        QTest::newRow("binary 0.10 as #,##0.00") << QVariant(0.10) << int(FuncSum) << "#,##0.00" << "1,000.00" << 1000.0;
        // Without a format every digit shows. 0.10 has no exact binary form, and adding it ten
        // thousand times as a double drifts slightly off 1000, which would appear here but not at
        // two decimals.
        QTest::newRow("binary 0.10 unformatted") << QVariant(0.10) << int(FuncSum) << "" << "1000" << 1000.0;
        QTest::newRow("decimal text 0.10") << QVariant(u"0.10"_qs) << int(FuncSum) << "" << "1000" << 1000.0;
        QTest::newRow("binary 0.10 averaged") << QVariant(0.10) << int(FuncAvg) << "" << "0.1" << 0.1;
        // A text that is no number adds nothing, so the sum is 0. The next row has the same values
        // and still counts all 10000.
        QTest::newRow("no number: no sum") << QVariant(u"n/a"_qs) << int(FuncSum) << "" << "0" << 0.0;
        QTest::newRow("no number: counted") << QVariant(u"n/a"_qs) << int(FuncCount) << "" << "10000" << 10000.0;
    }
    void exactSums()
    {
        QFETCH(QVariant, amount);
        QFETCH(int, func);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QFETCH(double, kept);
        auto r = Report::newBlank();
        // Rows without height use no paper, so ten thousand of them do not make hundreds of pages.
        r->section(u"Detail").set(u"Height", 0);
        Section& rf = r->addSection(u"ReportFooter"_qs, r->sectionCount(), ReportFooter);
        Control& total = field(rf, u"Amount"_qs);
        total.set(u"Name", u"txtTotal"_qs);
        total.set(u"SummaryType", int(GrandTotal));
        total.set(u"SummaryFunc", func);
        total.set(u"OutputFormat", format);
        dataControl(*r);
        ListProvider p;
        p.columns = {u"Amount"_qs};
        p.rows.assign(10000, QVariantList{amount});
        auto doc = runAll(*r, &p);
        const PageItem* t = nullptr;
        // The item is found by its control's name, since its text is the very thing being tested.
        for (const PageItem& it : doc->page(doc->pageCount() - 1).items)
            if (it.controlName == u"txtTotal") t = &it;
        QVERIFY(t);
        QCOMPARE(t->text, shown);
        // An invalid value also converts to 0.0, so without this check a missing value would pass
        // in the row that expects 0.
        QVERIFY(t->value.isValid());
        // QCOMPARE allows doubles a tiny relative difference, so it is the comparison of the text
        // above that proves the sum exact.
        QCOMPARE(t->value.toDouble(), kept);
    }

    // A control laid out alone, without data, gives the items a run's band
    // gives it, moved by the band's place on the page.
    void singleControlWithoutData_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("what");
        QTest::newRow("label, two lines") << int(Kind::Label) << "Customer\nList";
        QTest::newRow("field with its own text, opaque, bordered") << int(Kind::Field) << "Amount";
        QTest::newRow("shape") << int(Kind::Shape) << "";
        QTest::newRow("line") << int(Kind::Line) << "";
        QTest::newRow("rich text") << int(Kind::RichText) << "Terms of sale";
        QTest::newRow("bar code of its caption") << int(Kind::Barcode) << "12345670";
    }
    void singleControlWithoutData()
    {
        QFETCH(int, kind);
        QFETCH(QString, what);
        auto r = Report::newBlank();
        Section& rh = r->addSection(u"ReportHeader"_qs, 0, ReportHeader);
        rh.set(u"Height", 1500);
        Control& c = rh.add(className(Kind(kind)));
        c.set(u"Name", u"Alone"_qs);
        // A line is placed by its two end points and not by a box. The points set below span the
        // same area, from 300, 200 to 3300, 800.
        if (Kind(kind) != Kind::Line) {
            c.set(u"Left", 300);
            c.set(u"Top", 200);
            c.set(u"Width", 3000);
            c.set(u"Height", 600);
        }
        switch (Kind(kind)) {
        case Kind::Label: c.set(u"Caption", what); break;
        case Kind::Field:
            c.set(u"Text", what);
            c.set(u"BackStyle", int(Opaque));
            c.set(u"BorderTopStyle", 1);
            break;
        case Kind::Line: c.set(u"X1", 300); c.set(u"Y1", 200); c.set(u"X2", 3300); c.set(u"Y2", 800); break;
        case Kind::RichText: c.setRichContent({what, false}); break;
        case Kind::Barcode: c.set(u"Caption", what); c.set(u"CaptionPosition", int(CaptionBelow)); break;
        default: break;
        }
        MeasureCache measures;
        // The control is measured first and then turned into items, the same two steps for every
        // kind. No section, page or run takes part.
        const ControlPlan plan = planControl(c, measures, nullptr);
        // An empty context has no row behind it, so only texts the control carries itself can be
        // printed.
        EmitContext noData;
        std::vector<PageItem> alone;
        QVERIFY(emitControl(alone, plan, noData));
        QVERIFY(!alone.empty());

        ListProvider p;
        auto doc = runAll(*r, &p);
        // Both lists are in the order of emission, so the items can be compared one by one by
        // index.
        std::vector<const PageItem*> run;
        for (const PageItem& it : doc->page(0).items)
            if (it.controlName == u"Alone") run.push_back(&it);
        QCOMPARE(run.size(), alone.size());
        // Taken from the first item alone and then applied to all, so a single item out of place
        // relative to the others makes the comparison fail.
        const QPointF shift = run.front()->box.topLeft() - alone.front().box.topLeft();
        QVERIFY(shift.x() > 0 && shift.y() > 0);  // the margins
        for (size_t i = 0; i < alone.size(); ++i) {
            QCOMPARE(run[i]->type, alone[i].type);
            QCOMPARE(run[i]->text, alone[i].text);
            QCOMPARE(run[i]->box, alone[i].box.translated(shift));
            QCOMPARE(run[i]->line, alone[i].line.translated(shift));
            QCOMPARE(run[i]->pen, alone[i].pen);
        }
    }

    void fonts_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("substitute");
        for (const auto& [family, substitute] : {std::pair{"Arial", "Liberation Sans"}, std::pair{"Tahoma", "DejaVu Sans"},
                                                  std::pair{"Courier New", "Liberation Mono"}})
            QTest::newRow(family) << QString::fromLatin1(family) << QString::fromLatin1(substitute);
    }
    void fonts()
    {
        QFETCH(QString, family);
        QFETCH(QString, substitute);
        const QString got = TextMeasure::resolvedFamily(family);
        // A missing font is reported by name here, as it would otherwise show up only as
        // unexplained shifts in the layout tests.
        QVERIFY2(got == substitute, qPrintable(QStringLiteral("\"%1\" is drawn with \"%2\", not its substitute \"%3\": is the "
                                                              "font package installed?").arg(family, got, substitute)));
        // Measured at 1440 dpi: a 10-point line is some 230 twips high.
        QFont f(family);
        f.setPointSizeF(10);
        const TextMeasure m(f);
        // A range and not an exact height, because the substitute fonts have different line
        // heights.
        QVERIFY2(m.lineHeight() > 200 && m.lineHeight() < 300, qPrintable(QString::number(m.lineHeight())));
        // At 1440 dots to the inch a pixel is one twip, and 10 points are 10 / 72 of an inch: 200
        // pixels.
        QCOMPARE(m.font().pixelSize(), 200);
    }
};

// QTEST_MAIN also creates the application object, which has to exist before fonts can be measured.
QTEST_MAIN(TstKitRun)
#include "tst_kitrun.moc"
