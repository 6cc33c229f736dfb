/*
 * Tests the missions of the day, their progress, and the separate lists of completed and claimed
 * missions. The fixture fills both lists before it resets the day, so the tests can see that a
 * reset clears them. Mission 101 is given twice to show how duplicates are handled.
 */
#include "data/save/DataMission.h"

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

class DataMissionTest : public testing::Test {
protected:
    DataMissionTest() {
        mission_.completedMissionIDList = {1};
        mission_.obtainedRewardMissionIDList = {1};
        mission_.ResetTodayMission({101, 205, 101});
    }
    DataMission mission_;
    LogCapture log_;
};

TEST_F(DataMissionTest, ResetStartsTheGivenMissionsAtZero) {
    EXPECT_EQ(mission_.todayMissionList,
              (std::vector<DataMission::missionProgressStruct>{{101, 0}, {205, 0}, {101, 0}}));
    EXPECT_TRUE(mission_.completedMissionIDList.empty());
    EXPECT_TRUE(mission_.obtainedRewardMissionIDList.empty());
    EXPECT_TRUE(mission_.HaveMission(205));
    EXPECT_FALSE(mission_.HaveMission(300));
}

TEST_F(DataMissionTest, ProgressGoesToEveryEntryAndIsReadFromTheLast) {
    mission_.AddMissionProgress(101, 2);
    // After the add both 101 entries hold 2. Setting the first to 9 makes them differ, so reading
    // 2 shows that the last entry wins.
    mission_.todayMissionList[0].missionProgress = 9;
    EXPECT_EQ(mission_.todayMissionList[2].missionProgress, 2);
    EXPECT_EQ(mission_.ReadMissionProgress(101), 2);
    EXPECT_TRUE(log_.lines().empty());

    // An unknown mission is not created: the add warns and the read then returns 0 with its own
    // warning.
    mission_.AddMissionProgress(300, 1);
    EXPECT_EQ(mission_.ReadMissionProgress(300), 0);
    EXPECT_EQ(log_.lines(), (std::vector<LogLine>{
        {LogLevel::Warning, "User data: mission, add mission progress, does not have missionID of: 300"},
        {LogLevel::Warning, "User data: mission, read mission progress, does not have missionID of: 300"}}));
}

TEST_F(DataMissionTest, CompletedAndClaimedListsHoldEachMissionOnce) {
    mission_.AddCompletedMission(205);
    mission_.AddCompletedMission(205);
    mission_.AddObtainedMission(205);
    mission_.AddObtainedMission(205);
    EXPECT_EQ(mission_.completedMissionIDList, std::vector<int32_t>{205});
    EXPECT_EQ(mission_.obtainedRewardMissionIDList, std::vector<int32_t>{205});
    EXPECT_TRUE(mission_.ReadMissionCompletion(205));
    EXPECT_TRUE(mission_.ReadMissionObtained(205));
    // Being among today's missions does not count as completed or claimed.
    EXPECT_FALSE(mission_.ReadMissionCompletion(101));
    EXPECT_FALSE(mission_.ReadMissionObtained(101));
}

} // namespace
} // namespace korvath
