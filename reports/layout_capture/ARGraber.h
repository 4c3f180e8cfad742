#pragma once

#include "Db.h"
#include "model/Report.h"

#include <memory>

// Writes a report of the kit as the layout rows of a designed report
// (RPTFLDsAR, RPTFLDPropsAR, RPTFldImgAR on cnCompany), the rows the
// stored-report builder reads back. Every row comes from the property
// schema's capture (or grab) order in its value form. Nothing is handled
// here: an error of the kit or of the database reaches the caller, and the
// whole write is undone with the caller's transaction or its own.
class ARGraber {
public:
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
