/*
 * Advances the claimed-day count by one and leaves the claim time unchanged.
 */
#include "data/save/DataDailyLoginReward.h"

namespace korvath {

void DataDailyLoginReward::ObtainDailyReward() { dailyLoginRewardObtainedDayCount += 1; }

} // namespace korvath
