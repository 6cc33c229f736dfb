/*
 * Lays a stretched, half-transparent black panel over the HUD, gives it a title and two buttons
 * bound to UIManager methods, and leaves it hidden.
 */
#include "battle/hud/PausePanel.h"

#include "battle/hud/HudWidgets.h"
#include "battle/hud/UIManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace korvath {

void PausePanel::Build(const HudParts& parts) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;
    RectTransform& pause = w.Stretched("PausePanel", parts.hud);
    w.Fill(pause, {0, 0, 0, 0.55f});
    w.Label("PausedTitle", pause.transform(), "PAUSED", 64, W::kCenter, {0, 120}, {500, 90});
    w.MakeButton("ResumeButton", pause.transform(), "RESUME", W::kCenter, {0, -10}, {280, 96},
                 WhileAlive(ui, &UIManager::BattleStop), HudWidgets::kStartColor, 34);
    w.MakeButton("PauseMenuButton", pause.transform(), "MENU", W::kCenter, {0, -120}, {280, 80},
                 WhileAlive(ui, &UIManager::ButtonMenu));
    // Set after the children exist, so the UIManager receives a finished panel through the pointer
    // it keeps.
    ui.pausePanel = &W::Hidden(pause.gameObject());
}

} // namespace korvath
