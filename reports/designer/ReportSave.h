#pragma once

#include "Db.h"
#include "model/Report.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Stores a designed report set, the main report and its sub-reports, whole
// or not at all: the catalogue rows, on a first save the query and
// parameter rows copied from the templates, the layout rows, each
// sub-report control's link to its own report and the catalogue's link of
// a report. One transaction on the company connection (the capture joins
// it); values bound. No widgets.
namespace ovik::reports::designer {

struct SaveRequest {
    qint32 lRPTID = 0;  // the main report's id: reserved when new, stored otherwise
    QString sReportType;  // "R" a catalogue report, "D" a print format
    // Slot 0 the main report, then the sub-reports in tab order, each with
    // its source id (a template's while new, its stored id after) and its
    // tab's caption (the control's name) and key (its section after the
    // second "-").
    std::vector<std::unique_ptr<rk::Report>> rpt;
    QStringList rptProp;
    QStringList tabCaptions, tabKeys;
    bool AddAsNew = false;
    // The dialog's boxes.
    QString name, caption, category;
    bool visible = false;
};

// The ids the slots were stored under, in slot order.
using SavedIds = QList<qint32>;

// Another catalogue row (of any kind) than rptId holds the name.
bool IsDuplicateName(const DbConn& conn, const QString& name, qint32 rptId);

// The save. A first save stores the set at lRPTID … lRPTID + n when all are
// free and below the shipped block, else at the next free block (one that
// would reach the shipped block: refused); an update rewrites each slot
// under its own stored id and gives a slot without one (a tab added from a
// control's menu) a new id. conTmp is read on a first
// save only. Raises on any failure; nothing is then written.
SavedIds SaveReportSet(const DbConn& conn, const DbConn& conTmp, const SaveRequest& request);

}  // namespace ovik::reports::designer
