#pragma once
// ServerDataUnitStat: every unit type's statistics at level 1, and the level
// scaling that turns them into the statistics a unit fights with.

#include <cstdint>
#include <string>
#include <vector>

namespace korvath {

class ServerDataUnitStat {
public:
    struct unitStatStruct {
        int32_t unitID = 0;
        int32_t cost = 0;
        float levelMultiplier = 0.0f;  // fraction of level-1 hp and atk gained per level above 1
        float hp = 0.0f;
        int32_t atk = 0;
        float atkSpd = 0.0f;
        float atkRange = 0.0f;
        int32_t def = 0;
        float moveSpd = 0.0f;
        int32_t groupSize = 0;
        float unitPower = 0.0f;
        float unitGroupPower = 0.0f;
        float animationDelay = 0.0f;
        int32_t groupLv = 0;  // kept in the table only; the scaled copy leaves it 0
        std::string unitName;
        std::string unitDesc;
        std::string unitCategory;  // swordsman, spearman, rider, archer, shield, hero, siege; any letter case
        std::string unitRarity;
        std::string unitFeatures;
        int32_t skillCount = 0;
        int32_t skillActiveID = 0;
        int32_t skillPassive_1ID = 0;
        int32_t skillPassive_2ID = 0;

        static void Describe(auto& f) {
            f("unitID", &unitStatStruct::unitID);
            f("cost", &unitStatStruct::cost);
            f("levelMultiplier", &unitStatStruct::levelMultiplier);
            f("hp", &unitStatStruct::hp);
            f("atk", &unitStatStruct::atk);
            f("atkSpd", &unitStatStruct::atkSpd);
            f("atkRange", &unitStatStruct::atkRange);
            f("def", &unitStatStruct::def);
            f("moveSpd", &unitStatStruct::moveSpd);
            f("groupSize", &unitStatStruct::groupSize);
            f("unitPower", &unitStatStruct::unitPower);
            f("unitGroupPower", &unitStatStruct::unitGroupPower);
            f("animationDelay", &unitStatStruct::animationDelay);
            f("groupLv", &unitStatStruct::groupLv);
            f("unitName", &unitStatStruct::unitName);
            f("unitDesc", &unitStatStruct::unitDesc);
            f("unitCategory", &unitStatStruct::unitCategory);
            f("unitRarity", &unitStatStruct::unitRarity);
            f("unitFeatures", &unitStatStruct::unitFeatures);
            f("skillCount", &unitStatStruct::skillCount);
            f("skillActiveID", &unitStatStruct::skillActiveID);
            f("skillPassive_1ID", &unitStatStruct::skillPassive_1ID);
            f("skillPassive_2ID", &unitStatStruct::skillPassive_2ID);
        }
        bool operator==(const unitStatStruct&) const = default;
    };

    // The unitID of the record a miss returns; every other field is zero or empty.
    static constexpr int32_t kMissingUnitID = -99;

    std::vector<unitStatStruct> unitStatList;

    static void Describe(auto& f) { f("unitStatList", &ServerDataUnitStat::unitStatList); }

    // A copy of the unit's record scaled to `_level`: hp and atk grow by
    // levelMultiplier per level above 1, and from level 20 on one extra level.
    unitStatStruct GetUnitStat(int32_t _unitID, int32_t _level) const;
};

} // namespace korvath
