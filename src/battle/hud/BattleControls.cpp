/*
 * Builds the battle HUD's control buttons and wires each to a UIManager method through WhileAlive.
 * The buttons and labels that UIManager works with later are stored in its fields as they are
 * made. Positions are offsets from a screen corner, and two buttons also get a second placement
 * for portrait screens.
 */
#include "battle/hud/BattleControls.h"

#include "battle/hud/HudLayout.h"
#include "battle/hud/HudWidgets.h"
#include "battle/hud/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace korvath {

void BattleControls::Build(const HudParts& parts) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;
    constexpr glm::vec4 kButtonColor = HudWidgets::kButtonColor;

    // The top row runs leftwards with gaps of 8: this button starts at -16 and is 96 wide, so the
    // next sits at -16 - 96 - 8 = -120. Changing a width means moving every button after it.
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
    // In the top bar's second row at the right; on a portrait screen MAP and
    // "?" flank the title's row.
    using P = HudLayout::Placement;
    W::ButtonParts miniMap = w.MakeButton("MiniMapButton", layer, "MAP", W::kTopRight, {-16, -100}, {96, 52},
                                          WhileAlive(ui, &UIManager::MiniMap), kButtonColor, 22);
    // The animator is added and stored although the button is hidden below, so the field still
    // points to an existing component.
    ui.miniMap_anim = &miniMap.button->gameObject().AddComponent<Animator>();
    // The HUD draws no minimap view for "Press" to open, so the button would do nothing: hidden.
    W::Hidden(miniMap.button->gameObject());
    HudLayout::InPortrait(RectTransform::Of(miniMap.button->gameObject()), P::At(W::kTopRight, {-16, -104}, {96, 56}));
    W::ButtonParts help = w.MakeButton("TutorialButton", layer, "?", W::kTopRight, {-120, -100}, {96, 52},
                                       WhileAlive(ui, &UIManager::ShowTutorialUI));
    // Portrait moves this button to the left corner, where a positive x leads inwards, at the same
    // height and size as MAP.
    HudLayout::InPortrait(RectTransform::Of(help.button->gameObject()), P::At(W::kTopLeft, {16, -104}, {96, 56}));
}

} // namespace korvath
