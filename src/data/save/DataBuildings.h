#pragma once
// DataBuildings: the save record of the home base: each building's level and
// running upgrade, and the last claim of the idle coin reward.

#include <cstdint>
#include <string>
#include <vector>

namespace korvath {

class DataBuildings {
public:
    struct buildingDataStruct {
        int32_t buildingID = 0;
        std::string buildingName;
        int32_t buildingLevel = 0;               // 0: not built yet
        std::string buildingUpgradeFinishTime;   // stored time the running upgrade ends, "" none

        static void Describe(auto& f) {
            f("buildingID", &buildingDataStruct::buildingID);
            f("buildingName", &buildingDataStruct::buildingName);
            f("buildingLevel", &buildingDataStruct::buildingLevel);
            f("buildingUpgradeFinishTime", &buildingDataStruct::buildingUpgradeFinishTime);
        }
        bool operator==(const buildingDataStruct&) const = default;
    };

    std::vector<buildingDataStruct> buildingDataList;  // one entry per base building
    std::string lastAfkRewardClaimTime;                 // stored time, "" never

    static void Describe(auto& f) {
        f("buildingDataList", &DataBuildings::buildingDataList);
        f("lastAfkRewardClaimTime", &DataBuildings::lastAfkRewardClaimTime);
    }

    // Appends the building at level 0 unless it exists.
    void AddBuildingData(const std::string& _buildingName, int32_t _buildingID);
    // -1 (logged) for a missing building or a stored level of -1.
    int32_t GetBuildingLevel(int32_t _buildingID) const;
    // Logs when the result is "" (missing building or empty name).
    std::string GetBuildingName(int32_t _buildingID) const;
    // "" (logged) for a missing building.
    std::string GetBuildingFinishTime(int32_t _buildingID) const;
    void AssignBuildingFinishTime(int32_t _buildingID, const std::string& _finishTime);
    // No bound; a missing building is logged.
    void AddBuildingLevel(int32_t _buildingID, int32_t _amount);

private:
    buildingDataStruct* Find(int32_t _buildingID);
    const buildingDataStruct* Find(int32_t _buildingID) const;
};

} // namespace korvath
