/*
 * Holds the names and texts of the battle rules and lets the rule icons share one information
 * panel. GameRuleIcon sets an icon's number, which later selects the table entry when the icon is
 * tapped. The panel and the icon list belong to UIManager; each icon's isOn tells whether the
 * panel is showing its rule, so a tap that opens one icon clears the rest.
 */
#include "battle/hud/UIGameRuleButton.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "battle/hud/UIManager.h"
#include "battle/stage/LevelEditor.h"
#include "platform/ui/Text.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UIGameRuleButton);

namespace {

struct RuleInfo {
    std::string_view name;
    std::string_view text;
};

// The position in this table is the icon number, so entries can't be reordered without changing
// the rule an icon shows.
constexpr std::array<RuleInfo, UIGameRuleButton::kRuleIconCount> kRules = {{
    {"Assassination", "Eliminate all key targets"},
    {"Time Limit", "Win the battle within N seconds"},
    {"Limitations", "Some units in your army will be unavailable"},
    {"Elimination", "Destroy all enemies"},
    {"Fog-of-War", "Enemies are random."},
    {"Exploration", "All gathered resources will be exchanged into Gold"},
    {"Training(Melee)", "All damage dealt will be turned into experience. Melee will do extra damage"},
    {"Training(Archer)", "All damage dealt will be turned into experience. Archers will do extra damage"},
}};

std::string Upper(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: passing a negative char to std::toupper is undefined.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

} // namespace

std::string_view UIGameRuleButton::RuleName(int icon) {
    return icon >= 0 && icon < kRuleIconCount ? kRules[size_t(icon)].name : std::string_view();
}

std::string_view UIGameRuleButton::RuleText(int icon) {
    return icon >= 0 && icon < kRuleIconCount ? kRules[size_t(icon)].text : std::string_view();
}

// The search runs on the upper-case text, and the spaces in the pattern keep it from matching the
// N inside "WITHIN". With a limit of 90, "WITHIN N SECONDS" becomes "WITHIN 90 SECONDS"; texts
// without a lone N pass unchanged.
std::string UIGameRuleButton::ShownRuleText(int icon, int32_t timeLimit) {
    std::string text = Upper(RuleText(icon));
    constexpr std::string_view kLimit = " N ";
    if (const size_t at = text.find(kLimit); at != std::string::npos)
        text.replace(at, kLimit.size(), " " + std::to_string(timeLimit) + " ");
    return text;
}

void UIGameRuleButton::ShowBackground(size_t index) {
    if (gameRule_BG && index < gameRuleBG_sprite.size()) gameRule_BG->sprite = gameRuleBG_sprite[index];
}

void UIGameRuleButton::GameRuleIcon(int gameruleIcon) {
    // The number is kept even when no sprite exists for it, so the panel text still follows it.
    gameRuleName = gameruleIcon;
    if (gameRule_icon && gameruleIcon >= 0 && size_t(gameruleIcon) < gameRule_sprite.size())
        gameRule_icon->sprite = gameRule_sprite[size_t(gameruleIcon)];
}

void UIGameRuleButton::IconInfromation_ButtonDown() {
    UIManager* hud = UIManager::instance.get();
    // A second tap on the selected icon closes the panel and leaves the other icons alone.
    if (isOn) {
        ShowBackground(0);
        if (hud && hud->gameRuleInfoPanel) hud->gameRuleInfoPanel->SetActive(false);
        isOn = false;
        return;
    }
    if (hud) {
        // The list may include this icon, so its own highlight and isOn are set only after the
        // loop; setting them earlier would let the loop clear them.
        for (const Ref<UIGameRuleButton>& icon : hud->gameRuleInfo_ButtonList) {
            if (!icon) continue;
            icon->ShowBackground(0);
            icon->isOn = false;
        }
    }
    ShowBackground(1);
    if (hud) {
        if (hud->gameRuleInfoPanel) hud->gameRuleInfoPanel->SetActive(true);
        // An unknown icon opens the panel with whatever it showed last.
        if (gameRuleName >= 0 && gameRuleName < kRuleIconCount) {
            if (hud->gameRuleInfoName) hud->gameRuleInfoName->text = Upper(RuleName(gameRuleName));
            const LevelEditor* stage = LevelEditor::instance.get();
            // With no stage loaded the time limit is shown as 0.
            if (hud->gameRuleInfoText) hud->gameRuleInfoText->text = ShownRuleText(gameRuleName, stage ? stage->time : 0);
        }
    }
    isOn = true;
}

} // namespace korvath
