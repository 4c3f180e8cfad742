// The report kit's exports: text, HTML, RTF, Excel and TIFF from the
// display list of one fixture (two pages: a group a page, amounts, a
// picture, a bar code and a rich-text box), each file read back by its
// Debian reader or as text, never compared as an image; and every filter
// refusing a path it cannot write, leaving nothing behind.
#include "ToolRun.h"
#include "FontSubstitutions.h"
#include "KitControls.h"
#include "engine/ReportRun.h"
#include "export/HtmlExport.h"
#include "export/PdfExport.h"
#include "export/RtfExport.h"
#include "export/TextExport.h"
#include "export/TiffExport.h"
#include "export/XlsxExport.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace rk;
using namespace kittest;

namespace {

// Stands in for a database. The rows come ordered by party because the group breaks when the value
// changes. The column names are upper case while the controls ask for "Party", "DocNo" and
// "Amount", so fields have to be found whatever their case. The names carry "&", "<", ">" and an
// apostrophe to try the escaping of the filters.
class Rows : public DataProvider {
public:
    // The spec is ignored: whatever the source says, a new cursor over the same three rows is
    // returned.
    std::unique_ptr<RecordCursor> open(const DataControlSpec&) override
    {
        return std::make_unique<ListCursor>(QStringList{u"PARTY"_qs, u"DOCNO"_qs, u"AMOUNT"_qs},
                                            std::vector<QVariantList>{{u"A & B <C>"_qs, 1, 1200.5},
                                                                      {u"A & B <C>"_qs, 2, 300.0},
                                                                      {u"O'Neil"_qs, 3, 1000.25}});
    }
};

// Two pages: a party a page under the page header's title and picture,
// its bills and their total; the report footer's bar code and letter on
// the second page; "Page n of m" below.
std::shared_ptr<const PageDocument> fixture()
{
    // The report is built and run on the first call and kept for the life of the process, so the
    // tests share one document, handed out as const. If a run left no document, the next call
    // starts over from a blank report.
    static std::unique_ptr<Report> r;
    if (r && r->document()) return r->document();
    r = Report::newBlank();
    r->set(u"DocumentName", u"Sales by party"_qs);
    Section& ph = r->section(u"PageHeader");
    ph.set(u"Height", 900);
    // The dash and the rupee sign lie outside Latin-1, so each filter has to show how it encodes
    // or escapes them. Positions here and below are in twips, 1440 to the inch, with the top given
    // before the left.
    add(ph, Kind::Label, 0, 0, 6000).set(u"Caption", u"Sales by party – ₹"_qs);
    add(ph, Kind::Image, 0, 7000, 1440, 720).setPicture(png(40, 20, Qt::darkGreen));
    // Inserting at Detail's index pushes Detail down, so the header stands before it. The footer
    // further on asks for the index again and adds 1 to land behind it.
    Section& gh = r->addSection(u"GroupHeader1"_qs, r->sectionIndex(u"Detail"), GroupHeader);
    gh.set(u"DataField", u"Party"_qs);
    // Every party starts a page, yet the first leaves no blank page ahead of it: two parties make
    // two pages, which initTestCase() checks.
    gh.set(u"NewPage", int(NewPageBefore));
    gh.set(u"Height", 270);
    add(gh, Kind::Field, 0, 0, 4000).set(u"DataField", u"Party"_qs);
    Section& d = r->section(u"Detail");
    d.set(u"Height", 270);
    add(d, Kind::Field, 0, 300, 1200).set(u"DataField", u"DocNo"_qs);
    Control& amount = add(d, Kind::Field, 0, 3000, 1500);
    amount.set(u"DataField", u"Amount"_qs);
    amount.set(u"OutputFormat", u"#,##0.00"_qs);
    amount.set(u"Alignment", int(AlignRight));
    Section& gf = r->addSection(u"GroupFooter1"_qs, r->sectionIndex(u"Detail") + 1, GroupFooter);
    gf.set(u"Height", 540);
    // The total stands 270 twips down in a footer of 540, which leaves a strip of one detail row's
    // height empty above it.
    add(gf, Kind::Label, 270, 300, 1200).set(u"Caption", u"Total"_qs);
    Control& total = add(gf, Kind::Field, 270, 3000, 1500);
    total.set(u"DataField", u"Amount"_qs);
    // The sum starts afresh with each group: 1200.5 + 300 = 1500.5 for the first party and 1000.25
    // for the second. These are the figures the RTF and Excel tests look for.
    total.set(u"SummaryType", int(SubTotal));
    total.set(u"SummaryGroup", u"GroupHeader1"_qs);
    total.set(u"OutputFormat", u"#,##0.00"_qs);
    total.set(u"Alignment", int(AlignRight));
    // Added behind all other sections, and printed once, after the last group, so the bar code and
    // the letter appear on page 2 alone.
    Section& rf = r->addSection(u"ReportFooter"_qs, r->sectionCount(), ReportFooter);
    rf.set(u"Height", 2000);
    Control& bc = add(rf, Kind::Barcode, 270, 0, 3000, 900);
    bc.set(u"Caption", u"INV-42"_qs);
    bc.set(u"CaptionPosition", int(CaptionBelow));
    Control& letter = add(rf, Kind::RichText, 1300, 0, 6000, 270);
    // A control whose text is itself RTF, one bold paragraph and one plain. Filters have to read
    // it and write the words, not its control codes.
    letter.set(u"TextRTF", u"{\\rtf1\\ansi\\pard{\\b Thank you}\\par\\pard and goodbye}"_qs);
    Section& pf = r->section(u"PageFooter");
    // The expression needs the number of pages, which is known only when the run is over, yet page
    // 1 has to read "Page 1 of 2". The document is therefore complete only after runToEnd().
    add(pf, Kind::Field, 0, 0, 3000).set(u"DataField", u"=\"Page \" & rpt.PageNumber & \" of \" & rpt.PageCount"_qs);
    // The data control makes the report ask the provider for rows. The statement is never
    // executed, since Rows answers without looking at it.
    r->section(u"Detail").add(className(Kind::DataControl)).set(u"Source", u"Select * from Bills"_qs);
    // The run comes after the last section and control are in place. Rows and run end with this
    // call; the static report keeps the document.
    Rows rows;
    ReportRun run(*r, nullptr, &rows);
    run.runToEnd();
    return r->document();
}

using ovik::test::tool;

QByteArray readAll(const QString& path)
{
    // A file that cannot be opened reads as empty, so a missing export shows up as a failed
    // comparison in the test that wanted it.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// KIT_DATA has to be a string literal supplied by the build: it is joined to the "/%1" beside it
// at compile time.
QString golden(const QString& name) { return QString::fromUtf8(readAll(QStringLiteral(KIT_DATA "/%1").arg(name))); }

}  // namespace

// The tests read one shared document and write into temporary folders of their own, so their order
// does not matter once initTestCase() has run. The Excel and TIFF tests read their files through
// unzip and tiffinfo, which have to be installed.
class TstKitExport : public QObject {
    Q_OBJECT

