#pragma once
// StageRewards: what a won battle pays. A main stage pays coins and experience
// by the player's stage progress plus the stage text's own bonus; the explore
// map pays coins for the resources collected (capped), the training pays
// experience for the damage done. End-game passives multiply the rewards. A
// stage's loot box waits in the inventory, or opens at once on a teaching stage.

#include <cstdint>

namespace korvath {

struct StageRewards {
    static constexpr int32_t kDailyCoinCap = 20000;
    static constexpr int32_t kAlwaysTimeGatedBox = 506;

    // A main stage's base rewards at a stage progress: nothing but the bonus before stage 1.
    static int32_t CoinReward(int32_t stageProgress, int32_t bonus_coin);
    static int32_t ExpReward(int32_t stageProgress, int32_t bonus_EXP);
    // A main-stage reward raised by its multiplier (rewards_CoinBouns, rewards_EXPBouns), rounded down.
    static int32_t WithBonus(int32_t reward, float multiplier);
    // The daily levels' rewards for their tallies, with their multipliers.
    static int32_t DailyCoins(int32_t dailyCoin_damage, float rewards_CoinBouns);
    static int32_t DailyExp(int32_t dailyEXP_damage, float rewards_EXPBouns);
    // Whether a won stage's box goes to the inventory to open with time; the
    // teaching stages (before stage 1) open theirs at once, except box 506.
    static bool LootBoxWaits(int32_t chest_id, int32_t stageProgress);
};

} // namespace korvath
