/*
 * Builds the top bar's widgets in code and stores the title, power and enemy composition
 * references in the UI manager, which other code can then fill. Each element gets a landscape
 * position first and a portrait one through HudLayout::InPortrait. Everything hangs under the bar
 * node, so offsets count from the bar, and the two layouts must be kept in step.
 */
#include "battle/hud/TopBarPanel.h"

#include <string>

#include <fmt/format.h>

#include "battle/hud/GameRulePanel.h"
#include "battle/hud/HudLayout.h"
#include "battle/hud/HudWidgets.h"
#include "battle/hud/UIEnemyUnitDataManager.h"
#include "battle/hud/UIManager.h"
#include "data/tables/ServerDataUnitStat.h"
#include "platform/text/TextCells.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace korvath {

Text& TopBarPanel::Title(const WidgetBuilder& w, Transform& parent, const std::string& name) {
    using W = WidgetBuilder;
    // "LEVEL<size=135>N</size>": the number is 1.35 times the word; the fit shrinks both into the box.
    Text& title = w.Label(name, parent, "", 100, W::kTop, {0, -8}, {340, 76});
    // A size 100 word is taller than the 76 unit box, so the label relies on best fit, which may
    // shrink it down to 20.
    title.resizeTextForBestFit = true;
    title.resizeTextMinSize = 20;
    HudLayout::InPortrait(RectTransform::Of(title.gameObject()), HudLayout::Placement::At(W::kTop, {0, -98}, {360, 68}));
    return title;
}

void TopBarPanel::Build(const HudParts& parts) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;

    using P = HudLayout::Placement;

    // Across the top: a landscape screen has two rows (rules, power, title and
    // the buttons of BattleControls; INFO and the enemy composition), a
    // portrait one three (rules, power and the buttons; the title; INFO and
    // the composition).
    RectTransform& topBar = w.Node("TopBar", parts.layer, W::kTop, {0, 0}, {0, 0});
    // The node is created with zero size; this placement gives it its width and height.
    P::AcrossWidth(1, 0, kLandscapeHeight).ApplyTo(topBar);
    HudLayout::InPortrait(topBar, P::AcrossWidth(1, 0, kPortraitHeight));
    // The backdrop takes no raycasts, so it doesn't catch taps on empty parts of the bar.
    w.Fill(topBar, {0, 0, 0, 0.35f}).raycastTarget = false;
    ui.level_text = &Title(w, topBar.transform(), "LevelTitle");

    GameRulePanel::Build(parts, topBar.transform());

    ui.power_text =
        &w.Label("PowerText", topBar.transform(), "0", 26, W::kTopLeft, {184, -22}, {130, 48}, TextAnchor::MiddleLeft);
    // In portrait the box ends at 184 + 84 = 268 instead of 314, leaving more of the narrower row
    // to its neighbours.
    HudLayout::InPortrait(RectTransform::Of(ui.power_text->gameObject()), P::At(W::kTopLeft, {184, -22}, {84, 48}));

    // Enemy composition by unit type, Swordsman..Siege, after the INFO button.
    RectTransform& composition = w.Node("EnemyComposition", topBar.transform(), W::kTopLeft, {116, -100},
                                        {76.f * ServerDataUnitStat::kGridCategories, 52});
    // The row drops from -100 to -172, the same 72 units by which the portrait bar is taller (228
    // against 156). The INFO button makes the same move to stay in line.
    HudLayout::InPortrait(composition, P::At(W::kTopLeft, {116, -172}, composition.sizeDelta));
    // A cell is 76 wide: a 40 unit icon, a 34 unit count and a gap of 2. For j = 2 the icon starts
    // at 152, the count at 192 and the next cell at 228. Each pass appends one icon and one count,
    // so both lists share their indices.
    for (size_t j = 0; j < ServerDataUnitStat::kGridCategories; ++j) {
        const std::string type = LowerCase(ServerDataUnitStat::kUnitCategories[j]);
        const float x = 76.f * float(j);
        ui.enemyType_icon.emplace_back(
            &w.Picture(fmt::format("EnemyTypeIcon_{}", type), composition.transform(), W::kLeft, {x, 0}, {40, 40}));
        ui.enemyType_icon.back()->sprite = fmt::format("unit_type_{}", type);
        ui.enemyType_count.emplace_back(&w.Label(fmt::format("EnemyTypeCount_{}", type), composition.transform(), "0",
                                                 22, W::kLeft, {x + 40, 0}, {34, 44}));
    }
    // The component must already be on the manager object when Build runs, otherwise the bar has
    // no INFO button. The button ends at 16 + 90 = 106, just before the composition at 116.
    if (UIEnemyUnitDataManager* enemyInfo = parts.manager.GetComponent<UIEnemyUnitDataManager>()) {
        W::ButtonParts info = w.MakeButton("EnemyInfoButton", topBar.transform(), "INFO", W::kTopLeft, {16, -100},
                                           {90, 52}, WhileAlive(*enemyInfo, &UIEnemyUnitDataManager::OpenPanelButton),
                                           HudWidgets::kButtonColor, 22);
        HudLayout::InPortrait(RectTransform::Of(info.button->gameObject()), P::At(W::kTopLeft, {16, -172}, {90, 52}));
    }
}

} // namespace korvath
