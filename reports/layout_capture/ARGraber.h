#pragma once

#include "Db.h"
#include "model/Report.h"

#include <QByteArray>
#include <QVariantList>
#include <memory>
#include <utility>
#include <vector>

// Writes a report of the kit as the layout rows of a designed report
// (RPTFLDsAR, RPTFLDPropsAR, RPTFldImgAR on cnCompany), the rows the
// stored-report builder reads back. Every row comes from the property
// schema's capture (or grab) order in its value form. Nothing is handled
// here: an error of the kit or of the database reaches the caller, and the
// whole write is undone with the caller's transaction or its own.
class ARGraber {
public:
    // The rows a capture writes, each in its table's column order:
    // RPTFLDsAR (RptID, FLDID, FLDType, FLDSrNo, FLDName, GroupName,
    // LinkRptID), RPTFLDPropsAR (RPTID, FLDID, FLDProp, FLDPropVal) and the
    // pictures of RPTFldImgAR by FLDID.
    struct Rows {
        std::vector<QVariantList> objects;
        std::vector<QVariantList> properties;
        std::vector<std::pair<qint32, QByteArray>> pictures;
    };
    // The rows GrabToDB would write for rpt under RptID; nothing is written.
    Rows CaptureRows(qint32 RptID, const rk::Report& rpt) const;

    // Replaces every layout row of RptID by the rows of rpt, pictures
    // included, in one transaction (the caller's, when one is open). On
    // success rpt is released; on failure it is kept and the old rows stay
    // as they were.
    void GrabToDB(qint32 RptID, std::unique_ptr<rk::Report>& rpt) const;

    // The viewer's grab: the same walk written under a new id, without
    // deleting anything, without the report's own rows, pictures or font
    // names. The caller takes the id and holds the transaction.
    void AppendGrab(qint32 RptID, const rk::Report& rpt) const;
};
