#pragma once
// SteadyPlayer: the reference player of the stage curve. Between two stages
// it spends what the last battle paid the way a steady player would: every
// loot box it holds is opened at once (its final items granted), then it
// buys upgrades, always the cheapest one it can afford in coins and
// fragments (a unit it does not own yet is bought from level 0 once its
// fragments suffice), up to the maximum level. The buildings are never
// upgraded, so their level requirements hold as in a new save.

#include <cstdint>
#include <vector>

#include "platform/core/World.h"

namespace korvath {

struct SteadyPlayer {
    static constexpr int32_t kMaxUnitLevel = 20;

    // The main stages of the content's stage table, in playing order.
    static std::vector<int32_t> MainStages(const WorldOptions& options);
    // Opens the boxes and buys upgrades in the current world's save records.
    static void SpendRewards();
};

} // namespace korvath
