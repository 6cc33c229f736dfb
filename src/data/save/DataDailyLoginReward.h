#pragma once
// DataDailyLoginReward: the save record of the seven-day login reward: how
// many daily rewards were claimed (the index into the reward calendar) and when.

#include <cstdint>
#include <string>

namespace korvath {

class DataDailyLoginReward {
public:
    std::string lastDailyLoginRewardObtainTime;  // stored time, "" never
    int32_t dailyLoginRewardObtainedDayCount = 0;

    static void Describe(auto& f) {
        f("lastDailyLoginRewardObtainTime", &DataDailyLoginReward::lastDailyLoginRewardObtainTime);
        f("dailyLoginRewardObtainedDayCount", &DataDailyLoginReward::dailyLoginRewardObtainedDayCount);
    }

    void ObtainDailyReward();
};

} // namespace korvath
