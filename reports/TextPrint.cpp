/*
 * Writes a plain-text report to a print file and passes it on to a print queue, a command or a Qt
 * printer, as the settings say. PrintTextFile runs the whole path: writeTextPrintFile encodes and
 * saves the text, then start or printThroughQt takes over when a target is set. The helpers raise
 * on failure, and PrintTextFile turns that into a report and false. Settings are looked up anew at
 * each use, while the launcher is held once for the whole process.
 */
#include "TextPrint.h"

#include "FontSubstitutions.h"
#include "OvikError.h"
#include "Paths.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStringConverter>

namespace ovik::reports {

namespace {

const QString kSource = QStringLiteral("TextPrint");

// Built on first use and empty until one is set; start takes an empty one to mean QProcess.
TextPrintLauncher& launcher()
{
    static TextPrintLauncher l;
    return l;
}

QString setting(const char* name)
{
    return openSettings()->value(QStringLiteral("TextPrint/") + QLatin1String(name)).toString().trimmed();
}

QStringConverter::Encoding encoding()
{
    const QString name = setting("Encoding");
    if (name.isEmpty()) return QStringConverter::Latin1;
    const auto e = QStringConverter::encodingForName(name.toLatin1().constData());
    if (!e) Raise(err::BadArgument, kSource, QStringLiteral("The text encoding \"%1\" is not known.").arg(name));
    return *e;
}

// The widest start of line that fits in width; the rest is cut, never
// wrapped, so that the columns stay where the layout put them.
QString cutToWidth(const QString& line, const QFontMetricsF& fm, qreal width)
{
    if (fm.horizontalAdvance(line) <= width) return line;
    // Searches by halves for the longest start that fits: left(lo) fits and nothing longer than hi
    // does. mid is rounded up so that lo = mid makes progress when the two are neighbours. With 10
    // characters of which 7 fit, mid runs 5, 8, 6, 7 and lo ends at 7.
    qsizetype lo = 0, hi = line.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(line.left(mid)) <= width) lo = mid;
        else hi = mid - 1;
    }
    return line.left(lo);
}

void printThroughQt(const QString& text, const QString& printerName)
{
    QPrinter printer(QPrinter::HighResolution);
    bool printerPage = false;
    if (printerName.startsWith(QLatin1String("pdf:"))) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printerName.mid(4));
    } else {
        const QPrinterInfo info = printerName == QLatin1String("*") ? QPrinterInfo::defaultPrinter()
                                                                    : QPrinterInfo::printerInfo(printerName);
        if (info.isNull())
            Raise(err::FileError, kSource,
                  printerName == QLatin1String("*") ? QStringLiteral("There is no default printer.")
                                                    : QStringLiteral("The printer \"%1\" is not available.").arg(printerName));
        printer.setPrinterName(info.printerName());
        // A printer that reports its page sizes keeps its own page setup; a PDF, or a printer that
        // reports none, gets A4 upright with 10 mm margins below.
        printerPage = !info.supportedPageSizes().isEmpty();
    }
    if (!printerPage)
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                          QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&printer))
        Raise(err::FileError, kSource, QStringLiteral("The printer \"%1\" could not be opened.").arg(printerName));
    // Font and metrics are both made for the printer, so widths and line heights come out in its
    // pixels, the unit of the area below.
    const QFont font(textReportFont(), &printer);
    painter.setFont(font);
    const QFontMetricsF fm(font, &printer);
    // Only the size is taken: the painter's origin is already the corner of the printable area,
    // and adding the margins again would shift the text.
    const QRectF area(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    painter.setClipRect(area);

    QStringList pages = text.split(u'\f');
    // A report's pages each end with a form feed and a line end: what
    // follows the last form feed is a page only when it holds more.
    if (pages.size() > 1 && QString(pages.last()).remove(u'\r').remove(u'\n').isEmpty()) pages.removeLast();
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0) printer.newPage();
        // drawText places the baseline, so the first line goes down by the ascent to stay wholly
        // on the sheet.
        qreal y = fm.ascent();
        // Keeps an area lower than a single line from sending out an empty sheet before the page's
        // first line.
        bool first = true;
        for (const QString& line : splitTextLines(pages.at(p))) {
            // A page longer than the paper goes on over the next sheet.
            if (!first && y + fm.descent() > area.height()) {
                printer.newPage();
                y = fm.ascent();
            }
            painter.drawText(QPointF(0, y), cutToWidth(line, fm, area.width()));
            y += fm.lineSpacing();
            first = false;
        }
    }
    if (!painter.end())
        Raise(err::FileError, kSource, QStringLiteral("The printer \"%1\" could not be written to.").arg(printerName));
}

