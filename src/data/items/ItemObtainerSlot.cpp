/*
 * Writes a sprite key and a text into one popup slot, skipping whichever of its two references is
 * not set.
 */
#include "data/items/ItemObtainerSlot.h"

#include "platform/core/ComponentType.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(ItemObtainerSlot);

void ItemObtainerSlot::AssignItemObtainerSlotData(const std::string& _itemSprite, const std::string& _itemDesc) {
    if (itemImage) itemImage->sprite = _itemSprite;
    if (itemText) itemText->text = _itemDesc;
}

} // namespace korvath
