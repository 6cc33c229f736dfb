/*
 * Checks the daily mission draw and the lookups by mission id. The draw is tested by the shape of
 * its result over many days, then number by number against a second generator with the same seed,
 * then on lists too short for a full draw. The lookups are tested for search order and for what a
 * miss returns and logs. Most tests read the shared fixture table; those that need odd lists build
 * their own.
 */
#include "data/tables/ServerDataMission.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "data/tables/TableFixture.h"
#include "platform/random/Random.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// Fixture lists: Fix 101-104, A 201-203, B 301-303, C 401-402, System 501.
class ServerDataMissionTest : public test::WorldTest {
protected:
    const ServerDataMission& table = *test::FixtureTables().inputServerDataMission;
};

TEST_F(ServerDataMissionTest, NewDayHasEveryFixedMissionThenTwoOfAAndBThenOneOfCAndSystem) {
    std::map<int32_t, int> seen;
    for (int day = 0; day < 500; ++day) {
        auto ids = table.GetNewDailyMission();
        ASSERT_EQ(ids.size(), 10u);
        EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + 4), (std::vector<int32_t>{101, 102, 103, 104}));
        EXPECT_NE(ids[4], ids[5]);
        EXPECT_NE(ids[6], ids[7]);
        for (int k : {4, 5}) EXPECT_EQ(ids[size_t(k)] / 100, 2);
        for (int k : {6, 7}) EXPECT_EQ(ids[size_t(k)] / 100, 3);
        EXPECT_EQ(ids[8] / 100, 4);
        EXPECT_EQ(ids[9], 501);
        // The fixture numbers its ids by list, so dividing by 100 names the list: 203 / 100 is 2.
        // The counts feed the check after the loop: an A mission should come up on about 2 days in
        // 3, some 333 of 500, far above the 50 asked for.
        for (int32_t id : ids) seen[id]++;
    }
    // Every mission of the drawn lists comes up.
    for (int32_t id : {201, 202, 203, 301, 302, 303, 401, 402}) EXPECT_GT(seen[id], 50) << id;
}

TEST_F(ServerDataMissionTest, DrawsFollowTheSharedGenerator) {
    Random::InitState(7);
    RandomGenerator expected(7);
    const int32_t a1 = expected.Range(0, 3);
    // The second pick is redrawn until it differs, so the number of draws varies with the seed.
    // The order A, A, B, B, C, System must match the table's, or later picks shift.
    int32_t a2 = expected.Range(0, 3);
    while (a2 == a1) a2 = expected.Range(0, 3);
    const int32_t b1 = expected.Range(0, 3);
    int32_t b2 = expected.Range(0, 3);
    while (b2 == b1) b2 = expected.Range(0, 3);
    const int32_t c = expected.Range(0, 2);
    const int32_t s = expected.Range(0, 1);

    auto ids = table.GetNewDailyMission();
    EXPECT_EQ(ids, (std::vector<int32_t>{101, 102, 103, 104, 201 + a1, 201 + a2, 301 + b1, 301 + b2, 401 + c, 501 + s}));
    // Equal states show that the table used the generator exactly as often as this replay did,
    // including the draw from the one-entry System list.
    EXPECT_EQ(Random::Current().state(), expected.state());
}

TEST_F(ServerDataMissionTest, ShortListsGiveWhatTheyHaveInsteadOfHanging) {
    ServerDataMission small;
    // One entry cannot give two different picks, so A gives its single mission, and the empty
    // lists add nothing.
    small.missionLists_A = {{1, "", "", 0, 0, 0, -1, 1}};
    small.missionLists_C = {{3, "", "", 0, 0, 0, -1, 1}};
    EXPECT_EQ(small.GetNewDailyMission(), (std::vector<int32_t>{1, 3}));
}

TEST_F(ServerDataMissionTest, LookupsSearchFixThenAThenBThenCThenSystem) {
    EXPECT_EQ(table.ReadMissionRequirement(103), 3);
    EXPECT_EQ(table.ReadMissionRequirement(501), 1);
    EXPECT_EQ(table.ReadMissionStruct(302).missionName, "Charge 10 times");

    ServerDataMission shadowed;
    // The same id sits in two lists, so the result shows which list is searched first.
    shadowed.missionLists_C = {{9, "in C", "", 0, 0, 0, -1, 30}};
    shadowed.missionLists_A = {{9, "in A", "", 0, 0, 0, -1, 10}};
    EXPECT_EQ(shadowed.ReadMissionRequirement(9), 10);
    EXPECT_EQ(shadowed.ReadMissionStruct(9).missionName, "in A");
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(ServerDataMissionTest, UnknownMissionWarnsAndGivesZero) {
    EXPECT_EQ(table.ReadMissionRequirement(999), 0);
    EXPECT_EQ(table.ReadMissionStruct(998), ServerDataMission::missionStruct{});
    EXPECT_EQ(log_.Count("Server data mission, get mission req event, cannot find mission of id: 999"), 1);
    EXPECT_TRUE(log_.Contains("998"));
    EXPECT_EQ(log_.Count(LogLevel::Warning), 2);
}

} // namespace
} // namespace korvath
