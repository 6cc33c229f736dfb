/*
 * Maps a running count of claimed rewards to a reward: the remainder by seven picks the day, and
 * the whole weeks, wrapped at four, pick the loot box.
 */
#include "data/tables/ServerDataDailyLoginReward.h"

#include "platform/log/Log.h"

namespace korvath {

const std::vector<DefinitionManager::Item>& ServerDataDailyLoginReward::ReadRewardContent(int32_t _dayNumber) const {
    static const std::vector<DefinitionManager::Item> none;
    // A count of 8 gives index 1; counts 6 and 13 both give index 6, the loot box day.
    const int32_t dayIndex = _dayNumber % kDaysPerWeek;
    if (dayIndex == kDaysPerWeek - 1) {
        Log::Warning("ServerData DailyLoginReward: Get Reward Content, get lootbox id instead of get content");
        return none;
    }
    for (const dailyRewardStruct& day : dailyLoginRewardList)
        if (day.dayNumber == dayIndex) return day.rewardItemList;
    Log::Warning("ServerData DailyLoginReward: Could not find reward list of day index: ", dayIndex);
    return none;
}

int32_t ServerDataDailyLoginReward::ReadDay7RewardLootboxID(int32_t _daynumber) const {
    // Count 13 gives week 1, and count 30 gives 4 whole weeks, which wraps to week 0.
    const int32_t weekIndex = (_daynumber / kDaysPerWeek) % kWeeksPerCycle;
    for (const day7RewardStruct& week : dailyLoginDay7RewardList)
        if (week.weekNumber == weekIndex) return week.lootBoxID;
    Log::Warning("ServerData DailyLoginReward: Could not find reward lootbox id of week index: ", weekIndex);
    return 0;
}

} // namespace korvath
