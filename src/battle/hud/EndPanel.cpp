/*
 * Builds both outcomes of a battle under one dimming root, so a single object shows or hides the
 * whole screen while the victory and defeat panels switch separately inside it. The root, both
 * panels, the reward slots and the restart line each start hidden. Build fills `ui` with the
 * widgets, and the buttons call back into the same UIManager. The reward and advice widgets are
 * appended to lists in `ui`, so Build should run once per HUD: a second run would add a second set
 * behind the first.
 */
#include "battle/hud/EndPanel.h"

#include <array>

#include <fmt/format.h>

#include "battle/hud/HudLayout.h"
#include "battle/hud/HudWidgets.h"
#include "battle/hud/RewardButton.h"
#include "battle/hud/TopBarPanel.h"
#include "battle/hud/UIManager.h"
#include "data/content/DefeatAdvice.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace korvath {

void EndPanel::Build(const HudParts& parts) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;

    // Attached to the HUD root rather than to `parts.layer`, so it does not depend on that layer
    // being shown.
    RectTransform& endRect = w.Stretched("EndPanel", parts.hud);
    w.Fill(endRect, {0, 0, 0, 0.6f});
    Transform& endT = endRect.transform();
    using P = HudLayout::Placement;
    // Exactly over the top bar's title, which the dimming leaves underneath, so the two read as one.
    ui.level_text2 = &TopBarPanel::Title(w, endT, "LevelTitle2");

    // Landscape: the panel in the middle and the buttons in a row under it;
    // portrait: a narrower, taller panel and the buttons two by two.
    const P landscapePanel = P::At(W::kCenter, {0, 20}, {760, 380});
    // The lower edge lies 270 - 70 = 200 under the middle, and the button row reaches 40 + 100 =
    // 140 up from the bottom, so the two stay apart on a canvas over 680 high. In landscape the
    // same sum is 170 + 136 = 306, so over 612.
    const P portraitPanel = P::At(W::kCenter, {0, 70}, {680, 540});
    RectTransform& victory = w.Node("VictoryPanel", endT, W::kCenter, {0, 0}, {0, 0});
    landscapePanel.ApplyTo(victory);
    HudLayout::InPortrait(victory, portraitPanel);
    w.Fill(victory, HudWidgets::kPanelColor);
    w.Label("VictoryTitle", victory.transform(), "VICTORY", 56, W::kTop, {0, -10}, {500, 80});
    RectTransform& rewardRow = w.Node("RewardRow", victory.transform(), W::kCenter, {0, 0}, {720, 150});
    // Four slots take 4 * 150 + 3 * 16 = 648, which also fits the 680 wide portrait panel.
    // Centring keeps a shorter set of rewards in the middle.
    w.Row(rewardRow, 16).childAlignment = TextAnchor::MiddleCenter;
    // The order fixes which slot carries which picture: slot 0 gets "item_coin", slot 3
    // "item_exp". The same index reaches the slot in `ui.rewards_button`, so reordering here
    // changes what an index means there.
    static constexpr std::array<const char*, 4> kRewardSprites{"item_coin", "lootbox", "item_none", "item_exp"};
    for (size_t i = 0; i < kRewardSprites.size(); ++i) {
        RectTransform& reward = w.Node(fmt::format("Reward{}", i), rewardRow.transform(), W::kCenter, {0, 0}, {150, 150});
        RewardButton& rewardButton = reward.gameObject().AddComponent<RewardButton>();
        rewardButton.button_BG = &w.Fill(reward, {0.2f, 0.22f, 0.3f, 1}, "reward_bg");
        rewardButton.item_button = &w.Picture("ItemImage", reward.transform(), W::kTop, {0, -8}, {100, 100});
        rewardButton.item_button->sprite = kRewardSprites[i];
        rewardButton.item_text = &w.Label("ItemText", reward.transform(), "", 24, W::kBottom, {0, 4}, {146, 36});
        // Each slot is hidden by itself, so showing the victory panel does not bring up rewards
        // that were not given.
        W::Hidden(reward.gameObject());
        ui.rewards_button.emplace_back(&rewardButton);
    }
    RectTransform& restartGroup = w.Node("DailyRestartGroup", victory.transform(), W::kBottom, {0, 12}, {400, 56});
    // The icon takes the first 56 units and the text runs from 70 to 390, inside the group's 400.
    ui.ticket_image = &w.Picture("TicketImage", restartGroup.transform(), W::kLeft, {0, 0}, {56, 56});
    ui.ticket_sprite = {"ticket_explore", "ticket_training"};
    ui.restartCount_text = &w.Label("RestartCountText", restartGroup.transform(), "", 28, W::kLeft, {70, 0}, {320, 56},
                                    TextAnchor::MiddleLeft);
    // Hidden apart from the victory panel, because the line has to be switched on separately when
    // it applies.
    ui.dailyRestart_group = &W::Hidden(restartGroup.gameObject());
    ui.victoryPanel = &W::Hidden(victory.gameObject());

    RectTransform& defeat = w.Node("DefeatPanel", endT, W::kCenter, {0, 0}, {0, 0});
    landscapePanel.ApplyTo(defeat);
    HudLayout::InPortrait(defeat, portraitPanel);
    w.Fill(defeat, HudWidgets::kPanelColor);
    w.Label("DefeatTitle", defeat.transform(), "DEFEAT", 56, W::kTop, {0, -10}, {500, 80});
    for (int i = 0; i < UIManager::kProposalSlots; ++i) {
        Text& advice = w.Label(fmt::format("AdviceText{}", i + 1), defeat.transform(), "", 24, W::kTop, {0, 0}, {0, 0});
        // Slots are 80 high at a step of 88, leaving gaps of 8: the first spans 100 to 180 from
        // the top, the second 188 to 268. The title ends at 90, so the first slot clears it.
        P::AcrossWidth(1, -100 - 88.f * float(i), 80, 24).ApplyTo(RectTransform::Of(advice.gameObject()));
        // Advice comes as text of unknown length, so a long line may shrink from 24 down to 16 to
        // fit its slot.
        advice.resizeTextForBestFit = true;
        advice.resizeTextMinSize = 16;
        ui.proposal_text.emplace_back(&advice);
    }
    ui.defeatPanel = &W::Hidden(defeat.gameObject());
    // Texts already present in `ui.proposal` win; the content directory is read only when there
    // are none. World::Current() must therefore be usable while the HUD is built.
    if (ui.proposal.empty()) ui.proposal = DefeatAdvice::Load(World::Current().options().contentDir);

    // One centred row, so the buttons UIManager hides for an outcome leave no gap.
    // Continue and Retry never show together: each says where it leads.
    RectTransform& row = w.Node("EndButtons", endT, W::kBottom, {0, 40}, {1000, 96});
    HudLayout::InPortrait(row, P::At(W::kBottom, {0, 40}, {700, 100}));
    w.Row(row, 10).childAlignment = TextAnchor::MiddleCenter;
    Transform& rowT = row.transform();
    W::ButtonParts next = w.MakeButton("ContinueButton", rowT, "Continue", W::kCenter, {0, 0}, {240, 96},
                                       WhileAlive(ui, &UIManager::NextLevel), HudWidgets::kStartColor, 30);
    ui.continue_button = next.button;
    ui.continue_text = next.label;
    W::ButtonParts retry =
        w.MakeButton("RestartButton", rowT, "Retry", W::kCenter, {0, 0}, {240, 96}, WhileAlive(ui, &UIManager::RestartGame));
    ui.retry_button = retry.button;
    ui.retry_text = retry.label;
    // The one button here that is not stored in `ui`, so hiding buttons for an outcome through
    // those fields leaves it in place.
    W::ButtonParts menu =
        w.MakeButton("BackToMenuButton", rowT, "MENU", W::kCenter, {0, 0}, {240, 96}, WhileAlive(ui, &UIManager::BackToMenu));
    W::ButtonParts twice = w.MakeButton("DoubleRewardButton", rowT, "Double Reward", W::kCenter, {0, 0}, {240, 96},
                                        WhileAlive(ui, &UIManager::ButtonADReward), {0.2f, 0.6f, 0.3f, 1}, 26);
    // Only the size matters here, since the row's layout group sets the positions. Three buttons
    // of 220 with two gaps of 10 take 680 of the row's 700; in landscape all four take 4 * 240 +
    // 30 = 990 of 1000.
    for (const W::ButtonParts* button : {&next, &retry, &menu, &twice})
        HudLayout::InPortrait(RectTransform::Of(button->button->gameObject()), P::At(W::kCenter, {0, 0}, {220, 100}));
    ui.doubleReward_button = twice.button;
    ui.doubleReward_text = twice.label;
    // Hidden last, once everything under it is in place; showing it again still leaves both
    // outcome panels hidden until one is switched on.
    ui.endPanel = &W::Hidden(endRect.gameObject());
}

} // namespace korvath
