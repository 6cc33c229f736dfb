#include "data/save/SaveRecordCheck.h"

#include <algorithm>
#include <set>

#include "data/content/ServerDataProcessor.h"
#include "platform/log/Log.h"

namespace korvath {

namespace {

bool HasUnit(const ServerDataUnitStat& table, int32_t unitID) {
    return std::any_of(table.unitStatList.begin(), table.unitStatList.end(),
                       [&](const auto& u) { return u.unitID == unitID; });
}

bool HasBuilding(const ServerDataBuildingLvEconRequirement& table, int32_t buildingID) {
    return std::any_of(table.buildingLvRequirementDataList.begin(), table.buildingLvRequirementDataList.end(),
                       [&](const auto& b) { return b.buildingID == buildingID; });
}

bool HasBox(const ServerDataLootBox& table, int32_t boxID) {
    return std::any_of(table.boxList.begin(), table.boxList.end(), [&](const auto& b) { return b.boxID == boxID; });
}

// Keeps the entries `keep` accepts, in order; `keep` logs each one it refuses.
template <class E, class Keep>
void KeepEntries(std::vector<E>& entries, Keep keep) {
    std::erase_if(entries, [&](E& e) { return !keep(e); });
}

// A negative counter becomes 0.
void RaiseCount(int32_t& count, std::string_view file, std::string_view what) {
    if (count >= 0) return;
    Log::Warning(file, ": ", what, " is ", count, "; set to 0");
    count = 0;
}

} // namespace

SaveRecordCheck::Tables SaveRecordCheck::Published() {
    return {ServerDataProcessor::serverDataUnitStat.get(), ServerDataProcessor::serverDataBuildingLvEconRequirement.get(),
            ServerDataProcessor::serverDataLootBox.get()};
}

void SaveRecordCheck::Check(DataAlbum& album, std::string_view file, const Tables& tables) {
    std::set<int32_t> seen;
    KeepEntries(album.unitData, [&](DataAlbum::unitDataStruct& unit) {
        if (tables.units && !HasUnit(*tables.units, unit.unitID)) {
            Log::Warning(file, ": unit ", unit.unitID, " is not in the unit table; left out");
            return false;
        }
        if (!seen.insert(unit.unitID).second) {
            Log::Warning(file, ": unit ", unit.unitID, " appears again; left out");
            return false;
        }
        if (unit.unitLevel < 0) {
            Log::Warning(file, ": unit ", unit.unitID, " has level ", unit.unitLevel, "; set to 1");
            unit.unitLevel = 1;
        }
        return true;
    });
}

void SaveRecordCheck::Check(DataBuildings& buildings, std::string_view file, const Tables& tables) {
    std::set<int32_t> seen;
    KeepEntries(buildings.buildingDataList, [&](DataBuildings::buildingDataStruct& building) {
        if (tables.buildings && !HasBuilding(*tables.buildings, building.buildingID)) {
            Log::Warning(file, ": building ", building.buildingID, " is not in the building table; left out");
            return false;
        }
        if (!seen.insert(building.buildingID).second) {
            Log::Warning(file, ": building ", building.buildingID, " appears again; left out");
            return false;
        }
        // -1 is a stored "does not exist" the building reads report.
        if (building.buildingLevel < -1) {
            Log::Warning(file, ": building ", building.buildingID, " has level ", building.buildingLevel,
                         "; set to 0");
            building.buildingLevel = 0;
        }
        return true;
    });
}

void SaveRecordCheck::Check(DataInventory& inventory, std::string_view file, const Tables& tables) {
    RaiseCount(inventory.coin, file, "coin");
    RaiseCount(inventory.gem, file, "gem");
    RaiseCount(inventory.commonFragCount, file, "commonFragCount");
    RaiseCount(inventory.explorePassCount, file, "explorePassCount");
    RaiseCount(inventory.trainingPassCount, file, "trainingPassCount");

    std::set<int32_t> seen;
    KeepEntries(inventory.fragmentData, [&](DataInventory::fragmentDataStruct& fragment) {
        if (tables.units && !HasUnit(*tables.units, fragment.fragmentID)) {
            Log::Warning(file, ": fragment ", fragment.fragmentID, " is not in the unit table; left out");
            return false;
        }
        if (!seen.insert(fragment.fragmentID).second) {
            Log::Warning(file, ": fragment ", fragment.fragmentID, " appears again; left out");
            return false;
        }
        RaiseCount(fragment.fragmentCount, file, fmt::format("fragment {} count", fragment.fragmentID));
        return true;
    });

    if (tables.boxes) {
        KeepEntries(inventory.timeGatedLootBoxIDList, [&](int32_t box) {
            if (HasBox(*tables.boxes, box)) return true;
            Log::Warning(file, ": loot box ", box, " is not in the loot box table; left out");
            return false;
        });
    }

    // The loot-box screen walks both opener arrays side by side.
    auto& boxes = inventory.timeGatedLootBoxOpener_BoxID;
    auto& times = inventory.timeGatedLootBoxOpener_CompleteTime;
    if (times.size() != boxes.size()) {
        Log::Warning(file, ": ", boxes.size(), " opener boxes but ", times.size(), " opener times; times fitted");
        times.resize(boxes.size());
    }
    for (size_t slot = 0; slot < boxes.size(); ++slot) {
        if (boxes[slot] == -1 || !tables.boxes || HasBox(*tables.boxes, boxes[slot])) continue;
        Log::Warning(file, ": opener slot ", slot, " holds loot box ", boxes[slot],
                     ", which is not in the loot box table; slot emptied");
        boxes[slot] = -1;
        times[slot] = "";
    }
}

} // namespace korvath
