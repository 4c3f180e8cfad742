/*
 * Turns report descriptions into one text of SQL INSERT statements. rowsScript checks the ids over
 * the whole list first, then hands each report in list order to report(), which appends its rows
 * to a shared Script. The layout rows come last: the layout is built, captured by ARGraber and
 * given its sub-report ids before they are written. Values become literals in sqlLiteral, and a
 * failed check ends in refuse(), so a caller gets the whole text or none.
 */
#include "ShippedReports.h"

#include "ARGraber.h"
#include "OvikError.h"

#include <QSet>

namespace ovik::reports::shipped {

namespace {

const QString kSource = QStringLiteral("ShippedReports");

// Never returns, so the checks below go straight on without a return or else after it.
[[noreturn]] void refuse(const QString& text)
{
    Raise(err::BadArgument, kSource, text);
}

}  // namespace

QString sqlLiteral(const QVariant& v)
{
    // Tested before the type, since a variant can hold a type such as int and still be null.
    if (v.isNull()) return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    // Other types, doubles included, are written as quoted text.
    default: break;
    }
    QString t = v.toString();
    // One statement a line, as the other row files hold them.
    if (t.contains(u'\n') || t.contains(u'\r')) refuse(QStringLiteral("A shipped value holds a line break: ") + t.left(60));
    // Doubling comes before the outer quotes are added: It's becomes 'It''s'.
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

namespace {

QString literal(const QVariant& v)
{
    return sqlLiteral(v);
}

// A text as the designer's save stores it: never NULL.
QVariant text(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

class Script {
public:
    void insert(const char* table, const char* columns, const QVariantList& values)
    {
        QStringList v;
        for (const QVariant& x : values) v << literal(x);
        // The three texts go into one arg() call, which replaces in a single pass: a value holding
        // "%1" or a "<%...|%>" placeholder stays as it is. The values must stand in the order of
        // the columns, as their count is not checked.
        out_ += QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);\n")
                    .arg(QLatin1StringView(table), QLatin1StringView(columns), v.join(QStringLiteral(", ")));
    }
    void comment(const QString& text)
    {
        for (const QString& line : text.split(u'\n')) out_ += QStringLiteral("-- ") + line + u'\n';
    }
    void blank() { out_ += u'\n'; }
    QString text() const { return out_; }

private:
    QString out_;
};

void parameter(Script& s, const Parameter& p)
{
    // Length and Scale are null ints, so they are written as NULL.
    s.insert("RPTPRMs",
             "ParamID, RptID, ParamType, PrmSrNo, ParamName, Caption, DataType, Length, Scale, QSource, MultiVals, "
             "IsVisible, IsRequired",
             {p.ParamID, p.RptID, text(p.ParamType), p.PrmSrNo, text(p.ParamName), text(p.Caption), text(p.DataType),
              QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<int>()), text(p.QSource),
              p.MultiVals ? 1 : 0, 1, p.IsRequired ? 1 : 0});
}

// The block is half open: FirstShippedId belongs to it, DesignedIdLimit does not.
bool shippedId(qint32 id)
{
    return id >= FirstShippedId && id < DesignedIdLimit;
}

void report(Script& s, const ShippedReport& r)
{
    s.blank();
    s.comment(QStringLiteral("\"%1\" (%2)").arg(r.RptCaption).arg(r.RptID));
    s.insert("RPTMST", "RPTID, RptName, RptCaption, IsVisible, Category, CallFrom, CFPath, DefParam",
             {r.RptID, text(r.RptName), text(r.RptCaption), r.IsVisible ? 1 : 0, text(r.Category), text(r.CallFrom),
              QString::number(r.RptID), text(r.DefParam)});
    // The catalogue window runs a report only through its link.
    if (r.CallFrom == u"R")
        s.insert("RPTLinks", "RPTID, FormName, LinkString",
                 {r.RptID, QStringLiteral("frmReports"), QStringLiteral("Rpt") + QString::number(r.RptID)});
    // A positive FldID is taken as given and the count goes on from it: 0, 0, 10, 0 gives 1, 2,
    // 10, 11.
    qint32 fld = 0;
    for (const QueryField& q : r.query) {
        fld = q.FldID > 0 ? q.FldID : fld + 1;
        s.insert("RPTQryAR",
                 "RptID, FldID, FldGroup, TableName, FLDName, FLDCaption, OrderBy, IsVisible, FromTab, Where1, Where2, "
                 "Formula",
                 {r.RptID, fld, text(q.FldGroup), text(q.TableName), text(q.FLDName), text(q.FLDCaption), q.OrderBy,
                  q.IsVisible ? 1 : 0, text(q.FromTab), text(q.Where1), text(q.Where2), text(q.Formula)});
    }
    // Taken by copy, so the report's id can replace whatever RptID the description carries.
    for (Parameter p : r.parameters) {
        if (!shippedId(p.ParamID)) refuse(QStringLiteral("Parameter %1 lies outside the shipped block.").arg(p.ParamID));
        p.RptID = r.RptID;
        parameter(s, p);
    }

    if (!r.layout) refuse(QStringLiteral("Report %1 has no layout.").arg(r.RptID));
    const std::unique_ptr<rk::Report> layout = r.layout();
    ARGraber::Rows rows = ARGraber().CaptureRows(r.RptID, *layout);
    if (!rows.pictures.empty()) refuse(QStringLiteral("Report %1 holds a picture, which no row file can.").arg(r.RptID));
    for (const Link& l : r.links) {
        bool found = false;
        // Indexes follow the RPTFLDsAR column list below: 2 is FLDType, 4 FLDName, 5 GroupName and
        // 6 LinkRptID.
        for (QVariantList& o : rows.objects)
            if (o[2].toString() == u"SubReport" && o[4].toString() == l.control && o[5].toString() == l.section) {
                o[6] = l.rptId;
                found = true;
            }
        if (!found) refuse(QStringLiteral("Report %1 has no sub-report %2 in %3.").arg(r.RptID).arg(l.control, l.section));
    }
    // Each object followed by its properties, in the capture's order.
    size_t p = 0;
    for (const QVariantList& o : rows.objects) {
        s.insert("RPTFLDsAR", "RptID, FLDID, FLDType, FLDSrNo, FLDName, GroupName, LinkRptID", o);
        // p only moves forward, so properties must come in the order of their objects. With
        // objects 1, 2 and properties of 1, 2, 1, the last is never reached: p stops at 2 of 3 and
        // the report is refused.
        while (p < rows.properties.size() && rows.properties[p][1] == o[1])
            s.insert("RPTFLDPropsAR", "RPTID, FLDID, FLDProp, FLDPropVal", rows.properties[p++]);
    }
    if (p != rows.properties.size()) refuse(QStringLiteral("Report %1: properties out of their objects' order.").arg(r.RptID));
}

}  // namespace

