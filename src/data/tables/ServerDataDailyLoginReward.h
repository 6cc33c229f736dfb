#pragma once
// ServerDataDailyLoginReward: the daily login calendar, six item days and a
// seventh-day loot box per week, four weeks to a cycle.

#include <cstdint>
#include <string>
#include <vector>

#include "data/items/DefinitionManager.h"

namespace korvath {

class ServerDataDailyLoginReward {
public:
    struct dailyRewardStruct {
        std::string inspectorDesc;  // label
        int32_t dayNumber = 0;      // day index 0 to 5 within the week
        std::vector<DefinitionManager::Item> rewardItemList;

        static void Describe(auto& f) {
            f("inspectorDesc", &dailyRewardStruct::inspectorDesc);
            f("dayNumber", &dailyRewardStruct::dayNumber);
            f("rewardItemList", &dailyRewardStruct::rewardItemList);
        }
        bool operator==(const dailyRewardStruct&) const = default;
    };

    struct day7RewardStruct {
        std::string inspectorDesc;  // label
        int32_t weekNumber = 0;     // week index 0 to 3
        int32_t lootBoxID = 0;      // the box whose draw is the seventh day's reward

        static void Describe(auto& f) {
            f("inspectorDesc", &day7RewardStruct::inspectorDesc);
            f("weekNumber", &day7RewardStruct::weekNumber);
            f("lootBoxID", &day7RewardStruct::lootBoxID);
        }
        bool operator==(const day7RewardStruct&) const = default;
    };

    static constexpr int32_t kDaysPerWeek = 7;
    static constexpr int32_t kWeeksPerCycle = 4;

    std::vector<dailyRewardStruct> dailyLoginRewardList;
    std::vector<day7RewardStruct> dailyLoginDay7RewardList;

    static void Describe(auto& f) {
        f("dailyLoginRewardList", &ServerDataDailyLoginReward::dailyLoginRewardList);
        f("dailyLoginDay7RewardList", &ServerDataDailyLoginReward::dailyLoginDay7RewardList);
    }

    // `_dayNumber` is how many daily rewards the player has claimed so far.
    // The table's own item list of that day of the week; the seventh day (a
    // loot box) and a missing day give an empty list with a warning.
    const std::vector<DefinitionManager::Item>& ReadRewardContent(int32_t _dayNumber) const;
    // The seventh day's box of that week of the cycle; 0 with a warning on a miss.
    int32_t ReadDay7RewardLootboxID(int32_t _daynumber) const;
};

} // namespace korvath
