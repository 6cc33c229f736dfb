/*
 * Keeps the owned units in one vector and reaches them by a linear search on the unit ID. Level
 * reads and changes use the quiet search, while the skin reads go through the variant that logs a
 * miss and then fall back to a default. AddUnit searches before it appends, which holds the album
 * to one entry per ID.
 */
#include "data/save/DataAlbum.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace korvath {

// The pointer leads into the vector's storage, so adding or removing a unit can leave it dangling;
// use it at once and do not keep it.
DataAlbum::unitDataStruct* DataAlbum::Find(int32_t _unitID) {
    for (auto& u : unitData)
        if (u.unitID == _unitID) return &u;
    return nullptr;
}

const DataAlbum::unitDataStruct* DataAlbum::Find(int32_t _unitID) const {
    return const_cast<DataAlbum*>(this)->Find(_unitID);
}

const DataAlbum::unitDataStruct* DataAlbum::FindOrWarn(int32_t _unitID) const {
    const unitDataStruct* unit = Find(_unitID);
    if (!unit) Log::Warning("User Data Album: User does not have unit of id: ", _unitID);
    return unit;
}

bool DataAlbum::ContainUnit(int32_t _unitID) const { return Find(_unitID) != nullptr; }

int32_t DataAlbum::ReadUnitLevel(int32_t _unitID) const {
    const unitDataStruct* unit = Find(_unitID);
    return unit ? unit->unitLevel : 0;
}

bool DataAlbum::AddUnit(int32_t _unitID, int32_t _unitLevel) {
    if (Find(_unitID)) return false;
    // A unit may be stored at level 0, which ReadUnitLevel also gives for a missing one;
    // ContainUnit tells the two apart.
    unitData.push_back({_unitID, std::max(_unitLevel, 0), 0, {0}});
    return true;
}

bool DataAlbum::AddUnitLevel(int32_t _unitID, int32_t _addLevelAmount) {
    unitDataStruct* unit = Find(_unitID);
    if (!unit) return false;
    // A loss stops at 1: level 3 with -5 gives -2, stored as 1.
    unit->unitLevel = int32_t(std::max<int64_t>(int64_t(unit->unitLevel) + _addLevelAmount, 1));
    return true;
}

bool DataAlbum::ModifyUnitLevel(int32_t _unitID, int32_t _unitLevel) {
    // Checked before the search, so a bad level is logged even for a unit not owned, while a
    // missing unit alone fails silently.
    if (_unitLevel <= 0) {
        Log::Warning("Cannot assign negative level to unit");
        return false;
    }
    unitDataStruct* unit = Find(_unitID);
    if (!unit) return false;
    unit->unitLevel = _unitLevel;
    return true;
}

bool DataAlbum::RemoveUnit(int32_t _unitID) {
    auto it = std::find_if(unitData.begin(), unitData.end(), [&](const auto& u) { return u.unitID == _unitID; });
    if (it == unitData.end()) return false;
    unitData.erase(it);
    return true;
}

int32_t DataAlbum::ReadCurrentSkin(int32_t _unitID) const {
    const unitDataStruct* unit = FindOrWarn(_unitID);
    return unit ? unit->currentUnitSkin : 0;
}

std::vector<int32_t> DataAlbum::ReadUnlockedSkinList(int32_t _unitID) const {
    const unitDataStruct* unit = FindOrWarn(_unitID);
    return unit ? unit->unlockedUnitSkin : std::vector<int32_t>{0};
}

bool DataAlbum::ReadSkinUnlocked(int32_t _unitID, int32_t _skinID) const {
    const unitDataStruct* unit = FindOrWarn(_unitID);
    return unit && std::find(unit->unlockedUnitSkin.begin(), unit->unlockedUnitSkin.end(), _skinID) !=
                       unit->unlockedUnitSkin.end();
}

void DataAlbum::DebugDeleteAllUnit() { unitData.clear(); }

} // namespace korvath
