/*
 * Turns the designer's tabs into one runnable report and readies its queries. previewCopy hangs
 * clones of the sub-report slots on a clone of the main report, so work on the result leaves the
 * designed reports alone. prepareQueries rewrites sources in place throughout the tree it is
 * given. ParseQry works on text alone.
 */
#include "DesignerPreview.h"

#include "DesignerDocument.h"
#include "SqlText.h"
#include "engine/ReportRun.h"
#include "model/Report.h"

#include <QStringList>

namespace ovik::reports::designer {

namespace {

QString literal(QStringView stretch)
{
    return u'"' + stretch.toString() + u'"';
}

}  // namespace

// For example, a<%F%>b becomes "a" & Replace(rpt.Fields("F").Value, "'", "''") & "b".
QString ParseQry(const QString& text)
{
    QStringList pieces;
    qsizetype at = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1String("<%"), at);
        if (open < 0) break;
        const qsizetype close = text.indexOf(QLatin1String("%>"), open + 2);
        // An unclosed "<%" ends the scan; it and the rest stay in the last literal.
        if (close < 0) break;
        pieces << literal(QStringView(text).mid(at, open - at));
        pieces << QStringLiteral("Replace(rpt.Fields(\"") + text.mid(open + 2, close - open - 2) +
                      QStringLiteral("\").Value, \"'\", \"''\")");
        at = close + 2;
    }
    pieces << literal(QStringView(text).mid(at));
    return pieces.join(QStringLiteral(" & "));
}

std::unique_ptr<rk::Report> previewCopy(const rk::Report& main, DesignerDocument& doc)
{
    std::unique_ptr<rk::Report> copy = main.clone();
    // Slot 0 is the main report, passed in separately; slot i belongs to tab i + 1.
    for (int i = 1; i < doc.tabCount(); ++i) {
        const DesignerTab& tab = doc.tab(i + 1);
        const rk::Report& sub = doc.slotReport(i);
        // A sub-report without its query control cannot be bound.
        sub.section(u"Detail").item(u"DataControl1");
        copy->section(keySection(tab.key)).item(tab.caption).setSubReport(sub.clone());
    }
    return copy;
}

void prepareQueries(rk::Report& report)
{
    for (int s = 0; s < report.sectionCount(); ++s) {
        rk::Section& section = report.section(s);
        for (int c = 0; c < section.count(); ++c) {
            rk::Control& control = section.item(c);
            if (control.kind() == rk::Kind::DataControl) {
                const QString source = control.value(rk::PropId::Source).toString();
                // Called for the error it raises: the result is dropped and the source keeps its
                // placeholders.
                rk::resolvePlaceholders(source, rk::placeholderResolver());
                const QString mapped = mapBrackets(source);
                if (mapped != source) control.setValue(rk::PropId::Source, mapped);
            } else if (rk::Report* nested = control.subReport()) {
                prepareQueries(*nested);
            }
        }
    }
}

}  // namespace ovik::reports::designer
