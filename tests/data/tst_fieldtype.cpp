/*
 * Checks the two steps between a field's declared type and a statement's parameter: fieldTypeOf
 * reads a type name, and boundValue turns typed text into the QVariant to bind. The name cases
 * vary how strictly the spelling is taken and whether column type names count as well. The value
 * cases compare type, null state and content of the result. Dates that do not exist are tested
 * apart, because the caller chooses between keeping the text and an error. None of the tests opens
 * a database.
 */
#include "Decimal.h"
#include "FieldType.h"
#include "OvikError.h"

#include <QtTest>

using namespace ovik;

// These let QTest keep the enums as data columns. The macro has to stand outside any namespace,
// hence the full names.
Q_DECLARE_METATYPE(ovik::FieldType)
Q_DECLARE_METATYPE(ovik::TypeSpelling)
Q_DECLARE_METATYPE(ovik::TypeAliases)

class TstFieldType : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typeNames_data();
    void typeNames();
    void boundValues_data();
    void boundValues();
    void badDates();
};

void TstFieldType::typeNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TypeSpelling>("spelling");
    QTest::addColumn<TypeAliases>("aliases");
    QTest::addColumn<FieldType>("type");
    // As the rows below show, Exact takes a name as written, AnyCase ignores case, and Loose also
    // ignores blanks and tabs around it.
    const auto exact = TypeSpelling::Exact, anyCase = TypeSpelling::AnyCase, loose = TypeSpelling::Loose;
    const auto none = TypeAliases::None, columns = TypeAliases::ColumnTypes;
    // The record store compares FIELDS types as written.
    QTest::newRow("exact name") << "MONEY" << exact << none << FieldType::Money;
    QTest::newRow("exact: lower case is no name") << "text" << exact << none << FieldType::Other;
    QTest::newRow("exact: no column type") << "datetime" << exact << none << FieldType::Other;
    // The field grid also reads the schema's column types, in lower case only.
    QTest::newRow("exact column type") << "smallint" << exact << columns << FieldType::Int;
    QTest::newRow("exact: upper-case column type") << "NVARCHAR" << exact << columns << FieldType::Other;
    QTest::newRow("exact: blanks count") << "DATE " << exact << columns << FieldType::Other;
    QTest::newRow("any case") << "Amount" << anyCase << none << FieldType::Amount;
    QTest::newRow("any case: blanks count") << " Amount" << anyCase << none << FieldType::Other;
    QTest::newRow("any case column type") << "DATETIME" << anyCase << columns << FieldType::Date;
    QTest::newRow("loose") << " money\t" << loose << none << FieldType::Money;
    QTest::newRow("loose: no column type") << "SMALLINT" << loose << none << FieldType::Other;
    QTest::newRow("loose column type") << " SmallInt " << loose << columns << FieldType::Int;
    QTest::newRow("yes/no") << "y/n" << loose << none << FieldType::YesNo;
    QTest::newRow("unknown") << "VARCHAR" << loose << columns << FieldType::Other;
    QTest::newRow("empty") << "" << loose << columns << FieldType::Other;
}

void TstFieldType::typeNames()
{
    QFETCH(QString, text);
    QFETCH(TypeSpelling, spelling);
    QFETCH(TypeAliases, aliases);
    QFETCH(FieldType, type);
    QCOMPARE(fieldTypeOf(text, spelling, aliases), type);
    // The name given for a type must read back as that type under the strictest rule. Other is
    // left out, since it is also the answer for every unknown text.
    if (type != FieldType::Other)
        QCOMPARE(fieldTypeOf(fieldTypeName(type), TypeSpelling::Exact, TypeAliases::None), type);
}

void TstFieldType::boundValues_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QVariant>("bound");
    QTest::newRow("text kept") << FieldType::Text << " 12 " << QVariant(QStringLiteral(" 12 "));
    QTest::newRow("amount is bound as typed") << FieldType::Amount << "1,234.5" << QVariant(QStringLiteral("1,234.5"));
    // Whole numbers and decimals lose their grouping commas before binding, whereas the amount
    // above keeps its comma and stays text.
    QTest::newRow("whole number") << FieldType::Int << "1,234" << QVariant(qlonglong(1234));
    QTest::newRow("decimal") << FieldType::Decimal << "1,234.56789" << Decimal::parse(QStringLiteral("1234.56789"))->toVariant();
    // 2.123456 is cut between 2.1234 and 56, so it rounds up to 2.1235.
    QTest::newRow("money to four decimals") << FieldType::Money << "2.123456"
                                            << Decimal::parse(QStringLiteral("2.1235"))->toVariant();
    // The day comes first: 05/03 is 5 March.
    QTest::newRow("date") << FieldType::Date << "05/03/2024" << QVariant(QDate(2024, 3, 5));
    // The NULL still carries the date type, which the comparison of type ids below insists on.
    QTest::newRow("blank date is NULL") << FieldType::Date << "  " << QVariant(QMetaType::fromType<QDate>());
}

void TstFieldType::boundValues()
{
    QFETCH(FieldType, type);
    QFETCH(QString, value);
    QFETCH(QVariant, bound);
    const QVariant v = boundValue(type, value, QStringLiteral("F"));
    // QVariants holding different integer types can compare equal, so the type is checked by
    // itself, and so is the null state.
    QCOMPARE(v.typeId(), bound.typeId());
    QCOMPARE(v.isNull(), bound.isNull());
    QCOMPARE(v, bound);
}

void TstFieldType::badDates()
{
    // To compare with, a text that is no date stays as typed and matches none.
    QCOMPARE(boundValue(FieldType::Date, QStringLiteral("31/02/2024"), {}, BadDate::KeepText),
             QVariant(QStringLiteral("31/02/2024")));
    // Stays 0 if nothing is raised, which makes the last comparison fail.
    long number = 0;
    try {
        // Without KeepText the same text raises an error that names the field. It must not roll
        // over into March.
        boundValue(FieldType::Date, QStringLiteral("31/02/2024"), QStringLiteral("DOB"));
    } catch (const OvikException& e) {
        number = e.info().number;
        QVERIFY(e.info().description.contains(QStringLiteral("DOB")));
    }
    QCOMPARE(number, static_cast<long>(err::TypeMismatch));
}

QTEST_GUILESS_MAIN(TstFieldType)
#include "tst_fieldtype.moc"