    // The fixture exported as text with t's options: the file's bytes.
    static QByteArray exported(TextExport t)
    {
        // The folder is deleted when dir goes out of scope, so the bytes are read before the
        // return. The filter came by value: setting its file name leaves the caller's copy alone.
        QTemporaryDir dir;
        t.fileName = dir.filePath(u"out.txt"_qs);
        t.exportPages(*fixture());
        return readAll(t.fileName);
    }
    // An HTML export of files named "r..." into the folder, its pictures into the other.
    static HtmlExport htmlInto(const QString& folder, const QString& pictures)
    {
        HtmlExport h;
        h.fileNamePrefix = u"r"_qs;
        h.outputFolder = folder;
        h.imagesFolder = pictures;
        return h;
    }

private slots:
    void initTestCase()
    {
        // Substitutions come first: the fixture is laid out once, with the fonts known at that
        // moment, and stays that way for all tests. QTest runs this slot before the others and
        // skips them if it fails.
        ovik::reports::installFontSubstitutions();
        QCOMPARE(fixture()->pageCount(), 2);
    }

    void textDelimiters_data()
    {
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QString>("goldenFile");
        QTest::newRow("comma") << u","_qs << u"export_comma.txt"_qs;
        QTest::newRow("none") << QString() << u"export_none.txt"_qs;
        QTest::newRow("bar with blanks") << u" | "_qs << u"export_bar.txt"_qs;
    }
    void textDelimiters()
    {
        QFETCH(QString, delimiter);
        QFETCH(QString, goldenFile);
        TextExport t;
        t.textDelimiter = delimiter;
        const QByteArray bytes = exported(t);
        // The golden files keep plain line ends; the export ends lines in CR LF.
        QVERIFY(!bytes.contains("\n") || bytes.count("\r\n") == bytes.count("\n"));
        QCOMPARE(QString::fromUtf8(bytes).replace(u"\r\n"_qs, u"\n"_qs), golden(goldenFile));
    }

