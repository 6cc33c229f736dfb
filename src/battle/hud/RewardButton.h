#pragma once
// RewardButton: one entry of the victory panel's reward row: a background,
// the item's picture and its amount.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class Image;
class Text;

class RewardButton : public Behaviour {
public:
    Ref<Image> button_BG;
    Ref<Image> item_button;
    Ref<Text> item_text;

    static void Describe(auto& f) {
        f("button_BG", &RewardButton::button_BG);
        f("item_button", &RewardButton::item_button);
        f("item_text", &RewardButton::item_text);
    }
};

} // namespace korvath
