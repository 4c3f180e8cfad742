#pragma once

#include "BomStore.h"
#include "Inventory.h"
#include "Masters.h"
#include "RecordStore.h"
#include "Session.h"
#include "TestEnv.h"
#include "YearTemplate.h"

#include <QDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

// Items and bills as their dialogs store them, and a year as a signed-in
// user has it, for the bill and costing tests.
namespace bomfix {

inline void item(qint64 id, const QString& name)
{
    modData::StoreRecord(cnCompany(), QStringLiteral("NarrMst"), id,
                         {{QStringLiteral("ItemName"), name}, {QStringLiteral("NarrType"), QStringLiteral("I")}}, true);
}

// A bill making one "Nos" of itemId.
inline void bill(qint64 id, const QString& name, qint64 itemId)
{
    ovik::inventory::BomHeader h;
    h.id = id;
    h.name = name;
    h.itemId = itemId;
    h.quantity = 1;
    h.unit = QStringLiteral("Nos");
    ovik::inventory::SaveBom(cnCompany(), h, true);
}

// A line as the line dialog stores it, with one process (1) when a rate
// is given.
inline void line(qint64 id, qint64 bomId, qint64 itemId, const QString& sign, const QString& unit, const QString& rate = {},
                 const QString& quantity = QStringLiteral("1"))
{
    ovik::inventory::BomLineDetails l;
    l.id = id;
    l.bomId = bomId;
    l.invSign = sign;
    l.itemId = itemId;
    l.itemName = QStringLiteral("Item %1").arg(itemId);
    l.quantity = quantity;
    l.unit = unit;
    if (!rate.isEmpty()) l.rates << ovik::inventory::BomRateRow{1, QString(), QStringLiteral("1"), unit, rate};
    ovik::inventory::SaveBomLine(cnCompany(), l, true, 0);
}

inline int count(const QString& sql)
{
    return cnCompany().scalar(sql).toInt();
}

// The rows of a query, cells joined by "|", numbers as exact decimals.
inline QStringList rows(const QString& sql)
{
    QSqlQuery q = cnCompany().exec(sql);
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            bool number = false;
            v.toString().toDouble(&number);
            cells << (v.isNull() ? QStringLiteral("NULL") : number ? ovik::Decimal::fromVariant(v).toString() : v.toString());
        }
        out << cells.join(u'|');
    }
    return out;
}

// The dialogs a test runs, in the order they open: each step fills one
// and answers for it; a dialog without a step is cancelled. seen: the
// dialogs' titles (or object names).
struct DialogSteps {
    using Step = std::function<int(QDialog&)>;
    QList<Step> steps;
    QStringList seen;

    void install(bool byObjectName = false)
    {
        steps.clear();
        seen.clear();
        ovik::shell::setDialogRunner([this, byObjectName](QDialog& d) {
            seen << (byObjectName ? d.objectName() : d.windowTitle());
            if (steps.isEmpty()) {
                if (auto* cancel = d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))) cancel->click();
                return d.result();
            }
            return steps.takeFirst()(d);
        });
    }
};

// A year made from the template, its windows registered, Admin signed in
// with the System menu item menuId granted (and the items list, for New
// Item...), pick lists answered by picker.
struct Year {
    std::unique_ptr<ovik::test::TestEnv> env;
    ovik::test::ScriptedPicker picker;
    ovik::FlyListPicker* oldPicker = nullptr;

    void open(int menuId)
    {
        env = std::make_unique<ovik::test::TestEnv>();
        ovik::DbConn conn = env->openCompany();
        conn.executeBatch(ovik::YearTemplate::rowsScript());
        ovik::rs().MultiUserLock = true;
        ovik::rs().opt.op_var_ListKey = 123;
        ovik::rs().opt.op_var_QtyScale = 4;
        ovik::masters::registerWindows();
        ovik::inventory::registerWindows();
        // After the windows: the master framework installs the real list.
        picker = ovik::test::ScriptedPicker{};
        oldPicker = ovik::setFlyListPicker(&picker);
        conn.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 3, ?, '111')"), {menuId});
        conn.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 2, 5, '111')"));
        ovik::shell::Session& s = ovik::shell::Session::instance();
        s.signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
        s.openCompany(ovik::shell::YearEntry{.fyid = 1});
        s.chooseModule({1, QStringLiteral("Main")}, ovik::shell::moduleMenuState(conn, 1, 1));
        modData::SetStstUser(QStringLiteral("Admin"), 1);
    }
    void close()
    {
        ovik::shell::WindowRegistry::instance().clear();
        ovik::shell::Session::instance().signOut();
        ovik::shell::setDialogRunner({});
        ovik::setFlyListPicker(oldPicker);
        ovik::rs().MultiUserLock = false;
        env.reset();
    }
    ovik::test::RecordingSink& sink() { return env->sink(); }
    QStringList messages() const { return env->sink().texts(); }
};

}  // namespace bomfix
