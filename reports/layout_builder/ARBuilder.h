#pragma once

#include "Db.h"
#include "model/Report.h"

#include <QString>
#include <memory>
#include <vector>

// Turns the stored layout rows of a designed report (RPTFLDsAR,
// RPTFLDPropsAR, RPTFldImgAR on cnCompany) or of a template (TemplateFields,
// FieldProperties, FieldImage of the template store) back into a report of
// the kit. Both builders are one builder over two table families; errors
// (rk::KitError, the data layer's) reach the caller, and what was built up
// to then stays in the report. A sub-report that links back to a report
// being built, or nests deeper than rk::kMaxSubReportDepth, is refused.
namespace ovik::reports {

// The data control's connection text: server, login and year of the open
// company. The password is left out; the provider runs on the open connection.
QString layoutConnectionString();

class LayoutBuilder {
public:
    struct Store;  // one family of layout tables
    static const Store& reportStore();
    static const Store& templateStore();

    LayoutBuilder(const Store& store, DbConn conn, std::shared_ptr<std::vector<qint32>> stack = {});

    void BuildMain(rk::Report& rptMain, qint32 id);
    static void TrimReport(rk::Report& rptMain);
    static int GetDetailIndex(const rk::Report& rptMain);

private:
    struct Object;
    struct Prop;
    void load(qint32 id);
    void applyRows(rk::LayoutObject& obj, qint32 fldId) const;
    void ApplyPageSettings(rk::Report& rpt, qint32 fldId) const;
    void ApplySectionProps(rk::Report& rpt, qint32 fldId, const QString& sectionName) const;
    rk::Control& BuildDataControl(rk::Report& rpt, qint32 fldId) const;
    void BuildControl(rk::Report& rpt, rk::Kind kind, const Object& row);
    QString source(qint32 id) const;

    const Store& store_;
    DbConn conn_;
    std::shared_ptr<std::vector<qint32>> stack_;
    qint32 id_ = 0;
    std::vector<Object> objects_;                    // FLDID, FLDSrNo order
    std::vector<std::vector<Prop>> props_;           // by position in propIds_
    std::vector<qint32> propIds_;                    // FLDIDs with rows, ascending
    std::vector<std::pair<qint32, QVariant>> images_;
};

}  // namespace ovik::reports

// The stored-report builder, over the year's layout tables on cnCompany.
class ARBuilder {
public:
    void BuildMain(rk::Report& rptMain, qint32 RPTID);
    static void TrimReport(rk::Report& rptMain) { ovik::reports::LayoutBuilder::TrimReport(rptMain); }
    static int GetDetailIndex(const rk::Report& rptMain) { return ovik::reports::LayoutBuilder::GetDetailIndex(rptMain); }
};

// The template builder, over the template store's layout tables on the
// connection it is given, which it neither opens nor closes.
class ARTemplate {
public:
    void BuildMain(rk::Report& rptMain, qint32 TemplateID, const ovik::DbConn& conTmp);
    static void TrimReport(rk::Report& rptMain) { ovik::reports::LayoutBuilder::TrimReport(rptMain); }
    static int DetailIndex(const rk::Report& rptMain) { return ovik::reports::LayoutBuilder::GetDetailIndex(rptMain); }
};
