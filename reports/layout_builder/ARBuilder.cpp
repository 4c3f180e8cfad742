/*
 * Rebuilds a report from layout rows stored under one id. BuildMain reads the rows into memory
 * with load, shapes the sections, adds the main data control and then walks the objects in stored
 * order, applying to each its property rows. Sections must stand before that walk, because
 * controls are placed into them by name. A sub-report control starts a second builder over the
 * same table family, and the two share only the stack of ids under construction, which stops loops
 * and excessive depth. Which tables, columns and property readings apply is decided by the Store
 * given at construction.
 */
#include "ARBuilder.h"

#include "ARQuery.h"
#include "RunState.h"
#include "model/KitError.h"
#include "model/PropertySchema.h"
#include "model/ValueForms.h"

#include <algorithm>

namespace ovik::reports {

// The names of one family of layout tables, and the words its errors use.
struct LayoutBuilder::Store {
    // The stores fill this struct by position and nearly all members are QString, so a swapped
    // pair would compile and query the wrong column. Keep the member order and both initialisers
    // in step.
    QString objects, props, images;
    QString id, fldId, type, srNo, name, group, link;  // object rows
    QString propId, propFld, prop, propVal;             // property rows
    QString imgId, imgFld, imgVal;                      // pictures
    // Picks each property's reading in applyRows and ApplySectionProps, and the query builder in
    // source().
    bool templ;                                         // the template builder's readings
    QString word;                                       // "Report", "Template"
};

// One object row. srNo and link stay QVariant because NULL has its own meaning: it sorts first
// among groups, and it marks a sub-report without a link.
struct LayoutBuilder::Object {
    qint32 fldId = 0;
    QVariant srNo;
    QString type, name, group;
    QVariant link;
};

struct LayoutBuilder::Prop {
    QString name;  // trimmed
    QString value;
};

const LayoutBuilder::Store& LayoutBuilder::reportStore()
{
    // A function static, because the builder keeps only a reference to its Store, which therefore
    // has to outlive each builder.
    static const Store s{QStringLiteral("RPTFLDsAR"), QStringLiteral("RPTFLDPropsAR"), QStringLiteral("RPTFldImgAR"),
                         QStringLiteral("RptID"), QStringLiteral("FLDID"), QStringLiteral("FLDType"),
                         QStringLiteral("FLDSrNo"), QStringLiteral("FLDName"), QStringLiteral("GroupName"),
                         QStringLiteral("LinkRptID"), QStringLiteral("RPTID"), QStringLiteral("FLDID"),
                         QStringLiteral("FLDProp"), QStringLiteral("FLDPropVal"), QStringLiteral("RPTID"),
                         QStringLiteral("FLDID"), QStringLiteral("FLDPropVal"), false, QStringLiteral("Report")};
    return s;
}

const LayoutBuilder::Store& LayoutBuilder::templateStore()
{
    static const Store s{QStringLiteral("TemplateFields"), QStringLiteral("FieldProperties"), QStringLiteral("FieldImage"),
                         QStringLiteral("TemplateID"), QStringLiteral("FieldID"), QStringLiteral("FieldType"),
                         QStringLiteral("FieldSrNo"), QStringLiteral("FieldName"), QStringLiteral("GroupName"),
                         QStringLiteral("LinkReportID"), QStringLiteral("TemplateID"), QStringLiteral("FieldID"),
                         QStringLiteral("FieldProperty"), QStringLiteral("FieldPropertyValue"),
                         QStringLiteral("TemplateID"), QStringLiteral("FieldID"), QStringLiteral("FieldPropertyValue"),
                         true, QStringLiteral("Template")};
    return s;
}

QString layoutConnectionString()
{
    const RunState& r = rs();
    return QStringLiteral("driver={SQL Server};Server=") + r.ServerName + QStringLiteral(";uid=") + r.DBUserName +
           QStringLiteral(";database=") + r.CurDBName;
}

// An outermost builder passes no stack and gets a fresh one; a nested builder passes its parent's,
// so both see the same chain of ids.
LayoutBuilder::LayoutBuilder(const Store& store, DbConn conn, std::shared_ptr<std::vector<qint32>> stack)
    : store_(store), conn_(std::move(conn)), stack_(stack ? std::move(stack) : std::make_shared<std::vector<qint32>>())
{
}

// Each table read once for the id, in object order: the same rows, in the
// same order per object, as one query per object would give.
void LayoutBuilder::load(qint32 id)
{
    const Store& s = store_;
    // Cleared first so that a second BuildMain on the same builder doesn't mix the rows of two
    // ids. The braces below end each query before the next one starts on the connection.
    objects_.clear();
    props_.clear();
    propIds_.clear();
    images_.clear();
    {
        QSqlQuery q = conn_.exec(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE %8 = ? ORDER BY %1, %2")
                                     .arg(s.fldId, s.srNo, s.type, s.name, s.group, s.link, s.objects, s.id),
                                 {id});
        while (q.next())
            objects_.push_back(Object{q.value(0).toInt(), q.value(1), q.value(2).toString(), q.value(3).toString(),
                                      q.value(4).toString(), q.value(5)});
    }
    {
        QSqlQuery q = conn_.exec(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? ORDER BY %1, %2")
                                     .arg(s.propFld, s.prop, s.propVal, s.props, s.propId),
                                 {id});
        while (q.next()) {
            const QVariant v = q.value(2);
            // An object whose values are all NULL gets no entry in propIds_ and is later treated
            // like one without rows. An empty but non-NULL text is kept.
            if (v.isNull()) continue;  // not stored
            const qint32 fld = q.value(0).toInt();
            // Grouping by comparing with the last id works only because the query sorts by field
            // id. Rows for fields 2, 2 and 5 give propIds_ {2, 5} and props_ with two lists, of
            // two rows and one row.
            if (propIds_.empty() || propIds_.back() != fld) {
                propIds_.push_back(fld);
                props_.emplace_back();
            }
            props_.back().push_back(Prop{q.value(1).toString().trimmed(), v.toString()});
        }
    }
    // NULL pictures are kept here and passed over in BuildControl.
    QSqlQuery q = conn_.exec(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %1").arg(s.imgFld, s.imgVal, s.images, s.imgId), {id});
    while (q.next()) images_.emplace_back(q.value(0).toInt(), q.value(1));
}

// The object's rows over its kind's schema: an exact name of the kind,
// read with this builder's reading; the later of two rows wins.
void LayoutBuilder::applyRows(rk::LayoutObject& obj, qint32 fldId) const
{
    // A binary search, valid because load leaves propIds_ ascending. The position found is also
    // the index into props_.
    const auto it = std::lower_bound(propIds_.begin(), propIds_.end(), fldId);
    if (it == propIds_.end() || *it != fldId) return;
    const rk::PropertySchema& schema = obj.schema();
    for (const Prop& p : props_[size_t(it - propIds_.begin())]) {
        // Names the kind's schema doesn't know, and properties with no reading for this store, are
        // passed over without an error.
        const rk::PropDef* def = schema.find(p.name);
        if (!def) continue;
        const rk::Reading r = store_.templ ? def->templ : def->build;
        if (r == rk::Reading::None) continue;
        obj.setValue(def->id, rk::ValueForms::read(r, p.value, def->type));
    }
}

void LayoutBuilder::ApplyPageSettings(rk::Report& rpt, qint32 fldId) const { applyRows(rpt.pageSettings(), fldId); }

void LayoutBuilder::ApplySectionProps(rk::Report& rpt, qint32 fldId, const QString& sectionName) const
{
    // An object without rows returns here, before the section name is looked up, so a name the
    // report lacks goes unnoticed in that case.
    const auto it = std::lower_bound(propIds_.begin(), propIds_.end(), fldId);
    if (it == propIds_.end() || *it != fldId) return;
    // The section is looked up for every row: a name the report lacks is the report's error.
    for (const Prop& p : props_[size_t(it - propIds_.begin())]) {
        rk::Section& sec = rpt.section(sectionName);
        const rk::PropDef* def = sec.schema().find(p.name);
        if (!def) continue;
        const rk::Reading r = store_.templ ? def->templ : def->build;
        if (r == rk::Reading::None) continue;
        sec.setValue(def->id, rk::ValueForms::read(r, p.value, def->type));
    }
}

QString LayoutBuilder::source(qint32 id) const
{
    // Both calls catch their own failures and return an empty text, so a query that can't be
    // assembled leaves the data control with an empty Source and the build goes on.
    return store_.templ ? modReport::CreateARTmplQry(id, conn_) : modReport::CreateARQry(id);
}

// A further data control: the connection text and its "Source" row only.
rk::Control& LayoutBuilder::BuildDataControl(rk::Report& rpt, qint32 fldId) const
{
    rk::Control& dc = rpt.section(u"Detail").add(rk::className(rk::Kind::DataControl));
    dc.setValue(rk::PropId::ConnectionString, layoutConnectionString());
    applyRows(dc, fldId);
    return dc;
}

void LayoutBuilder::BuildControl(rk::Report& rpt, rk::Kind kind, const Object& row)
{
    rk::Control& c = rpt.section(row.group).add(rk::className(kind));
    // Must come before the switch: the Field case reads the DataField these rows have just set.
    applyRows(c, row.fldId);
    switch (kind) {
    case rk::Kind::Field: {
        const QString df = c.value(rk::PropId::DataField).toString();
        // A bound field shows its column name as text, replacing any Text from the rows; an
        // unbound one keeps its own.
        if (!df.isEmpty()) c.setValue(rk::PropId::Text, df);
        break;
    }
    case rk::Kind::Image: {
        // From memory: no work file. A NULL picture leaves the image without one.
        for (const auto& [fld, bytes] : images_)
            if (fld == row.fldId && !bytes.isNull()) c.setPicture(bytes.toByteArray());
        break;
    }
    case rk::Kind::SubReport: {
        // Each control follows its own row's link; none gives an empty report.
        auto nested = std::make_unique<rk::Report>();
        std::optional<qint32> link;
        if (!row.link.isNull()) {
            link = row.link.toInt();
            // The stack holds the ids from the outermost report down to this one. With {7, 9}, a
            // link from 9 to 7 is refused, and so is a link from 9 to itself. Two sibling
            // sub-reports may both link to 9, since its id is popped once the first is built.
            if (std::find(stack_->begin(), stack_->end(), *link) != stack_->end())
                throw rk::KitError(5, QStringLiteral("%1 %2 links back to %3 %4 as a sub-report.")
                                          .arg(store_.word)
                                          .arg(id_)
                                          .arg(store_.word.toLower())
                                          .arg(*link));
            // The outermost report counts as one entry, so the size equals the level the new
            // sub-report would take. If the limit were 3, a stack of 3 could still open level 3,
            // and a stack of 4 would be refused.
            if (stack_->size() > size_t(rk::kMaxSubReportDepth))
                throw rk::KitError(5, QStringLiteral("%1 %2 nests sub-reports more than %3 levels deep.")
                                          .arg(store_.word)
                                          .arg(stack_->front())
                                          .arg(rk::kMaxSubReportDepth));
            // A separate builder, because load would otherwise clear objects_ while BuildMain is
            // still looping over it and row refers into it. It keeps the same Store, so the link
            // is read as an id of the same table family.
            LayoutBuilder inner(store_, conn_, stack_);
            inner.BuildMain(*nested, *link);
        }
        c.setLinkId(link);
        c.setSubReport(std::move(nested));
        break;
    }
    default:
        break;
    }
}

void LayoutBuilder::TrimReport(rk::Report& rptMain)
{
    // Removes at most one section of each fixed kind and leaves the detail and groups alone. The
    // inner loop stops after a removal because the later indexes have shifted.
    for (int code : {rk::ReportHeader, rk::ReportFooter, rk::PageHeader, rk::PageFooter})
        for (int i = 0; i < rptMain.sectionCount(); ++i)
            if (rptMain.section(i).type() == code) {
                rptMain.removeSection(i);
                break;
            }
}

int LayoutBuilder::GetDetailIndex(const rk::Report& rptMain)
{
    for (int i = 0; i < rptMain.sectionCount(); ++i)
        if (rptMain.section(i).name() == u"Detail") return i;
    // Without a section named exactly "Detail", index 0 is returned, so group headers would go to
    // the front.
    return 0;
}

void LayoutBuilder::BuildMain(rk::Report& rptMain, qint32 id)
{
    id_ = id;
    // Pushed before any control is built, so that a report linking to itself is caught. Pop takes
    // the id off again on every way out, exceptions included, which keeps the shared stack right
    // for the parent.
    stack_->push_back(id);
    struct Pop {
        std::vector<qint32>& s;
        ~Pop() { s.pop_back(); }
    } pop{*stack_};
    load(id);

    TrimReport(rptMain);
    // Fixed sections: one for any number of rows of the kind, none removes it.
    for (int code : {rk::ReportHeader, rk::ReportFooter, rk::PageHeader, rk::PageFooter}) {
        const QString kind = rk::sectionKindName(code);
        // One matching row is enough; further rows of the same kind add no second section.
        const bool stored = std::any_of(objects_.begin(), objects_.end(), [&](const Object& o) { return o.type == kind; });
        if (stored) {
            const bool first = code == rk::ReportHeader || code == rk::PageHeader;
            rptMain.addSection(kind, first ? 0 : rptMain.sectionCount(), code);
        } else {
            for (int i = 0; i < rptMain.sectionCount(); ++i)
                if (rptMain.section(i).type() == code) {
                    rptMain.removeSection(i);
                    break;
                }
        }
    }
    // Groups: headers ascending before the detail, footers descending after it,
    // so the first of each becomes the outermost.
    std::vector<const Object*> groups;
    // Ranks by serial number, with the field id deciding between equal or NULL numbers, so the
    // order doesn't depend on how the rows arrived.
    const auto bySrNo = [](const Object* a, const Object* b) {
        const bool an = a->srNo.isNull(), bn = b->srNo.isNull();
        if (an != bn) return an;  // NULL first, as the databases sort it ascending
        if (!an && a->srNo.toLongLong() != b->srNo.toLongLong()) return a->srNo.toLongLong() < b->srNo.toLongLong();
        return a->fldId < b->fldId;
    };
    for (const Object& o : objects_)
        if (o.type == u"GroupHeader") groups.push_back(&o);
    std::stable_sort(groups.begin(), groups.end(), bySrNo);
    // The detail index is looked up anew for each header, because every insertion moves the detail
    // down by one. Headers 3 and 4 end up as 3, 4, Detail.
    for (const Object* o : groups) rptMain.addSection(o->name, GetDetailIndex(rptMain), rk::GroupHeader);
    groups.clear();
    for (const Object& o : objects_)
        if (o.type == u"GroupFooter") groups.push_back(&o);
    // Swapping the arguments reverses the whole order, tie-break included. Footers 6 and 7 with
    // equal numbers are inserted as 7, then 6, each directly after the detail, giving Detail, 6,
    // 7: the last footer is the outermost, mirroring the headers.
    std::stable_sort(groups.begin(), groups.end(), [&](const Object* a, const Object* b) { return bySrNo(b, a); });
    for (const Object* o : groups) rptMain.addSection(o->name, GetDetailIndex(rptMain) + 1, rk::GroupFooter);

    // "DataControl1": the report's query, placed out of sight.
    rk::Control& dc = rptMain.section(u"Detail").add(rk::className(rk::Kind::DataControl));
    dc.setValue(rk::PropId::ConnectionString, layoutConnectionString());
    dc.setValue(rk::PropId::Source, source(id));
    dc.setValue(rk::PropId::Top, -1000.0f);
    dc.setValue(rk::PropId::Left, -1000.0f);

    // Field id 0 holds the properties of the report itself, which is the number the capture gives
    // them.
    applyRows(rptMain, 0);

    for (const Object& o : objects_) {
        const QString kind = o.type.trimmed();
        const auto is = [&](const char* k) { return kind.compare(QLatin1StringView(k), Qt::CaseInsensitive) == 0; };
        if (is("PageSettings")) {
            ApplyPageSettings(rptMain, o.fldId);
            continue;
        }
        bool section = false;
        // Relies on the section codes being consecutive from ReportHeader to Detail; a kind
        // outside that range would not be recognised here.
        for (int code = rk::ReportHeader; code <= rk::Detail && !section; ++code)
            section = kind.compare(rk::sectionKindName(code), Qt::CaseInsensitive) == 0;
        if (section) {
            ApplySectionProps(rptMain, o.fldId, o.name);
            continue;
        }
        rk::Kind k;
        // An unknown type is skipped, and k has a value only when this call succeeds. Frames and
        // OLE objects are recognised below but not built.
        if (!rk::kindOfStoredName(kind, &k)) continue;
        if (k == rk::Kind::DataControl) BuildDataControl(rptMain, o.fldId);
        else if (k != rk::Kind::Frame && k != rk::Kind::OLE) BuildControl(rptMain, k, o);
    }
}

}  // namespace ovik::reports

void ARBuilder::BuildMain(rk::Report& rptMain, qint32 RPTID)
{
    ovik::reports::LayoutBuilder b(ovik::reports::LayoutBuilder::reportStore(), cnCompany());
    b.BuildMain(rptMain, RPTID);
}

void ARTemplate::BuildMain(rk::Report& rptMain, qint32 TemplateID, const ovik::DbConn& conTmp)
{
    ovik::reports::LayoutBuilder b(ovik::reports::LayoutBuilder::templateStore(), conTmp);
    b.BuildMain(rptMain, TemplateID);
}
