/*
 * Pins the JSON form of the save records: member names, order, defaults, and the messages for
 * input that does not fit. Two helpers carry most tests, one turning a record into text and the
 * other filling a new record from text. Reading returns a fault string that is empty on success. A
 * change to an expected text here means that files already saved may be read differently.
 */
#include "data/save/SaveJson.h"

#include <functional>

#include <gtest/gtest.h>

#include "data/save/UserDataProcessor.h"

namespace korvath {
namespace {

template <class R>
std::string Dumped(const R& record) { return SaveJson::Dump(SaveJson::Write(record)); }

// Starts from a default-constructed record, so members absent from the text show their defaults. A
// fault fails the test but the record is still returned.
template <class R>
R Parsed(const char* text) {
    R record;
    EXPECT_EQ(SaveJson::Read(record, SaveJson::Json::parse(text)), "");
    return record;
}

// The file format of every record: compact, members in the record's order,
// private fields included, the new-record defaults.
TEST(SaveJsonTest, NewRecordsWriteEveryMemberInOrder) {
    // The records have different types, so each row hides its own behind a function returning the
    // text. The strings are compared whole, so a renamed, reordered or added member fails its row.
    const struct {
        const char* record;
        std::function<std::string()> dump;
        const char* json;
    } cases[] = {
        {"DataUser", [] { return Dumped(DataUser{}); },
         R"({"userID":"","userExp":0,"stageProgress":-24,"lastLoginTime":""})"},
        {"DataAlbum", [] { return Dumped(DataAlbum{}); }, R"({"unitData":[]})"},
        {"DataInventory", [] { return Dumped(DataInventory{}); },
         R"({"coin":0,"gem":0,"commonFragCount":0,"explorePassCount":0,"trainingPassCount":0,"fragmentData":[],)"
         R"("timeGatedLootBoxIDList":[],"timeGatedLootBoxOpener_BoxID":[-1,-1,-1,-1,-1],)"
         R"("timeGatedLootBoxOpener_CompleteTime":["","","","",""]})"},
        {"DataBuildings", [] { return Dumped(DataBuildings{}); },
         R"({"buildingDataList":[],"lastAfkRewardClaimTime":""})"},
        {"DataMission", [] { return Dumped(DataMission{}); },
         R"({"todayMissionList":[],"completedMissionIDList":[],"obtainedRewardMissionIDList":[],"lastMissionTime":""})"},
        {"DataShop", [] { return Dumped(DataShop{}); },
         R"({"dailyFragData":[],"purchasedDailyFrag":[],"lastFragRefreshTime":"","iapPackPurchaseCountList":[],)"
         R"("normalGachaCount":0,"lastNormalGachaRefreshTime":""})"},
        {"DataEvents", [] { return Dumped(DataEvents{}); },
         R"({"lastDailyEventsRefreshTime":"","exploreDailyEntryTimes":3,"trainingDailyEntryTimes":3})"},
        {"DataDailyLoginReward", [] { return Dumped(DataDailyLoginReward{}); },
         R"({"lastDailyLoginRewardObtainTime":"","dailyLoginRewardObtainedDayCount":0})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(c.dump(), c.json);
    }
}

TEST(SaveJsonTest, NestedRecordsKeepTheirOwnOrder) {
    DataAlbum album;
    album.unitData.push_back({101, 3, 1, {0, 1}});
    EXPECT_EQ(Dumped(album), R"({"unitData":[{"unitID":101,"unitLevel":3,"currentUnitSkin":1,"unlockedUnitSkin":[0,1]}]})");
    DataShop shop;
    shop.iapPackPurchaseCountList.push_back({"pack.a", 2, 7});
    // Searches for the nested part alone, leaving the shop's other members to the test above.
    EXPECT_NE(Dumped(shop).find(R"([{"productID":"pack.a","purchaseCount":2,"purchaseCountUpdateCode":7}])"),
              std::string::npos);
}

TEST(SaveJsonTest, MissingMembersKeepTheNewRecordDefaults) {
    const auto events = Parsed<DataEvents>(R"({"trainingDailyEntryTimes":1})");
    EXPECT_EQ(events.exploreDailyEntryTimes, 3);
    EXPECT_EQ(events.trainingDailyEntryTimes, 1);

    const auto inventory = Parsed<DataInventory>(R"({"coin":40})");
    EXPECT_EQ(inventory.ReadCoinAmount(), 40);
    // Absent slot arrays keep their five empty slots instead of becoming empty vectors.
    EXPECT_EQ(inventory.timeGatedLootBoxOpener_BoxID, std::vector<int32_t>(5, -1));
    EXPECT_EQ(inventory.timeGatedLootBoxOpener_CompleteTime, std::vector<std::string>(5, ""));

    const auto user = Parsed<DataUser>(R"({"userID":"p1"})");
    EXPECT_EQ(user.stageProgress, -24);

    const auto album = Parsed<DataAlbum>(R"({"unitData":[{"unitID":201}]})");
    // Defaults apply inside list elements too: level 0, skin 0, and skin 0 unlocked.
    EXPECT_EQ(album.unitData, (std::vector<DataAlbum::unitDataStruct>{{201, 0, 0, {0}}}));
}

TEST(SaveJsonTest, UnknownMembersAreIgnored) {
    // The unknown member holds nested values and sits between two known ones, showing that it is
    // skipped whole and reading goes on after it.
    const auto reward = Parsed<DataDailyLoginReward>(
        R"({"dailyLoginRewardObtainedDayCount":4,"somethingNew":[1,{"a":2}],"lastDailyLoginRewardObtainTime":"x"})");
    EXPECT_EQ(reward.dailyLoginRewardObtainedDayCount, 4);
    EXPECT_EQ(reward.lastDailyLoginRewardObtainTime, "x");
}

TEST(SaveJsonTest, AMemberOfTheWrongKindNamesItsPath) {
    // A path joins member names with dots and gives list positions from 0, so unitData[1].unitID
    // is the second unit's ID. A fault in the outermost value has no path.
    const struct {
        const char* json;
        const char* fault;
    } cases[] = {
        {R"([])", "expected an object, got an array"},
        {R"({"unitData":{}})", "unitData: expected an array, got an object"},
        {R"({"unitData":[{"unitID":1},{"unitID":"x"}]})", "unitData[1].unitID: expected an integer, got a string"},
        {R"({"unitData":[{"unlockedUnitSkin":[0,1.5]}]})",
         "unitData[0].unlockedUnitSkin[1]: expected an integer, got a number with a fraction"},
        {R"({"unitData":[{"unitLevel":3000000000}]})", "unitData[0].unitLevel: integer 3000000000 out of range"},
        {R"({"unitData":[7]})", "unitData[0]: expected an object, got an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        DataAlbum album;
        EXPECT_EQ(SaveJson::Read(album, SaveJson::Json::parse(c.json)), c.fault);
    }
    // A null is a fault, not a missing member that would keep its default. The album holds no
    // strings, so this case needs another record.
    DataUser user;
    EXPECT_EQ(SaveJson::Read(user, SaveJson::Json::parse(R"({"lastLoginTime":null})")),
              "lastLoginTime: expected a string, got null");
}

TEST(SaveJsonTest, CopyIsDeep) {
    DataAlbum album;
    album.unitData.push_back({101, 3, 1, {0, 1}});
    DataAlbum copy = SaveJson::Copy(album);
    // Changes the nested list after the copy was taken; sharing it would make the 2 appear in the
    // copy.
    album.unitData[0].unlockedUnitSkin.push_back(2);
    EXPECT_EQ(copy.unitData[0].unlockedUnitSkin, (std::vector<int32_t>{0, 1}));
}

TEST(SaveJsonTest, TextThatIsNotUtf8IsWrittenAnyway) {
    DataUser user;
    // The byte 0xFF cannot occur in UTF-8. It is written as the replacement character U+FFFD,
    // bytes EF BF BD, so one bad string does not prevent the save, but the original byte is not
    // kept.
    user.userID = "bad\xff";
    EXPECT_EQ(Dumped(user), "{\"userID\":\"bad\xEF\xBF\xBD\",\"userExp\":0,\"stageProgress\":-24,\"lastLoginTime\":\"\"}");
}

} // namespace
} // namespace korvath