    void textOptions_data()
    {
        QTest::addColumn<bool>("suppress");
        QTest::addColumn<bool>("unicode");
        QTest::newRow("empty lines kept, UTF-8") << false << false;
        QTest::newRow("empty lines dropped, UTF-8") << true << false;
        QTest::newRow("Unicode") << false << true;
    }
    void textOptions()
    {
        QFETCH(bool, suppress);
        QFETCH(bool, unicode);
        TextExport t;
        t.suppressEmptyLines = suppress;
        t.unicode = unicode;
        const QByteArray bytes = exported(t);
        QString text;
        if (unicode) {
            // FF FE is the byte order mark of little-endian UTF-16. Behind it come two-byte units,
            // so the file size has to be even, and the text is read from offset 2 with (size - 2)
            // / 2 units.
            QVERIFY(bytes.startsWith("\xFF\xFE"));
            QCOMPARE(bytes.size() % 2, 0);
            text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
            QVERIFY(bytes.contains(QByteArray("\xB9\x20", 2)));  // "₹" as UTF-16LE
        } else {
            // The UTF-8 file goes without a byte order mark. The rupee sign, U+20B9, tells the
            // encodings apart: three bytes here, the two bytes B9 20 in UTF-16.
            QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
            QVERIFY(bytes.contains("\xE2\x82\xB9"));  // "₹" as UTF-8
            text = QString::fromUtf8(bytes);
        }
        // text() gives the same content without a file, so file and string have to agree once the
        // encoding is undone.
        QCOMPARE(text, t.text(*fixture()));
        // The form feed stands between pages and not after the last one, so two pages have one.
        QCOMPARE(text.count(u'\f'), 1);  // two pages
        QCOMPARE(text.contains(u"\r\n\r\n"_qs), !suppress);
        QVERIFY(text.contains(u"Page 2 of 2"_qs));
    }

