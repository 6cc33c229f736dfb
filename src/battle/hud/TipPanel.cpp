#include "battle/hud/TipPanel.h"

#include "battle/hud/HudWidgets.h"
#include "battle/hud/UITipManager.h"
#include "platform/ui/Text.h"

namespace korvath {

void TipPanel::Build(const HudParts& parts) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;
    UITipManager* tips = parts.manager.GetComponent<UITipManager>();
    if (!tips) return;
    tips->tips_text = &w.Label("TipText", parts.layer, "", 22, W::kTop, {0, -228}, {700, 34});
    tips->tips_text2 = &w.Label("TipText2", parts.layer, "", 22, W::kTop, {0, -262}, {700, 34});
}

} // namespace korvath
