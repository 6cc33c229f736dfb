/*
 * Prepares the stage rules' display in three parts: an empty row in the top bar, a hidden icon
 * template to clone into it, and a hidden panel for one rule's name and description. All three are
 * handed over through `ui`; no rule is chosen or shown here.
 */
#include "battle/hud/GameRulePanel.h"

#include <fmt/format.h>

#include "battle/hud/HudLayout.h"
#include "battle/hud/HudWidgets.h"
#include "battle/hud/UIGameRuleButton.h"
#include "battle/hud/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace korvath {

void GameRulePanel::Build(const HudParts& parts, Transform& topBar) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;

    // Two icons at most, before the power text.
    RectTransform& ruleRow = w.Node("GameRuleRow", topBar, W::kTopLeft, {16, -10}, {160, 72});
    // Two icons of 72 and the gap of 8 take 152 of the row's 160.
    w.Row(ruleRow, 8);
    ui.gameRule_Line = &ruleRow.gameObject();

    // Rule icon template, cloned into the row by the HUD.
    RectTransform& ruleIcon = w.Node("GameRuleIconTemplate", parts.hud, W::kTopLeft, {0, 0}, {72, 72});
    Image& ruleBG = w.Fill(ruleIcon, {0.15f, 0.2f, 0.3f, 1}, "rule_bg_normal");
    // The button's target graphic and the rule's background are the same image, so press feedback
    // and a background sprite change both act on it.
    ruleIcon.gameObject().AddComponent<Button>().targetGraphic = &ruleBG;
    UIGameRuleButton& ruleButton = ruleIcon.gameObject().AddComponent<UIGameRuleButton>();
    ruleButton.gameRule_BG = &ruleBG;
    ruleButton.gameRule_icon = &w.Picture("Icon", ruleIcon.transform(), W::kCenter, {0, 0}, {56, 56});
    // Sprite i is named "rule_icon_i", so a rule's index is also its place in this list and
    // numbering must start at 0.
    for (int i = 0; i < UIGameRuleButton::kRuleIconCount; ++i)
        ruleButton.gameRule_sprite.push_back(fmt::format("rule_icon_{}", i));
    // The first entry matches the sprite the background was filled with, so a fresh clone starts
    // out as not selected.
    ruleButton.gameRuleBG_sprite = {"rule_bg_normal", "rule_bg_selected"};
    W::Hidden(ruleIcon.gameObject());
    ui.gameRule_icon = &ruleIcon.gameObject();

    // Below the top bar, clear of the enemy info panel at the left.
    RectTransform& ruleInfo = w.Node("GameRuleInfoPanel", parts.layer, W::kTop, {0, -164}, {440, 170});
    // Portrait only moves the panel down; the size stays 440 by 170, so the texts inside need no
    // second placement.
    HudLayout::InPortrait(ruleInfo, HudLayout::Placement::At(W::kTop, {0, -236}, {440, 170}));
    w.Fill(ruleInfo, HudWidgets::kPanelColor);
    ui.gameRuleInfoName = &w.Label("GameRuleInfoName", ruleInfo.transform(), "", 30, W::kTop, {0, -8}, {420, 44});
    // Starts 4 under the name, which ends at 8 + 44 = 52, and ends at 160, leaving 10 at the
    // bottom.
    ui.gameRuleInfoText = &w.Label("GameRuleInfoText", ruleInfo.transform(), "", 22, W::kTop, {0, -56}, {420, 104},
                                   TextAnchor::UpperLeft);
    ui.gameRuleInfoPanel = &W::Hidden(ruleInfo.gameObject());
}

} // namespace korvath