    void html_data()
    {
        QTest::addColumn<bool>("multiPage");
        QTest::addColumn<bool>("css");
        QTest::addColumn<bool>("frameset");
        QTest::addColumn<bool>("mime");
        QTest::addColumn<QStringList>("files");  // in the output folder, images included
        // Three pictures: the header's image once for each of the two pages, with no sharing of
        // equal ones, and the bar code. The lists are in name order because the test compares them
        // with a sorted directory listing.
        QTest::newRow("single file") << false << false << false << false
                                     << QStringList{u"r.html"_qs, u"r_img1.png"_qs, u"r_img2.png"_qs, u"r_img3.png"_qs};
        QTest::newRow("multi-page") << true << false << false << false
                                    << QStringList{u"r_1.html"_qs, u"r_2.html"_qs, u"r_img1.png"_qs, u"r_img2.png"_qs, u"r_img3.png"_qs};
        QTest::newRow("frameset") << true << false << true << false
                                  << QStringList{u"r_1.html"_qs, u"r_2.html"_qs, u"r_img1.png"_qs, u"r_img2.png"_qs, u"r_img3.png"_qs,
                                                 u"r_index.html"_qs, u"r_toc.html"_qs};
        QTest::newRow("CSS") << false << true << false << false
                             << QStringList{u"r.css"_qs, u"r.html"_qs, u"r_img1.png"_qs, u"r_img2.png"_qs, u"r_img3.png"_qs};
        // Pages and pictures all go inside the archive, so nothing else may be left in the folder,
        // although several pages were asked for.
        QTest::newRow("MIME archive") << true << false << false << true << QStringList{u"r.mht"_qs};
    }
    void html()
    {
        QFETCH(bool, multiPage);
        QFETCH(bool, css);
        QFETCH(bool, frameset);
        QFETCH(bool, mime);
        QFETCH(QStringList, files);
        QTemporaryDir dir;
        HtmlExport h = htmlInto(dir.path(), dir.path());
        h.multiPage = multiPage;
        h.createCss = css;
        h.createFrameset = frameset;
        h.createMimeArchive = mime;
        h.exportPages(*fixture());
        QStringList found = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(found, files);
        // Latin-1 is enough to read the pages, as the strings looked for are plain ASCII. For the
        // archive there is no page file and this stays empty; that branch returns before using it.
        const QString first = QString::fromLatin1(readAll(dir.filePath(multiPage ? u"r_1.html"_qs : u"r.html"_qs)));
        if (mime) {
            const QString mht = QString::fromLatin1(readAll(dir.filePath(u"r.mht"_qs)));
            QVERIFY(mht.startsWith(u"MIME-Version: 1.0"_qs));
            QVERIFY(mht.contains(u"multipart/related"_qs));
            QCOMPARE(mht.count(u"Content-Location: r_"_qs), 2 + 3);  // two pages, three pictures
            QCOMPARE(mht.count(u"Content-Type: image/png"_qs), 3);
            return;
        }
        QVERIFY(first.startsWith(u"<!DOCTYPE html>"_qs));
        QVERIFY(first.contains(u"Page 1 of 2"_qs));
        // A single file holds both pages, while in the multi-page export the first file stops
        // after its own.
        QCOMPARE(first.contains(u"Page 2 of 2"_qs), !multiPage);
        // The font list with its fallbacks is written in the page when styles are inline and in
        // r.css otherwise, so with CSS it is looked for there, and the page must not hold a style
        // attribute.
        QVERIFY(first.contains(u"font-family:\"Arial\", \"Liberation Sans\", sans-serif"_qs) || css);
        QVERIFY(first.contains(u"<img class=\"i\""_qs));
        QCOMPARE(first.contains(u"style=\""_qs), !css);
        if (css) {
            QVERIFY(first.contains(u"<link rel=\"stylesheet\" type=\"text/css\" href=\"r.css\">"_qs));
            QVERIFY(QString::fromLatin1(readAll(dir.filePath(u"r.css"_qs))).contains(u"font-family:\"Arial\", \"Liberation Sans\", sans-serif"_qs));
        }
        if (frameset) {
            const QString index = QString::fromLatin1(readAll(dir.filePath(u"r_index.html"_qs)));
            // Two frames, the table of contents and the page shown first. The contents link to a
            // file and to an anchor in it, "#p2" for page 2.
            QCOMPARE(index.count(u"<frame "_qs), 2);
            QVERIFY(index.contains(u"src=\"r_toc.html\""_qs) && index.contains(u"src=\"r_1.html\""_qs));
            const QString toc = QString::fromLatin1(readAll(dir.filePath(u"r_toc.html"_qs)));
            QVERIFY(toc.contains(u"href=\"r_2.html#p2\""_qs));
        }
        for (const QString& f : files)
            if (f.endsWith(u".png")) QVERIFY(!QImage(dir.filePath(f)).isNull());
    }

    void htmlText_data()
    {
        QTest::addColumn<QString>("charSet");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("meta");
        // Version 0 writes HTML 4.01 and 1 writes HTML5, each with its own form of the character
        // set tag. Without a character set there is no meta tag at all.
        QTest::newRow("no character set") << QString() << 1 << QString();
        QTest::newRow("windows-1252, HTML5") << u"windows-1252"_qs << 1 << u"<meta charset=\"windows-1252\">"_qs;
        QTest::newRow("windows-1252, HTML 4.01") << u"windows-1252"_qs << 0
                                                 << u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"_qs;
    }
    void htmlText()
    {
        QFETCH(QString, charSet);
        QFETCH(int, version);
        QFETCH(QString, meta);
        QTemporaryDir dir;
        // The pictures folder does not exist yet; the export has to create it, and the page has to
        // refer to it by a relative path.
        HtmlExport h = htmlInto(dir.path(), dir.filePath(u"pictures"_qs));
        h.charSet = charSet;
        h.htmlVersion = version;
        h.title = u"Sales & more"_qs;
        h.exportPages(*fixture());
        const QByteArray bytes = readAll(dir.filePath(u"r.html"_qs));
        const QString html = QString::fromUtf8(bytes);
        QVERIFY(html.contains(u">A &amp; B &lt;C&gt;</div>"_qs));
        QVERIFY(html.contains(u"<title>Sales &amp; more</title>"_qs));
        // 8377 is U+20B9 in decimal. A numeric reference does not depend on the page's character
        // set, and windows-1252 has no rupee sign of its own.
        QVERIFY(html.contains(u"&#8377;"_qs));  // "₹" reads right in any of them
        QCOMPARE(html.contains(u"<meta"_qs), !meta.isEmpty());
        if (!meta.isEmpty()) QVERIFY(html.contains(meta));
        QVERIFY(html.startsWith(version == 0 ? u"<!DOCTYPE HTML PUBLIC"_qs : u"<!DOCTYPE html>"_qs));
        // Pictures in their folder, named from the page.
        QVERIFY(html.contains(u"src=\"pictures/r_img1.png\""_qs));
        QVERIFY(QFile::exists(dir.filePath(u"pictures/r_img1.png"_qs)));
    }

