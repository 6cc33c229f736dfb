/*
 * Lays out the budget box from top to bottom: a cost figure with its icon, then two labelled
 * sliders, each with a figure at its right. Build creates the widgets once and stores them in
 * `ui`; the figures start as empty text, and `ui` is the way to reach them afterwards.
 */
#include "battle/hud/CostPanel.h"

#include "battle/hud/DeploymentPanel.h"
#include "battle/hud/HudLayout.h"
#include "battle/hud/HudWidgets.h"
#include "battle/hud/UIManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace korvath {

void CostPanel::Build(const HudParts& parts) {
    using W = WidgetBuilder;
    using P = HudLayout::Placement;
    // The names bind to HudParts' members by position, so they must keep the order in which the
    // struct declares them.
    const auto& [manager, ui, hud, layer, w] = parts;

    // Off the floor: in the unit bar's left end, or above the bar's left on a portrait screen.
    RectTransform& cost = w.Node("CostPanel", parts.layer, W::kBottomLeft, {16, 38}, {330, 124});
    // In portrait the box starts at 250 + 8 = 258, just over the bar. In landscape its right edge
    // is at 16 + 330 = 346, 16 short of the bar's content at 362.
    HudLayout::InPortrait(
        cost, HudLayout::Placement::At(W::kBottomLeft, {16, DeploymentPanel::kPortraitBarHeight + 8}, {320, 120}));
    w.Fill(cost, {0, 0, 0, 0.384f});
    ui.costPanel = &cost.gameObject();
    ui.cost_BG = &w.Picture("CostBG", cost.transform(), W::kTopLeft, {6, -6}, {0, 38});
    // The picture is made with no width; this placement gives it one that follows the box, 330 or
    // 320 wide.
    P::AcrossWidth(1, -6, 38, 6).ApplyTo(RectTransform::Of(ui.cost_BG->gameObject()));
    ui.cost_icon = &w.Picture("CostIcon", cost.transform(), W::kTopLeft, {10, -9}, {32, 32});
    ui.cost_text2 =
        &w.Label("CostPanelText", cost.transform(), "", 22, W::kTopLeft, {48, -6}, {260, 38}, TextAnchor::MiddleLeft);
    Image* costFill = nullptr;
    Image* unitFill = nullptr;
    ui.cost_slider =
        &w.MakeSlider("CostSlider", cost.transform(), W::kTopLeft, {10, -56}, {190, 22}, 1.1f, {1, 1, 1, 1}, &costFill);
    ui.unit_slider =
        &w.MakeSlider("UnitSlider", cost.transform(), W::kTopLeft, {10, -90}, {190, 22}, 1.1f, {1, 1, 1, 1}, &unitFill);
    // What each bar measures, written on its left end.
    w.Label("CostSliderLabel", ui.cost_slider->transform(), "COST", 16, W::kLeft, {6, 0}, {120, 24}, TextAnchor::MiddleLeft);
    w.Label("UnitSliderLabel", ui.unit_slider->transform(), "UNITS", 16, W::kLeft, {6, 0}, {120, 24},
            TextAnchor::MiddleLeft);
    ui.cost_bar = costFill;
    ui.unit_bar = unitFill;
    ui.sliderBar_sprite = {"bar_cost", "bar_unit", "bar_over"};
    // Centred on its slider: 50 + 34 / 2 = 67 from the top, as is 56 + 22 / 2. The unit text lines
    // up the same way at 101.
    ui.cost_text =
        &w.Label("CostText", cost.transform(), "", 22, W::kTopRight, {-6, -50}, {100, 34}, TextAnchor::MiddleRight);
    ui.unit_text =
        &w.Label("UnitText", cost.transform(), "", 22, W::kTopRight, {-6, -84}, {100, 34}, TextAnchor::MiddleRight);
}

} // namespace korvath
