#include "Grid.h"
#include "TestEnv.h"

#include <QtTest>

class TstTrellow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void starts()
    {
        Trellow::Grid g;
        QCOMPARE(g.Rows(), 1);
    }
};

QTEST_MAIN(TstTrellow)
#include "tst_trellow.moc"
