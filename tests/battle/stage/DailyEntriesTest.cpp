// The daily levels' entries: the day's free entries first, then the passes,
// kept apart for the explore map and the training.

#include "battle/stage/DailyEntries.h"

#include <gtest/gtest.h>

#include "data/save/DataEvents.h"
#include "data/save/DataInventory.h"
#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

struct EntryCase {
    bool training;
    int32_t entries, passes;
    bool canEnter;
    int32_t entriesAfter, passesAfter;  // after one level played
};

TEST(DailyEntriesTest, AFreeEntryGoesBeforeAPass) {
    const EntryCase cases[] = {
        {true, 3, 0, true, 2, 0},   {false, 3, 0, true, 2, 0}, {true, 2, 1, true, 1, 1},
        {false, 0, 2, true, 0, 1},  {true, 0, 1, true, 0, 0},  {false, 1, 0, true, 0, 0},
        {true, 0, 0, false, 0, 0},  // nothing left: nothing is taken
    };
    for (const EntryCase& c : cases) {
        LogCapture log;
        DataEvents events;
        DataInventory inventory;
        events.ResetDailyEntryTimes(0);
        if (c.training) {
            events.AddTrainingDailyEntryTimes(c.entries);
            inventory.AddTrainingPass(c.passes);
        } else {
            events.AddExploreDailyEntryTimes(c.entries);
            inventory.AddExplorePass(c.passes);
        }
        const std::string what = (c.training ? "training " : "explore ") + std::to_string(c.entries) + "+" +
                                 std::to_string(c.passes);
        EXPECT_EQ(DailyEntries::CanEnter(&events, &inventory, c.training), c.canEnter) << what;
        DailyEntries::Spend(events, inventory, c.training);
        EXPECT_EQ(DailyEntries::EntriesLeft(&events, c.training), c.entriesAfter) << what;
        EXPECT_EQ(DailyEntries::PassesLeft(&inventory, c.training), c.passesAfter) << what;
        // The other level keeps what it had.
        EXPECT_EQ(DailyEntries::EntriesLeft(&events, !c.training), 0) << what;
        EXPECT_EQ(DailyEntries::PassesLeft(&inventory, !c.training), 0) << what;
    }
}

TEST(DailyEntriesTest, WithoutTheRecordsNothingIsLeft) {
    EXPECT_EQ(DailyEntries::EntriesLeft(nullptr, true), 0);
    EXPECT_EQ(DailyEntries::PassesLeft(nullptr, false), 0);
    EXPECT_FALSE(DailyEntries::CanEnter(nullptr, nullptr, false));
    DataEvents events;  // three free entries a day
    EXPECT_TRUE(DailyEntries::CanEnter(&events, nullptr, false));
}

} // namespace
} // namespace korvath
