#include "battle/hud/TopBarPanel.h"

#include <string>

#include <fmt/format.h>

#include "battle/hud/GameRulePanel.h"
#include "battle/hud/HudWidgets.h"
#include "battle/hud/UIEnemyUnitDataManager.h"
#include "battle/hud/UIManager.h"
#include "data/tables/ServerDataUnitStat.h"
#include "platform/text/TextCells.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace korvath {

void TopBarPanel::Build(const HudParts& parts) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;

    RectTransform& topBar = w.Node("TopBar", parts.layer, W::kTop, {0, 0}, {1280, 120});
    w.Fill(topBar, {0, 0, 0, 0.35f}).raycastTarget = false;
    ui.level_text = &w.Label("LevelTitle", topBar.transform(), "", 40, W::kTop, {0, -6}, {420, 56});

    GameRulePanel::Build(parts, topBar.transform());

    ui.power_text = &w.Label("PowerText", topBar.transform(), "0", 26, W::kTopLeft, {350, -20}, {150, 40});

    // Enemy composition by unit type, Swordsman..Siege.
    RectTransform& composition = w.Node("EnemyComposition", topBar.transform(), W::kTop, {0, -62}, {560, 54});
    for (size_t j = 0; j < ServerDataUnitStat::kGridCategories; ++j) {
        const std::string type = LowerCase(ServerDataUnitStat::kUnitCategories[j]);
        const float x = -300.f + 76.f * float(j);
        ui.enemyType_icon.emplace_back(&w.Picture(fmt::format("EnemyTypeIcon_{}", type), composition.transform(),
                                                  W::kCenter, {x - 16, 0}, {44, 44}));
        ui.enemyType_icon.back()->sprite = fmt::format("unit_type_{}", type);
        ui.enemyType_count.emplace_back(&w.Label(fmt::format("EnemyTypeCount_{}", type), composition.transform(),
                                                 "0", 24, W::kCenter, {x + 22, 0}, {36, 44}));
    }
    if (UIEnemyUnitDataManager* enemyInfo = parts.manager.GetComponent<UIEnemyUnitDataManager>())
        w.MakeButton("EnemyInfoButton", topBar.transform(), "INFO", W::kTop, {-410, -62}, {90, 54},
                     WhileAlive(*enemyInfo, &UIEnemyUnitDataManager::OpenPanelButton), HudWidgets::kButtonColor, 22);
}

} // namespace korvath
