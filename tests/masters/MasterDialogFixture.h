#pragma once

#include "RecordStore.h"
#include "Session.h"
#include "TestEnv.h"
#include "YearTemplate.h"

#include <QApplication>
#include <QDialog>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

// A year with its template rows, a signed-in user, scripted pick lists and
// dialogs that return at once; shared by the master dialog tests.
struct MasterDialogFixture {
    // What a new year holds of the masters: the ledgers 1 to 5, the units
    // 1 and 2, the account groups 1 to 6 and the location 1; a user's first
    // record of each takes the id after them.
    static constexpr int kStarterAccounts = 5;
    static constexpr int kStarterUnits = 2;
    static constexpr int kStarterLocations = 1;
    static constexpr int kStarterGroups = 6;

    std::unique_ptr<ovik::test::TestEnv> env;
    ovik::test::ScriptedPicker picker;
    ovik::FlyListPicker* oldPicker = nullptr;

    void init()
    {
        env = std::make_unique<ovik::test::TestEnv>();
        ovik::DbConn c = env->openCompany();
        c.executeBatch(ovik::YearTemplate::rowsScript());
        modData::SetStstUser(QStringLiteral("Admin"), 1);
        picker = ovik::test::ScriptedPicker{};
        oldPicker = ovik::setFlyListPicker(&picker);
        ovik::shell::setDialogRunner([](QDialog& d) { return d.result(); });
    }
    void cleanup()
    {
        ovik::setFlyListPicker(oldPicker);
        ovik::shell::setDialogRunner({});
        env.reset();
    }
    ovik::test::RecordingSink& sink() { return env->sink(); }
    // Picks key and text into row r of a grid through the grid's own list.
    template <class Grid>
    void pickInGrid(Grid& grid, int r, const QString& key, const QString& text)
    {
        picker.key = key;
        picker.text = text;
        grid.SetActiveCell(r, 1);
        grid.setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    }
    // The texts of the message boxes shown so far.
    QStringList messages() const
    {
        QStringList out;
        for (const auto& b : env->sink().boxes) out << b.text;
        return out;
    }
    static QString rowOf(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = cnCompany().exec(sql, binds);
        if (!q.next()) return QStringLiteral("none");
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        return cells.join(u'|');
    }
    static int count(const QString& table)
    {
        return cnCompany().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
};
