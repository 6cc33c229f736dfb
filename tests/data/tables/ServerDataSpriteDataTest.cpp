/*
 * Checks the image lookups for units, fragments and hero art, which give a path for an id. A miss
 * logs one warning and gives the placeholder of that kind of image, or an empty string where there
 * is none. The first two tests use the shared fixture table, the last a table without
 * placeholders.
 */
#include "data/tables/ServerDataSpriteData.h"

#include <gtest/gtest.h>

#include "data/tables/TableFixture.h"
#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

TEST(ServerDataSpriteDataTest, ImagesByIdentifier) {
    const auto& table = *test::FixtureTables().inputServerDataSpriteData;
    LogCapture log;
    EXPECT_EQ(table.ReadUnitSprite(101), "unit/101");
    EXPECT_EQ(table.ReadFragmentSprite(101), "frag/101");
    EXPECT_EQ(table.ReadUnitTriSprite(602), "tri/602");
    EXPECT_TRUE(log.lines().empty());
}

TEST(ServerDataSpriteDataTest, MissesFallBackToThePlaceholderWithAWarning) {
    const auto& table = *test::FixtureTables().inputServerDataSpriteData;
    LogCapture log;
    // An entry with no image counts as a miss and gets the same warning as an absent id, so a gap
    // in the data still shows up in the log.
    EXPECT_EQ(table.ReadUnitSprite(201), "unit/placeholder");  // an entry without an image
    EXPECT_EQ(table.ReadUnitSprite(777), "unit/placeholder");  // no entry
    EXPECT_EQ(table.ReadFragmentSprite(201), "frag/placeholder");
    EXPECT_EQ(table.ReadUnitTriSprite(101), "");  // hero art has no placeholder
    EXPECT_EQ(log.Count("Server Data SpriteData (unit sprite) unit id: 201, sprite not found"), 1);
    EXPECT_EQ(log.Count("Server Data SpriteData (unit sprite) unit id: 777, sprite not found"), 1);
    EXPECT_EQ(log.Count("Server Data SpriteData (frag sprite) frag id: 201, sprite not found"), 1);
    EXPECT_EQ(log.Count("Server Data SpriteData (UnitTri sprite) unit id: 101, sprite not found"), 1);
}

TEST(ServerDataSpriteDataTest, NoPlaceholderGivesNoImage) {
    ServerDataSpriteData table;
    // The list has an entry, but not for the id asked for, and it must not be used as a
    // substitute.
    table.unitSpriteList = {{101, "unit/101"}};
    LogCapture log;
    EXPECT_EQ(table.ReadUnitSprite(5), "");
    EXPECT_EQ(table.ReadFragmentSprite(5), "");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

} // namespace
} // namespace korvath
