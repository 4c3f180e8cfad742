/*
 * Reads a report template from disk in two passes: one takes the keyed settings, the other files
 * the lines between section markers into mT. CreateReportFiles leaves each section's line count in
 * mTCount, GetSectionLineCounts copies those to rowCount, and CreateRawData hands sources and
 * counts to a callback, so the three have to run in that order. The passes write over what is
 * there and do not reset it first; a setting or section the next template lacks would keep its old
 * value unless clear() runs in between.
 */
#include "TextTemplate.h"

#include "LeadingNumber.h"
#include "OvikError.h"
#include "Paths.h"
#include "TextPrint.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <limits>

namespace ovik::textreports {

namespace {

const QString kSource = QStringLiteral("TextTemplate");

// Decides what GetParametersTRF does with the rest of a line: Text is recognised and dropped,
// Number is read only so that an out-of-range value raises, and the other three are stored.
enum class Value { Text, Number, DetailCount, ChargePrintPos, Source };

// The section is given for Value::Source rows alone, where it indexes source; the other rows leave
// it at 0, the unused slot.
struct Key {
    const char* key;
    Value value;
    int section = 0;
};

// Tested in this order; the first key a line holds decides.
const Key kKeys[] = {
    {"[REPORT NAME]=", Value::Text},         {"[REPORT TYPE]=", Value::Text},
    {"[REPORT ID]=", Value::Text},           {"[RH LINE COUNT]=", Value::Number},
    {"[RF LINE COUNT]=", Value::Number},     {"[PH LINE COUNT]=", Value::Number},
    {"[PF LINE COUNT]=", Value::Number},     {"[DETAIL COUNT]=", Value::DetailCount},
    {"[RH PRINT POS]=", Value::Number},      {"[RF PRINT POS]=", Value::Number},
    {"[PH PRINT POS]=", Value::Number},      {"[PF PRINT POS]=", Value::Number},
    {"[DETAIL PRINT POS]=", Value::Number},  {"[CHARGE PRINT POS]=", Value::ChargePrintPos},
    {"[REPORT SOURCE]=", Value::Text},       {"[RH SOURCE]=", Value::Source, RH},
    {"[RF SOURCE]=", Value::Source, RF},     {"[PH SOURCE]=", Value::Source, PH},
    {"[PF SOURCE]=", Value::Source, PF},     {"[C SOURCE]=", Value::Source, C},
    {"[D SOURCE]=", Value::Source, D},
};

// A start marker may stand anywhere in a line, but an end marker has to be the whole line. The
// closing bracket keeps "[DETAIL]" from matching inside "[DETAIL END]".
struct Block {
    int section;
    const char* start;
    const char* end;
};

// Start markers are tested in this order.
const Block kBlocks[] = {
    {RH, "[REPORT HEADER]", "[REPORT HEADER END]"}, {RF, "[REPORT FOOTER]", "[REPORT FOOTER END]"},
    {PH, "[PAGE HEADER]", "[PAGE HEADER END]"},     {PF, "[PAGE FOOTER]", "[PAGE FOOTER END]"},
    {D, "[DETAIL]", "[DETAIL END]"},                {C, "[CHARGE]", "[CHARGE END]"},
};

}  // namespace

qint32 TextTemplate::readNumber(const QString& text)
{
    // Blanks, tabs and line feeds are left out wherever they stand.
    const double v = readLeadingNumber(text, {.sign = NumberRule::Sign::Either,
                                              .fraction = true,
                                              .exponent = true,
                                              .based = true,
                                              .blanksAnywhere = QStringLiteral(" \t\n")})
                         .toDouble();
    const double whole = std::nearbyint(v);  // half to even, the default rounding
    // Written as a negated range test so that a NaN, which fails both comparisons, raises too.
    // Rounding comes first: 2147483647.4 still fits, while 2147483647.5 becomes 2147483648 and
    // raises.
    if (!(whole >= std::numeric_limits<qint32>::min() && whole <= std::numeric_limits<qint32>::max()))
        Raise(err::Overflow, kSource, QStringLiteral("Overflow"), QStringLiteral("The number \"%1\"").arg(text));
    return static_cast<qint32>(whole);
}

qint32 TextTemplate::readDetailCount(const QString& text)
{
    const qint32 n = readNumber(text);
    if (n > kMaxDetailCount)
        Raise(err::Overflow, kSource,
              QStringLiteral("The template's detail count %1 is more than the %2 lines a page may have.")
                  .arg(n)
                  .arg(kMaxDetailCount),
              QStringLiteral("The number \"%1\"").arg(text));
    return n;
}

QString TextTemplate::templatePath(const QString& name)
{
    QString n = name;
    // Turned before the test for an absolute path, so that both spellings of a path are judged
    // alike. No extension is added; the name has to carry its own.
    n.replace(u'\\', u'/');
    if (QDir::isAbsolutePath(n)) return n;
    return QDir(Paths::inProgramFolder(QStringLiteral("Reports"))).filePath(n);
}

QStringList TextTemplate::readTemplate(const QString& name)
{
    const QString path = templatePath(name);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        Raise(err::FileError, kSource, QStringLiteral("The template \"%1\" could not be opened: %2").arg(path, f.errorString()));
    return reports::splitTextLines(reports::decodeTextPrint(f.readAll()));
}

void TextTemplate::GetParametersTRF(const QString& name)
{
    if (name.isEmpty()) return;
    for (const QString& line : readTemplate(name)) {
        for (const Key& k : kKeys) {
            const QLatin1String key(k.key);
            if (!line.contains(key)) continue;
            // "[DETAIL COUNT]=" is 15 characters long, so "[DETAIL COUNT]=12" leaves "12".
            const QString value = line.mid(key.size());
            switch (k.value) {
            case Value::Text: break;
            case Value::Number: readNumber(value); break;
            case Value::DetailCount: detailCount = readDetailCount(value); break;
            case Value::ChargePrintPos: chargePrintPos = readNumber(value); break;
            case Value::Source: source[k.section] = value; break;
            }
            // Leaves the key loop, which the breaks above do not: they end only the switch.
            break;
        }
    }
}

void TextTemplate::CreateReportFiles(const QString& name)
{
    if (name.isEmpty()) return;
    int open = 0;
    qint32 lineNo = 0;
    for (const QString& line : readTemplate(name)) {
        int started = 0;
        bool ended = false;
        for (const Block& b : kBlocks) {
            if (!started && line.contains(QLatin1String(b.start))) started = b.section;
            if (line == QLatin1String(b.end)) ended = true;
        }
        // A start wins over an end on the same line and does not reset lineNo. If a header block
        // of 3 lines is left open when "[DETAIL]" comes, the first detail line is number 4, with
        // three empty lines stored before it.
        if (started) {
            open = started;  // a block left open goes on numbering
        } else if (ended) {
            // Any of the six end markers closes whatever block is open, not just its own.
            open = 0;
            lineNo = 0;
        } else if (line == QLatin1String("[PAGE END]")) {
            lineNo = 0;
        } else if (open) {
            ++lineNo;
            QStringList& cells = mT[open];
            while (cells.size() < lineNo) cells << QString();
            cells[lineNo - 1] = line;
            mTCount[open] = lineNo;
        }
    }
}

void TextTemplate::GetSectionLineCounts()
{
    // Relies on the sections being numbered 1 to 6 without a gap.
    for (int n = RH; n <= C; ++n) rowCount[n] = mTCount[n];
}

void TextTemplate::CreateRawData(const SectionCall& CreateSection)
{
    struct Call {
        const char* key;
        int section;
    };
    static const Call order[] = {{"RH", RH}, {"PH", PH}, {"D", D}, {"C", C}, {"RF", RF}, {"PF", PF}};
    for (const Call& c : order) {
        // Key and number are copies made for this call, so a callback's changes to them are lost.
        // Source and row count are the members themselves, and changes to those stay.
        QString key = QString::fromLatin1(c.key);
        qint32 number = c.section;
        CreateSection(key, key, source[c.section], number, rowCount[c.section]);
    }
}

void TextTemplate::clear()
{
    *this = TextTemplate();
}

// Goes by mTCount, not by the list's length, since "[PAGE END]" or a second block of the same
// section can leave older lines behind the count. The index is not checked here; it has to be a
// valid slot of mT.
QStringList TextTemplate::sectionLines(int n) const
{
    QStringList lines = mT[n].mid(0, mTCount[n]);
    while (lines.size() < mTCount[n]) lines << QString();
    return lines;
}

}  // namespace ovik::textreports
