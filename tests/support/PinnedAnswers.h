#pragma once

#include <QStringList>
#include <QtTest>

namespace ovik::test {

// A table row's answers against those its callers gave before they shared
// a rule. With OVIK_RECORD set, the answers are printed as the row's list
// too, to pin a caller before it moves.
inline void compareAnswers(const QStringList& got, const QStringList& expected)
{
    if (qEnvironmentVariableIsSet("OVIK_RECORD")) {
        QStringList quoted;
        for (const QString& a : got) quoted << u'"' + a + u'"';
        qInfo().noquote() << "ROW(" << QTest::currentDataTag() << ")" << quoted.join(QStringLiteral(", "));
    }
    QCOMPARE(got, expected);
}

}  // namespace ovik::test
