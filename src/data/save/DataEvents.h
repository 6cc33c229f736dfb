#pragma once
// DataEvents: the save record of the daily event stages: entries left today
// for the explore and the training stage, and the last daily refresh.

#include <cstdint>
#include <string>

namespace korvath {

class DataEvents {
public:
    std::string lastDailyEventsRefreshTime;  // stored time, "" never
    int32_t exploreDailyEntryTimes = 3;
    int32_t trainingDailyEntryTimes = 3;

    static void Describe(auto& f) {
        f("lastDailyEventsRefreshTime", &DataEvents::lastDailyEventsRefreshTime);
        f("exploreDailyEntryTimes", &DataEvents::exploreDailyEntryTimes);
        f("trainingDailyEntryTimes", &DataEvents::trainingDailyEntryTimes);
    }

    void ResetDailyEntryTimes(int32_t _count);
    int32_t ReadExploreDailyEntryTimes() const { return exploreDailyEntryTimes; }
    int32_t ReadTrainingDailyEntryTimes() const { return trainingDailyEntryTimes; }
    // Applied only when the result stays 0 or more; otherwise silently nothing.
    void AddExploreDailyEntryTimes(int32_t _count);
    void AddTrainingDailyEntryTimes(int32_t _count);
};

} // namespace korvath