    void rtf()
    {
        QTemporaryDir dir;
        RtfExport e;
        e.fileName = dir.filePath(u"r.rtf"_qs);
        e.exportPages(*fixture());
        const QString rtf = QString::fromLatin1(readAll(e.fileName));
        QVERIFY(rtf.startsWith(u"{\\rtf1"_qs));
        int depth = 0;
        for (qsizetype i = 0; i < rtf.size(); ++i) {
            // The character after a backslash is skipped, so escaped braces in the text do not
            // count as groups. For a control word this skips its first letter, which is never a
            // brace.
            if (rtf[i] == u'\\') { ++i; continue; }
            if (rtf[i] == u'{') ++depth;
            // The depth may not fall below 0 on the way: counting to 0 at the end alone would
            // accept a group closed before it was opened.
            if (rtf[i] == u'}') QVERIFY(--depth >= 0);
        }
        QCOMPARE(depth, 0);
        // The line end in the pattern keeps longer control words that begin with "\page" out of
        // the count. Two pages need one break.
        QCOMPARE(rtf.count(u"\\page\n"_qs), 1);
        for (const QString& t : {u"A & B <C>"_qs, u"O'Neil"_qs, u"1,200.50"_qs, u"1,500.50"_qs, u"1,000.25"_qs, u"Page 2 of 2"_qs, u"INV-42"_qs,
                                 u"Thank you"_qs, u"and goodbye"_qs, u"Sales by party \\u8211? \\u8377?"_qs})
            QVERIFY2(rtf.contains(t), qPrintable(t));
        // 1740 is the control's left of 300 plus a margin of 1440 twips, one inch, as frames are
        // placed from the edge of the page.
        QVERIFY(rtf.contains(u"\\posx1740\\posy"_qs));  // the bill numbers, 300 twips into the print area
        QCOMPARE(rtf.count(u"\\pngblip"_qs), 3);  // the picture on both pages, the bar code
        QVERIFY(rtf.contains(u"{\\f0\\fs20\\b Thank you}"_qs) || rtf.contains(u"\\b Thank you}"_qs));
    }

