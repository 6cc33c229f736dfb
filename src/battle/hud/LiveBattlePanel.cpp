/*
 * Lays out the timer and two groups below it, and stores the texts, sliders and groups in
 * UIManager for later use. Each widget is first made in its landscape placement, which
 * HudLayout::InPortrait records before adding the portrait one. The layer must therefore already
 * sit under a HudLayout when Build runs.
 */
#include "battle/hud/LiveBattlePanel.h"

#include "battle/hud/HudLayout.h"
#include "battle/hud/HudWidgets.h"
#include "battle/hud/TopBarPanel.h"
#include "battle/hud/UIManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace korvath {

void LiveBattlePanel::Build(const HudParts& parts) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;

    using P = HudLayout::Placement;
    // Under the top bar: the timer, then the counts.
    const float landscapeTop = -TopBarPanel::kLandscapeHeight, portraitTop = -TopBarPanel::kPortraitHeight;
    ui.timer_text = &w.Label("TimerText", layer, "", 30, W::kTop, {0, landscapeTop - 4}, {360, 40});
    HudLayout::InPortrait(RectTransform::Of(ui.timer_text->gameObject()),
                          P::At(W::kTop, {0, portraitTop - 4}, {360, 40}));
    RectTransform& mainGroup = w.Node("BattleGroupMain", layer, W::kTop, {0, landscapeTop - 48}, {760, 56});
    // 688 wide leaves 16 on each side of the 720 portrait reference, where the landscape 760 would
    // stick out.
    HudLayout::InPortrait(mainGroup, P::At(W::kTop, {0, portraitTop - 48}, {688, 56}));
    ui.allySlider =
        &w.MakeSlider("AllySlider", mainGroup.transform(), W::kLeft, {70, 0}, {280, 28}, 1, {0.3f, 0.6f, 1, 1});
    ui.enemySlider =
        &w.MakeSlider("EnemySlider", mainGroup.transform(), W::kRight, {-70, 0}, {280, 28}, 1, {1, 0.3f, 0.3f, 1});
    // Shortened to fit the narrower group: 688 less twice 70 + 240 leaves a gap of 68 between the
    // bars, close to the 60 in landscape.
    HudLayout::InPortrait(RectTransform::Of(ui.allySlider->gameObject()), P::At(W::kLeft, {70, 0}, {240, 28}));
    HudLayout::InPortrait(RectTransform::Of(ui.enemySlider->gameObject()), P::At(W::kRight, {-70, 0}, {240, 28}));
    // The ally bar fills from its inner end toward the count at the left edge.
    ui.allySlider->direction = Slider::Direction::RightToLeft;
    // The counts are 64 wide and fit in the 70 kept free outside each bar.
    ui.allyCount_text = &w.Label("AllyCountText", mainGroup.transform(), "0", 28, W::kLeft, {0, 0}, {64, 44});
    ui.enemyCount_text = &w.Label("EnemyCountText", mainGroup.transform(), "0", 28, W::kRight, {0, 0}, {64, 44});
    ui.copntainer_main = &W::Hidden(mainGroup.gameObject());

    // Takes the same spot as the main group, so the two would overlap if shown together.
    RectTransform& dailyGroup = w.Node("BattleGroupDaily", layer, W::kTop, {0, landscapeTop - 48}, {620, 90});
    HudLayout::InPortrait(dailyGroup, P::At(W::kTop, {0, portraitTop - 48}, {620, 90}));
    ui.daily_slider =
        &w.MakeSlider("DailyGoalSlider", dailyGroup.transform(), W::kTop, {0, 0}, {600, 28}, 1, {1, 0.8f, 0.2f, 1});
    // The labels stand below the bar: 28 for the bar, 44 for the text and 4 under it use 76 of the
    // 90.
    ui.dailyGoal_name = &w.Label("DailyGoalName", dailyGroup.transform(), "", 26, W::kBottomLeft, {10, 4}, {320, 44},
                                 TextAnchor::MiddleLeft);
    ui.dailyGoal_value = &w.Label("DailyGoalValue", dailyGroup.transform(), "0", 26, W::kBottomRight, {-10, 4},
                                  {260, 44}, TextAnchor::MiddleRight);
    ui.copntainer_daily = &W::Hidden(dailyGroup.gameObject());
}

} // namespace korvath
