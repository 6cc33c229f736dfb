/*
 * Looks up what a unit upgrade needs, by rarity and current level, and which building gates a unit
 * category. The three per-level readers differ only in the column and warning text they pass to
 * one shared lookup. Text keys are compared in lower case, and a miss is logged with the caller's
 * own spelling and gives -1.
 */
#include "data/tables/ServerDataUnitLvEconRequirement.h"

#include "platform/log/Log.h"
#include "platform/text/TextCells.h"

namespace korvath {

// The member pointer picks the list to read, so one search serves every column. With entries 10,
// 20, -1, level 1 gives 20, while levels 2, 3 and -1 warn and give -1.
int32_t ServerDataUnitLvEconRequirement::ReadRequirement(Column column, std::string_view warning,
                                                         std::string_view _unitRarity, int32_t _currentLevel) const {
    const std::string rarity = LowerCase(_unitRarity);
    for (const unitLvEconRequirementDataStruct& record : unitLvEconRequirementList) {
        if (LowerCase(record.unitRarity) != rarity) continue;
        const std::vector<int32_t>& entries = record.*column;
        // Callers stay inside the list; past its end reads as "not available".
        if (_currentLevel >= 0 && size_t(_currentLevel) < entries.size() && entries[size_t(_currentLevel)] != -1)
            return entries[size_t(_currentLevel)];
        // Only the first record of a rarity counts: an unusable level there ends the search, and a
        // later duplicate is not tried.
        break;
    }
    Log::Warning(warning, _unitRarity, " of level: ", _currentLevel);
    return -1;
}

int32_t ServerDataUnitLvEconRequirement::ReadRequiredFragment(std::string_view _unitRarity, int32_t _currentLevel) const {
    return ReadRequirement(&unitLvEconRequirementDataStruct::fragmentRequirement,
                           "ServerData Unit EconRequirement (Frag) incorrect input / no such field: ", _unitRarity,
                           _currentLevel);
}

int32_t ServerDataUnitLvEconRequirement::ReadRequiredCoin(std::string_view _unitRarity, int32_t _currentLevel) const {
    return ReadRequirement(&unitLvEconRequirementDataStruct::coinRequirement,
                           "ServerData Unit EconRequirement (Coin) incorrect input / no such field: ", _unitRarity,
                           _currentLevel);
}

int32_t ServerDataUnitLvEconRequirement::ReadRequiredBuildingLevel(std::string_view _unitRarity,
                                                                   int32_t _currentLevel) const {
    return ReadRequirement(&unitLvEconRequirementDataStruct::buildingLevelRequirement,
                           "ServerData Unit EconRequirement (buiilding) incorrect input / no such field: ", _unitRarity,
                           _currentLevel);
}

int32_t ServerDataUnitLvEconRequirement::ReadRequiredBuildingID(std::string_view _unitCategory) const {
    const std::string category = LowerCase(_unitCategory);
    // Names in kGatingBuildings must be lower case to match, since only the argument is lowered
    // here.
    for (const auto& [name, building] : kGatingBuildings)
        if (name == category) return building;
    Log::Warning("ServerData Unit LvEcon Requiremenr : ReadRequired Building ID, mismatch unitcatgory: ", _unitCategory);
    return -1;
}

} // namespace korvath
