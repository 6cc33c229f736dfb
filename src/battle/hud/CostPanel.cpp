#include "battle/hud/CostPanel.h"

#include "battle/hud/HudWidgets.h"
#include "battle/hud/UIManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace korvath {

void CostPanel::Build(const HudParts& parts) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;

    RectTransform& cost = w.Node("CostPanel", parts.layer, W::kBottomLeft, {140, 206}, {380, 132});
    w.Fill(cost, {0, 0, 0, 0.384f});
    ui.costPanel = &cost.gameObject();
    ui.cost_BG = &w.Picture("CostBG", cost.transform(), W::kTopLeft, {8, -8}, {364, 40});
    ui.cost_icon = &w.Picture("CostIcon", cost.transform(), W::kTopLeft, {12, -12}, {32, 32});
    ui.cost_text2 =
        &w.Label("CostPanelText", cost.transform(), "", 24, W::kTopLeft, {50, -8}, {320, 40}, TextAnchor::MiddleLeft);
    Image* costFill = nullptr;
    Image* unitFill = nullptr;
    ui.cost_slider =
        &w.MakeSlider("CostSlider", cost.transform(), W::kTopLeft, {12, -60}, {250, 24}, 1.1f, {1, 1, 1, 1}, &costFill);
    ui.unit_slider =
        &w.MakeSlider("UnitSlider", cost.transform(), W::kTopLeft, {12, -96}, {250, 24}, 1.1f, {1, 1, 1, 1}, &unitFill);
    // What each bar measures, written on its left end.
    w.Label("CostSliderLabel", ui.cost_slider->transform(), "COST", 16, W::kLeft, {6, 0}, {120, 24}, TextAnchor::MiddleLeft);
    w.Label("UnitSliderLabel", ui.unit_slider->transform(), "UNITS", 16, W::kLeft, {6, 0}, {120, 24},
            TextAnchor::MiddleLeft);
    ui.cost_bar = costFill;
    ui.unit_bar = unitFill;
    ui.sliderBar_sprite = {"bar_cost", "bar_unit", "bar_over"};
    ui.cost_text =
        &w.Label("CostText", cost.transform(), "", 22, W::kTopRight, {-8, -54}, {104, 34}, TextAnchor::MiddleRight);
    ui.unit_text =
        &w.Label("UnitText", cost.transform(), "", 22, W::kTopRight, {-8, -90}, {104, 34}, TextAnchor::MiddleRight);
}

} // namespace korvath
