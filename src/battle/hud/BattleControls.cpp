#include "battle/hud/BattleControls.h"

#include "battle/hud/HudWidgets.h"
#include "battle/hud/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace korvath {

void BattleControls::Build(const HudParts& parts) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;
    constexpr glm::vec4 kButtonColor = HudWidgets::kButtonColor;

    W::ButtonParts speed =
        w.MakeButton("SpeedButton", layer, "X1", W::kTopRight, {-16, -10}, {96, 84}, WhileAlive(ui, &UIManager::BattleSpeed));
    ui.speed_button = speed.button;
    ui.speed_text = speed.label;
    ui.pause_text =
        w.MakeButton("PauseButton", layer, "II", W::kTopRight, {-120, -10}, {96, 84}, WhileAlive(ui, &UIManager::BattleStop))
            .label;
    W::ButtonParts autoSkill = w.MakeButton("AutoSkillButton", layer, "MANUAL", W::kTopRight, {-224, -10}, {120, 84},
                                            WhileAlive(ui, &UIManager::AutoSkillButton), kButtonColor, 22);
    ui.autoSkill_button = autoSkill.button;
    ui.autoSkill_text = autoSkill.label;
    w.MakeButton("MenuButton", layer, "MENU", W::kTopRight, {-352, -10}, {96, 84}, WhileAlive(ui, &UIManager::ButtonMenu),
                 kButtonColor, 22);
    ui.buttonBG = {"button_normal", "button_on"};
    W::ButtonParts miniMap =
        w.MakeButton("MiniMapButton", layer, "MAP", W::kRight, {-16, 190}, {96, 84}, WhileAlive(ui, &UIManager::MiniMap));
    ui.miniMap_anim = &miniMap.button->gameObject().AddComponent<Animator>();
    // The HUD draws no minimap view for "Press" to open, so the button would do nothing: hidden.
    W::Hidden(miniMap.button->gameObject());
    w.MakeButton("TutorialButton", layer, "?", W::kRight, {-16, 96}, {96, 84}, WhileAlive(ui, &UIManager::ShowTutorialUI));
}

} // namespace korvath
