#pragma once
// The small table package under tests/fixtures/tables, loaded once and
// shared read-only by the table tests (as worlds share the real tables).

#include <filesystem>

#include "data/tables/TableSet.h"

namespace korvath::test {

// It sits beside these tests, under tests/data/, rather than in the shared fixtures folder.
inline std::filesystem::path TableFixtureDir() {
    return std::filesystem::path(KORVATH_TEST_DATA) / "tables";
}

// Loaded on first use; a fixture that fails to load fails the calling test.
const TableSet& FixtureTables();

} // namespace korvath::test
