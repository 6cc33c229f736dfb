#include "battle/hud/EndPanel.h"

#include <array>

#include <fmt/format.h>

#include "battle/hud/HudWidgets.h"
#include "battle/hud/RewardButton.h"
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

    RectTransform& endRect = w.Stretched("EndPanel", parts.hud);
    w.Fill(endRect, {0, 0, 0, 0.6f});
    Transform& endT = endRect.transform();
    ui.level_text2 = &w.Label("LevelTitle2", endT, "", 40, W::kTop, {0, -40}, {500, 60});

    RectTransform& victory = w.Node("VictoryPanel", endT, W::kCenter, {0, 40}, {760, 400});
    w.Fill(victory, HudWidgets::kPanelColor);
    w.Label("VictoryTitle", victory.transform(), "VICTORY", 56, W::kTop, {0, -10}, {500, 80});
    RectTransform& rewardRow = w.Node("RewardRow", victory.transform(), W::kCenter, {0, 0}, {720, 150});
    w.Row(rewardRow, 16).childAlignment = TextAnchor::MiddleCenter;
    static constexpr std::array<const char*, 4> kRewardSprites{"item_coin", "lootbox", "item_none", "item_exp"};
    for (size_t i = 0; i < kRewardSprites.size(); ++i) {
        RectTransform& reward = w.Node(fmt::format("Reward{}", i), rewardRow.transform(), W::kCenter, {0, 0}, {150, 150});
        RewardButton& rewardButton = reward.gameObject().AddComponent<RewardButton>();
        rewardButton.button_BG = &w.Fill(reward, {0.2f, 0.22f, 0.3f, 1}, "reward_bg");
        rewardButton.item_button = &w.Picture("ItemImage", reward.transform(), W::kTop, {0, -8}, {100, 100});
        rewardButton.item_button->sprite = kRewardSprites[i];
        rewardButton.item_text = &w.Label("ItemText", reward.transform(), "", 24, W::kBottom, {0, 4}, {146, 36});
        W::Hidden(reward.gameObject());
        ui.rewards_button.emplace_back(&rewardButton);
    }
    RectTransform& restartGroup = w.Node("DailyRestartGroup", victory.transform(), W::kBottom, {0, 12}, {400, 56});
    ui.ticket_image = &w.Picture("TicketImage", restartGroup.transform(), W::kLeft, {0, 0}, {56, 56});
    ui.ticket_sprite = {"ticket_explore", "ticket_training"};
    ui.restartCount_text = &w.Label("RestartCountText", restartGroup.transform(), "", 28, W::kLeft, {70, 0}, {320, 56},
                                    TextAnchor::MiddleLeft);
    ui.dailyRestart_group = &W::Hidden(restartGroup.gameObject());
    ui.victoryPanel = &W::Hidden(victory.gameObject());

    RectTransform& defeat = w.Node("DefeatPanel", endT, W::kCenter, {0, 40}, {760, 400});
    w.Fill(defeat, HudWidgets::kPanelColor);
    w.Label("DefeatTitle", defeat.transform(), "DEFEAT", 56, W::kTop, {0, -10}, {500, 80});
    for (int i = 0; i < UIManager::kProposalSlots; ++i)
        ui.proposal_text.emplace_back(&w.Label(fmt::format("AdviceText{}", i + 1), defeat.transform(), "", 24, W::kTop,
                                               {0, -110 - 80.f * float(i)}, {700, 70}));
    ui.defeatPanel = &W::Hidden(defeat.gameObject());
    if (ui.proposal.empty()) ui.proposal = DefeatAdvice::Load(World::Current().options().contentDir);

    W::ButtonParts next = w.MakeButton("ContinueButton", endT, "Continue", W::kBottom, {-330, 40}, {240, 96},
                                       WhileAlive(ui, &UIManager::NextLevel), HudWidgets::kStartColor, 30);
    ui.continue_button = next.button;
    ui.continue_text = next.label;
    W::ButtonParts retry =
        w.MakeButton("RestartButton", endT, "Retry", W::kBottom, {-80, 40}, {220, 96}, WhileAlive(ui, &UIManager::RestartGame));
    ui.retry_button = retry.button;
    ui.retry_text = retry.label;
    w.MakeButton("BackToMenuButton", endT, "MENU", W::kBottom, {150, 40}, {220, 96},
                 WhileAlive(ui, &UIManager::BackToMenu));
    W::ButtonParts twice = w.MakeButton("DoubleRewardButton", endT, "Double Reward", W::kBottom, {400, 40}, {260, 96},
                                        WhileAlive(ui, &UIManager::ButtonADReward), {0.2f, 0.6f, 0.3f, 1}, 26);
    ui.doubleReward_button = twice.button;
    ui.doubleReward_text = twice.label;
    ui.endPanel = &W::Hidden(endRect.gameObject());
}

} // namespace korvath
