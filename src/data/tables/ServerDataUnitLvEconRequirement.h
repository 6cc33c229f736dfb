#pragma once
// ServerDataUnitLvEconRequirement: what a unit's next level costs, by rarity
// (fragments, coins and the level of the building that gates it), and which
// building gates each unit category.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvath {

class ServerDataUnitLvEconRequirement {
public:
    struct unitLvEconRequirementDataStruct {
        std::string unitRarity;  // matched without regard to letter case
        // Index = the unit's current level; the entry is what the upgrade to
        // the next level needs. -1 marks "not available".
        std::vector<int32_t> fragmentRequirement;
        std::vector<int32_t> coinRequirement;
        std::vector<int32_t> buildingLevelRequirement;

        static void Describe(auto& f) {
            f("unitRarity", &unitLvEconRequirementDataStruct::unitRarity);
            f("fragmentRequirement", &unitLvEconRequirementDataStruct::fragmentRequirement);
            f("coinRequirement", &unitLvEconRequirementDataStruct::coinRequirement);
            f("buildingLevelRequirement", &unitLvEconRequirementDataStruct::buildingLevelRequirement);
        }
        bool operator==(const unitLvEconRequirementDataStruct&) const = default;
    };

    std::vector<unitLvEconRequirementDataStruct> unitLvEconRequirementList;

    static void Describe(auto& f) {
        f("unitLvEconRequirementList", &ServerDataUnitLvEconRequirement::unitLvEconRequirementList);
    }

    // -1 with a warning when the rarity is missing or the entry is -1 (or past the list).
    int32_t ReadRequiredFragment(std::string_view _unitRarity, int32_t _currentLevel) const;
    int32_t ReadRequiredCoin(std::string_view _unitRarity, int32_t _currentLevel) const;
    int32_t ReadRequiredBuildingLevel(std::string_view _unitRarity, int32_t _currentLevel) const;

    // The building that gates upgrades of a unit category (any letter case);
    // -1 with a warning for an unknown category.
    int32_t ReadRequiredBuildingID(std::string_view _unitCategory) const;

    // The building whose level gates the upgrades of each unit category (lower case).
    static constexpr std::array<std::pair<std::string_view, int32_t>, 7> kGatingBuildings{{
        {"hero", 1}, {"archer", 2}, {"shield", 3}, {"spearman", 3}, {"swordsman", 3}, {"rider", 4}, {"siege", 6}}};

private:
    using Column = std::vector<int32_t> unitLvEconRequirementDataStruct::*;
    int32_t ReadRequirement(Column column, std::string_view warning, std::string_view _unitRarity,
                            int32_t _currentLevel) const;
};

} // namespace korvath