    void xlsx()
    {
        QTemporaryDir dir;
        XlsxExport x;
        x.fileName = dir.filePath(u"r.xlsx"_qs);
        x.exportPages(*fixture());
        // Written beside the target, then put in its place with a new file's mode.
        QVERIFY(QFile::permissions(x.fileName) & QFile::ReadOther);
        // Hidden files are listed too, so a temporary file left behind under a dotted name would
        // fail the comparison.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"r.xlsx"_qs});
        int rc = -1;
        // unzip -t unpacks each entry in memory and checks its sum; exit code 0 means the package
        // is whole.
        tool(u"unzip"_qs, {u"-t"_qs, x.fileName}, &rc);
        QCOMPARE(rc, 0);
        // Again over the first: replaced whole.
        x.exportPages(*fixture());
        tool(u"unzip"_qs, {u"-t"_qs, x.fileName}, &rc);
        QCOMPARE(rc, 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"r.xlsx"_qs});
        const QString sheet = tool(u"unzip"_qs, {u"-p"_qs, x.fileName, u"xl/worksheets/sheet1.xml"_qs});
        const QString strings = tool(u"unzip"_qs, {u"-p"_qs, x.fileName, u"xl/sharedStrings.xml"_qs});
        // Amounts as numbers, captions as shared strings, the wide title merged.
        for (const char* v : {"<v>1200.5</v>", "<v>1500.5</v>", "<v>1000.25</v>"}) QVERIFY2(sheet.contains(QLatin1String(v)), v);
        QVERIFY(strings.contains(u"A &amp; B &lt;C&gt;"_qs));
        QVERIFY(strings.contains(u"Total"_qs));
        // The formatted amount must not appear among the strings: the cell holds 1200.5 and its
        // style the "#,##0.00" looked for at the end, so the sheet can calculate with it.
        QVERIFY(!strings.contains(u"1,200.50"_qs));
        QVERIFY(sheet.contains(u"<mergeCell ref="_qs));
        QVERIFY(sheet.contains(u"<rowBreaks"_qs));  // a break between the pages
        // Every text in a cell of its own.
        int texts = 0;
        // A filled cell has one <v>, with either a number or the index of a shared string, so
        // counting them counts cells. Two texts falling into the same cell would make the count
        // too small.
        for (int pg = 0; pg < fixture()->pageCount(); ++pg) texts += int(ExportFilter::texts(fixture()->page(pg)).size());
        QCOMPARE(int(sheet.count(u"<v>"_qs)), texts);
        const QString styles = tool(u"unzip"_qs, {u"-p"_qs, x.fileName, u"xl/styles.xml"_qs});
        QVERIFY(styles.contains(u"formatCode=\"#,##0.00\""_qs));
    }

