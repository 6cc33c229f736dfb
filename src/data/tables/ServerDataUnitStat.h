#pragma once
// ServerDataUnitStat: every unit type's statistics at level 1, and the level
// scaling that turns them into the statistics a unit fights with.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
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

    // The names a record's unitCategory may hold, in the order of the battle's
    // unit types (UnitStat::unitType); a key-target rule names one exactly.
    static constexpr std::array<std::string_view, 10> kUnitCategories{
        "Swordsman", "Spearman", "Rider", "Archer", "Shield", "Hero", "Siege", "Building", "NPC", "DailyObject"};
    // The first seven, Swordsman to Siege, are the ones a stage's enemy grid holds.
    static constexpr size_t kGridCategories = 7;

    // The daily levels' objects (category DailyObject): the coin level's tree
    // and the two training targets.
    static constexpr int32_t kDailyTreeID = 901;
    static constexpr int32_t kDailyMeleeTargetID = 903;
    static constexpr int32_t kDailyArcherTargetID = 904;
    static constexpr std::array<int32_t, 3> kDailyObjectIDs{kDailyTreeID, kDailyMeleeTargetID, kDailyArcherTargetID};

    std::vector<unitStatStruct> unitStatList;

    static void Describe(auto& f) { f("unitStatList", &ServerDataUnitStat::unitStatList); }

    // A copy of the unit's record scaled to `_level`: hp and atk grow by
    // levelMultiplier per level above 1, and from level 20 on one extra level.
    unitStatStruct GetUnitStat(int32_t _unitID, int32_t _level) const;
};

} // namespace korvath
