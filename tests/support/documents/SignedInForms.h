#pragma once

#include "FormFixture.h"
#include "ItemGrid.h"
#include "ItemGridModel.h"
#include "TestEnv.h"
#include "YearTemplate.h"

#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

// The base of a test of the document windows, derived from after QObject:
// a year made from the template, Asha signed in on a working date with the
// windows registered, pick lists answered from a queue. init() calls
// openYear(), adds the rights and the masters the windows would add, then
// startForms(); cleanup() ends with closeForms().
namespace ovik::test {

using Answer = std::pair<QString, QString>;

// Waits up to half a second for the window to hide or go; true when it did.
template <typename Window>
bool closedSoon(const QPointer<Window>& alive)
{
    for (int i = 0; i < 50 && alive && alive->isVisible(); ++i) QTest::qWait(10);
    return !alive || !alive->isVisible();
}

// Waits up to half a second for the window to be deleted; true when it was.
template <typename Window>
bool deletedSoon(const QPointer<Window>& alive)
{
    for (int i = 0; i < 50 && alive; ++i) QTest::qWait(10);
    return !alive;
}

// The key suffixes of the lists the picker was asked for, in order.
inline QStringList listsAsked(const QueuedPicker& picker)
{
    QStringList out;
    for (const FlyListRequest& r : picker.requests) out << r.strExtraFldName;
    return out;
}

// Item id (name) on line row as the item list leaves it: the cell's text
// and tag, the list's key, then the form's handler after the list.
template <typename Form>
void itemPicked(Form* f, int row, int col, const QString& id, const QString& name)
{
    ItemGridModel& IG = f->IG->model();
    IG.setTextMatrix(row, col, name);
    IG.setCellTag(row, col, id);
    rs().FlyListKey = id;
    f->IG_AfterAutoListShow(row, col);
}

// A list of a form's box as LINKS holds it; fill: it fills a box of its
// parent's (the list of a dependent fill).
struct FormList {
    QString form, field, query;
    bool fill;
};
inline QList<FormList> formLists(const DbConn& c, const QStringList& forms)
{
    const QStringList marks(forms.size(), QStringLiteral("?"));
    QSqlQuery q = c.exec(QStringLiteral("SELECT FormName, FldName, ParentName, Query FROM LINKS WHERE FormName IN (") +
                             marks.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY FormName, FldName"),
                         QVariantList(forms.begin(), forms.end()));
    QList<FormList> out;
    while (q.next())
        out << FormList{q.value(0).toString(), q.value(1).toString(), q.value(3).toString(), !q.value(2).isNull()};
    return out;
}

// What a list shows of each row of its query (the second column, or the
// only one), the query run as given or with parameter.
inline QStringList listShows(const DbConn& c, const QString& query)
{
    QSqlQuery q = c.exec(query);
    const int shown = q.record().count() > 1 ? 1 : 0;
    QStringList out;
    while (q.next()) out << q.value(shown).toString();
    return out;
}
inline QStringList listShows(const DbConn& c, const QString& query, const ListParameter& parameter)
{
    return listShows(c, withParameter(query, parameter));
}

class SignedInForms {
protected:
    // The year's rows in a fresh company; records locked per user.
    void openYear()
    {
        env_ = std::make_unique<TestEnv>();
        c_ = yearWithRows(*env_);
    }
    // Asha signed in on workDate with the document windows registered and
    // the test's own (registerOwn); then the pick lists answered from
    // picker_, after the windows, since the master framework installs the
    // real list.
    void startForms(const QDate& workDate, const std::function<void()>& registerOwn = {})
    {
        startSession(c_, workDate);
        if (registerOwn) registerOwn();
        oldPicker_ = setFlyListPicker(&picker_);
        picker_.requests.clear();
        picker_.answers.clear();
    }
    void closeForms()
    {
        endSession();
        setFlyListPicker(oldPicker_);
        env_.reset();
    }

    // The list key in box, the list answering key and text.
    void pick(QWidget* box, const QString& key, const QString& text)
    {
        picker_.answers << Answer{key, text};
        QTest::keyClick(box, Qt::Key_F12);
    }
    // The list key in a cell of grid, the lists answering in turn.
    void listKeyInCell(ItemGrid* grid, int row, int col, const QList<Answer>& answers)
    {
        grid->SetActiveCell(row, col);
        picker_.answers << answers;
        grid->model().keyDown(Qt::Key_F12, Qt::NoModifier);
    }

