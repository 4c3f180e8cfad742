/*
 * Turns a report in memory into layout rows and stores them under an id. LayoutRows first walks
 * the whole report, numbering page settings, sections and controls, and collects the rows; only
 * then does write send them to the tables. A full capture replaces what the id held, while a grab
 * adds a reduced set of rows without deleting. Both write inside a transaction.
 */
#include "ARGraber.h"

#include "BulkInsert.h"
#include "Transaction.h"
#include "model/KitError.h"
#include "model/PropertySchema.h"
#include "model/ValueForms.h"

#include <QSqlQuery>
#include <limits>
#include <unordered_map>

namespace {

const QString kEmpty = QStringLiteral("");

// Depends on the order of rk::Kind: whatever lies between Barcode and PageBreak is stored, so a
// kind added inside that range is captured as well.
bool captured(rk::Kind k) { return k >= rk::Kind::Barcode && k <= rk::Kind::PageBreak; }

// One walk over the report: every row read from the model before anything
// is written, so a value the kit refuses touches no table.
class LayoutRows {
public:
    // With grab set, the report's own row and properties and the pictures are left out, and the
    // schema's grab list replaces its capture list.
    LayoutRows(qint32 id, bool grab) : id_(id), grab_(grab) {}

    void walk(const rk::Report& rpt)
    {
        if (!grab_) {
            object(0, QStringLiteral("Report"), 1, kEmpty, kEmpty);
            properties(rpt, 0);
        }
        object(1, QStringLiteral("PageSettings"), 1, kEmpty, kEmpty);
        properties(rpt.pageSettings(), 1);
        // Number 1 is taken by the page settings, so the first section gets 2. Sections and
        // controls share the counter: a header without controls is 2, a detail with two controls
        // is 3 and they are 4 and 5, and the next section is 6.
        qint32 counter = 1;
        const auto next = [&counter] {
            // Tested before the increment, because overflowing a signed integer is undefined
            // behaviour.
            if (counter == std::numeric_limits<qint32>::max()) throw rk::KitError::of(rk::err::Overflow);
            return ++counter;
        };
        for (int i = 0; i < rpt.sectionCount(); ++i) {
            const rk::Section& sec = rpt.section(i);
            const qint32 secId = next();
            object(secId, rk::sectionKindName(sec.type()), 1, sec.name(), kEmpty);
            properties(sec, secId);
            // Controls not stored (data controls, frames, OLE objects) take
            // no number but keep their place in FLDSrNo.
            for (int j = 0; j < sec.count(); ++j) {
                const rk::Control& c = sec.item(j);
                if (!captured(c.kind())) continue;
                const qint32 fld = next();
                // The serial number is the position j, not a running count. With a data control at
                // 0 and two labels after it, the labels get serial numbers 1 and 2 but consecutive
                // field ids.
                object(fld, rk::storedKindName(c.kind()), j, c.name(), sec.name());
                properties(c, fld);
                if (!grab_ && c.kind() == rk::Kind::Image && !c.picture().isEmpty())
                    rows_.pictures.emplace_back(fld, c.picture());
            }
        }
    }

    // Moves the rows out, so it has to be the last use of the walker.
    ARGraber::Rows take() { return std::move(rows_); }

