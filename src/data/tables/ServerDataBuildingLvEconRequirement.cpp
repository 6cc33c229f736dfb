/*
 * Answers questions about a building at a given level from a table with one record per building,
 * whose lists hold one entry per level. Most readers pass the wanted list and a warning text to
 * ReadNumber or ReadText, which find the building, check the level against the list and log when
 * there is no usable value. The two index differently: numbers are read at the current level,
 * texts one entry earlier. Nothing here changes the table.
 */
#include "data/tables/ServerDataBuildingLvEconRequirement.h"

#include "platform/log/Log.h"
#include "platform/text/TextCells.h"

namespace korvath {

// Scans from the front, so the first record wins if an ID occurs twice. Null is returned without
// logging, which is left to the callers. The pointer leads into the table's own list and holds
// only while that list is unchanged.
const ServerDataBuildingLvEconRequirement::buildingLvEconRequirementDataStruct*
ServerDataBuildingLvEconRequirement::Find(int32_t _buildingID) const {
    for (const buildingLvEconRequirementDataStruct& building : buildingLvRequirementDataList)
        if (building.buildingID == _buildingID) return &building;
    return nullptr;
}

int32_t ServerDataBuildingLvEconRequirement::ReadNumber(Column column, const char* warning, int32_t neutral,
                                                        int32_t _buildingID, int32_t level) const {
    // A found -1 ("not available") reads exactly like a missing building.
    if (const auto* building = Find(_buildingID)) {
        // The column is a pointer to member, so one function serves every number list. With
        // entries {100, 250, -1}, level 0 gives 100 and level 1 gives 250; levels 2, 3 and -1 all
        // log and give the neutral value.
        const std::vector<int32_t>& entries = building->*column;
        if (level >= 0 && size_t(level) < entries.size() && entries[size_t(level)] != -1) return entries[size_t(level)];
    }
    Log::Warning(warning, _buildingID);
    return neutral;
}

std::string ServerDataBuildingLvEconRequirement::ReadText(TextColumn column, const char* warning, int32_t _buildingID,
                                                          int32_t level) const {
    std::string text;
    if (const auto* building = Find(_buildingID)) {
        const std::vector<std::string>& entries = building->*column;
        // Entry 0 belongs to level 1, and level 0 shares it: levels 0 and 1 read entry 0, level 2
        // reads entry 1. With three entries, level 4 is past the end and leaves the text empty.
        const int32_t index = level == 0 ? 0 : level - 1;
        if (index >= 0 && size_t(index) < entries.size()) text = entries[size_t(index)];
    }
    // Also logs for a known building whose text is blank; that text is still returned as it
    // stands.
    if (IsBlank(text)) Log::Warning(warning, _buildingID);
    return text;
}

// The fallback is 1, so a caller comparing levels never receives the table's -1 marker.
int32_t ServerDataBuildingLvEconRequirement::ReadPlayerLvRequirement(int32_t _buildingID,
                                                                     int32_t _currentBuildingLevel) const {
    return ReadNumber(&buildingLvEconRequirementDataStruct::playerLevelRequirement,
                      "Building level player level Requirement: no such building ID: ", 1, _buildingID,
                      _currentBuildingLevel);
}

int32_t ServerDataBuildingLvEconRequirement::ReadBaseLvRequirement(int32_t _buildingID,
                                                                   int32_t _currentBuildingLevel) const {
    return ReadNumber(&buildingLvEconRequirementDataStruct::baseLevelRequirement,
                      "Building level base level Requirement: no such building ID: ", 1, _buildingID,
                      _currentBuildingLevel);
}

// Here the fallback equals the table's "not available" marker: callers must test for -1 before
// using the result as an amount. A stored 0 is returned as a real cost.
int32_t ServerDataBuildingLvEconRequirement::ReadCoinRequirement(int32_t _buildingID,
                                                                 int32_t _currentBuildingLevel) const {
    return ReadNumber(&buildingLvEconRequirementDataStruct::coinRequirement,
                      "Building level coin Requirement: no such building ID: ", -1, _buildingID,
                      _currentBuildingLevel);
}

// With three entries, levels 0 to 2 read their minutes, and level 3 or higher gives 0 without a
// warning. An unknown building, a negative level or a stored -1 gives -1 with one.
int32_t ServerDataBuildingLvEconRequirement::ReadLevelUpTime(int32_t _buildingID, int32_t _currentBuildingLevel) const {
    // A maxed building has nothing left to wait for.
    if (const auto* building = Find(_buildingID))
        if (_currentBuildingLevel >= 0 && size_t(_currentBuildingLevel) >= building->levelUpMins.size()) return 0;
    return ReadNumber(&buildingLvEconRequirementDataStruct::levelUpMins, "Building level up time: no such building ID: ",
                      -1, _buildingID, _currentBuildingLevel);
}

// Describes the current level itself: level 3 reads the third text, while the number readers at
// level 3 read the fourth entry.
std::string ServerDataBuildingLvEconRequirement::ReadBuildingDesc(int32_t _buildingID,
                                                                  int32_t _currentBuildingLevel) const {
    return ReadText(&buildingLvEconRequirementDataStruct::buildingDesc,
                    "Building level up (building desc): no such building ID: ", _buildingID, _currentBuildingLevel);
}

std::string ServerDataBuildingLvEconRequirement::ReadBuildingUsage(int32_t _buildingID,
                                                                   int32_t _currentBuildingLevel) const {
    return ReadText(&buildingLvEconRequirementDataStruct::buildingUsage,
                    "Building level up (building usage): no such building ID: ", _buildingID, _currentBuildingLevel);
}

// The length of the player level list sets the maximum: with four entries, level 3 is not maxed
// and level 4 is. ReadLevelUpTime goes by the length of levelUpMins instead, so the two agree only
// while both lists are equally long. An unknown building gives false, so false alone does not
// prove that another level exists.
bool ServerDataBuildingLvEconRequirement::IsBuildingMaxed(int32_t _buildingID, int32_t _currentBuildingLevel) const {
    if (const auto* building = Find(_buildingID))
        return _currentBuildingLevel >= 0 && size_t(_currentBuildingLevel) >= building->playerLevelRequirement.size();
    Log::Warning("Building level up is building maxed: no such building ID: ", _buildingID);
    return false;
}

std::string ServerDataBuildingLvEconRequirement::ReadBuildingName(int32_t _buildingID) const {
    const auto* building = Find(_buildingID);
    // A known building with an empty name is treated like an unknown one.
    if (building && !building->buildingName.empty()) return building->buildingName;
    Log::Warning("Building level up name: no such building ID: ", _buildingID);
    return "";
}

// Returns a reference, not a copy, so it is good only while the table is unchanged. A known
// building with an empty list gives no warning.
const std::vector<std::string>& ServerDataBuildingLvEconRequirement::ReadUnitCompatibleList(int32_t _buildingID) const {
    if (const auto* building = Find(_buildingID)) return building->compatibleUnitCategory;
    Log::Warning("Building level up unit compatible list: no such building ID: ", _buildingID);
    // Static because a reference to it is returned; an ordinary local would be gone by then.
    static const std::vector<std::string> none;
    return none;
}

} // namespace korvath