    // Save through the form's handler: true when the window went (or hid)
    // and no message stayed. With print, the print question is answered so
    // and left out of the messages.
    template <typename Form>
    bool saveAndWait(Form* f, std::optional<MsgResult> print = std::nullopt)
    {
        QPointer<Form> alive(f);
        if (print) env_->sink().answers = {*print};
        f->cmdSave_Click();
        const bool closed = closedSoon(alive);
        if (print) {
            env_->sink().answers.clear();
            env_->sink().boxes.removeIf([](const auto& b) { return b.text == u"Do You want to take a print?"; });
        }
        return closed && env_->sink().boxes.isEmpty();
    }

    // A value of the document's header analysis, as its analysis window
    // stores it.
    void addAnalysisValue(qint64 DocID)
    {
        c_.exec(QStringLiteral("INSERT INTO AnCatsDoc (DocID, AnCatID, ValueID, Value, DocLevel, ColNo) VALUES (?, 1, 1, "
                               "'North', 'DOC HEADER', 0)"),
                {DocID});
    }
    int analysisValues(qint64 DocID) const
    {
        return c_.scalar(QStringLiteral("SELECT COUNT(*) FROM AnCatsDoc WHERE DocID = ?"), {DocID}).toInt();
    }

    std::unique_ptr<TestEnv> env_;
    DbConn c_;
    QueuedPicker picker_;
    FlyListPicker* oldPicker_ = nullptr;
};

// The window made active with the focus in box from, then the keys of a
// tab-strip test pressed in the focused widget (the window when none),
// each with Ctrl: "R" Right, "L" Left, "1".."9" the digit; "S2"
// Ctrl+Shift+2, "A1" Alt+1 (no Ctrl), "K2" Ctrl and keypad 2. False when
// the window would not become active.
inline bool pressTabKeys(QWidget* window, QWidget* from, const QString& keys)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return false;
    from->setFocus();
    for (const QString& k : keys.split(u' ')) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        const Qt::Key digit = Qt::Key(Qt::Key_0 + k.right(1).toInt());
        if (k == u"R") QTest::keyClick(target, Qt::Key_Right, Qt::ControlModifier);
        else if (k == u"L") QTest::keyClick(target, Qt::Key_Left, Qt::ControlModifier);
        else if (k.startsWith(u'S')) QTest::keyClick(target, digit, Qt::ControlModifier | Qt::ShiftModifier);
        else if (k.startsWith(u'A')) QTest::keyClick(target, digit, Qt::AltModifier);
        else if (k.startsWith(u'K')) QTest::keyClick(target, digit, Qt::ControlModifier | Qt::KeypadModifier);
        else QTest::keyClick(target, Qt::Key(Qt::Key_0 + k.toInt()), Qt::ControlModifier);
    }
    return true;
}

// The pages of the header's tab strip that show, by number ("2": the
// second alone).
template <typename Form>
QString headPagesShown(const Form* f)
{
    QStringList shown;
    for (int i = 0; i < int(std::size(f->frHead)); ++i)
        if (f->frHead[i]->isVisible()) shown << QString::number(i + 1);
    return shown.join(u',');
}

// The keys pressed from box from (pressTabKeys): the strip's tab shown,
// its page alone; with stripFocused, whether the strip has the focus.
template <typename Form>
void checkTabKeys(Form* f, QWidget* from, const QString& keys, int tab, std::optional<bool> stripFocused = {})
{
    QVERIFY(pressTabKeys(f, from, keys));
    QCOMPARE(f->TabHead->currentIndex() + 1, tab);
    QCOMPARE(headPagesShown(f), QString::number(tab));
    if (stripFocused) QCOMPARE(QApplication::focusWidget() == f->TabHead, *stripFocused);
}

// The document's date taken away as no date box can: the check refuses
// with its message, the focus in the date box.
template <typename Form>
void checkRefusedWithoutDate(Form* f, const RecordingSink& sink)
{
    f->document()->header().docDate = QDate();
    QVERIFY(!f->IsValidate());
    QCOMPARE(sink.texts(), QStringList{QStringLiteral("This field can not be empty.")});
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused == f->txtDocDate || f->txtDocDate->isAncestorOf(focused));
}

}  // namespace ovik::test
