// Counting toward today's missions: only held missions count, and a mission is
// completed once its progress reaches the table's requirement.

#include "meta/MissionManager.h"

#include <gtest/gtest.h>

#include "data/content/ServerDataProcessor.h"
#include "data/save/UserDataProcessor.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// Sets just the identifier and the required count; the remaining fields keep their defaults.
ServerDataMission::missionStruct Mission(int32_t id, int32_t required) {
    ServerDataMission::missionStruct m;
    m.missionID = id;
    m.eventRequired = required;
    return m;
}

class MissionManagerTest : public test::WorldTest {
protected:
    // The table and the save are static shared data, so both are in place before the manager is
    // created. Fixed missions and list A are filled separately to show that requirements are found
    // in either.
    MissionManagerTest() {
        auto table = std::make_shared<ServerDataMission>();
        table->missionLists_Fix = {Mission(100, 1), Mission(101, 3)};
        table->missionLists_A = {Mission(202, 5)};
        ServerDataProcessor::serverDataMission = table;
        UserDataProcessor::dataMission = std::make_shared<DataMission>();
        // 999 is held in the save but missing from the table.
        UserDataProcessor::dataMission->ResetTodayMission({100, 101, 202, 999});
        manager_ = &GameObject::Create("MissionManager").AddComponent<MissionManager>();
    }
    // The world goes first, so that the manager and its objects are destroyed while the data they
    // may use still exists. The static pointers are then cleared to keep this test's missions out
    // of the next one.
    ~MissionManagerTest() override {
        world_.reset();
        ServerDataProcessor::serverDataMission.reset();
        UserDataProcessor::dataMission.reset();
    }

    // Valid from the constructor until the destructor resets the pointer.
    DataMission& save() { return *UserDataProcessor::dataMission; }

    MissionManager* manager_ = nullptr;
};

TEST_F(MissionManagerTest, ProgressCompletesAMissionWhenItReachesTheRequirement) {
    struct Step {
        int missionID;
        int add;
        int progress;  // afterwards
        bool completed;
    };
    // The steps share one save and build on each other: mission 101 goes 1, 2, 3 and then 3 + 4 =
    // 7, so their order matters. Adding 0 still runs the completion check: 202 stays open because
    // 0 is below 5, while 999 completes because 0 reaches its requirement of 0.
    const Step steps[] = {
        {101, 1, 1, false}, {101, 1, 2, false}, {101, 1, 3, true},  // exactly the requirement
        {101, 4, 7, true},                                        // beyond it, still listed once
        {202, 0, 0, false}, {202, 9, 9, true},                    // one big step past it
        {100, 1, 1, true},
        {999, 0, 0, true},  // no table record: requirement 0
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "mission " << s.missionID << " +" << s.add);
        manager_->UpdateMissionProgress(s.missionID, s.add);
        EXPECT_EQ(save().ReadMissionProgress(s.missionID), s.progress);
        EXPECT_EQ(save().ReadMissionCompletion(s.missionID), s.completed);
    }
    // The order is that of completion, not of the table, and 101 appears once although it was
    // advanced again afterwards.
    EXPECT_EQ(save().completedMissionIDList, (std::vector<int32_t>{101, 202, 100, 999}));
}

TEST_F(MissionManagerTest, MissionsNotHeldTodayAreIgnored) {
    // A copy, since save() returns the live object that the calls below could change.
    const DataMission before = save();
    manager_->UpdateMissionProgress(500, 3);
    manager_->UpdateMissionProgress(203, 1);
    EXPECT_EQ(save().todayMissionList, before.todayMissionList);
    EXPECT_TRUE(save().completedMissionIDList.empty());
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0);
}

TEST_F(MissionManagerTest, ASecondManagerDestroysItself) {
    GameObject::Create("Another").AddComponent<MissionManager>();
    // The duplicate is gone after the next frame.
    Frames(1);
    EXPECT_EQ(MissionManager::instance.get(), manager_);
    EXPECT_EQ(log_.Count("MissionManager already exsists, destorying object!"), 1);
    EXPECT_EQ(GameObject::Find("Another"), nullptr);
}

} // namespace
} // namespace korvath
