#include "battle/hud/TipPanel.h"

#include "battle/hud/HudLayout.h"
#include "battle/hud/HudWidgets.h"
#include "battle/hud/UIManager.h"
#include "battle/hud/UITipManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace korvath {

void TipPanel::Build(const HudParts& parts) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;
    UITipManager* tips = parts.manager.GetComponent<UITipManager>();
    if (!tips) return;
    using P = HudLayout::Placement;
    // On the placement layer, so the hints go with it when the battle starts;
    // each in its own box away from the armies (at the left under the top bar,
    // on a portrait screen above the enemy, beside the camera buttons),
    // wrapped and shrunk to fit it.
    Transform& place = ui.unitPlace ? ui.unitPlace->transform() : parts.layer;
    auto hint = [&](const char* name, float row) -> Text& {
        Text& text =
            w.Label(name, place, "", 20, W::kTopLeft, {16, -164 - 72 * row}, {340, 66}, TextAnchor::MiddleLeft);
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = 14;
        HudLayout::InPortrait(RectTransform::Of(text.gameObject()),
                              P::At(W::kTopLeft, {16, -284 - 80 * row}, {560, 74}));
        return text;
    };
    tips->tips_text = &hint("TipText", 0);
    tips->tips_text2 = &hint("TipText2", 1);
}

} // namespace korvath
