/*
 * Checks the daily entry counters, which refuse to drop below zero without logging, and the login
 * reward's day counter.
 */
#include "data/save/DataEvents.h"

#include <gtest/gtest.h>

#include "data/save/DataDailyLoginReward.h"
#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

TEST(DataEventsTest, EntriesNeverGoBelowZero) {
    LogCapture log;
    DataEvents events;
    events.ResetDailyEntryTimes(1);
    events.AddExploreDailyEntryTimes(-1);
    events.AddExploreDailyEntryTimes(-1);  // 0 left: silently nothing
    events.AddTrainingDailyEntryTimes(-2);
    // The result 5 is 1 + 4: the -2 before it was refused whole, since clamping to 0 would have
    // ended at 4.
    events.AddTrainingDailyEntryTimes(4);
    EXPECT_EQ(events.ReadExploreDailyEntryTimes(), 0);
    EXPECT_EQ(events.ReadTrainingDailyEntryTimes(), 5);
    EXPECT_TRUE(log.lines().empty());
}

TEST(DataDailyLoginRewardTest, EachClaimCountsOneDay) {
    DataDailyLoginReward reward;
    reward.ObtainDailyReward();
    reward.ObtainDailyReward();
    EXPECT_EQ(reward.dailyLoginRewardObtainedDayCount, 2);
}

} // namespace
} // namespace korvath
