#include "modTally.h"
#include <QtTest>
class TstTally : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fixedRequests() { QVERIFY(modTally::CompanyListRequest().endsWith("</ENVELOPE>\r\n")); }
};
QTEST_MAIN(TstTally)
#include "tst_tally.moc"
