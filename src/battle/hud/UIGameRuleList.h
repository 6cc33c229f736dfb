#pragma once
// UIGameRuleList: the configured list of the HUD's rule icons (kept as scene
// content; the HUD's own list drives the icons).

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UIGameRuleButton;

class UIGameRuleList : public Behaviour {
public:
    std::vector<Ref<UIGameRuleButton>> uIGameRuleButtons;

    static void Describe(auto& f) { f("uIGameRuleButtons", &UIGameRuleList::uIGameRuleButtons); }
};

} // namespace korvath
