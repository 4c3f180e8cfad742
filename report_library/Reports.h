#pragma once

#include "Ageing.h"
#include "ListingLayout.h"

// The report classes of the library, one per report id; each builds its
// layout and is the code behind it.
namespace ovik::report_library {

// Receipts statement by party.
class R211003 : public ListingHooks {
public:
    R211003();
    static std::unique_ptr<rk::Report> layout();
    // "Account / Narration": the account with the narration in brackets; nothing without an account.
    static QString accountText(const QVariant& name, const QVariant& narration);

protected:
    void fetchRow(rk::RunContext& ctx) override;
};

// Customer tree: groups by level, their customers under them.
class R211008 : public ListingHooks {
public:
    R211008();
    static std::unique_ptr<rk::Report> layout();
    static QString GrPrefix(int LevelNo);

    void dataInitialize(rk::RunContext& ctx) override;  // ActiveReport_DataInitialize

protected:
    void fetchRow(rk::RunContext& ctx) override;
};

// Age-wise dues receivable, by age slab, then party.
class R211007 : public AgeingHooks {
public:
    R211007();
    static std::unique_ptr<rk::Report> layout();
    // The slab of an age in days; empty below 0.
    static QString GetSlab(long lAge);

    void dataInitialize(rk::RunContext& ctx) override;  // ActiveReport_DataInitialize

protected:
    void fetchRow(rk::RunContext& ctx) override;
};

// The sales register: one row per sales invoice, one column per column of
// the register (TaxType "Sales", as the register column window keeps them).
// A column's figure is that of the invoice's postings under it on the
// register's side (RegSign "S"), the party's own posting (line 0) left
// out, credits adding and debits taking off; with the rounding's column
// "Round Off" after them where an invoice has one, a row adds up to its
// invoice's total.
class R211011 : public ListingHooks {
public:
    R211011();
    static std::unique_ptr<rk::Report> layout();
    // The invoices with their figure in each register column (and in
    // RoundOff, with roundOff), the ordering's columns after them. A name
    // that is no plain identifier or a reserved word goes in double quotes;
    // a name given again is one column; an empty one or a fixed column's is
    // none.
    static QString registerQuery(const QStringList& columns, bool roundOff = false);
    // Each column (its field name and its heading) laid out after the fixed
    // ones: a heading in the page header, its field in the detail, its grand
    // total in the report footer; across the page when they need it.
    static void addRegisterColumns(rk::Report& report, const QList<std::pair<QString, QString>>& columns);

    void initialize(rk::Report& report) override;  // reads the register's columns
};

}  // namespace ovik::report_library
