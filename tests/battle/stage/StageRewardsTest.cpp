// What a won battle pays: the main stages by stage progress, the daily
// levels by their tallies, and the end-game multipliers on both.

#include "battle/stage/StageRewards.h"

#include <gtest/gtest.h>

namespace korvath {
namespace {

TEST(StageRewardsTest, MainStagesPayByProgressOnTopOfTheStagesOwnBonus) {
    const struct {
        int32_t progress, coins, exp;
    } rows[] = {
        {-24, 7, 3},  // the teaching stages pay the bonus only
        {0, 7, 3},
        {1, 507, 13},
        {9, 587, 13},
        {10, 597, 23},  // experience steps every ten stages
        {19, 687, 23},
        {20, 697, 33},
        {60, 1097, 73},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(StageRewards::CoinReward(r.progress, 7), r.coins) << r.progress;
        EXPECT_EQ(StageRewards::ExpReward(r.progress, 3), r.exp) << r.progress;
    }
}

TEST(StageRewardsTest, MultipliersRoundDown) {
    const struct {
        int32_t reward;
        float multiplier;
        int32_t paid;
    } rows[] = {{680, 1.5f, 1020}, {540, 1, 540}, {101, 1.5f, 151}, {1000, 1.1f, 1100}, {33, 1.25f, 41}, {0, 2, 0}};
    for (const auto& r : rows) EXPECT_EQ(StageRewards::WithBonus(r.reward, r.multiplier), r.paid) << r.reward << " x " << r.multiplier;
}

TEST(StageRewardsTest, DailyLevelsPayForTheirTallies) {
    const struct {
        int32_t damage;
        float multiplier;
        int32_t coins, exp;
    } rows[] = {
        {0, 1, 0, 0},
        {499, 1, 12, 0},           // 0.998 experience rounds down to nothing
        {1000, 2, 50, 4},
        {12345, 1, 308, 24},
        {10000, 1.5f, 375, 30},
        {799999, 1, 19999, 1599},  // just under the coin cap
        {1000000, 1, 20000, 2000}, // the coins stop at the cap, experience does not
        {1000000, 3, 20000, 6000}, // a multiplier does not lift the cap
    };
    for (const auto& r : rows) {
        EXPECT_EQ(StageRewards::DailyCoins(r.damage, r.multiplier), r.coins) << r.damage << " x " << r.multiplier;
        EXPECT_EQ(StageRewards::DailyExp(r.damage, r.multiplier), r.exp) << r.damage << " x " << r.multiplier;
    }
}

TEST(StageRewardsTest, ATeachingStagesBoxOpensAtOnceButBox506Waits) {
    const struct {
        int32_t box, progress;
        bool waits;
    } rows[] = {{501, -24, false}, {501, 0, false}, {501, 1, true}, {502, 30, true}, {506, -20, true}, {506, 5, true}};
    for (const auto& r : rows) EXPECT_EQ(StageRewards::LootBoxWaits(r.box, r.progress), r.waits) << r.box << " at " << r.progress;
}

} // namespace
} // namespace korvath
