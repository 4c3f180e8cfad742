#pragma once

#include "SignedInForms.h"
#include "TestEnv.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QtTest>

// Pieces of the cases every kind's window runs alike: a row a kind, the
// tab keys' table, the window made active, a refused Save, the focus
// after it; in FormCases, the year with its masters, the item cell's
// lists and the check without a date.
namespace ovik::test {

// A "code" column, one row a kind, named by the kind.
inline void kindRows(const QStringList& kinds)
{
    QTest::addColumn<QString>("code");
    for (const QString& k : kinds) QTest::newRow(qPrintable(k)) << k;
}

// The columns of a tab-keys table: the keys pressed (pressTabKeys), the
// tab shown after them, whether the strip then has the focus.
inline void tabKeyColumns()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("focus");
}

// The row's keys pressed from box from (checkTabKeys).
template <typename Form>
void checkTabKeyRow(Form* f, QWidget* from)
{
    QFETCH(QString, keys);
    QFETCH(int, tab);
    QFETCH(bool, focus);
    checkTabKeys(f, from, keys, tab, focus);
}

// The window active, as a user's click makes it; false when it would not
// become so.
inline bool activated(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Save pressed with the focus on it: the window stays with the one
// message told.
template <typename Form>
void checkSaveRefused(Form* f, const RecordingSink& sink, const QString& told)
{
    f->cmdSave->setFocus();
    QPointer<Form> alive(f);
    f->cmdSave_Click();
    QTest::qWait(20);
    QVERIFY(alive && alive->isVisible());
    QCOMPARE(sink.texts(), QStringList{told});
}

// The focus in the box named focus or inside it; "" for Save.
template <typename Form>
void checkFocusOn(Form* f, const QString& focus)
{
    QWidget* focused = QApplication::focusWidget();
    QWidget* box = focus.isEmpty() ? static_cast<QWidget*>(f->cmdSave) : f->template findChild<QWidget*>(focus);
    QVERIFY(box);
    QVERIFY2(focused == box || box->isAncestorOf(focused), qPrintable(focused ? focused->objectName() : QString()));
}

// The signed-in forms fixture with the pieces that open its year, pick
// and key in.
class FormCases : protected SignedInForms {
protected:
    // A year made from the template, Asha granted the types of kinds, the
    // masters' rows written (SQL statements, in turn).
    void openYearWith(const QStringList& kinds, const QStringList& rows)
    {
        openYear();
        QVERIFY(grantDocTypes(c_, kinds));
        for (const QString& sql : rows) c_.exec(sql);
    }
    // groups: the narration groups' setting; answers: the lists' answers
    // in turn; lists: the key suffixes asked, in order; cell: text|tag of
    // the item cell afterwards.
    static void itemCellColumns()
    {
        QTest::addColumn<bool>("groups");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<QString>("cell");
    }
    // The row's groups set, f opened by open, its line 1 holding Bolt (7),
    // the list key pressed in the line's item cell col and the row's answers
    // given: the lists asked are the row's.
    template <typename Form, typename Open>
    void listItemCell(Form*& f, Open open, int col)
    {
        QFETCH(bool, groups);
        QFETCH(QList<Answer>, answers);
        rs().opt.op_var_NarrationGroupSelection = groups;
        f = open();
        QVERIFY(f);
        ItemGridModel& IG = f->IG->model();
        IG.setTextMatrix(1, col, QStringLiteral("Bolt"));
        IG.setCellTag(1, col, QStringLiteral("7"));
        listKeyInCell(f->IG, 1, col, answers);
        QFETCH(QStringList, lists);
        QCOMPARE(listsAsked(picker_), lists);
    }
    // f made active, its party picked and its date taken away: refused
    // (checkRefusedWithoutDate).
    template <typename Form>
    void checkRefusedWithPartyWithoutDate(Form* f, const QString& partyKey, const QString& partyName)
    {
        QVERIFY(activated(f));
        pick(f->txtPartyName, partyKey, partyName);
        checkRefusedWithoutDate(f, env_->sink());
    }
    // Line 2 entered: line 1's item cell holds the row's text and tag.
    template <typename Form>
    void checkItemCellLeft(Form* f, int col)
    {
        f->IG->SetActiveCell(2, col);
        QFETCH(QString, cell);
        const ItemGridModel& IG = f->IG->model();
        QCOMPARE(IG.TextMatrix(1, col) + u'|' + IG.CellTag(1, col), cell);
    }
};

}  // namespace ovik::test
