#pragma once
// ItemObtainerSlot: one slot of the obtained-items popup, the image of an
// item and the amount gained.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace korvath {

class ItemObtainerSlot : public Behaviour {
public:
    Ref<Image> itemImage;
    Ref<Text> itemText;

    static void Describe(auto& f) {
        f("itemImage", &ItemObtainerSlot::itemImage);
        f("itemText", &ItemObtainerSlot::itemText);
    }

    // The sprite key of the item ("" leaves the image empty) and its text.
    void AssignItemObtainerSlotData(const std::string& _itemSprite, const std::string& _itemDesc);
};

} // namespace korvath
