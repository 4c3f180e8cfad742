/*
 * Keeps the installed data provider and implements the row cursors a report reads its data
 * through. A cursor starts before its first row, so next() must succeed before value() gives
 * anything but an invalid value. Lookups by column name go through the base class, which finds the
 * index and then calls the derived value(int).
 */
#include "data/DataProvider.h"

#include <QSqlField>
#include <QSqlRecord>

namespace rk {

RecordCursor::~RecordCursor() = default;
DataProvider::~DataProvider() = default;

bool RecordCursor::isNumber(int) const { return false; }

int RecordCursor::indexOf(QStringView column) const
{
    // The folded names are kept after the first lookup, so a cursor's columns must not change
    // later.
    if (folded_.empty()) {
        const QStringList c = columns();
        folded_.reserve(size_t(c.size()));
        for (const QString& s : c) folded_.push_back(s.toCaseFolded());
    }
    const QString want = column.toString().toCaseFolded();
    // When two names differ only in case, the first column wins.
    for (size_t i = 0; i < folded_.size(); ++i)
        if (folded_[i] == want) return int(i);
    return -1;
}

QVariant RecordCursor::value(QStringView column) const
{
    const int i = indexOf(column);
    return i < 0 ? QVariant() : value(i);
}

namespace {
DataProvider* g_provider = nullptr;
}

void setDataProvider(DataProvider* provider) { g_provider = provider; }
DataProvider* dataProvider() { return g_provider; }

SqlCursor::SqlCursor(QSqlQuery query) : query_(std::move(query))
{
    const QSqlRecord r = query_.record();
    for (int i = 0; i < r.count(); ++i) {
        columns_ << r.fieldName(i);
        const int t = r.field(i).metaType().id();
        // The flag comes from the column's type and not from a row's value, so a null leaves it
        // unchanged.
        numbers_.push_back(t == QMetaType::Int || t == QMetaType::UInt || t == QMetaType::LongLong || t == QMetaType::ULongLong ||
                           t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Short || t == QMetaType::UShort);
    }
}

bool SqlCursor::isNumber(int index) const { return index >= 0 && size_t(index) < numbers_.size() && numbers_[size_t(index)]; }

bool SqlCursor::next()
{
    onRow_ = query_.next();
    return onRow_;
}

QVariant SqlCursor::value(int index) const
{
    if (!onRow_ || index < 0 || index >= columns_.size()) return QVariant();
    return query_.value(index);
}

ListCursor::ListCursor(QStringList columns, std::vector<QVariantList> rows)
    : columns_(std::move(columns)), rows_(std::move(rows))
{
}

bool ListCursor::next()
{
    // at_ stops at the row count, so calls past the end keep returning false: with two rows it
    // goes -1, 0, 1, 2 and stays there.
    if (at_ < qsizetype(rows_.size())) ++at_;
    return at_ < qsizetype(rows_.size());
}

QVariant ListCursor::value(int index) const
{
    if (at_ < 0 || at_ >= qsizetype(rows_.size())) return QVariant();
    const QVariantList& r = rows_[size_t(at_)];
    return index >= 0 && index < r.size() ? r[index] : QVariant();
}

}  // namespace rk
