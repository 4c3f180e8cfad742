#pragma once

#include "Db.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class ItemGridModel;

// The terms-and-conditions templates of the quotations (TCTmpMST, TCTmps):
// read only; the year brings them.
namespace ovik::settings {

// Whether a type of the form kind takes a terms template for its default
// one (the quotations), not a charge template: the kinds' registry says,
// through the check it fills; none set, no kind does.
using TermsKindCheck = std::function<bool(const QString& formType)>;
void setTermsKindCheck(TermsKindCheck check);
bool TakesTermsTemplate(const QString& formType);

struct TermsRow {
    int srNo = 0;
    QString caption;
    QString name;
    QString defValue;
    QString type;
};

struct TermsTemplate {
    bool found = false;        // a TCTmpMST row of the id
    std::optional<QString> name;  // none: its TmpName is NULL
    QList<TermsRow> rows;      // in RowSrNo order
};

TermsTemplate ReadTermsTemplate(const DbConn& conn, qint64 id);

// The terms grid: column 0 the caption (its tag the term's name), column 1
// the value (TEXT of 500, editable; its tag the row type), the heading row
// hidden; the template's rows, or one empty untagged row when it has none.
// The grid keeps its width (twice column 0's plus 275 twips) and list key.
void FillTermsGrid(ItemGridModel& IC, const QList<TermsRow>& rows);

// What a terms kind's grid is filled by: the template's rows and its name;
// none when there is no template of the id and no rows; a null name
// (TmpName NULL) leaves the box's text as it is.
std::optional<QString> FillTermsFromTemplate(const DbConn& conn, qint64 id, ItemGridModel& IC);

}  // namespace ovik::settings
