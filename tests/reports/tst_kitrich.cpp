// The report kit's rich content in a run: sub-reports bound to their
// master row, growing, shrinking and paging inside their box and refused
// when they show themselves; rich text through the RTF codec; bar codes;
// pictures from data; detail columns. Rows come from memory; the display
// list is checked, and a long rich text through pdftotext.
#include "FontSubstitutions.h"
#include "KitControls.h"
#include "engine/Paginator.h"
#include "engine/ReportRun.h"
#include "export/PdfExport.h"
#include "model/KitError.h"
#include "render/Barcodes.h"
#include "render/RtfCodec.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>
#include <algorithm>

using namespace rk;
using namespace kittest;

namespace {

// Rows by the table a query names after "from"; every query opened is kept.
class TableProvider : public DataProvider {
public:
    // A row's values stand in the order of the columns; the filter in open() compares the first
    // value, so a table queried by party needs the party in column 0.
    struct Table {
        QStringList columns;
        std::vector<QVariantList> rows;
    };
    // The key is looked up with its exact spelling. A name that is not here yields an empty table,
    // without columns or rows, and no error.
    QHash<QString, Table> tables;
    // Holds the query texts in the order they were opened, after the master's values were put in,
    // which is what masterDetail() compares.
    QStringList opened;
    std::unique_ptr<RecordCursor> open(const DataControlSpec& spec) override
    {
        opened << spec.source;
        // Takes what follows the first " from " in any case, up to the next space: "Select * from
        // Bills WHERE P='A'" gives "Bills". A query without " from " gives an empty name and so an
        // empty table.
        const QString name = spec.source.section(u" from "_qs, 1, 1, QString::SectionCaseInsensitiveSeps).section(u' ', 0, 0);
        // A copy, because the filter below replaces the rows and the next master row must find the
        // stored table whole.
        Table t = tables.value(name);
        // "where P='x'": the rows of that party only.
        const auto m = QRegularExpression(u"WHERE P='((?:[^']|'')*)'"_qs).match(spec.source);
        // Without a match all rows stay. A query still holding P='<%Name%>' does match, but no
        // party has that name, so an unbound reference shows as missing rows.
        if (m.hasMatch()) {
            // Undoes the doubling of apostrophes in the query: O''Neil is compared as O'Neil.
            const QString party = m.captured(1).replace(u"''"_qs, u"'"_qs);
            std::vector<QVariantList> keep;
            for (const QVariantList& r : t.rows)
                if (r.value(0).toString() == party) keep.push_back(r);
            t.rows = keep;
        }
        return std::make_unique<ListCursor>(t.columns, t.rows);
    }
};

// The data field may be a column name or an expression starting with "=", as the bill line uses.
// Size is left to add()'s defaults.
Control& field(Section& s, const QString& dataField, double top = 0, double left = 0)
{
    Control& c = add(s, Kind::Field, top, left);
    c.set(u"DataField", dataField);
    return c;
}
Control& label(Section& s, const QString& caption, double top = 0, double left = 0)
{
    Control& c = add(s, Kind::Label, top, left);
    c.set(u"Caption", caption);
    return c;
}
// The source set here is the text that reaches TableProvider::open(). The report must already have
// its Detail, and master references in the source are bound only when the report runs nested.
void dataControl(Report& r, const QString& source) { r.section(u"Detail").add(className(Kind::DataControl)).set(u"Source", source); }

// A detail report: a page header that must never show inside its master, a
// report header, and one line per bill.
std::unique_ptr<Report> billsReport(const QString& source)
{
    auto r = Report::newBlank();
    label(r->section(u"PageHeader"), u"Bills page header"_qs);
    // Index 0 puts the report header ahead of the other bands. Its 270 twips are part of the
    // height sums in growth_data(): 20 bills need 270 + 20 * 270 = 5670.
    r->addSection(u"ReportHeader"_qs, 0, ReportHeader).set(u"Height", 270);
    label(r->section(u"ReportHeader"), u"Bills"_qs);
    Section& d = r->section(u"Detail");
    d.set(u"Height", 270);
    // An expression rather than a plain column gives each line a text of its own ("Bill 1"), which
    // the tests find with the filter "Bill ". The column is stored as BILLNO, so the name is
    // matched in any case.
    field(d, u"=\"Bill \" & BillNo"_qs);
    dataControl(*r, source);
    return r;
}

// Parties with their bills: the sub-report's box is three bills high; a
// label below it shows where the band goes on.
std::unique_ptr<Report> partiesReport(const QString& nestedSource, double box = 3 * 270 + 270)
{
    auto r = Report::newBlank();
    label(r->section(u"PageHeader"), u"Parties"_qs);
    Section& d = r->section(u"Detail");
    // 300 twips for the name, the box, and 300 for the label below it. With the default box of
    // 1080 the band is 1680 high.
    d.set(u"Height", 300 + box + 300);
    field(d, u"Name"_qs);
    Control& sub = add(d, Kind::SubReport, 300, 500, 4000, box);
    // growth() finds the control by this name to set its options.
    sub.set(u"Name", u"Bills"_qs);
    // Ownership of the nested report passes to the control; tests reach it again through
    // subReport().
    sub.setSubReport(billsReport(nestedSource));
    // Starts exactly at the bottom edge of the box, so its distance from the name at the band's
    // top tells how far the box grew or shrank.
    label(d, u"After bills"_qs, 300 + box);
    dataControl(*r, u"Select * from Parties"_qs);
    return r;
}

// Bill numbers run on from one party to the next: three parties with two bills each get 1-2, 3-4
// and 5-6. A number therefore tells which master row a bill belongs to.
TableProvider partiesAndBills(const QStringList& parties, int billsEach)
{
    TableProvider p;
    p.tables[u"Parties"_qs].columns = {u"NAME"_qs};
    // The party comes first because the provider filters on column 0.
    p.tables[u"Bills"_qs].columns = {u"P"_qs, u"BILLNO"_qs};
    int no = 0;
    for (const QString& party : parties) {
        p.tables[u"Parties"_qs].rows.push_back({party});
        for (int i = 0; i < billsEach; ++i) p.tables[u"Bills"_qs].rows.push_back({party, ++no});
    }
    return p;
}

// The run ends with this function, but the returned document is shared and outlives it. A KitError
// passes through to the caller, and the provider is only borrowed.
std::shared_ptr<const PageDocument> runAll(Report& r, DataProvider* p)
{
    ReportRun run(r, nullptr, p);
    run.runToEnd();
    return r.document();
}

// The pointers lead into the document, so the caller must keep it alive while using them. An empty
// control name takes the items of all controls, and the order is that of the page.
std::vector<const PageItem*> items(const PageDocument& doc, int page, PageItem::Type type, const QString& control = QString())
{
    std::vector<const PageItem*> out;
    for (const PageItem& it : doc.page(page).items)
        if (it.type == type && (control.isEmpty() || it.controlName == control)) out.push_back(&it);
    return out;
}

// Finds the first item, in page order, whose whole text is equal. Returns null when there is none
// and then leaves *page as it was, so callers start it at -1.
const PageItem* textItem(const PageDocument& doc, const QString& text, int* page = nullptr)
{
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const PageItem& it : doc.page(p).items)
            if (it.type == PageItem::Text && it.text == text) {
                if (page) *page = p;
                return &it;
            }
    return nullptr;
}

