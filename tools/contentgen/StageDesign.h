#pragma once
// StageDesign: everything one stage layout text says, before it is written
// out: rule, limits, bans, tile map, enemy army and overrides.

#include <string>
#include <vector>

#include "Tuning.h"

namespace korvath::contentgen {

struct StageOverride {
    int unitID = 0;
    int level = 1;
    float hp = 1, atk = 1, def = 1, atkSpd = 1, moveSpd = 1;
};

struct StageDesign {
    int stage = 0;
    std::string name;
    std::string rule = "eliminate";
    int time = 0;
    std::string target;
    int maxCost = 0;
    int level = 1;
    std::string map = "Map_a";
    std::string bgm = "bgm_battle";
    int chest = -1;
    int bonusCoin = 0;
    int bonusExp = 0;
    int unitLimit = 0;  // 0: the floor's own limit
    std::vector<int> banIDs;
    std::vector<std::string> banCategories;
    std::vector<std::string> banRarities;
    std::vector<int> closedTiles;  // deployment tiles 1..30 closed; empty: no tile map
    std::vector<tuning::Squad> army;
    std::vector<StageOverride> overrides;
};

} // namespace korvath::contentgen
