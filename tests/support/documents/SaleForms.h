#pragma once

#include "Db.h"
#include "DocumentPrinter.h"
#include "RecordingHooks.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QtTest>
#include <initializer_list>

// What the pump's sale windows (fuel, counter and meter sales) share in
// their tests: the masters, the layout's checks, the print format.
namespace ovik::test {

// What the masters' windows add for a pump: the location 3 "Pump One" and
// the item 7 "Diesel" (sales account 2, register column "Sales") at
// dieselRate a litre under price category 52; with service, the narration
// 8 "Service" too.
inline void pumpMasters(const DbConn& c, double dieselRate, bool service)
{
    c.exec(QStringLiteral("INSERT INTO TAB_Locations (TabSrNo, LocName) VALUES (3, 'Pump One')"));
    c.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID, SRegCol) VALUES "
                          "(7, 'Diesel', 'I', 2, 'Sales')"));
    if (service)
        c.exec(QStringLiteral("INSERT INTO TAB_NarrMst (TabSrNo, ItemName, NarrType, SAccID, SRegCol) VALUES "
                              "(8, 'Service', 'N', 2, 'Sales')"));
    c.execute(QStringLiteral("INSERT INTO ITEMRates (ItemID, PrcCatID, UnitName, Rate, DefaultFlag) VALUES "
                             "(7, 52, 'Ltr', ?, 'Y')"),
              {dieselRate});
}

// The object names of those of widgets that window shows.
inline QStringList shownOf(const QWidget* window, std::initializer_list<QWidget*> widgets)
{
    QStringList shown;
    for (QWidget* w : widgets)
        if (w->isVisibleTo(window)) shown << w->objectName();
    return shown;
}

// Those of texts that no label window shows reads.
inline QStringList labelsNotShown(const QWidget* window, const QStringList& texts)
{
    QStringList labels;
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisibleTo(window)) labels << l->text();
    QStringList missing;
    for (const QString& t : texts)
        if (!labels.contains(t)) missing << t;
    return missing;
}

// The type DocSName printed in format 4 (with parameters, when given) on
// a recording printer, for the scope.
class PrintFormat {
public:
    PrintFormat(const DbConn& c, const QString& DocSName, const QString& parameters = {})
    {
        if (parameters.isEmpty())
            c.execute(QStringLiteral("UPDATE DOCMST SET DocRptID = 4 WHERE DocSName = ?"), {DocSName});
        else
            c.execute(QStringLiteral("UPDATE DOCMST SET DocRptID = 4, DocRPTPrmName = ? WHERE DocSName = ?"),
                      {parameters, DocSName});
        documents::setDocumentPrinter(&printer);
    }
    ~PrintFormat() { documents::setDocumentPrinter(nullptr); }
    PrintFormat(const PrintFormat&) = delete;
    PrintFormat& operator=(const PrintFormat&) = delete;

    RecordingPrinter printer;
};

// Print clicked on a form whose save is refused: "kept|printed|messages",
// "kept|0|This field can not be empty." when the window stayed, nothing
// printed and the save's message shown.
template <typename Form>
QString printRefused(Form* f, const RecordingPrinter& printer, const RecordingSink& sink)
{
    QPointer<Form> alive(f);
    QTest::mouseClick(f->cmdPrint, Qt::LeftButton);
    QTest::qWait(20);
    return QStringList{alive && alive->isVisible() ? QStringLiteral("kept") : QStringLiteral("gone"),
                       QString::number(printer.printed.size()), sink.texts().join(u';')}
        .join(u'|');
}

}  // namespace ovik::test