    void xlsxOptions_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("multiple sheets") << u"sheets"_qs;
        QTest::newRow("trim empty space") << u"trim"_qs;
        QTest::newRow("border space") << u"border"_qs;
        QTest::newRow(".xls name") << u"xls"_qs;
    }
    void xlsxOptions()
    {
        QFETCH(QString, option);
        QTemporaryDir dir;
        XlsxExport x;
        x.fileName = dir.filePath(option == u"xls" ? u"r.xls"_qs : u"r.xlsx"_qs);
        // The path read back ends in .xlsx in every case: a name given as .xls is written under
        // the .xlsx name, which the last branch checks.
        const QString path = dir.filePath(u"r.xlsx"_qs);
        const auto sheetOf = [&](int n) { return tool(u"unzip"_qs, {u"-p"_qs, path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(n)}); };
        // The text between <cols> and </cols>, or an empty string when the sheet has none.
        const auto cols = [](const QString& sheet) { return sheet.section(u"<cols>"_qs, 1).section(u"</cols>"_qs, 0, 0); };
        if (option == u"sheets") {
            x.multipleSheets = true;
            x.exportPages(*fixture());
            const QString list = tool(u"unzip"_qs, {u"-l"_qs, path});
            // Sheet 2 present and sheet 3 absent: two pages give exactly two sheets.
            QVERIFY(list.contains(u"xl/worksheets/sheet2.xml"_qs) && !list.contains(u"sheet3.xml"_qs));
            QVERIFY(tool(u"unzip"_qs, {u"-p"_qs, path, u"xl/workbook.xml"_qs}).contains(u"name=\"Page 2\""_qs));
            QVERIFY(sheetOf(2).contains(u"<v>1000.25</v>"_qs));
        } else if (option == u"trim") {
            x.trimEmptySpace = true;
            x.showMarginSpace = true;  // the margin columns go too: nothing is in them
            x.exportPages(*fixture());
            const QString sheet = sheetOf(1);
            // Each piece after the first runs from one row to the next, and mid(1) drops what
            // stands before the first row. The blank in the pattern keeps <rowBreaks> from
            // matching.
            const QStringList rows = sheet.split(u"<row "_qs).mid(1);
            QVERIFY(!rows.isEmpty());
            for (const QString& r : rows) QVERIFY2(r.contains(u"<c "_qs), qPrintable(r.left(80)));
            // Every column written holds a cell.
            QSet<QString> used;
            // Collects the column letters of the cells, "B" from r="B12". A set counts a column
            // once however many cells it has; the blank in "<col " below leaves <cols> itself out.
            for (const auto& m : QRegularExpression(u"<c r=\"([A-Z]+)\\d+\""_qs).globalMatch(sheet)) used.insert(m.captured(1));
            QCOMPARE(cols(sheet).count(u"<col "_qs), int(used.size()));
        } else if (option == u"border") {
            x.exportPages(*fixture());
            // Taken before the second export, which writes over the same file. The later check
            // that it is not empty keeps the inequality from passing on a sheet without columns.
            const QString none = cols(sheetOf(1));
            x.borderSpace = 59;
            x.exportPages(*fixture());
            QVERIFY(!none.isEmpty());
            QVERIFY(cols(sheetOf(1)) != none);
        } else {
            x.exportPages(*fixture());
            QVERIFY(QFile::exists(path));
            QVERIFY(!QFile::exists(dir.filePath(u"r.xls"_qs)));
            int rc = -1;
            tool(u"unzip"_qs, {u"-t"_qs, path}, &rc);
            QCOMPARE(rc, 0);
        }
    }

    void tiff()
    {
        QTemporaryDir dir;
        TiffExport t;
        t.fileName = dir.filePath(u"r.tif"_qs);
        t.exportPages(*fixture());
        int rc = -1;
        const QString info = tool(u"tiffinfo"_qs, {t.fileName}, &rc);
        QCOMPARE(rc, 0);
        // TIFF keeps one directory per image, so two pages give two, and each property below has
        // to appear once for each page.
        QCOMPARE(info.count(u"TIFF Directory"_qs), 2);
        QCOMPARE(info.count(u"Resolution: 150, 150 pixels/inch"_qs), 2);
        QCOMPARE(info.count(u"Bits/Sample: 8"_qs), 2);
        QCOMPARE(info.count(u"min-is-black"_qs), 2);
        QCOMPARE(info.count(u"Compression Scheme: LZW"_qs), 2);
        // 210 mm at 150 dpi are 1240.2 pixels and 297 mm are 1753.9, rounded to 1240 and 1754.
        QVERIFY(info.contains(u"Image Width: 1240 Image Length: 1754"_qs));  // A4 at 150 dpi
    }

    // A path that cannot be written: a folder inside a file.
    void unwritable_data()
    {
        QTest::addColumn<QString>("filter");
        for (const char* f : {"text", "html", "rtf", "xlsx", "tiff", "pdf"}) QTest::newRow(f) << QString::fromLatin1(f);
    }
    void unwritable()
    {
        QFETCH(QString, filter);
        QTemporaryDir dir;
        // An ordinary file stands where the path needs a folder. That fails for any user, where a
        // folder without write permission would still let root write.
        QFile block(dir.filePath(u"block"_qs));
        QVERIFY(block.open(QIODevice::WriteOnly));
        block.close();
        const QString folder = dir.filePath(u"block/out"_qs);
        const QString path = folder + u"/r."_qs + filter;
        try {
            if (filter == u"text") { TextExport e; e.fileName = path; e.exportPages(*fixture()); }
            else if (filter == u"rtf") { RtfExport e; e.fileName = path; e.exportPages(*fixture()); }
            else if (filter == u"xlsx") { XlsxExport e; e.fileName = path; e.exportPages(*fixture()); }
            else if (filter == u"tiff") { TiffExport e; e.fileName = path; e.exportPages(*fixture()); }
            else if (filter == u"pdf") { PdfExport e; e.fileName = path; e.exportPages(*fixture()); }
            else {
                // The pages could go, the pictures cannot: the pages written are removed again.
                HtmlExport e;
                e.fileNamePrefix = u"r"_qs;
                e.outputFolder = dir.path();
                e.imagesFolder = folder;
                e.multiPage = true;
                e.exportPages(*fixture());
            }
            // Reached only if the filter returned without an error. QFAIL leaves the test there,
            // so the check of the folder runs only after a refusal.
            QFAIL("written");
        } catch (const KitError& e) {
            // All filters have to report the same error number and wording, with the path in it,
            // whichever step failed.
            QCOMPARE(e.number, 75);
            QVERIFY2(e.description.startsWith(u"Path/File access error: "_qs) && e.description.contains(dir.path()), qPrintable(e.description));
        }
        // Hidden entries and folders count too: besides the blocking file, no page, temporary file
        // or new folder may remain. For HTML this is the folder the pages went to, so it shows
        // that they were removed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{u"block"_qs});
    }
};

QTEST_MAIN(TstKitExport)
#include "tst_kitexport.moc"
