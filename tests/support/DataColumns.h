#pragma once

#include <QtTest>

#include <array>
#include <cstddef>

namespace ovik::test {

// The columns of a table of cases in one call, typed in order:
// addColumns<QString, int>({"name", "count"}).
template <class... T>
void addColumns(const std::array<const char*, sizeof...(T)>& names)
{
    std::size_t i = 0;
    (QTest::addColumn<T>(names[i++]), ...);
}

}  // namespace ovik::test