QString rowsScript(const QString& heading, const QList<Parameter>& shared, const QList<ShippedReport>& reports)
{
    // Reports and parameters are counted apart, so one number may serve as both. params spans the
    // shared definitions and every report's own rows.
    QSet<qint32> ids, params;
    for (const Parameter& p : shared) {
        if (!shippedId(p.ParamID) || params.contains(p.ParamID))
            refuse(QStringLiteral("Parameter %1 lies outside the shipped block or is there twice.").arg(p.ParamID));
        params.insert(p.ParamID);
    }
    for (const ShippedReport& r : reports) {
        if (!shippedId(r.RptID) || ids.contains(r.RptID))
            refuse(QStringLiteral("Report %1 lies outside the shipped block or is there twice.").arg(r.RptID));
        ids.insert(r.RptID);
        // Only duplicates are looked for here; report() tests the range of these ids.
        for (const Parameter& p : r.parameters) {
            if (params.contains(p.ParamID)) refuse(QStringLiteral("Parameter %1 is there twice.").arg(p.ParamID));
            params.insert(p.ParamID);
        }
    }
    Script s;
    s.comment(heading);
    if (!shared.isEmpty()) {
        s.blank();
        s.comment(QStringLiteral("The parameters their placeholders name, shared by name (RptID 0)."));
        for (const Parameter& p : shared) {
            Parameter q = p;
            q.RptID = 0;
            parameter(s, q);
        }
    }
    for (const ShippedReport& r : reports) report(s, r);
    return s.text();
}

}  // namespace ovik::reports::shipped
