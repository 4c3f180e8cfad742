/*
 * Decides how a report request is carried out and prepares the texts that go with it, with no
 * window or database of its own. The source functions turn a catalogue row into a source text, and
 * `roadFor` reads that same text back to choose the road, so both sides rest on
 * `isDesignedSource`. For a designed report `prepareDesignedRun` then rewrites the statements in
 * the report object itself: placeholders first, the selection next, bracketed names last. The rest
 * builds the parameter text for the compiled library and converts formulas and parameters for
 * foreign report files.
 */
#include "ReportDispatch.h"

#include "DateText.h"
#include "LeadingNumber.h"
#include "LibraryParamText.h"
#include "OvikError.h"
#include "Paths.h"
#include "SqlText.h"
#include "model/Control.h"
#include "model/Report.h"
#include "model/Section.h"

#include <QLocale>

namespace ovik::reports::dispatch {

namespace {

QString underProgramFolder(const QString& stored)
{
    return stored.startsWith(u'\\') ? Paths::inProgramFolder(stored) : stored;
}

// The first top-level position of any of the keywords from `from` on; -1 when none.
qsizetype firstTopLevel(const QString& sql, std::initializer_list<const char*> keywords, qsizetype from)
{
    // The keywords are searched one by one, so the earliest position has to be kept, whatever the
    // order of the list.
    qsizetype best = -1;
    for (const char* k : keywords) {
        const qsizetype at = findTopLevel(sql, QString::fromLatin1(k), from);
        if (at >= 0 && (best < 0 || at < best)) best = at;
    }
    return best;
}

bool hasTopLevelOr(const QString& condition) { return findTopLevel(condition, QStringLiteral("OR")) >= 0; }

}  // namespace

qint64 leadingNumber(const QString& text)
{
    bool ok = false;
    // A qint64 holds any number of eighteen digits, so a longer run is cut to that length instead
    // of overflowing and reading as 0.
    const qint64 n = readLeadingNumber(text, {}).text.left(18).toLongLong(&ok);
    return ok ? n : 0;
}

QString fineSource(const QVariant& CFPath, qint32 RptID, bool hasLayout)
{
    if (CFPath.isNull()) return {};
    const QString path = CFPath.toString();
    // With id 57, the path "57" gives "57" when there are layout rows and "" when there are none.
    // Only the leading number counts, so "57 old" gives "57" as well. The test must come before
    // the path rule, which would hand the stored text on unchanged.
    if (isDesignedSource(RptID, path)) return hasLayout ? QString::number(RptID) : QString();
    return underProgramFolder(path);
}

QString textSource(const QVariant& TFPath)
{
    if (TFPath.isNull()) return {};
    return underProgramFolder(TFPath.toString());
}

// Id 0 is no designed report: a path opening with no digit reads as 0.
bool isDesignedSource(qint32 RptID, const QString& Source) { return RptID != 0 && leadingNumber(Source) == RptID; }

bool isCompiledSource(qint32 RptID, const QString& Source)
{
    // The whole text must match, case included: id 57 answers to "OvikRS57" and not to
    // "OvikRS057".
    return Source == QStringLiteral("OvikRS") + QString::number(RptID);
}

Road roadFor(qint32 RptType, qint32 Destination, qint32 RptID, const QString& Source)
{
    switch (RptType) {
    case FineReport:
        // Any destination other than preview, printer and file, not just `NoDestination`, ends in
        // the build-only road; text reports below follow the same pattern with `TextValuesOnly`.
        if (isDesignedSource(RptID, Source)) {
            if (Destination == Preview) return Road::DesignedShow;
            if (Destination == Printer) return Road::DesignedPrint;
            if (Destination == ToFile) return Road::DesignedFile;
            return Road::DesignedBuild;
        }
        if (isCompiledSource(RptID, Source)) return Destination == ToFile ? Road::CompiledFile : Road::Compiled;
        // Whatever is neither designed nor compiled lands here, an empty source included.
        return Road::ForeignFile;
    case TextReport:
        if (Destination == Preview) return Road::TextMakeShow;
        if (Destination == Printer) return Road::TextMakePrint;
        if (Destination == ToFile) return Road::TextUnload;
        return Road::TextValuesOnly;
    case GraphReport:
        return Destination == Preview ? Road::Graph : Road::Nothing;
    // `OnScreenReport` has no case of its own and so takes no road here, although `sourceByType`
    // does give it a source.
    default:
        return Road::Nothing;
    }
}

QString sourceByType(qint32 RptType, const QString& fine, const QString& grid, const QString& text,
                     const QString& graph)
{
    switch (RptType) {
    case FineReport: return fine;
    case OnScreenReport: return grid;
    case TextReport: return text;
    case GraphReport: return graph;
    default: return {};
    }
}

QString selectionCondition(const QString& RecordSelection, qint32 RptID)
{
    QString s = RecordSelection;
    // "{T.RptID} = <P0>" with id 57 becomes "T.RptID = 57".
    s.replace(QStringLiteral("<P0>"), QString::number(RptID));
    s.remove(u'{');
    s.remove(u'}');
    return s;
}

QString spliceSelection(const QString& sql, const QString& RecordSelection, qint32 RptID)
{
    // Upper-casing can change a text's length, so every position below is found in `up` and every
    // piece cut from `up`, never from `sql`. The selection is not upper-cased; it goes in as
    // given.
    const QString up = mapOutsideLiterals(sql, [](const QString& s) { return s.toUpper(); });
    if (RecordSelection.isEmpty()) return up;
    QString sel = selectionCondition(RecordSelection, RptID);
    // "a OR b AND c" would no longer select what either side meant.
    if (hasTopLevelOr(sel)) sel = u'(' + sel + u')';
    const qsizetype where = findTopLevel(up, QStringLiteral("WHERE"));
    if (where >= 0) {
        // The old condition runs from just behind the five letters of "WHERE" to the next
        // top-level clause, or to the end of the statement. Searching from `start` keeps an
        // earlier keyword from ending it.
        const qsizetype start = where + 5;
        qsizetype end = firstTopLevel(up, {"GROUP BY", "HAVING", "ORDER BY", "UNION", "EXCEPT", "INTERSECT", "LIMIT"},
                                      start);
        if (end < 0) end = up.size();
        QString old = up.mid(start, end - start);
        // The blank after the bracket keeps it apart from the clause that follows. With the
        // selection "Z=3", "where X=1 or Y=2 order by A" becomes, blanks aside, "WHERE Z=3 AND
        // (X=1 OR Y=2) ORDER BY A"; without the brackets, rows with Y=2 would come through
        // whatever Z is.
        if (hasTopLevelOr(old)) old = QStringLiteral(" (") + old.trimmed() + (end < up.size() ? u") "_qs : u")"_qs);
        return up.left(where) + QStringLiteral("WHERE ") + sel + QStringLiteral(" AND ") + old + up.mid(end);
    }
    const qsizetype before = firstTopLevel(up, {"GROUP BY", "HAVING", "ORDER BY"}, 0);
    // "SELECT A FROM T ORDER BY A" with "Z=3" becomes "SELECT A FROM T WHERE Z=3 ORDER BY A".
    if (before >= 0) return up.left(before) + QStringLiteral("WHERE ") + sel + u' ' + up.mid(before);
    return up + QStringLiteral(" WHERE ") + sel;
}

// "OvikRS1234" gives "OvikRS123"; a source shorter than nine characters comes back whole.
QString libraryName(const QString& Source) { return Source.left(9); }

QString libraryClassName(const QString& Source) { return libraryName(Source) + QStringLiteral(".OvikRS"); }

QString libraryParams(const CompanyTexts& c, const QDate& LoginDate)
{
    const QPair<const char*, QString> items[] = {
        {"CompanyName", c.CompanyName}, {"CompanySName", c.CompanySName},
        {"Address", c.Address},         {"TelNo", c.TelNo},
        {"FAXNo", c.FAXNo},             {"Email", c.Email},
        {"Web", c.Web},                 {"TANNo", c.TANNo},
        {"CSTNo", c.CSTNo},             {"SSTNo", c.SSTNo},
        {"ECCNo", c.ECCNo},             {"PANNo", c.PANNo},
        {"LoginDate", QLocale::c().toString(LoginDate, QStringLiteral("dd-MMM-yyyy"))},
    };
    QString out;
    // An item is written even when its text is empty, so the number of items and their order do
    // not vary with the company.
    for (const auto& [key, value] : items)
        out += QStringLiteral("<%") + QLatin1StringView(key) + u'|' + paramTextValue(value) + QStringLiteral("%>;");
    return out;
}

std::optional<QString> ParamsResolver::resolve(const QString& name, const QString&)
{
    if (name.isEmpty()) return std::nullopt;
    // Names are compared with case. A row of the right name but an empty literal is passed over,
    // and a later row of the same name may still answer.
    for (const QStringList& row : rows_)
        if (row.size() >= 2 && row[0] == name && !row[1].isEmpty()) return row[1];
    return std::nullopt;
}

void resolveReportPlaceholders(rk::Report& report, rk::PlaceholderResolver& resolver)
{
    for (int s = 0; s < report.sectionCount(); ++s) {
        rk::Section& sec = report.section(s);
        for (int i = 0; i < sec.count(); ++i) {
            rk::Control& c = sec.item(i);
            if (c.kind() == rk::Kind::DataControl) {
                const QString source = c.value(rk::PropId::Source).toString();
                // An unresolved parameter raises here, and the controls visited before it keep
                // their replaced statements; nothing is rolled back.
                const QString resolved = rk::resolvePlaceholders(source, &resolver);
                if (resolved != source) c.setValue(rk::PropId::Source, resolved);
            } else if (rk::Report* sub = c.subReport()) {
                resolveReportPlaceholders(*sub, resolver);
            }
        }
    }
}

namespace {

// Rewrites the data controls of the reports nested in `report`, at any depth, but not those of
// `report` itself. The caller maps the main statement on its own, after the selection has gone in.
void mapNestedBrackets(rk::Report& report)
{
    for (int s = 0; s < report.sectionCount(); ++s) {
        rk::Section& sec = report.section(s);
        for (int i = 0; i < sec.count(); ++i) {
            rk::Control& c = sec.item(i);
            if (rk::Report* sub = c.subReport()) {
                for (int t = 0; t < sub->sectionCount(); ++t)
                    for (int j = 0; j < sub->section(t).count(); ++j) {
                        rk::Control& dc = sub->section(t).item(j);
                        if (dc.kind() == rk::Kind::DataControl)
                            dc.setValue(rk::PropId::Source, mapBrackets(dc.value(rk::PropId::Source).toString()));
                    }
                mapNestedBrackets(*sub);
            }
        }
    }
}

}  // namespace

void prepareDesignedRun(rk::Report& report, rk::PlaceholderResolver& resolver, const QString& RecordSelection,
                        qint32 RptID)
{
    // The run's parameter values go in first: they are literals the edit
    // below leaves as they are, and a window stepping the run later needs
    // no resolver of its own.
    resolveReportPlaceholders(report, resolver);
    // Only this one statement gets the selection. It is read after the placeholders are resolved,
    // because upper-casing would also change parameter names, which `ParamsResolver` matches with
    // case.
    rk::Control& dc = report.section(u"Detail").item(u"DataControl1");
    const QString sql = dc.value(rk::PropId::Source).toString();
    // The brackets are mapped after the splice, so bracketed names brought in by the selection are
    // rewritten along with the statement's own.
    dc.setValue(rk::PropId::Source, mapBrackets(spliceSelection(sql, RecordSelection, RptID)));
    // A sub-report's query is its own, never spliced; its names are
    // written for the backend all the same.
    mapNestedBrackets(report);
}

QString foreignFileRefusal(const QString& path)
{
    return QStringLiteral("This report is a report file of another reporting program and cannot be opened: ") + path +
           QStringLiteral("\nDesign it again in the report designer.");
}

QString combineFormulas(const QString& fromFile, const QString& given)
{
    // The brackets keep an OR inside either formula from reaching across the AND.
    if (!fromFile.isEmpty() && !given.isEmpty())
        return u'(' + fromFile + QStringLiteral(") AND (") + given + u')';
    return fromFile.isEmpty() ? given : fromFile;
}

std::optional<QVariant> convertParameter(const QString& value, const QString& type)
{
    const auto mismatch = [] { Raise(err::TypeMismatch, AppTitle, QStringLiteral("Type mismatch")); };
    if (type == u"TEXT") return QVariant(value);
    if (type == u"INT") {
        bool ok = false;
        // The C locale makes the decimal sign a point whatever the user's settings. Fractions pass
        // too: "2.5" gives 2.5.
        const double d = QLocale::c().toDouble(value.trimmed(), &ok);
        if (!ok) mismatch();
        return QVariant(d);
    }
    if (type == u"DATE") {
        // The last form puts the day first: "03/04/2001" is 3 April.
        const QDate d = modData::ParseDate(value.trimmed(), {QStringLiteral("MMM dd, yyyy"), QStringLiteral("MMM d, yyyy"),
                                                             QStringLiteral("dd-MMM-yyyy"), QStringLiteral("yyyy-MM-dd"),
                                                             QStringLiteral("dd/MM/yyyy")});
        if (d.isValid()) return QVariant(d);
        mismatch();
    }
    // Types are compared with case, so "text" ends here with no value and no error.
    return std::nullopt;
}

}  // namespace ovik::reports::dispatch
