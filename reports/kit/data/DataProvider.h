#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace rk {

// What a data control asks for: where (its connection string) and what (its
// query), and the report's document name, for the provider's messages.
struct DataControlSpec {
    QString connectionString;
    QString source;
    QString report;
};

// The rows of one data control, read once, front to back. Columns are
// found by name whatever their case; a column the cursor lacks gives an
// empty (invalid) value, as a field bound in a new design must print.
class RecordCursor {
public:
    virtual ~RecordCursor();
    virtual bool next() = 0;  // false at the end of the data
    virtual QStringList columns() const = 0;
    virtual QVariant value(int index) const = 0;
    // Whether a column holds numbers, even where its values come as text
    // (exact decimals on PostgreSQL); false when the cursor cannot tell.
    virtual bool isNumber(int index) const;
    // -1 when the cursor has no such column.
    int indexOf(QStringView column) const;
    QVariant value(QStringView column) const;

private:
    mutable std::vector<QString> folded_;  // columns() in lower case, made on first use
};

// Opens the cursor of a data control. The application installs one; the
// kit never opens a database itself.
class DataProvider {
public:
    virtual ~DataProvider();
    virtual std::unique_ptr<RecordCursor> open(const DataControlSpec& spec) = 0;
};

// The installed provider (not owned); null when none is.
void setDataProvider(DataProvider* provider);
DataProvider* dataProvider();

// The stock cursor over an executed query, read forward only. A row the
// database fails to give raises KitError (DataFailed).
class SqlCursor : public RecordCursor {
public:
    explicit SqlCursor(QSqlQuery query);
    bool next() override;
    QStringList columns() const override { return columns_; }
    QVariant value(int index) const override;
    bool isNumber(int index) const override;
    using RecordCursor::value;

private:
    QSqlQuery query_;
    QStringList columns_;
    std::vector<bool> numbers_;
    bool onRow_ = false;
};

// A cursor over rows held in memory (hooks that compose their rows, tests).
class ListCursor : public RecordCursor {
public:
    ListCursor(QStringList columns, std::vector<QVariantList> rows);
    bool next() override;
    QStringList columns() const override { return columns_; }
    QVariant value(int index) const override;
    using RecordCursor::value;

private:
    QStringList columns_;
    std::vector<QVariantList> rows_;
    qsizetype at_ = -1;
};

}  // namespace rk
