/*
 * Checks the two skin lookups of the album table by unit ID, for a unit with a record and for one
 * without.
 */
#include "data/tables/ServerDataAlbum.h"

#include <gtest/gtest.h>

#include "data/tables/TableFixture.h"
#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

TEST(ServerDataAlbumTest, SkinsOfAUnit) {
    const auto& table = *test::FixtureTables().inputServerDataAlbum;
    EXPECT_EQ(table.ReadUnitSkinCount(101), 2);
    // Bound as a reference on purpose; a copy here would make the address check below fail.
    const auto& skins = table.ReadUnitSkinList(101);
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins[1].skinName, "Winter Coat");
    // The table's own list, not a copy.
    EXPECT_EQ(&skins, &table.unitAlbumDataList[0].unitSkins);
}

TEST(ServerDataAlbumTest, UnitWithoutAlbumRecordWarns) {
    const auto& table = *test::FixtureTables().inputServerDataAlbum;
    LogCapture log;
    EXPECT_EQ(table.ReadUnitSkinCount(201), 0);
    // A missing unit still gives a list, an empty one, so callers can loop without a check. Each
    // lookup logs its own warning.
    EXPECT_TRUE(table.ReadUnitSkinList(201).empty());
    EXPECT_EQ(log.Count("Server Data album, read unit skin count: does not have unit of id: 201"), 1);
    EXPECT_EQ(log.Count("Server Data album, read unit skin list: does not have unit of id: 201"), 1);
}

} // namespace
} // namespace korvath