// Joins the pages in order, so a sequence that crosses a page end can be compared as one list.
QStringList allTexts(const PageDocument& doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p) out << doc.texts(p);
    return out;
}

// Chains of sub-reports: each level shows the next, the links as given.
std::unique_ptr<Report> chain(const QList<int>& links)
{
    // Holds the report built last, which the next one out will contain.
    std::unique_ptr<Report> inner;
    // Builds from the inside out, one report more than there are links. For {1, 2}: i = 1 makes
    // "Level 2" with no sub-report, i = 0 makes "Level 1" showing it under link 2, i = -1 makes
    // "Level 0" showing that under link 1. The counter goes down to -1, so it has to be signed.
    for (qsizetype i = links.size() - 1; i >= -1; --i) {
        auto r = std::make_unique<Report>();
        r->section(u"Detail").set(u"Height", 600);
        label(r->section(u"Detail"), QStringLiteral("Level %1").arg(i + 1));
        // Empty on the first pass only: the deepest report shows nothing further.
        if (inner) {
            Control& sub = add(r->section(u"Detail"), Kind::SubReport, 300, 0, 4000, 300);
            sub.setLinkId(links[i + 1 < links.size() ? i + 1 : i]);
            // The move empties inner, which is then refilled with the report that now holds it.
            sub.setSubReport(std::move(inner));
        }
        inner = std::move(r);
    }
    // Only the outermost report gets a data source. The nested ones have none, and recursion()
    // still expects the deepest one's label to print.
    dataControl(*inner, u"Select * from One"_qs);
    return inner;
}

using Props = std::initializer_list<std::pair<QStringView, QVariant>>;

// A control of the kind in the Detail (top, left, width, height in twips)
// with the properties in their order.
Control& inDetail(Report& r, Kind kind, double top, double left, double width, double height, Props props = {})
{
    Control& c = add(r.section(u"Detail"), kind, top, left, width, height);
    // The order matters where one property overrides another, as Text and TextRTF do.
    for (const auto& [name, value] : props) c.set(name, value);
    return c;
}

// A rich-text box across the Detail, one line high.
Control& richBox(Report& r, Props props = {})
{
    // One line is the starting height only; tests with more lines count on the box growing.
    return inDetail(r, Kind::RichText, 0, 0, 6000, 270, props);
}

}  // namespace

