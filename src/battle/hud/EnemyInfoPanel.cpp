#include "battle/hud/EnemyInfoPanel.h"

#include "battle/hud/HudWidgets.h"
#include "battle/hud/UIEnemyUnitDataExpand.h"
#include "battle/hud/UIEnemyUnitDataManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace korvath {

void EnemyInfoPanel::Build(const HudParts& parts) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;
    UIEnemyUnitDataManager* enemyInfo = parts.manager.GetComponent<UIEnemyUnitDataManager>();
    if (!enemyInfo) return;

    RectTransform& info = w.Node("EnemyInfoPanel", parts.layer, W::kRight, {-128, 0}, {380, 440});
    w.Fill(info, HudWidgets::kPanelColor);
    RectTransform& content = w.Node("EnemyInfoContent", info.transform(), W::kTop, {0, -10}, {360, 420});
    w.Column(content, 6);
    RectTransform& row = w.Node("EnemyUnitEntry", info.transform(), W::kTop, {0, 0}, {360, 72});
    // A tap on the entry opens its details (UIEnemyUnitDataManager binds the clones' buttons).
    row.gameObject().AddComponent<Button>().targetGraphic = &w.Fill(row, {0.15f, 0.15f, 0.2f, 1});
    if (w.style().onButtonMade) w.style().onButtonMade(row.gameObject());  // the click
    UIEnemyUnitDataExpand& expand = row.gameObject().AddComponent<UIEnemyUnitDataExpand>();
    expand.unit_Icon = &w.Picture("UnitIcon", row.transform(), W::kLeft, {4, 0}, {64, 64});
    expand.unit_Num =
        &w.Label("UnitNum", row.transform(), "", 22, W::kLeft, {74, 14}, {90, 30}, TextAnchor::MiddleLeft);
    expand.unit_Level =
        &w.Label("UnitLevel", row.transform(), "", 22, W::kLeft, {74, -16}, {90, 30}, TextAnchor::MiddleLeft);
    expand.unit_Skill =
        &w.Label("UnitSkill", row.transform(), "", 16, W::kRight, {-4, 0}, {180, 64}, TextAnchor::MiddleLeft);
    W::Hidden(row.gameObject());
    RectTransform& more = w.Node("EnemyUnitDetails", info.transform(), W::kTop, {0, 0}, {360, 56});
    w.Fill(more, {0.22f, 0.24f, 0.32f, 1}).raycastTarget = false;
    w.Label("UnitDetailsText", more.transform(), "", 18, W::kCenter, {0, 0}, {340, 52}, TextAnchor::MiddleLeft);
    enemyInfo->unitDetails = &W::Hidden(more.gameObject());
    enemyInfo->unitData = &row.gameObject();
    enemyInfo->content = &content.gameObject();
    enemyInfo->panel = &W::Hidden(info.gameObject());
}

} // namespace korvath
