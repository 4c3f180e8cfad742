#pragma once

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
