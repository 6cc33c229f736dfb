/*
 * Looks up a unit's album record by a linear scan and hands out its skin count or skin list, with
 * a logged fallback when the scan finds none.
 */
#include "data/tables/ServerDataAlbum.h"

#include "platform/log/Log.h"

namespace korvath {

const ServerDataAlbum::unitAlbumDataStruct* ServerDataAlbum::Find(int32_t _unitID) const {
    for (const unitAlbumDataStruct& unit : unitAlbumDataList)
        if (unit.unitID == _unitID) return &unit;
    return nullptr;
}

int32_t ServerDataAlbum::ReadUnitSkinCount(int32_t _unitID) const {
    if (const auto* unit = Find(_unitID)) return int32_t(unit->unitSkins.size());
    Log::Warning("Server Data album, read unit skin count: does not have unit of id: ", _unitID);
    return 0;
}

const std::vector<ServerDataAlbum::unitSkinDataStruct>& ServerDataAlbum::ReadUnitSkinList(int32_t _unitID) const {
    if (const auto* unit = Find(_unitID)) return unit->unitSkins;
    Log::Warning("Server Data album, read unit skin list: does not have unit of id: ", _unitID);
    // The return type is a reference, so a miss needs an object that outlives the call; the static
    // empty list provides it.
    static const std::vector<unitSkinDataStruct> none;
    return none;
}

} // namespace korvath
