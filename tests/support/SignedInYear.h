#pragma once

// Header only: for programs that link shell/ (and masters/).
#include "Masters.h"
#include "RunState.h"
#include "Session.h"
#include "TestEnv.h"
#include "YearTemplate.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <memory>

namespace ovik::test {

inline int queryCount(const QString& sql)
{
    return cnCompany().scalar(sql).toInt();
}

// The rows of a query, cells joined by "|", numbers as exact decimals.
inline QStringList queryRows(const QString& sql)
{
    QSqlQuery q = cnCompany().exec(sql);
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            bool number = false;
            v.toString().toDouble(&number);
            cells << (v.isNull() ? QStringLiteral("NULL") : number ? Decimal::fromVariant(v).toString() : v.toString());
        }
        out << cells.join(u'|');
    }
    return out;
}

// A list's rows, cells joined by "|".
inline QStringList listRows(const QAbstractItemView& list)
{
    QStringList out;
    const QAbstractItemModel* m = list.model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int col = 0; col < m->columnCount(); ++col) cells << m->index(r, col).data().toString();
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

// A year made from the template, the masters' windows and the folder's own
// (registerOwn) registered, Admin signed in with the System menu item
// menuId granted (and the items list), pick lists answered by picker.
struct SignedInYear {
    std::unique_ptr<TestEnv> env;
    ScriptedPicker picker;
    FlyListPicker* oldPicker = nullptr;

    void open(int menuId, const std::function<void()>& registerOwn)
    {
        env = std::make_unique<TestEnv>();
        DbConn conn = env->openCompany();
        conn.executeBatch(YearTemplate::rowsScript());
        rs().MultiUserLock = true;
        rs().opt.op_var_ListKey = 123;
        rs().opt.op_var_QtyScale = 4;
        masters::registerWindows();
        registerOwn();
        // After the windows: the master framework installs the real list.
        picker = ScriptedPicker{};
        oldPicker = setFlyListPicker(&picker);
        conn.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 3, ?, '111')"), {menuId});
        conn.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) VALUES (1, 1, 2, 5, '111')"));
        shell::Session& s = shell::Session::instance();
        s.signIn({1, QStringLiteral("Admin"), QStringLiteral("111111111")});
        s.openCompany(shell::YearEntry{.fyid = 1});
        s.chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(conn, 1, 1));
        modData::SetStstUser(QStringLiteral("Admin"), 1);
    }
    void close()
    {
        shell::WindowRegistry::instance().clear();
        shell::Session::instance().signOut();
        shell::setDialogRunner({});
        setFlyListPicker(oldPicker);
        rs().MultiUserLock = false;
        env.reset();
    }
    RecordingSink& sink() { return env->sink(); }
    QStringList messages() const { return env->sink().texts(); }
};

}  // namespace ovik::test
