/*
 * Exercises the album of owned units through its add, read, change and remove calls. The fixture
 * gives the tests unit 101 at level 3 and unit 401 at level 1 with skins 0 and 2, and a log
 * capture separates the calls that warn from the silent ones. An unknown unit yields false or a
 * neutral value.
 */
#include "data/save/DataAlbum.h"

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

class DataAlbumTest : public testing::Test {
protected:
    DataAlbumTest() {
        album_.AddUnit(101, 3);
        album_.AddUnit(401, 1);
        // Index 1 is unit 401, because units are appended in the order they are added.
        album_.unitData[1].currentUnitSkin = 2;
        album_.unitData[1].unlockedUnitSkin = {0, 2};
    }
    DataAlbum album_;
    LogCapture log_;
};

TEST_F(DataAlbumTest, AddUnitAppendsAtTheBaseSkinOnce) {
    EXPECT_TRUE(album_.AddUnit(602, -4));
    EXPECT_EQ(album_.unitData.back(), (DataAlbum::unitDataStruct{602, 0, 0, {0}})) << "the level is at least 0";
    // The repeated add leaves the stored level at 3 instead of taking 9.
    EXPECT_FALSE(album_.AddUnit(101, 9));
    EXPECT_EQ(album_.ReadUnitLevel(101), 3);
    EXPECT_EQ(album_.unitData.size(), 3u);
}

TEST_F(DataAlbumTest, LevelChanges) {
    // 3 - 5 would be -2, so the level stops at 1, whereas AddUnit accepts a level of 0.
    EXPECT_TRUE(album_.AddUnitLevel(101, -5));
    EXPECT_EQ(album_.ReadUnitLevel(101), 1) << "adding never goes below level 1";
    EXPECT_TRUE(album_.AddUnitLevel(101, 4));
    EXPECT_EQ(album_.ReadUnitLevel(101), 5);
    EXPECT_FALSE(album_.AddUnitLevel(999, 1));

    EXPECT_TRUE(album_.ModifyUnitLevel(101, 12));
    EXPECT_EQ(album_.ReadUnitLevel(101), 12);
    EXPECT_FALSE(album_.ModifyUnitLevel(999, 2));
    EXPECT_TRUE(log_.lines().empty());
    // Assigning refuses instead of clamping, and zero is refused like a negative level.
    for (int32_t level : {0, -3}) {
        EXPECT_FALSE(album_.ModifyUnitLevel(101, level));
        EXPECT_EQ(album_.ReadUnitLevel(101), 12);
    }
    EXPECT_EQ(log_.Count("Cannot assign negative level to unit"), 2);
}

TEST_F(DataAlbumTest, UnitsNotOwnedReadAsNeutralValues) {
    EXPECT_FALSE(album_.ContainUnit(999));
    EXPECT_EQ(album_.ReadUnitLevel(999), 0);
    EXPECT_TRUE(log_.lines().empty()) << "reading a level does not warn";

    EXPECT_EQ(album_.ReadCurrentSkin(999), 0);
    EXPECT_EQ(album_.ReadUnlockedSkinList(999), std::vector<int32_t>{0});
    EXPECT_FALSE(album_.ReadSkinUnlocked(999, 0));
    // One warning comes from each of the three skin readers above.
    EXPECT_EQ(log_.Count("User Data Album: User does not have unit of id: 999"), 3);
}

TEST_F(DataAlbumTest, SkinsOfOwnedUnits) {
    EXPECT_EQ(album_.ReadCurrentSkin(401), 2);
    EXPECT_EQ(album_.ReadUnlockedSkinList(401), (std::vector<int32_t>{0, 2}));
    EXPECT_TRUE(album_.ReadSkinUnlocked(401, 2));
    EXPECT_FALSE(album_.ReadSkinUnlocked(401, 1));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(DataAlbumTest, RemovingUnits) {
    EXPECT_TRUE(album_.RemoveUnit(101));
    EXPECT_FALSE(album_.RemoveUnit(101));
    EXPECT_FALSE(album_.ContainUnit(101));
    EXPECT_TRUE(album_.ContainUnit(401));
    album_.DebugDeleteAllUnit();
    EXPECT_TRUE(album_.unitData.empty());
}

} // namespace
} // namespace korvath
