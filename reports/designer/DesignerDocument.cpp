/*
 * Keeps the designer's tabs and, beside them, one slot per tab with its report and source id. Both
 * lists must stay equally long and in the same order, so whatever adds or drops a tab does the
 * same to the slots. Tab 1 and slot 0 are the main report, and subreports follow. Keys such as
 * "2-15-Detail" tie a tab to its stored report or template, and the functions at the top take them
 * apart.
 */
#include "DesignerDocument.h"

#include "ARBuilder.h"
#include "OvikError.h"
#include "model/KitError.h"

#include <QSqlQuery>
#include <algorithm>

namespace ovik::reports::designer {

namespace {

// Takes an index counted from 0 and reports the tab counted from 1: index 0 reads "tab 1".
[[noreturn]] void beyondTheTabs(int i)
{
    throw rk::KitError::of(rk::err::SubscriptOutOfRange, QStringLiteral("tab %1").arg(i + 1));
}

}  // namespace

QString keyKind(const QString& key)
{
    return key.left(1);
}

// Reads the digits after the two-character prefix: "2-15-Detail" gives 15. No digits, or a number
// too large for 32 bits, gives 0, which callers treat as no id.
qint32 keyId(const QString& key)
{
    const QString rest = key.mid(2);
    qsizetype n = 0;
    while (n < rest.size() && rest.at(n).isDigit()) ++n;
    bool ok = false;
    const qint32 id = rest.left(n).toInt(&ok);
    return ok ? id : 0;
}

// Everything after the second dash, so a section name may itself contain dashes; "2-15" has none
// and gives an empty string.
QString keySection(const QString& key)
{
    const qsizetype first = key.indexOf(u'-');
    const qsizetype second = first < 0 ? -1 : key.indexOf(u'-', first + 1);
    return second < 0 ? QString() : key.mid(second + 1);
}

// Uses the tab's own number, not the id in its key: key "1-7-Detail" with number 12 gives "1-12".
QString fieldListKey(const DesignerTab& tab)
{
    return tab.key.left(2) + QString::number(tab.number);
}

// Kind "1" reads the template tables through conTmp; any other kind reads the company database and
// leaves conTmp unused.
QList<SubReportRow> subReportRows(const QString& key, const DbConn& conTmp)
{
    const bool templ = keyKind(key) == u"1";
    const DbConn conn = templ ? conTmp : cnCompany();
    QSqlQuery q = conn.exec(templ ? QStringLiteral("SELECT FieldName, GroupName, LinkReportID FROM TemplateFields "
                                                   "WHERE FieldType = 'SubReport' AND TemplateID = ?")
                                  : QStringLiteral("SELECT FLDName, GroupName, LinkRptID FROM RPTFLDsAR "
                                                   "WHERE FLDType = 'SubReport' AND RptID = ?"),
                            {keyId(key)});
    QList<SubReportRow> rows;
    while (q.next()) rows << SubReportRow{q.value(0).toString(), q.value(1).toString(), q.value(2)};
    // The databases order names each their own way; the tabs follow one.
    std::stable_sort(rows.begin(), rows.end(), [](const SubReportRow& a, const SubReportRow& b) {
        // Case decides only between names that are otherwise equal, so the order does not depend
        // on the database.
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return rows;
}

StoredKind storedKind(const DbConn& conn, qint32 rptId)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT CallFrom, Category FROM RPTMST WHERE RPTID = ?"), {rptId});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

DesignerDocument::DesignerDocument()
{
    reset();
}

// Counts from 1, unlike the slot functions, which count from 0.
const DesignerTab& DesignerDocument::tab(int k) const
{
    if (k < 1 || k > tabCount()) beyondTheTabs(k - 1);
    return tabs_[size_t(k - 1)];
}

// Null both for an index out of range and for a slot still without a report; the document keeps
// ownership.
rk::Report* DesignerDocument::TabReports(int i) const
{
    return i >= 0 && size_t(i) < copies_.size() ? copies_[size_t(i)].report.get() : nullptr;
}

QString DesignerDocument::TabSourceIDs(int i) const
{
    return i >= 0 && size_t(i) < copies_.size() ? copies_[size_t(i)].sourceId : QString();
}

void DesignerDocument::setTabSourceID(int i, const QString& id)
{
    if (i < 0 || size_t(i) >= copies_.size()) beyondTheTabs(i);
    copies_[size_t(i)].sourceId = id;
}

// Creates and stores a blank report on first use, where TabReports would return null.
rk::Report& DesignerDocument::slotReport(int i)
{
    if (i < 0 || size_t(i) >= copies_.size()) beyondTheTabs(i);
    Slot& s = copies_[size_t(i)];
    if (!s.report) s.report = rk::Report::newBlank();
    return *s.report;
}

void DesignerDocument::reset()
{
    mRPTID.clear();
    CurrentRptID = 0;
    DesignState = 0;
    tabs_ = {DesignerTab{QStringLiteral("Design"), QStringLiteral("Main"), 0, MainTabImage}};
    copies_.clear();
    copies_.push_back({});
}

void DesignerDocument::startMain(const QString& key, qint32 number)
{
    copies_.clear();
    copies_.push_back({});
    tabs_ = {DesignerTab{QStringLiteral("Main"), key, number, MainTabImage}};
}

// Destroys the report slot 0 held before, so pointers to it must not be used afterwards.
void DesignerDocument::setMain(std::unique_ptr<rk::Report> built, const QString& sourceId)
{
    copies_.at(0) = Slot{std::move(built), sourceId};
}

// Replaces the subreport tabs, but only when the key has an id and rows are found; otherwise the
// present tabs stay.
void DesignerDocument::LoadSubReports(const QString& key, const DbConn& conTmp)
{
    const qint32 id = keyId(key);
    if (id == 0) return;
    const bool templ = keyKind(key) == u"1";
    const QList<SubReportRow> rows = subReportRows(key, conTmp);
    if (rows.isEmpty()) return;
    // Slot 0 keeps the main report: the surface holds its live copy anyway.
    copies_.resize(1);
    tabs_.resize(1);
    for (const SubReportRow& row : rows) {
        // A null link becomes empty text, which gives the tab number 0. In a template the key
        // takes the template's id instead of the link.
        const QString link = row.link.isNull() ? QString() : QString::number(row.link.toInt());
        tabs_.push_back(DesignerTab{row.name,
                                    (templ ? QStringLiteral("1-") + QString::number(id) : QStringLiteral("2-") + link) +
                                        u'-' + row.section,
                                    link.toInt(), SubReportTabImage});
        copies_.push_back(Slot{std::make_unique<rk::Report>(), link});
        // A control that shows no report yet keeps an empty one.
        if (row.link.isNull()) continue;
        rk::Report& built = *copies_.back().report;
        if (templ) ARTemplate().BuildMain(built, row.link.toInt(), conTmp);
        else ARBuilder().BuildMain(built, row.link.toInt());
    }
}

// Returns the new tab's number counted from 1. Its slot stays empty until slotReport fills it.
int DesignerDocument::addSubReportTab(const QString& controlName, const QString& sectionName)
{
    const DesignerTab& main = tab(1);
    tabs_.push_back(DesignerTab{controlName, main.key.left(2) + QString::number(keyId(main.key)) + u'-' + sectionName, 0,
                                SubReportTabImage});
    copies_.push_back({});
    return tabCount();
}

void DesignerDocument::prepareSave()
{
    setTabSourceID(0, QString::number(keyId(mRPTID)));
}

// Expects one id per tab in tab order and checks the count before changing anything. With ids 20
// and 21, a second tab "1-7-Detail" becomes "2-21-Detail", number 21.
void DesignerDocument::becomeStored(const QList<qint32>& ids)
{
    if (ids.size() != tabCount()) beyondTheTabs(int(ids.size()));
    DesignState = 2;
    CurrentRptID = ids[0];
    mRPTID = QStringLiteral("2-") + QString::number(ids[0]);
    for (int i = 0; i < tabCount(); ++i) {
        DesignerTab& t = tabs_[size_t(i)];
        t.number = ids[i];
        t.key = i == 0 ? mRPTID : QStringLiteral("2-") + QString::number(ids[i]) + u'-' + keySection(t.key);
        copies_[size_t(i)].sourceId = QString::number(ids[i]);
    }
}

// Deep copies owned by the caller; an empty slot yields a blank report but stays empty itself.
std::vector<std::unique_ptr<rk::Report>> DesignerDocument::slotCopies() const
{
    std::vector<std::unique_ptr<rk::Report>> out;
    for (const Slot& s : copies_) out.push_back(s.report ? s.report->clone() : rk::Report::newBlank());
    return out;
}

QStringList DesignerDocument::sourceIds() const
{
    QStringList out;
    for (const Slot& s : copies_) out << s.sourceId;
    return out;
}

QStringList DesignerDocument::tabCaptions() const
{
    QStringList out;
    for (const DesignerTab& t : tabs_) out << t.caption;
    return out;
}

QStringList DesignerDocument::tabKeys() const
{
    QStringList out;
    for (const DesignerTab& t : tabs_) out << t.key;
    return out;
}

}  // namespace ovik::reports::designer
