#pragma once

#include "Ageing.h"
#include "ListingLayout.h"

// The report classes of the library, one per report id; each builds its
// layout and is the code behind it.
namespace ovik::report_library {

// Customer list, one boxed card per customer.
class R211001 : public ListingHooks {
public:
    R211001();
    static std::unique_ptr<rk::Report> layout();
};

// Sales statement by party.
class R211002 : public ListingHooks {
public:
    R211002();
    static std::unique_ptr<rk::Report> layout();
};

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

// Item-wise sales.
class R211009 : public ListingHooks {
public:
    R211009();
    static std::unique_ptr<rk::Report> layout();
};

// Group-wise customer list.
class R211010 : public ListingHooks {
public:
    R211010();
    static std::unique_ptr<rk::Report> layout();
};

// Invoice-wise outstanding of customers, by customer, oldest first.
class R211004 : public AgeingHooks {
public:
    R211004();
    static std::unique_ptr<rk::Report> layout();
};

// Month-wise sales by party, the age of what is not fully settled.
class R211006 : public AgeingHooks {
public:
    R211006();
    static std::unique_ptr<rk::Report> layout();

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

// The empty reports: five sections, no data, no code behind.
struct R211005 {
    static std::unique_ptr<rk::Report> layout() { return emptyLayout(); }
};
struct R211012 {
    static std::unique_ptr<rk::Report> layout() { return emptyLayout(); }
};
struct R211013 {
    static std::unique_ptr<rk::Report> layout() { return emptyLayout(); }
};

// The customers' groups joined to them, each column name once (both carry TabSrNo).
QString customerTreeQuery();

}  // namespace ovik::report_library
