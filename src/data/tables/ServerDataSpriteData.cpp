/*
 * Finds sprite keys through one linear lookup shared by three lists. The unit and fragment queries
 * search their list a second time, for the placeholder, when the first search yields no image; the
 * card art query stops at the warning.
 */
#include "data/tables/ServerDataSpriteData.h"

#include "platform/log/Log.h"

namespace korvath {
namespace {

// The first entry's image for the identifier; "" when there is none.
std::string Lookup(const std::vector<ServerDataSpriteData::spriteStruct>& list, int32_t id) {
    // The first entry with the identifier decides, even when its sprite is empty; a later
    // duplicate is not tried.
    for (const auto& entry : list)
        if (entry.targetID == id) return entry.targetSprite;
    return "";
}

} // namespace

std::string ServerDataSpriteData::ReadUnitSprite(int32_t _unitID) const {
    std::string sprite = Lookup(unitSpriteList, _unitID);
    if (!sprite.empty()) return sprite;
    Log::Warning("Server Data SpriteData (unit sprite) unit id: ", _unitID, ", sprite not found");
    // This second search adds no warning of its own if the placeholder is missing too.
    return Lookup(unitSpriteList, kPlaceholderID);
}

std::string ServerDataSpriteData::ReadFragmentSprite(int32_t _fragmentID) const {
    std::string sprite = Lookup(fragmentSpriteList, _fragmentID);
    if (!sprite.empty()) return sprite;
    Log::Warning("Server Data SpriteData (frag sprite) frag id: ", _fragmentID, ", sprite not found");
    return Lookup(fragmentSpriteList, kPlaceholderID);
}

std::string ServerDataSpriteData::ReadUnitTriSprite(int32_t _unitID) const {
    std::string sprite = Lookup(unitTriSpriteList, _unitID);
    if (sprite.empty()) Log::Warning("Server Data SpriteData (UnitTri sprite) unit id: ", _unitID, ", sprite not found");
    return sprite;
}

} // namespace korvath
