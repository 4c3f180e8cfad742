#pragma once

#include "CatalogueBuilder.h"
#include "DbAdmin.h"

namespace ovik::test {

// What a year's menus and sign-in read of its catalogue: the modules
// Accounts (1), Inventory (2) and a hidden one (3), the other masters 1 to
// 5, the masters Items, Units and "Brands of Goods" and the enabled type
// "II" (1); the rest is the test's own.
inline void signInCatalogue(const DbConn& y)
{
    DbAdmin::executeDdl(y, QStringLiteral(
        "INSERT INTO MODs VALUES (1, 'Accounts', 1);"
        "INSERT INTO MODs VALUES (2, 'Inventory', 1);"
        "INSERT INTO MODs VALUES (3, 'Hidden module', 0);"
        "INSERT INTO OTHMST VALUES (1, 'Groups', '&Groups', 1, 'Admin');"
        "INSERT INTO OTHMST VALUES (2, 'ExciseSlabs', 'Excise Slabs', 1, 'Admin');"
        "INSERT INTO OTHMST VALUES (3, 'PriceCategories', 'Price Categories', 1, 'System');"
        "INSERT INTO OTHMST VALUES (4, 'Costing', 'Costing', 1, 'Admin');"
        "INSERT INTO OTHMST VALUES (5, 'DocSettings', 'Document Settings', 0, 'System');"
        "INSERT INTO RPTMST (RPTID, RptCaption) VALUES (7, 'Sales Register')"));
    const CatalogueBuilder b(y);
    b.master({.lstName = "Items", .table = "Items", .caption = "Items", .index = 1});
    b.master({.lstName = "Units", .table = "Units", .caption = "Units", .index = 2});
    b.master({.lstName = "Brands", .table = "Brands", .caption = "Brands of Goods", .index = 3});
    b.docType({.id = 1,
               .sname = "II",
               .start = QVariant(),
               .txnType = QVariant(),
               .formType = QVariant(),
               .name = "Sales Invoice",
               .more = {{"DocEnable", 1}}});
}

}  // namespace ovik::test
