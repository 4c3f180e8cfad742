#pragma once

#include "Db.h"
#include "SaveRefused.h"

#include <QList>
#include <QString>
#include <optional>

// Salary heads (TAB_SalHeads): reading, checking, saving and what their
// delete refuses and takes along, without a window.
namespace ovik::payroll {

struct SalHeadDetails {
    qint64 id = 0;
    QString code, name, shortName, headType, calcMethod, calcFormula, applLevel, srNo, payMode, lwpAppl;
};

// The method whose amount is typed into the sheet (the basic pay).
inline const QString kBasicMethod = QStringLiteral("BASIC");
inline const QString kHeadExists = QStringLiteral("This Head already exists.");
inline const QString kHeadUsed = QStringLiteral("Can not Delete. Already Used in Other Masters");

std::optional<SalHeadDetails> ReadSalHead(const DbConn& conn, qint64 id);

// Every head as the formula builder lists it, by id.
struct FormulaHead {
    QString shortName, name, type;
};
QList<FormulaHead> FormulaHeads(const DbConn& conn);

// Whether a head other than id has the name, or the short name (either case).
bool IsDuplicateHeadName(const DbConn& conn, qint64 id, const QString& name);
bool IsDuplicateHeadSName(const DbConn& conn, qint64 id, const QString& shortName);

// The first of the code and the name left empty (heads and grades alike).
std::optional<EmptyBox> FirstEmptyCodeOrName(const QString& code, const QString& name);

// The checks after the code and the name: the short name (filled, free,
// usable as a token) and the formula or fixed amount of its method. Raises
// SaveRefused with the box to mend.
void CheckSalHead(const DbConn& conn, const SalHeadDetails& d);

// The head in one transaction: its ten columns (no formula for the basic
// method, SrNo the leading number), and on a new short name the "[old]"
// tokens of other heads' formulas and of slab conditions renamed with it.
// A name or short name another user took meanwhile is refused; an edit of
// a head that is gone raises; nothing is kept of a failed save.
void SaveSalHead(const DbConn& conn, const SalHeadDetails& d, bool add);

// "" when the head may go, else why not: a formula, a slab condition or a
// stored payroll month names it.
QString SalHeadInUse(const DbConn& conn, qint64 id);
// The links that go with a deleted head (grades', employees').
void DeleteSalHeadLinks(const DbConn& conn, qint64 id);

// The delete of the master list: its refusal and its links.
void registerSalHeadDelete();

}  // namespace ovik::payroll
