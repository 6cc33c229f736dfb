/*
 * Computes payouts as pure functions of their arguments, with fractions dropped on conversion to
 * whole numbers.
 */
#include "battle/stage/StageRewards.h"

#include <algorithm>

namespace korvath {

namespace {

constexpr double kCoinsPerResource = 0.025;
constexpr double kExpPerDamage = 0.002;

} // namespace

// Without a bonus, stage 1 pays 10 + 490 = 500 and stage 25 pays 740.
int32_t StageRewards::CoinReward(int32_t stageProgress, int32_t bonus_coin) {
    return bonus_coin + (stageProgress >= 1 ? 10 * stageProgress + 490 : 0);
}

// The integer division makes steps of ten stages: 1 to 9 pay 10, 25 pays 30.
int32_t StageRewards::ExpReward(int32_t stageProgress, int32_t bonus_EXP) {
    return bonus_EXP + (stageProgress >= 1 ? 10 * (stageProgress / 10) + 10 : 0);
}

int32_t StageRewards::WithBonus(int32_t reward, float multiplier) { return int32_t(multiplier * float(reward)); }

int32_t StageRewards::DailyCoins(int32_t dailyCoin_damage, float rewards_CoinBouns) {
    // The cap comes after the multiplier: a tally of 1000000 at multiplier 1 gives 25000 and pays
    // 20000.
    return int32_t(std::min(double(rewards_CoinBouns) * (dailyCoin_damage * kCoinsPerResource), double(kDailyCoinCap)));
}

bool StageRewards::LootBoxWaits(int32_t chest_id, int32_t stageProgress) {
    return chest_id == kAlwaysTimeGatedBox || stageProgress > 0;
}

int32_t StageRewards::DailyExp(int32_t dailyEXP_damage, float rewards_EXPBouns) {
    return int32_t(double(rewards_EXPBouns) * (dailyEXP_damage * kExpPerDamage));
}

} // namespace korvath
