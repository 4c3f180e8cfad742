#pragma once

#include "CatalogueBuilder.h"
#include "Decimal.h"
#include "DocumentView.h"
#include "ItemGridModel.h"
#include "PickListForms.h"
#include "TestEnv.h"
#include "TradeDocument.h"
#include "YearTemplate.h"

#include <QStringList>
#include <memory>

// An open document of type II over plain models, for the engine's rules.
namespace ovik::documents::test {

using NumberBox = ovik::PlainDocNoBox;

using NoFields = ovik::NoFieldRows;

// The form as a table of answers: each list asked for is recorded with its
// key suffix, parameter, start text and caption, and answered with the
// next scripted pick (none left: Cancel).
class AnswersView : public DocumentView {
public:
    struct Asked {
        QObject* control;
        QString keySuffix;
        QString param;  // the value, or the condition's SQL
        QString startText;
        QString caption;
    };
    PickResult openList(QObject* control, const QString& keySuffix, const ListParameter& param,
                        const QString& startText, const QString& caption) override
    {
        const QString* value = std::get_if<QString>(&param);
        asked.append({control, keySuffix, value ? *value : std::get<ListCondition>(param).sql(), startText, caption});
        return answers.isEmpty() ? PickResult{} : answers.takeFirst();
    }
    void focusControl(const QString& name) override { focused << name; }
    void setCurrentCell(const QString&, int, int) override {}

    QList<PickResult> answers;
    QList<Asked> asked;
    QStringList focused;
};

// Line columns of type II: 0 SrNo, 1 Narration, 2 Batch, 3 Quantity,
// 4 Unit, 5 Rate, 6 Amount ([Quantity]*[Rate]), 7 Remark.
enum Col { cNarration = 1, cBatch = 2, cQuantity = 3, cUnit = 4, cRate = 5, cAmount = 6 };

struct OpenDocument {
    ItemGridModel IG, IC;
    NoFields fields;
    NumberBox number;
    std::unique_ptr<TradeDocument> doc;

    OpenDocument(const DbConn& c, const QString& kind = QStringLiteral("II"), int lines = 4)
    {
        IG.InitNewGrid();
        IC.InitNewGrid();
        doc = std::make_unique<TradeDocument>(TradeDocKinds::get(kind), QStringLiteral("II"), 1, true, IG, IC, fields,
                                              number);
        SetLists(*doc, c, 123, 6000);
        for (int i = 1; i < lines; ++i) IG.AddRow(i + 1);
    }
    void line(int row, const QString& item, const QString& qty, const QString& rate)
    {
        IG.setTextMatrix(row, cNarration, item);
        IG.setTextMatrix(row, cQuantity, qty);
        IG.setTextMatrix(row, cRate, rate);
    }
};

// A company year with the template's rows and type II.
inline DbConn openYear(ovik::test::TestEnv& env)
{
    DbConn c = env.openCompany();
    c.executeBatch(YearTemplate::rowsScript());
    // The case's own type II in place of the template's types.
    c.exec(QStringLiteral("DELETE FROM DOCMST"));
    ovik::test::CatalogueBuilder(c).docType({1, "II", "MANUAL", "AUTO", "MANUAL", QVariant(), QVariant(), "/"});
    return c;
}

// A charge-template row: name|type|method|rate|formula|roundTo|roundBy|sRegCol
// (an empty register column stored as NULL).
inline void storeTemplate(const DbConn& c, qint64 id, const QString& name, const QStringList& rows)
{
    auto amount = [](const QString& t) { return QVariant::fromValue(*Decimal::parse(t.isEmpty() ? QStringLiteral("0") : t)); };
    c.execute(QStringLiteral("INSERT INTO TAB_Charges (TabSrNo, TemplateName, TmplStatus) VALUES (?, ?, 'ACTIVE')"),
              {id, name});
    int sr = 0;
    for (const QString& r : rows) {
        const QStringList v = r.split(u'|');
        const QString reg = v.value(7);
        c.execute(QStringLiteral("INSERT INTO ChargeTmpls (TmplID, RowSrNo, RowName, RowCaption, RowType, RowMethod, "
                                 "RowRate, RowRoundOffTo, RowRoundOffValue, RowFormula, RowSRCol, RowPRCol, RowSAccID, "
                                 "RowPAccID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, ++sr, v.value(0), v.value(0), v.value(1), v.value(2),
                   amount(v.value(3)), v.value(5), amount(v.value(6)), v.value(4),
                   reg.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(reg),
                   QVariant(QMetaType(QMetaType::QString)), 300 + sr, 0});
    }
}

}  // namespace ovik::documents::test