// Qt Test calls the private slots in turn. A slot ending in _data fills a table for the slot of
// the same name, which then runs once a row and reads the columns by name with QFETCH, so column
// names and types must agree in both.
class TstKitRich : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots, so that all the reports are laid out with the same
    // substituted fonts.
    void initTestCase() { ovik::reports::installFontSubstitutions(); }

    void bindMasterFields_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");  // "!" + a text the error names
        // The value lands inside a quoted SQL literal; undoubled, the apostrophe of O'Neil would
        // end the literal after the O.
        QTest::newRow("apostrophe doubled") << u"Select * from Bills WHERE P='<%Name%>'"_qs << u"Select * from Bills WHERE P='O''Neil'"_qs;
        // Each occurrence is replaced, and the doubling applies outside quotes too.
        QTest::newRow("any case, twice") << u"<%name%>-<%NAME%>"_qs << u"O''Neil-O''Neil"_qs;
        // A number is written bare and a null as nothing, leaving an empty literal between the
        // quotes.
        QTest::newRow("number and null") << u"No=<%No%> Note='<%Note%>'"_qs << u"No=12 Note=''"_qs;
        // Bars between the marks make it a parameter and not a master field. It must come through
        // unchanged, while the field after it in the same query is still bound.
        QTest::newRow("parameter left") << u"WHERE P=<%Party|Party|TEXT%> AND Q='<%Name%>'"_qs
                                        << u"WHERE P=<%Party|Party|TEXT%> AND Q='O''Neil'"_qs;
        QTest::newRow("no reference") << u"Select 1"_qs << u"Select 1"_qs;
        // Without a closing "%>" there is no reference, and the text is copied as it stands.
        QTest::newRow("unclosed") << u"Select '<%Name'"_qs << u"Select '<%Name'"_qs;
        // A field name may contain a space. The error must name it in quotes, so the quotes are
        // part of the expected text.
        QTest::newRow("field the master lacks") << u"WHERE P='<%Party Code%>'"_qs << u"!\"Party Code\""_qs;
    }
    void bindMasterFields()
    {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        // The two kinds of nothing must stay apart: nullopt says the master has no such field,
        // which is an error, while a null QVariant says the field exists but is empty, which binds
        // as empty text.
        const MasterFields master = [](const QString& name) -> std::optional<QVariant> {
            if (name.compare(u"Name", Qt::CaseInsensitive) == 0) return u"O'Neil"_qs;
            if (name == u"No") return 12;
            if (name == u"Note") return QVariant(QMetaType::fromType<QString>());
            return std::nullopt;
        };
        // A row whose expected text starts with "!" has to end in the catch, where mid(1) drops
        // the mark before the search. A row without the mark that throws fails there and shows the
        // error's text.
        try {
            QCOMPARE(rk::bindMasterFields(query, master), expected);
            QVERIFY(!expected.startsWith(u'!'));
        } catch (const KitError& e) {
            QVERIFY2(expected.startsWith(u'!') && e.description.contains(expected.mid(1)), qPrintable(e.description));
        }
    }

    // Every master row runs its sub-report with its own value; printing
    // binds as the preview does, so no "<%" reaches the data.
    void masterDetail()
    {
        TableProvider p = partiesAndBills({u"A"_qs, u"O'Neil"_qs, u"C"_qs}, 2);
        auto r = partiesReport(u"Select * from Bills WHERE P='<%Name%>'"_qs);
        const auto doc = runAll(*r, &p);
        // The master query opens once, then the sub-report's query once a master row, in row
        // order. O'Neil's apostrophe shows up doubled here, and the provider turns it back to find
        // his bills.
        QCOMPARE(p.opened, (QStringList{u"Select * from Parties"_qs, u"Select * from Bills WHERE P='A'"_qs,
                                        u"Select * from Bills WHERE P='O''Neil'"_qs, u"Select * from Bills WHERE P='C'"_qs}));
        const QStringList texts = allTexts(*doc);
        // The space after "Bill" keeps the report header "Bills" out of the count.
        QCOMPARE(texts.filter(u"Bill "_qs), (QStringList{u"Bill 1"_qs, u"Bill 2"_qs, u"Bill 3"_qs, u"Bill 4"_qs, u"Bill 5"_qs, u"Bill 6"_qs}));
        QVERIFY(!texts.contains(u"Bills page header"_qs));
        QCOMPARE(texts.count(u"Bills"_qs), 3);  // its report header, once a master row
        // Inside the control's box: left of the box plus the nested left.
        const PageItem* bill = textItem(*doc, u"Bill 3"_qs);
        const PageItem* name = textItem(*doc, u"O'Neil"_qs);
        QVERIFY(bill && name);
        // The name stands at left 0 of the master's band and the bill at left 0 of the nested one,
        // so the difference is just the box's left of 500.
        QCOMPARE(bill->box.left(), name->box.left() + 500);
        // Bill 3 is O'Neil's first. It lies 300 below his name for the top of the box and 270 more
        // for the nested report header.
        QCOMPARE(bill->box.top(), name->box.top() + 300 + 270);

        // A field the master lacks ends the run, naming it.
        auto bad = partiesReport(u"Select * from Bills WHERE P='<%Party%>'"_qs);
        try {
            runAll(*bad, &p);
            QFAIL("ran");
        } catch (const KitError& e) {
            // The master's only column is NAME, so <%Party%> has no value to take.
            QVERIFY2(e.description.contains(u"\"Party\""_qs), qPrintable(e.description));
        }
    }

    void growth_data()
    {
        QTest::addColumn<int>("bills");
        QTest::addColumn<bool>("canGrow");
        QTest::addColumn<bool>("canShrink");
        QTest::addColumn<int>("shown");
        QTest::addColumn<double>("afterTop");  // the label below the box, from the detail's top
        // Must stay equal to the default box of partiesReport(): 1080 twips, the nested report
        // header and three bills.
        const double box = 3 * 270 + 270;
        // The content is 270 + 20 * 270 = 5670 high and the box starts at 300, so the label moves
        // down to 5970.
        QTest::newRow("grows, pushes on") << 20 << true << false << 20 << 300 + 270 + 20 * 270.0;
        // After the header, 1080 - 270 = 810 twips are left, room for three bills of 270. The
        // other 17 are dropped and the label keeps its place at 1380.
        QTest::newRow("cut at the box") << 20 << false << false << 3 << 300 + box;
        // With nothing to show the box loses its whole height, and the label moves up to the box's
        // top at 300.
        QTest::newRow("shrinks to nothing") << 0 << false << true << 0 << 300.0;
        // One bill needs only 540 of the 1080, but without CanShrink the box stays and the label
        // remains at 1380.
        QTest::newRow("keeps its box") << 1 << true << false << 1 << 300 + box;
    }
    void growth()
    {
        QFETCH(int, bills);
        QFETCH(bool, canGrow);
        QFETCH(bool, canShrink);
        QFETCH(int, shown);
        QFETCH(double, afterTop);
        TableProvider p = partiesAndBills({u"A"_qs}, bills);
        auto r = partiesReport(u"Select * from Bills WHERE P='<%Name%>'"_qs);
        Control& sub = r->section(u"Detail").item(u"Bills");
        sub.set(u"CanGrow", canGrow);
        sub.set(u"CanShrink", canShrink);
        // The report header has a height of its own. It is removed so that the case without bills
        // has nothing that could hold the box open.
        if (bills == 0) sub.subReport()->removeSection(sub.subReport()->sectionIndex(u"ReportHeader"));
        const auto doc = runAll(*r, &p);
        // The tops compared below are measured on the page, so both items must be on the same one.
        QCOMPARE(doc->pageCount(), 1);
        QCOMPARE(allTexts(*doc).filter(u"Bill "_qs).size(), shown);
        const PageItem* name = textItem(*doc, u"A"_qs);
        const PageItem* after = textItem(*doc, u"After bills"_qs);
        QVERIFY(name && after);
        // Measured from the name at the band's top, so the page margin and the page header drop
        // out of the sum.
        QCOMPARE(after->box.top() - name->box.top(), afterTop);
    }

    // A nested run that reaches the page end goes on on the next page, in
    // the same column, under the master's page header and never its own.
    void nestedAcrossPages()
    {
        // 70 bills of 270 are 18900 twips a party. CanGrow is not set here, so the 140 bills
        // expected below also depend on the box growing by default.
        TableProvider p = partiesAndBills({u"A"_qs, u"B"_qs}, 70);
        auto r = partiesReport(u"Select * from Bills WHERE P='<%Name%>'"_qs);
        const auto doc = runAll(*r, &p);
        QVERIFY(doc->pageCount() >= 3);
        QStringList bills;
        for (int pg = 0; pg < doc->pageCount(); ++pg) {
            const QStringList t = doc->texts(pg);
            QCOMPARE(t.count(u"Parties"_qs), 1);
            QVERIFY(!t.contains(u"Bills page header"_qs));
            bills << t.filter(u"Bill "_qs);
            // 1440 is the page's left margin and 500 the box's left; a bill continued on a later
            // page must keep to the same column.
            for (const PageItem* it : items(*doc, pg, PageItem::Text))
                if (it->text.startsWith(u"Bill ")) QCOMPARE(it->box.left(), 1440.0 + 500);
        }
        QCOMPARE(bills.size(), 140);
        // The numbers run through both parties, so a bill lost, repeated or out of order at a page
        // end breaks the sequence.
        for (int i = 0; i < 140; ++i) QCOMPARE(bills[i], QStringLiteral("Bill %1").arg(i + 1));
        // Party A takes bills 1 to 70, so 71 is B's first. It has to be on the page of B's name:
        // the nested run starts beside its master row and is not pushed to a page of its own.
        int page71 = -1;
        textItem(*doc, u"Bill 71"_qs, &page71);
        int pageB = -1;
        textItem(*doc, u"B"_qs, &pageB);
        QCOMPARE(page71, pageB);
    }

    void recursion_data()
    {
        // The list gives the link of each nested report from the outside in. Equal links stand for
        // the same report.
        QTest::addColumn<QList<int>>("links");
        QTest::addColumn<bool>("refused");
        QTest::newRow("A shows A") << QList<int>{1, 1} << true;
        // The repeated report need not be the direct parent; one anywhere further out counts.
        QTest::newRow("A, B, A") << QList<int>{1, 2, 1} << true;
        // Eight different links are the deepest chain that still runs.
        QTest::newRow("depth 8") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << false;
        // No link repeats here. The ninth level alone gets the chain refused, with the same error
        // as a real loop.
        QTest::newRow("depth 9") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << true;
    }
    void recursion()
    {
        QFETCH(QList<int>, links);
        QFETCH(bool, refused);
        auto r = chain(links);
        TableProvider p;
        // One row, so the outermost Detail, and with it the chain, prints once.
        p.tables[u"One"_qs] = {{u"X"_qs}, {{1}}};
        try {
            const auto doc = runAll(*r, &p);
            QVERIFY(!refused);
            // The innermost report is labelled with the number of links, so finding "Level 8"
            // shows that the run went all the way down.
            QVERIFY(allTexts(*doc).contains(QStringLiteral("Level %1").arg(links.size())));
        } catch (const KitError& e) {
            QVERIFY(refused);
            QCOMPARE(e.description, u"A sub-report shows the report that contains it."_qs);
        }
    }

    // What the writer writes, the reader reads back the same.
    void rtfRoundTrip()
    {
        QTextDocument doc;
        // The reader below gets the same font. Text without a font of its own then comes out equal
        // on both sides.
        doc.setDefaultFont(QFont(u"Arial"_qs, 10));
        QTextCursor c(&doc);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        // A new document already has one empty block; this formats that block instead of adding
        // another.
        c.setBlockFormat(centred);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setFontPointSize(14);
        bold.setFontFamilies({u"Times New Roman"_qs});
        // Braces and the backslash are RTF's own syntax, so the writer must escape them and the
        // reader turn them back.
        c.insertText(u"Dear {Customer} \\ Sir"_qs, bold);
        QTextBlockFormat indented;
        indented.setLeftMargin(720);
        // A hanging indent: the first line starts at 720 - 360 = 360 and the following ones at
        // 720. The negative value has to survive the trip.
        indented.setTextIndent(-360);
        c.insertBlock(indented);
        QTextCharFormat plain;
        c.insertText(u"Your bill is "_qs, plain);
        QTextCharFormat mixed;
        mixed.setFontItalic(true);
        mixed.setFontUnderline(true);
        mixed.setFontStrikeOut(true);
        mixed.setForeground(QColor(200, 0, 0));
        // The dash and the rupee sign lie outside ASCII, and the run carries four kinds of
        // formatting at once.
        c.insertText(u"overdue – ₹ 1,200"_qs, mixed);
        for (const QString& item : {u"first"_qs, u"second"_qs}) {
            // The empty block format drops the hanging indent that the new block would otherwise
            // take over from the one before.
            c.insertBlock(QTextBlockFormat());
            c.insertText(item, plain);
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::ListDisc);
            // "first" follows a block outside a list and so starts one. "second" finds that list
            // on the block before it and joins it, making one list of two items and not two lists.
            if (c.block().previous().textList()) c.block().previous().textList()->add(c.block());
            else c.createList(lf);
        }
        const QString rtf = RtfCodec::write(doc);
        QTextDocument back;
        QVERIFY(RtfCodec::read(rtf, back, QFont(u"Arial"_qs, 10)));
        // Checked before the walk, because the loop tests only a for its end and moves b along
        // with it.
        QCOMPARE(back.blockCount(), doc.blockCount());
        for (QTextBlock a = doc.begin(), b = back.begin(); a.isValid(); a = a.next(), b = b.next()) {
            QCOMPARE(b.text(), a.text());
            QCOMPARE(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, a.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
            QCOMPARE(b.blockFormat().leftMargin(), a.blockFormat().leftMargin());
            QCOMPARE(b.blockFormat().textIndent(), a.blockFormat().textIndent());
            // Compares only whether the block belongs to a list, not the list's style.
            QCOMPARE(bool(b.textList()), bool(a.textList()));
            // A block's length includes its closing separator, so the last position is left out.
            for (int i = 0; i < a.length() - 1; ++i) {
                QTextCursor ca(a), cb(b);
                // A cursor reports the format of the character before it, hence the + 1: position
                // 1 of a block gives the format of its first character.
                ca.setPosition(a.position() + i + 1);
                cb.setPosition(b.position() + i + 1);
                const QFont fa = ca.charFormat().font(), fb = cb.charFormat().font();
                QCOMPARE(fb.bold(), fa.bold());
                QCOMPARE(fb.italic(), fa.italic());
                QCOMPARE(fb.underline(), fa.underline());
                QCOMPARE(fb.strikeOut(), fa.strikeOut());
                QCOMPARE(fb.pointSizeF(), fa.pointSizeF());
                QCOMPARE(fb.family(), fa.family());
                QCOMPARE(cb.charFormat().foreground().color(), ca.charFormat().foreground().color());
            }
        }
    }

    // A rich-text box in a run: content from TextRTF, Text or its field;
    // RTF beyond our subset shows its text; the later of Text and TextRTF wins.
    void richText_data()
    {
        QTest::addColumn<QString>("rtf");        // set first as TextRTF (empty: not set)
        QTest::addColumn<QString>("text");       // then as Text (empty: not set)
        QTest::addColumn<QString>("bound");      // a column's value (empty: not bound)
        QTest::addColumn<QStringList>("lines");  // the lines shown
        QTest::addColumn<bool>("bold");          // the first line bold
        // Two paragraphs with bold on the first only. The same text serves once as the control's
        // own content and once as a column's value.
        const QString ours = u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard{\\f0\\b Overdue}\\par\\pard{\\f0 Please pay}}"_qs;
        // A table row is beyond the codec's subset, so only the words of the cell are expected,
        // without formatting.
        const QString table = u"{\\rtf1\\ansi\\trowd\\cellx1000\\intbl Cell one\\cell\\row}"_qs;
        QTest::newRow("our RTF") << ours << QString() << QString() << QStringList{u"Overdue"_qs, u"Please pay"_qs} << true;
        QTest::newRow("a table falls back to its text") << table << QString() << QString() << QStringList{u"Cell one"_qs} << false;
        // The later Text replaces both the words and the formatting, so nothing bold may remain.
        QTest::newRow("Text after TextRTF") << ours << u"Plain words"_qs << QString() << QStringList{u"Plain words"_qs} << false;
        QTest::newRow("bound RTF") << QString() << QString() << ours << QStringList{u"Overdue"_qs, u"Please pay"_qs} << true;
        QTest::newRow("bound plain") << QString() << QString() << u"One\nTwo"_qs << QStringList{u"One"_qs, u"Two"_qs} << false;
    }
    void richText()
    {
        QFETCH(QString, rtf);
        QFETCH(QString, text);
        QFETCH(QString, bound);
        QFETCH(QStringList, lines);
        QFETCH(bool, bold);
        auto r = Report::newBlank();
        Control& box = richBox(*r, {{u"Name", u"Letter"_qs}});
        // TextRTF goes in before Text; the "Text after TextRTF" row depends on this order.
        if (!rtf.isEmpty()) box.set(u"TextRTF", rtf);
        if (!text.isEmpty()) box.set(u"Text", text);
        TableProvider p;
        // The table has one row even when nothing is bound, so the Detail prints once in each
        // case.
        p.tables[u"Letters"_qs] = {{u"BODY"_qs}, {{bound}}};
        if (!bound.isEmpty()) box.set(u"DataField", u"Body"_qs);
        dataControl(*r, u"Select * from Letters"_qs);
        const auto doc = runAll(*r, &p);
        QStringList shown;
        // The run puts out one item a line, so the items' texts can be compared directly with the
        // expected lines.
        const auto rich = items(*doc, 0, PageItem::RichText, u"Letter"_qs);
        for (const PageItem* it : rich) shown << it->text;
        QCOMPARE(shown, lines);
        QVERIFY(rich.front()->rich);
        // The format at the start of the first block or that of its first fragment may carry the
        // bold; either one counts.
        QCOMPARE(QTextCursor(rich.front()->rich->begin()).charFormat().font().bold() ||
                     rich.front()->rich->begin().begin().fragment().charFormat().font().bold(),
                 bold);
        // Grown to its lines, one below the other.
        for (size_t i = 1; i < rich.size(); ++i) QVERIFY(rich[i]->box.top() >= rich[i - 1]->box.bottom() - 0.5);
    }

    void richOptions_data()
    {
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<int>("bulletIndent");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("as it is") << 0 << true << 0 << QStringList{u"Dear Sir,"_qs, u"pay now"_qs, u"or later"_qs};
        // The paragraph end counts as a character: "Dear Sir," is 9, the break makes 10, and "pa"
        // fills up the 12. In the other rows 0 means no limit.
        QTest::newRow("MaxLength cuts") << 12 << true << 0 << QStringList{u"Dear Sir,"_qs, u"pa"_qs};
        // Without MultiLine only the first paragraph remains.
        QTest::newRow("one line") << 0 << false << 0 << QStringList{u"Dear Sir,"_qs};
        QTest::newRow("bullets indented") << 0 << true << 1000 << QStringList{u"Dear Sir,"_qs, u"pay now"_qs, u"or later"_qs};
    }
    void richOptions()
    {
        QFETCH(int, maxLength);
        QFETCH(bool, multiLine);
        QFETCH(int, bulletIndent);
        QFETCH(QStringList, lines);
        auto r = Report::newBlank();
        // The second paragraph carries a bullet group, so it should become a list item. The bullet
        // itself is not part of the line's text.
        richBox(*r, {{u"TextRTF", u"{\\rtf1\\ansi\\pard Dear Sir,\\par\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}pay now\\par or later}"_qs},
                     {u"MaxLength", maxLength},
                     {u"MultiLine", multiLine},
                     {u"BulletIndent", bulletIndent}});
        TableProvider p;
        p.tables[u"One"_qs] = {{u"X"_qs}, {{1}}};
        dataControl(*r, u"Select * from One"_qs);
        const auto doc = runAll(*r, &p);
        QStringList shown;
        const auto rich = items(*doc, 0, PageItem::RichText);
        for (const PageItem* it : rich) shown << it->text;
        QCOMPARE(shown, lines);
        if (bulletIndent > 0) {
            const QTextBlock bullet = rich.front()->rich->begin().next();
            QVERIFY(bullet.textList());
            // indentWidth is held in units of 15 twips, while the line's x below is in twips: for
            // 1000 the width is about 66.67 and the line starts at 1000.
            QCOMPARE(rich.front()->rich->indentWidth() * 15, double(bulletIndent));
            QCOMPARE(bullet.layout()->lineAt(0).x(), double(bulletIndent));
        }
    }

    // 300 lines in a growing box: every line printed, in order, and a page
    // ends between two lines, never through one.
    void richAcrossPages()
    {
        auto r = Report::newBlank();
        r->addSection(u"ReportHeader"_qs, 0, ReportHeader).set(u"Height", 300);
        label(r->section(u"ReportHeader"), u"Notes"_qs);
        QStringList lines;
        for (int i = 1; i <= 300; ++i) lines << QStringLiteral("Line %1 of the letter").arg(i, 3, 10, QLatin1Char('0'));
        richBox(*r, {{u"Text", lines.join(u'\n')}});
        TableProvider p;
        p.tables[u"One"_qs] = {{u"X"_qs}, {{1}}};
        dataControl(*r, u"Select * from One"_qs);
        const auto doc = runAll(*r, &p);
        QVERIFY(doc->pageCount() > 3);
        // 1440 is the bottom margin. A line's box may reach it, with half a twip for rounding, but
        // not cross it.
        for (int pg = 0; pg < doc->pageCount(); ++pg)
            for (const PageItem* it : items(*doc, pg, PageItem::RichText))
                QVERIFY(it->box.bottom() <= doc->page(pg).size.height() - 1440 + 0.5);
        // The folder goes away with this object, so it must outlive the pdftotext call.
        QTemporaryDir dir;
        PdfExport pdf;
        pdf.fileName = dir.filePath(u"letter.pdf"_qs);
        pdf.exportPages(*doc);
        QProcess tool;
        // The "-" sends the text to standard output. The tool must be on the path; if it cannot
        // start, the wait below returns false and the test fails.
        tool.start(u"pdftotext"_qs, {u"-layout"_qs, pdf.fileName, u"-"_qs});
        QVERIFY(tool.waitForFinished(30000));
        const QString all = QString::fromUtf8(tool.readAllStandardOutput());
        QStringList found;
        // Picks out just the letter's lines, so page headers and the heading do not disturb the
        // comparison. A line cut, lost or printed twice makes the lists differ.
        for (const auto& m : QRegularExpression(u"Line \\d{3} of the letter"_qs).globalMatch(all)) found << m.captured(0);
        QCOMPARE(found, lines);
    }

    void barcodeSymbols_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("checksum");
        QTest::addColumn<QString>("text");  // empty: cannot be encoded
        // The symbol's text includes the asterisks that start and stop a Code 39 code.
        QTest::newRow("Code 39") << int(Code39) << u"ABC"_qs << false << u"*ABC*"_qs;
        // Code 39 values add up modulo 43: A, B and C are 10 + 11 + 12 = 33, which is X.
        QTest::newRow("Code 39, check character") << int(Code39) << u"ABC"_qs << true << u"*ABCX*"_qs;
        // Twelve digits get their check digit even though checksum is false. Weighted 1 and 3 in
        // turn they sum to 17 + 3 * 22 = 83, and 7 more reach 90.
        QTest::newRow("EAN-13, check digit") << int(EAN13) << u"590123412345"_qs << false << u"5901234123457"_qs;
        QTest::newRow("EAN-13 of letters") << int(EAN13) << u"12AB"_qs << false << QString();
        QTest::newRow("Code 128") << int(Code128Auto) << u"Label 0001"_qs << false << u"Label 0001"_qs;
        // The weighted sum is 60, so the check digit is 0. It also makes the count even, which
        // this code needs because it encodes digits in pairs.
        QTest::newRow("Interleaved 2 of 5, check digit") << int(Interleaved2of5) << u"1234567"_qs << true << u"12345670"_qs;
    }
    void barcodeSymbols()
    {
        QFETCH(int, style);
        QFETCH(QString, data);
        QFETCH(bool, checksum);
        QFETCH(QString, text);
        const BarcodeSymbol s = Barcodes::encode(style, data, checksum);
        QCOMPARE(s.ok, !text.isEmpty());
        if (!s.ok) return;
        QCOMPARE(s.text, text);
        QVERIFY(!s.bars.empty());
        if (style == EAN13) {
            // An EAN-13 symbol has 3 + 42 + 5 + 42 + 3 = 95 modules: the guards at both ends, the
            // centre guard and two halves of six digits with 7 modules each.
            QCOMPARE(s.columns, 95);
            // Bars are given in modules across and a height of 1, to be scaled to the box by
            // whoever draws them.
            QCOMPARE(s.bars.front(), QRectF(0, 0, 1, 1));  // the guard bars
        }
    }

    void barcodeInRun_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("captionPosition");
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<int>("alignment");
        QTest::newRow("caption below, narrow 15, centred") << u"ABC123"_qs << int(Code39) << int(CaptionBelow) << 15 << int(AlignCenter);
        // A bar width of 0 asks for the bars to be fitted to the box's width.
        QTest::newRow("caption above, fitted") << u"ABC123"_qs << int(Code39) << int(CaptionAbove) << 0 << int(AlignLeft);
        // 95 modules of 20 twips make 1900, less than the box's 4000, so aligning to the right
        // really moves the bars.
        QTest::newRow("no caption, right") << u"590123412345"_qs << int(EAN13) << int(CaptionNone) << 20 << int(AlignRight);
        QTest::newRow("invalid") << u"12AB"_qs << int(EAN13) << int(CaptionBelow) << 15 << int(AlignCenter);
    }
    void barcodeInRun()
    {
        QFETCH(QString, value);
        QFETCH(int, style);
        QFETCH(int, captionPosition);
        QFETCH(int, barWidth);
        QFETCH(int, alignment);
        auto r = Report::newBlank();
        inDetail(*r, Kind::Barcode, 100, 200, 4000, 1000,
                 {{u"Name", u"Code"_qs},
                  {u"DataField", u"Code"_qs},
                  {u"Style", style},
                  {u"CaptionPosition", captionPosition},
                  {u"BarWidth", barWidth},
                  {u"Alignment", alignment}});
        label(r->section(u"Detail"), u"Next"_qs, 1200);
        TableProvider p;
        // Two rows of the same value: the second one shows that the run continues, even after data
        // that cannot be encoded.
        p.tables[u"Labels"_qs] = {{u"CODE"_qs}, {{value}, {value}}};
        dataControl(*r, u"Select * from Labels"_qs);
        const auto doc = runAll(*r, &p);
        QCOMPARE(doc->texts(0).count(u"Next"_qs), 2);  // the run goes on
        const QRectF box = items(*doc, 0, PageItem::Barcode, u"Code"_qs).front()->box;
        std::vector<QRectF> bars;
        const PageItem* frame = nullptr;
        // Both rows draw under the same control name, so only what lies in the first row's box is
        // kept. A rectangle with a pen is the error frame; one without is a bar.
        for (const PageItem* it : items(*doc, 0, PageItem::Rectangle, u"Code"_qs)) {
            if (!box.contains(it->box.center()) && it->box != box) continue;
            if (it->pen.style() != Qt::NoPen) frame = it;
            else if (it->box.bottom() <= box.bottom() + 0.5 && it->box.top() < 1440 + 100 + 1000) bars.push_back(it->box);
        }
        QStringList texts;
        for (const PageItem* it : items(*doc, 0, PageItem::Text, u"Code"_qs))
            if (box.contains(it->box.center())) texts << it->text;
        // Invalid data ends neither the run nor the row: a frame the size of the box and a message
        // naming the data take the place of the bars.
        if (style == EAN13 && value == u"12AB") {
            QVERIFY(frame);
            QCOMPARE(frame->box, box);
            QCOMPARE(texts, QStringList{u"Invalid bar code data: 12AB"_qs});
            return;
        }
        QVERIFY(!bars.empty());
        // Starts each extreme beyond any real position, so the first bar replaces them all.
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9, narrow = 1e9;
        for (const QRectF& b : bars) {
            left = std::min(left, b.left());
            right = std::max(right, b.right());
            top = std::min(top, b.top());
            bottom = std::max(bottom, b.bottom());
            narrow = std::min(narrow, b.width());
        }
        // The narrowest bar is a single module, so it must have exactly the width asked for.
        if (barWidth > 0) QCOMPARE(narrow, double(barWidth));
        else QCOMPARE(right - left, box.width());  // fitted to the box
        // Centred means as much white on the left as on the right, within half a twip.
        if (alignment == AlignCenter) QVERIFY(std::abs((left - box.left()) - (box.right() - right)) < 0.5);
        if (alignment == AlignRight) QCOMPARE(right, box.right());
        // Without a caption the bars take the full height of the box.
        if (captionPosition == CaptionNone) {
            QVERIFY(texts.isEmpty());
            QCOMPARE(bottom - top, box.height());
            return;
        }
        // The caption is the value as given, without the asterisks that Barcodes::encode() puts
        // around a Code 39 text.
        QCOMPARE(texts, QStringList{value});
        const PageItem* caption = nullptr;
        for (const PageItem* it : items(*doc, 0, PageItem::Text, u"Code"_qs))
            if (box.contains(it->box.center())) caption = it;
        if (captionPosition == CaptionBelow) QVERIFY(caption->box.top() >= bottom - 0.5);
        else QVERIFY(caption->box.bottom() <= top + 0.5);
        // A centred caption starts right of the box's left edge but before its middle.
        if (alignment == AlignCenter) {
            const double w = caption->baseline.x() - box.left();
            QVERIFY(w > 0 && w < box.width() / 2);
        }
    }

    void images_data()
    {
        QTest::addColumn<int>("what");  // 0 bound bytes, 1 bytes that are no picture, 2 none, 3 the control's own
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("framed");
        QTest::newRow("bound bytes") << 0 << true << false;
        // Bytes that cannot be read as a picture leave a frame to show the fault; a null in the
        // next row leaves neither picture nor frame.
        QTest::newRow("no picture in the bytes") << 1 << false << true;
        QTest::newRow("no picture") << 2 << false << false;
        QTest::newRow("its own picture") << 3 << true << false;
    }
    void images()
    {
        QFETCH(int, what);
        QFETCH(bool, drawn);
        QFETCH(bool, framed);
        auto r = Report::newBlank();
        Control& img = inDetail(*r, Kind::Image, 0, 0, 1440, 1440, {{u"Name", u"Photo"_qs}});
        // The control's own picture is tested without a DataField, so no column value comes into
        // play.
        if (what == 3) img.setPicture(png(20, 10, Qt::blue));
        else img.set(u"DataField", u"Photo"_qs);
        const QByteArray bytes = what == 0 ? png(10, 20, Qt::blue) : what == 1 ? QByteArray("not a picture at all") : QByteArray();
        TableProvider p;
        p.tables[u"Photos"_qs] = {{u"PHOTO"_qs}, {{what == 2 ? QVariant() : QVariant(bytes)}}};
        dataControl(*r, u"Select * from Photos"_qs);
        const auto doc = runAll(*r, &p);
        const auto found = items(*doc, 0, PageItem::Image, u"Photo"_qs);
        // One item is expected in all four cases, even when there is nothing to draw.
        QCOMPARE(found.size(), size_t(1));
        QCOMPARE(!QImage::fromData(found.front()->data).isNull(), drawn);
        QCOMPARE(found.front()->pen.style() != Qt::NoPen, framed);
    }

    // Seven rows in two columns, each a card: a rounded rectangle around
    // the customer, as the customer cards print.
    void columns_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("right");
        // The columns are evened out: seven rows give 4 and 3, not 7 and 0.
        QTest::newRow("down then across") << int(DownAcross) << QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}
                                          << QStringList{u"5"_qs, u"6"_qs, u"7"_qs};
        // Rows alternate between the columns, so odd numbers stand on the left and even ones on
        // the right.
        QTest::newRow("across then down") << int(AcrossDown) << QStringList{u"1"_qs, u"3"_qs, u"5"_qs, u"7"_qs}
                                          << QStringList{u"2"_qs, u"4"_qs, u"6"_qs};
    }
    void columns()
    {
        QFETCH(int, direction);
        QFETCH(QStringList, left);
        QFETCH(QStringList, right);
        auto r = Report::newBlank();
        r->set(u"PrintWidth", 9000);
        // Added at the end, behind the bands the blank report already has.
        r->addSection(u"ReportFooter"_qs, r->sectionCount(), ReportFooter).set(u"Height", 300);
        label(r->section(u"ReportFooter"), u"End"_qs);
        Section& d = r->section(u"Detail");
        d.set(u"Height", 700);
        d.set(u"ColumnCount", 2);
        d.set(u"ColumnDirection", direction);
        d.set(u"ColumnSpacing", 1000);
        add(d, Kind::Shape, 50, 50, 3800, 600).set(u"Shape", int(ShapeRoundRect));
        field(d, u"No"_qs, 200, 200);
        TableProvider p;
        for (int i = 1; i <= 7; ++i) p.tables[u"Cards"_qs].rows.push_back({i});
        p.tables[u"Cards"_qs].columns = {u"NO"_qs};
        dataControl(*r, u"Select * from Cards"_qs);
        const auto doc = runAll(*r, &p);
        QCOMPARE(doc->pageCount(), 1);
        QStringList l, rt;
        std::vector<const PageItem*> texts;
        // The card numbers are the one-character texts; this leaves out "End".
        for (const PageItem* it : items(*doc, 0, PageItem::Text))
            if (it->text.size() == 1) texts.push_back(it);
        // Sorted by height on the page, so each column reads from top to bottom whichever
        // direction the rows were printed in.
        std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) { return a->box.top() < b->box.top(); });
        // Each column is 4000 wide and the second starts after the spacing of 1000, so the fields,
        // 200 inside their cards, stand at 1640 and 6640.
        const double colLeft = 1440 + 200, colRight = 1440 + 4000 + 1000 + 200;  // columns of (9000 - 1000) / 2
        for (const PageItem* it : texts) {
            if (it->box.left() == colLeft) l << it->text;
            else if (it->box.left() == colRight) rt << it->text;
            else QFAIL(qPrintable(QStringLiteral("%1 at %2").arg(it->text).arg(it->box.left())));
        }
        QCOMPARE(l, left);
        QCOMPARE(rt, right);
        const auto cards = items(*doc, 0, PageItem::RoundRectangle);
        QCOMPARE(cards.size(), size_t(7));
        for (const PageItem* c : cards) QVERIFY(c->box.left() == 1440 + 50 || c->box.left() == 1440 + 5000 + 50);
        // The report footer spans the width, below both columns.
        const PageItem* end = textItem(*doc, u"End"_qs);
        QCOMPARE(end->box.left(), 1440.0);
        // The longer column decides: four cards of 700 below the 1440 margin and the 360 above the
        // details put the footer at 4600.
        QCOMPARE(end->box.top(), 1440 + 360 + 4 * 700.0);
    }

    // A group header without ColumnLayout spans the width; its group's
    // details go on in the columns below it.
    void groupBandSpansColumns()
    {
        auto r = Report::newBlank();
        // Inserted at the Detail's own index, so it stands directly before it.
        Section& gh = r->addSection(u"GroupHeader1"_qs, r->sectionIndex(u"Detail"), GroupHeader);
        gh.set(u"DataField", u"G"_qs);
        gh.set(u"Height", 300);
        gh.set(u"ColumnLayout", false);
        field(gh, u"G"_qs);
        Section& d = r->section(u"Detail");
        d.set(u"Height", 700);
        d.set(u"ColumnCount", 2);
        field(d, u"No"_qs);
        TableProvider p;
        p.tables[u"Cards"_qs] = {{u"G"_qs, u"NO"_qs}, {{u"G1"_qs, u"1"_qs}, {u"G1"_qs, u"2"_qs}, {u"G2"_qs, u"3"_qs}, {u"G2"_qs, u"4"_qs}}};
        dataControl(*r, u"Select * from Cards"_qs);
        const auto doc = runAll(*r, &p);
        // No spacing is set, so the second column starts at half the 9360 print width: 1440 + 4680
        // = 6120.
        const double top = 1440 + 360, second = 1440 + 9360 / 2.0;
        // The two details of a group share one row, so a group takes 300 + 700 = 1000 and G2
        // starts that far below G1.
        const struct { const char* text; double left, top; } expected[] = {
            {"G1", 1440, top}, {"1", 1440, top + 300}, {"2", second, top + 300},
            {"G2", 1440, top + 1000}, {"3", 1440, top + 1300}, {"4", second, top + 1300},
        };
        for (const auto& e : expected) {
            const PageItem* it = textItem(*doc, QString::fromLatin1(e.text));
            QVERIFY2(it, e.text);
            QCOMPARE(it->box.left(), e.left);
            QCOMPARE(it->box.top(), e.top);
        }
    }
};

// Supplies main() with the application object that fonts and text layout need. The class is
// declared in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TstKitRich)
#include "tst_kitrich.moc"
