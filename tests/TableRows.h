// Rows of test tables are known by their names: each row carries one as `name`.
// RowName names an instantiated test after its row, and PrintTo stands the name for the row in a
// failure message instead of a dump of the row's bytes.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

template <typename Row>
concept NamedRow = requires(const Row& row)
{
    std::string(row.name);
};

template <NamedRow Row> std::string nameOfRow(const Row& row)
{
    return std::string(row.name);
}

// The name generator of INSTANTIATE_TEST_SUITE_P.
inline constexpr auto RowName = [](const auto& info) { return nameOfRow(info.param); };

// GoogleTest finds PrintTo by argument-dependent lookup in the row's own namespace. Tests keep their
// rows in the unnamed namespace of their file, which this block joins.
namespace {

template <NamedRow Row> void PrintTo(const Row& row, std::ostream* os)
{
    *os << nameOfRow(row);
}

} // namespace
