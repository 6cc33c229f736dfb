/*
 * Checks which reward belongs to a number of claimed days. The remainder by 7 picks the day, and
 * the seventh day gives a loot box that is read by a separate lookup, which picks the week in a
 * cycle of four. Asking for a seventh day's items, or for a day or week the table lacks, gives an
 * empty or zero result and a warning.
 */
#include "data/tables/ServerDataDailyLoginReward.h"

#include <gtest/gtest.h>

#include "data/tables/TableFixture.h"
#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

using Item = DefinitionManager::Item;
using ItemType = DefinitionManager::ItemType;

// Fixture: day d gives 500 * (d + 1) coins; week w's box is 7 + w.
TEST(ServerDataDailyLoginRewardTest, RewardOfTheDayOfTheWeek) {
    const auto& table = *test::FixtureTables().inputServerDataDailyLoginReward;
    LogCapture log;
    // For example, 29 claimed days leave day 1, which gives 500 * 2 = 1000 coins.
    for (int32_t claimed : {0, 3, 5, 7, 12, 29}) {
        const int32_t day = claimed % 7;
        EXPECT_EQ(table.ReadRewardContent(claimed), (std::vector<Item>{{ItemType::Coin, 0, 500 * (day + 1)}})) << claimed;
    }
    EXPECT_EQ(&table.ReadRewardContent(2), &table.dailyLoginRewardList[2].rewardItemList);  // the table's own list
    EXPECT_TRUE(log.lines().empty());
}

TEST(ServerDataDailyLoginRewardTest, SeventhDayIsALootBoxNotContent) {
    const auto& table = *test::FixtureTables().inputServerDataDailyLoginReward;
    LogCapture log;
    // Each of these leaves a remainder of 6, the seventh day.
    for (int32_t claimed : {6, 13, 20}) EXPECT_TRUE(table.ReadRewardContent(claimed).empty()) << claimed;
    EXPECT_EQ(log.Count("ServerData DailyLoginReward: Get Reward Content, get lootbox id instead of get content"), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST(ServerDataDailyLoginRewardTest, SeventhDayBoxOfTheWeekOfTheCycle) {
    const auto& table = *test::FixtureTables().inputServerDataDailyLoginReward;
    struct Case {
        int32_t claimed, box;
    };
    // The week is claimed / 7, wrapped at four: 13 gives week 1 and box 8, 28 gives week 4, which
    // wraps to 0 and box 7, and 55 gives week 7, which wraps to 3 and box 10.
    const Case cases[] = {{6, 7}, {13, 8}, {20, 9}, {27, 10}, {28, 7}, {0, 7}, {55, 10}};
    for (const Case& c : cases) EXPECT_EQ(table.ReadDay7RewardLootboxID(c.claimed), c.box) << c.claimed;
}

TEST(ServerDataDailyLoginRewardTest, MissingDayOrWeekWarns) {
    ServerDataDailyLoginReward table;
    // One day and no weekly boxes: 9 claimed days ask for day 2, and 15 ask for week 2.
    table.dailyLoginRewardList = {{"Day 1", 0, {{ItemType::Gem, 0, 5}}}};
    LogCapture log;
    EXPECT_TRUE(table.ReadRewardContent(9).empty());
    EXPECT_EQ(table.ReadDay7RewardLootboxID(15), 0);
    EXPECT_EQ(log.Count("ServerData DailyLoginReward: Could not find reward list of day index: 2"), 1);
    EXPECT_EQ(log.Count("ServerData DailyLoginReward: Could not find reward lootbox id of week index: 2"), 1);
}

} // namespace
} // namespace korvath
