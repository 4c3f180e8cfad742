/*
 * Test doubles record the prints and stock calls a document makes in public lists, in call order,
 * for a test to read afterwards. Two helpers turn message boxes into text of one shared layout, so
 * an expected box compares directly with a shown one.
 */
#pragma once

#include "DocumentPrinter.h"
#include "OvikError.h"
#include "StockSettlement.h"
#include "TestEnv.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the report runtime and the stock subsystem would be, as records.
namespace ovik::test {

// PrintFormat installs one by address and resets the printer to null in its destructor body,
// before this member is destroyed.
class RecordingPrinter : public documents::DocumentPrinter {
public:
    struct Printed {
        QString formName, DocSName;
        int destination = 0;
        qint32 rptId = 0;
        QString selection;
        QList<qint32> ids;
        QString caption;
    };
    void PrintOvikDocument(const QString& formName, const QString& DocSName, int destination, qint32 rptId,
                           const QString& selection, const QList<qint32>& ids, const QString& caption) override
    {
        // Raised ahead of the append, so a refused print leaves no entry in printed.
        if (fail) Raise(err::Database, QStringLiteral("Reports"), QStringLiteral("The printer is not ready."));
        // Filled by position: swapping two QString fields of Printed would still compile but mix
        // up their values.
        printed.append({formName, DocSName, destination, rptId, selection, ids, caption});
    }
    QList<Printed> printed;
    bool fail = false;
};

// Refuses every line and keeps only the discards.
class RecordingSettlement : public documents::StockSettlement {
public:
    bool allowed(const documents::SettlementLine&) override { return false; }
    void offer(const documents::SettlementLine&) override {}
    void writePending(const DbConn&, qint64, const documents::LineKeys&) override {}
    // Repeats are kept: discarding 5 twice gives 5, 5.
    void discardPending(qint64 DocID) override { discarded << DocID; }
    QList<qint64> discarded;
};

// A stock subsystem that allows every line and records what it was offered.
class OfferedSettlement : public documents::StockSettlement {
public:
    bool allowed(const documents::SettlementLine&) override { return true; }
    void offer(const documents::SettlementLine& line) override { offers << line; }
    void writePending(const DbConn&, qint64, const documents::LineKeys&) override {}
    void discardPending(qint64) override {}
    QList<documents::SettlementLine> offers;
};

// The boxes shown, each as "text|icon|buttons|title".
inline QStringList boxesShown(const RecordingSink& sink)
{
    QStringList out;
    for (const auto& b : sink.boxes)
        out << QStringLiteral("%1|%2|%3|%4").arg(b.text).arg(int(b.icon)).arg(int(b.buttons)).arg(b.title);
    return out;
}

// The question on closing a modified document, as boxesShown gives it.
inline QString closeQuestionBox()
{
    // Icon and buttons are the enums' integers, as in boxesShown, so renumbering an enum changes
    // both texts alike.
    return QStringLiteral("Do you want to save the changes to this document?|%1|%2|%3")
        .arg(int(MsgIcon::Question))
        .arg(int(MsgButtons::YesNoCancel))
        .arg(AppTitle);
}

}  // namespace ovik::test
