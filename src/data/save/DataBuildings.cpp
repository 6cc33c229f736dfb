/*
 * Stores the base buildings in a list searched by building ID. AddBuildingData has to run first
 * for an ID, because the other calls do not create entries: on a missing building they log a
 * warning, then return a fallback or change nothing. Level and upgrade finish time are independent
 * values that the caller updates separately.
 */
#include "data/save/DataBuildings.h"

#include "platform/log/Log.h"

namespace korvath {

DataBuildings::buildingDataStruct* DataBuildings::Find(int32_t _buildingID) {
    for (auto& b : buildingDataList)
        if (b.buildingID == _buildingID) return &b;
    return nullptr;
}

const DataBuildings::buildingDataStruct* DataBuildings::Find(int32_t _buildingID) const {
    return const_cast<DataBuildings*>(this)->Find(_buildingID);
}

void DataBuildings::AddBuildingData(const std::string& _buildingName, int32_t _buildingID) {
    // An ID already present keeps its whole entry, even under a different name, so repeating the
    // call does not reset a level or a running upgrade.
    if (Find(_buildingID)) return;
    // The values follow the member order of buildingDataStruct, so reordering its members means
    // changing this line too.
    buildingDataList.push_back({_buildingID, _buildingName, 0, ""});
}

int32_t DataBuildings::GetBuildingLevel(int32_t _buildingID) const {
    const buildingDataStruct* building = Find(_buildingID);
    const int32_t level = building ? building->buildingLevel : -1;
    if (level == -1) Log::Warning("Read building Level: building of ID: ", _buildingID, " does not exsist");
    return level;
}

std::string DataBuildings::GetBuildingName(int32_t _buildingID) const {
    const buildingDataStruct* building = Find(_buildingID);
    std::string name = building ? building->buildingName : "";
    if (name.empty()) Log::Warning("Read building name: building of ID: ", _buildingID, " does not exsist");
    return name;
}

std::string DataBuildings::GetBuildingFinishTime(int32_t _buildingID) const {
    const buildingDataStruct* building = Find(_buildingID);
    // Tests the pointer and not the text, because "" is a normal result here: the building exists
    // and no upgrade is running.
    if (!building) {
        Log::Warning("Read building FinishTime: building of ID: ", _buildingID, " does not exsist");
        return "";
    }
    return building->buildingUpgradeFinishTime;
}

void DataBuildings::AssignBuildingFinishTime(int32_t _buildingID, const std::string& _finishTime) {
    buildingDataStruct* building = Find(_buildingID);
    if (!building) {
        Log::Warning("Assign building FinishTime: building of ID: ", _buildingID, " does not exsist");
        return;
    }
    building->buildingUpgradeFinishTime = _finishTime;
}

void DataBuildings::AddBuildingLevel(int32_t _buildingID, int32_t _amount) {
    buildingDataStruct* building = Find(_buildingID);
    if (!building) {
        Log::Warning("Add building Level: building of ID: ", _buildingID, " does not exsist");
        return;
    }
    // Only the level moves; a stored finish time stays until AssignBuildingFinishTime replaces it.
    building->buildingLevel += _amount;
}

} // namespace korvath