void start(const QString& program, const QStringList& arguments)
{
    const TextPrintLauncher& l = launcher();
    const bool started = l ? l(program, arguments) : QProcess::startDetached(program, arguments);
    if (!started)
        Raise(err::FileError, kSource, QStringLiteral("The print program \"%1\" could not be started.").arg(program));
}

}  // namespace

TextPrintLauncher setTextPrintLauncher(TextPrintLauncher l)
{
    // The moved-from launcher has no defined content until the next line fills it, so nothing may
    // start a program in between.
    TextPrintLauncher old = std::move(launcher());
    launcher() = std::move(l);
    return old;
}

QString textPrintFolder()
{
    QString folder = setting("Folder");
    if (folder.isEmpty()) return Paths::inProgramFolder(QStringLiteral("DOSPRINT"));
    folder.replace(u'\\', u'/');
    // An absolute folder is taken as it is, a relative one is placed under the program folder:
    // "PRINT\OUT" becomes "PRINT/OUT" there.
    return QDir(Paths::programFolder()).filePath(folder);
}

QByteArray encodeTextPrint(const QString& text)
{
    QStringEncoder encoder(encoding());
    return encoder.encode(text);
}

QString decodeTextPrint(const QByteArray& bytes)
{
    QStringDecoder decoder(encoding());
    return decoder.decode(bytes);
}

QStringList splitTextLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines << text.mid(start, i - start);
        // CR LF is passed over as one line end; otherwise its LF would add an empty line. "a\r\nb"
        // gives "a" and "b", while "a\n\nb" gives "a", "" and "b".
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    // Text without a line end at its close is still a line; an empty text gives no lines at all.
    if (start < n) lines << text.mid(start);
    return lines;
}

QString writeTextPrintFile(const QString& fileName, const QString& text)
{
    const QString folder = textPrintFolder();
    if (!Paths::makeFolder(folder))
        Raise(err::FileError, kSource, QStringLiteral("The print folder \"%1\" could not be made.").arg(folder));
    const QString path = QDir(folder).filePath(fileName);
    const QByteArray bytes = encodeTextPrint(text);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place only at commit, so a failed write
    // leaves an earlier file of that name as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        Raise(err::FileError, kSource,
              QStringLiteral("The print file \"%1\" could not be written: %2").arg(path, file.errorString()));
    return path;
}

bool PrintTextFile(const QString& fileName, const QString& text, const QString& location)
{
    try {
        const QString path = writeTextPrintFile(fileName, text);
        if (const QString queue = setting("Queue"); !queue.isEmpty()) {
            start(QStringLiteral("lp"), {QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw"), path});
        } else if (QStringList command = QProcess::splitCommand(setting("Command")); !command.isEmpty()) {
            // splitCommand keeps a quoted part together, and the path is added as an argument of
            // its own, so blanks in it need no quoting. "lpr -P desk" starts lpr with "-P", "desk"
            // and the path.
            const QString program = command.takeFirst();
            start(program, command << path);
        } else if (const QString printer = setting("Printer"); !printer.isEmpty()) {
            // What the file holds is what prints: a character the encoding
            // could not hold prints as "?" here too.
            printThroughQt(decodeTextPrint(encodeTextPrint(text)), printer);
        }
        return true;
    } catch (...) {
        ErrorIn(location);
        return false;
    }
}

}  // namespace ovik::reports
