/*
 * Sets both daily entry counters together, or changes one of them through a shared helper that
 * ignores a result below 0.
 */
#include "data/save/DataEvents.h"

#include <algorithm>
#include <limits>

namespace korvath {

namespace {

void AddIfNotNegative(int32_t& counter, int32_t amount) {
    // Summed in 64 bits so the test sees the true value: 1 with -2 gives -1 and the counter stays
    // 1.
    const int64_t sum = int64_t(counter) + amount;
    if (sum >= 0) counter = int32_t(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

} // namespace

void DataEvents::ResetDailyEntryTimes(int32_t _count) {
    exploreDailyEntryTimes = _count;
    trainingDailyEntryTimes = _count;
}

void DataEvents::AddExploreDailyEntryTimes(int32_t _count) { AddIfNotNegative(exploreDailyEntryTimes, _count); }

void DataEvents::AddTrainingDailyEntryTimes(int32_t _count) { AddIfNotNegative(trainingDailyEntryTimes, _count); }

} // namespace korvath
