/*
 * Loads the fixture package once, on the first call, and gives each caller the same set. The
 * checks run on every call, so a bad package fails each test that uses it.
 */
#include "data/tables/TableFixture.h"

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"

namespace korvath::test {

const TableSet& FixtureTables() {
    static const TableSet tables = [] {
        LogCapture quiet;
        return LoadTables(TableFixtureDir());
    }();
    EXPECT_TRUE(tables.ok()) << (tables.errors.empty() ? "" : tables.errors.front());
    EXPECT_TRUE(tables.warnings.empty()) << tables.warnings.front();
    return tables;
}

} // namespace korvath::test