    void write(const ovik::DbConn& conn)
    {
        ovik::BulkInsert objects(conn, QStringLiteral("RPTFLDsAR"),
                                 {QStringLiteral("RptID"), QStringLiteral("FLDID"), QStringLiteral("FLDType"),
                                  QStringLiteral("FLDSrNo"), QStringLiteral("FLDName"), QStringLiteral("GroupName"),
                                  QStringLiteral("LinkRptID")});
        ovik::BulkInsert props(conn, QStringLiteral("RPTFLDPropsAR"),
                               {QStringLiteral("RPTID"), QStringLiteral("FLDID"), QStringLiteral("FLDProp"),
                                QStringLiteral("FLDPropVal")});
        for (const QVariantList& r : rows_.objects) objects.add(r);
        for (const QVariantList& r : rows_.properties) props.add(r);
        // Both batches are flushed before the pictures are inserted and before the caller commits.
        objects.flush();
        props.flush();
        if (rows_.pictures.empty()) return;
        // Kept past the write, so a refusal is undone before the statement goes.
        picture_ = conn.prepare(QStringLiteral(
            "INSERT INTO RPTFldImgAR (RPTID, FLDID, FLDProp, FLDPropVal, PictureSize) VALUES (?, ?, 'Picture', ?, ?)"));
        for (const auto& [fld, bytes] : rows_.pictures)
            conn.execPrepared(picture_, {id_, fld, bytes, qint32(bytes.size())});
    }

private:
    void object(qint32 fld, const QString& type, qint32 srNo, const QString& name, const QString& group)
    {
        // Qt writes a null QString as SQL NULL, so null names and groups are replaced first. The
        // link column receives a NULL typed as integer.
        rows_.objects.push_back({id_, fld, type, srNo, name.isNull() ? kEmpty : name, group.isNull() ? kEmpty : group,
                                 QVariant(QMetaType::fromType<qint32>())});
    }

    void properties(const rk::LayoutObject& o, qint32 fld)
    {
        for (const Row& r : rowsOf(o.schema()))
            rows_.properties.push_back({id_, fld, r.name, rk::ValueForms::write(r.def->type, o.value(r.def->id))});
    }

    struct Row {
        const rk::PropDef* def;
        QString name;
    };
    // The schema's rows in capture (or grab) order, made once per kind.
    const std::vector<Row>& rowsOf(const rk::PropertySchema& schema)
    {
        // Keyed by the schema's address, so a schema must stay in place while the walk runs. The
        // returned reference stays valid when more kinds are added, since unordered_map doesn't
        // move its elements.
        auto it = orders_.find(&schema);
        if (it != orders_.end()) return it->second;
        std::vector<Row> rows;
        for (const rk::PropDef* d : grab_ ? schema.grabRows() : schema.captureRows())
            rows.push_back(Row{d, QString::fromLatin1(d->name)});
        return orders_.emplace(&schema, std::move(rows)).first->second;
    }

    qint32 id_;
    bool grab_;
    ARGraber::Rows rows_;
    QSqlQuery picture_;
    std::unordered_map<const rk::PropertySchema*, std::vector<Row>> orders_;
};

const rk::Report& reportOf(const std::unique_ptr<rk::Report>& rpt)
{
    // GrabToDB calls this before its transaction starts, so a missing report leaves the stored
    // layout untouched.
    if (!rpt) throw rk::KitError(91, QStringLiteral("Object variable or With block variable not set"));
    return *rpt;
}

}  // namespace

ARGraber::Rows ARGraber::CaptureRows(qint32 RptID, const rk::Report& rpt) const
{
    LayoutRows rows(RptID, false);
    rows.walk(rpt);
    return rows.take();
}

void ARGraber::GrabToDB(qint32 RptID, std::unique_ptr<rk::Report>& rpt) const
{
    const ovik::DbConn conn = cnCompany();
    // Declared before tx because locals are destroyed in reverse order: the transaction ends while
    // the prepared picture statement inside rows still exists.
    LayoutRows rows(RptID, false);
    rows.walk(reportOf(rpt));
    // Two captures of one id at once: the deletes and the keys make the
    // later one wait or fail whole, never a mix of two layouts.
    ovik::TransactionScope tx(conn);
    for (const char* table : {"RPTFLDsAR", "RPTFLDPropsAR", "RPTFldImgAR"})
        conn.exec(QStringLiteral("DELETE FROM %1 WHERE RptID = ?").arg(QLatin1StringView(table)), {RptID});
    rows.write(conn);
    tx.commit();
    // Released only after the commit; if anything throws earlier, the caller still owns the report
    // and can try again.
    rpt.reset();
}

void ARGraber::AppendGrab(qint32 RptID, const rk::Report& rpt) const
{
    const ovik::DbConn conn = cnCompany();
    // Rows already stored under the id stay, and numbering starts from 1 here too.
    LayoutRows rows(RptID, true);
    rows.walk(rpt);
    ovik::TransactionScope tx(conn);
    rows.write(conn);
    tx.commit();
}
