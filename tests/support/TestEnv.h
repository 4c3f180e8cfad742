#pragma once

#include "DbAdmin.h"
#include "Messages.h"
#include "OvikError.h"
#include "PickList.h"
#include "RunState.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace ovik::test {

// The backend every test runs on: OVIK_TEST_BACKEND ("sqlite", the default,
// or "postgresql"); the PostgreSQL server comes from OVIK_TEST_PGHOST,
// OVIK_TEST_PGPORT and OVIK_TEST_PGUSER.
Backend backend();
ServerSpec server();
ServerSpec serverFor(Backend b);
// Drops the database if it is there, creates it afresh and opens a
// connection to it under connName.
DbConn recreateDatabase(const DbAdmin& admin, const QString& name, const QString& connName);
// The statement that takes a year's table or view away ("TABLE ACCPST"),
// as a year made before it lacks it: with the views built over it on
// PostgreSQL, which refuses to leave them behind (SQLite keeps them, and
// they fail only when read).
QString dropStatement(const DbConn& c, const QString& object);

// Records message boxes and answers them from a script (default: the
// first button).
class RecordingSink : public MessageSink {
public:
    struct Box {
        MsgIcon icon;
        QString title;
        QString text;
        MsgButtons buttons;
    };
    MsgResult messageBox(MsgIcon icon, const QString& title, const QString& text, MsgButtons buttons) override;

    QList<Box> boxes;
    QList<MsgResult> answers;
    void clear() { boxes.clear(); }
    // The texts of the boxes shown, in order.
    QStringList texts() const
    {
        QStringList t;
        for (const Box& b : boxes) t << b.text;
        return t;
    }
};

// The methods the error log names, in order (each report's "Method" line).
QStringList loggedMethods();

// The pick-list window as a script: records what it was asked and answers
// with a fixed choice, or fails as a list whose query the database refuses.
class ScriptedPicker : public FlyListPicker {
public:
    void pick(const FlyListRequest& r) override
    {
        requests << r;
        if (fail) Raise(err::Database, QStringLiteral("SQLite"), QStringLiteral("no such table: TAB_Gone"));
        rs().FlyListKey = key;
        rs().FlyListText = text;
    }
    QList<FlyListRequest> requests;
    QString key, text;
    bool fail = false;
};

// A fresh installation for one test: its own home folder and settings, the
// test backend, a database prefix of its own, the run-time state reset and
// message boxes recorded. Databases made under its prefix are dropped at
// the end.
class TestEnv {
public:
    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    QString home() const { return dir_.path(); }
    QString prefix() const { return prefix_; }
    DbAdmin admin() const { return DbAdmin(server()); }
    RecordingSink& sink() { return sink_; }

    // Creates a database and opens a connection to it under connName.
    DbConn createDatabase(const QString& name, const QString& connName);
    // The same with every table of the year schema in it.
    DbConn createYearDatabase(const QString& name, const QString& connName);
    // A year database opened as cnCompany, as a company log-in leaves it.
    DbConn openCompany(const QString& name = QStringLiteral("DB1"));

private:
    QTemporaryDir dir_;
    QString prefix_;
    QByteArray oldHome_;
    RecordingSink sink_;
    MessageSink* oldSink_ = nullptr;
    QStringList connections_;
};

}  // namespace ovik::test
