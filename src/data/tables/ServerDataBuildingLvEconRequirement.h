#pragma once
// ServerDataBuildingLvEconRequirement: the base buildings, what each level
// upgrade costs and needs, how long it takes, and each level's texts.

#include <cstdint>
#include <string>
#include <vector>

namespace korvath {

class ServerDataBuildingLvEconRequirement {
public:
    struct buildingLvEconRequirementDataStruct {
        std::string buildingName;
        int32_t buildingID = 0;
        std::vector<std::string> compatibleUnitCategory;  // unit categories whose upgrades it gates
        // Index = the current building level; -1 marks "not available".
        std::vector<int32_t> coinRequirement;
        std::vector<int32_t> playerLevelRequirement;  // its length is the building's level cap
        std::vector<int32_t> baseLevelRequirement;
        std::vector<int32_t> levelUpMins;
        // Index = level - 1.
        std::vector<std::string> buildingDesc;
        std::vector<std::string> buildingUsage;

        static void Describe(auto& f) {
            f("buildingName", &buildingLvEconRequirementDataStruct::buildingName);
            f("buildingID", &buildingLvEconRequirementDataStruct::buildingID);
            f("compatibleUnitCategory", &buildingLvEconRequirementDataStruct::compatibleUnitCategory);
            f("coinRequirement", &buildingLvEconRequirementDataStruct::coinRequirement);
            f("playerLevelRequirement", &buildingLvEconRequirementDataStruct::playerLevelRequirement);
            f("baseLevelRequirement", &buildingLvEconRequirementDataStruct::baseLevelRequirement);
            f("levelUpMins", &buildingLvEconRequirementDataStruct::levelUpMins);
            f("buildingDesc", &buildingLvEconRequirementDataStruct::buildingDesc);
            f("buildingUsage", &buildingLvEconRequirementDataStruct::buildingUsage);
        }
        bool operator==(const buildingLvEconRequirementDataStruct&) const = default;
    };

    std::vector<buildingLvEconRequirementDataStruct> buildingLvRequirementDataList;

    static void Describe(auto& f) {
        f("buildingLvRequirementDataList", &ServerDataBuildingLvEconRequirement::buildingLvRequirementDataList);
    }

    // A missing building, an entry of -1 or one past the list: a warning and the neutral value.
    int32_t ReadPlayerLvRequirement(int32_t _buildingID, int32_t _currentBuildingLevel) const;  // neutral 1
    int32_t ReadBaseLvRequirement(int32_t _buildingID, int32_t _currentBuildingLevel) const;    // neutral 1
    int32_t ReadCoinRequirement(int32_t _buildingID, int32_t _currentBuildingLevel) const;      // neutral -1
    // Minutes; 0 once the level reaches the end of levelUpMins. Neutral -1.
    int32_t ReadLevelUpTime(int32_t _buildingID, int32_t _currentBuildingLevel) const;
    // The text of the level (level 0 reads level 1's); empty or blank text also warns.
    std::string ReadBuildingDesc(int32_t _buildingID, int32_t _currentBuildingLevel) const;
    std::string ReadBuildingUsage(int32_t _buildingID, int32_t _currentBuildingLevel) const;
    // The level has reached the building's cap (the length of playerLevelRequirement).
    bool IsBuildingMaxed(int32_t _buildingID, int32_t _currentBuildingLevel) const;
    std::string ReadBuildingName(int32_t _buildingID) const;
    // The table's own list; empty on a miss.
    const std::vector<std::string>& ReadUnitCompatibleList(int32_t _buildingID) const;

private:
    const buildingLvEconRequirementDataStruct* Find(int32_t _buildingID) const;
    using Column = std::vector<int32_t> buildingLvEconRequirementDataStruct::*;
    using TextColumn = std::vector<std::string> buildingLvEconRequirementDataStruct::*;
    int32_t ReadNumber(Column column, const char* warning, int32_t neutral, int32_t _buildingID, int32_t level) const;
    std::string ReadText(TextColumn column, const char* warning, int32_t _buildingID, int32_t level) const;
};

} // namespace korvath
