#pragma once
// UIGameRuleButton: one rule icon of the battle HUD. Tapping it opens the
// rule information panel with the rule's name and text; tapping it again, or
// another icon, closes or switches the panel.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace korvath {

class UIGameRuleButton : public Behaviour {
public:
    int32_t gameRuleName = 0;  // the rule icon number
    bool isOn = false;
    Ref<Image> gameRule_icon;
    Ref<Image> gameRule_BG;
    std::vector<std::string> gameRule_sprite;    // icon sprites by icon number
    std::vector<std::string> gameRuleBG_sprite;  // 0 normal, 1 selected

    // Shows the icon of that number.
    void GameRuleIcon(int gameruleIcon);
    // The icon's button.
    void IconInfromation_ButtonDown();

    static constexpr int kRuleIconCount = 8;
    // The rule's name and text by icon number; "" outside 0..7.
    static std::string_view RuleName(int icon);
    static std::string_view RuleText(int icon);
    // The text as the panel shows it: upper case, with the time limit's "N"
    // replaced by the stage's limit in seconds.
    static std::string ShownRuleText(int icon, int32_t timeLimit);

    static void Describe(auto& f) {
        f("gameRuleName", &UIGameRuleButton::gameRuleName);
        f("gameRule_icon", &UIGameRuleButton::gameRule_icon);
        f("gameRule_BG", &UIGameRuleButton::gameRule_BG);
        f("gameRule_sprite", &UIGameRuleButton::gameRule_sprite);
        f("gameRuleBG_sprite", &UIGameRuleButton::gameRuleBG_sprite);
    }

private:
    void ShowBackground(size_t index);
};

} // namespace korvath
