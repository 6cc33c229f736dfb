/*
 * Copies a unit's sprite key, identifier, level and category into one bar entry and shows the
 * sprite at once when a picture widget is bound.
 */
#include "battle/hud/PlaceUnitSlot.h"

#include "platform/ui/Image.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(PlaceUnitSlot);

void PlaceUnitSlot::AssignUnitSlot(const std::string& _unitSprite, int32_t _unitID, int32_t _unitLevel,
                                   const std::string& _unitCategory) {
    unitSprite = _unitSprite;
    unitID = _unitID;
    unitLevel = _unitLevel;
    unitCategory = _unitCategory;
    if (unitImage) unitImage->sprite = unitSprite;
}

} // namespace korvath
