#pragma once
// What the tests of report windows share: a field control of a layout,
// the print file a case prints to, the report viewers closed after a case.
#include "TestEnv.h"
#include "frmReportViewerAR.h"
#include "model/Section.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace ovik::test {

// A bound field of the section, one line high.
inline rk::Control& boundField(rk::Section& s, const QString& dataField, double left, double width)
{
    rk::Control& c = s.add(u"DDActiveReports2.Field");
    c.set(u"Left", left);
    c.set(u"Width", width);
    c.set(u"Height", 270);
    c.set(u"DataField", dataField);
    return c;
}

// The case's own print file in dir, not there yet; prints go to it and
// the messages of the case before start afresh.
inline QString printFileOfCase(TestEnv& env, const QTemporaryDir& dir)
{
    env.sink().clear();
    const QString file = dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentTestFunction()));
    QFile::remove(file);
    qputenv("OVIK_PRINT_TO", file.toLocal8Bit());
    return file;
}

// Every report viewer closed and gone.
inline void closeReportViewers()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmReportViewerAR*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace ovik::test
