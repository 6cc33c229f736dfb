#pragma once
// PlaceUnitSlot: one entry of the battle's unit bar: the picture, identifier,
// album level and category of a unit type the player owns.

#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class Image;

class PlaceUnitSlot : public Behaviour {
public:
    std::string unitSprite;  // sprite key of the unit's picture
    int32_t unitID = 0;
    int32_t unitLevel = 0;
    std::string unitCategory;  // the unit stat record's category, as written there

    // The picture widget the sprite is shown on.
    Ref<Image> unitImage;

    void AssignUnitSlot(const std::string& _unitSprite, int32_t _unitID, int32_t _unitLevel,
                        const std::string& _unitCategory);

    static void Describe(auto& f) { f("unitImage", &PlaceUnitSlot::unitImage); }
};

} // namespace korvath
