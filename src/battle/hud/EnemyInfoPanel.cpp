/*
 * Builds a masked, vertically scrolling list together with two hidden templates, one for a unit's
 * entry and one for its details. The list's content starts empty: UIEnemyUnitDataManager receives
 * the content, both templates and the panel, and fills the list from them. The templates sit
 * beside the scrolling view, not in the content, so the content holds nothing but what the manager
 * puts there.
 */
#include "battle/hud/EnemyInfoPanel.h"

#include "battle/hud/HudLayout.h"
#include "battle/hud/HudWidgets.h"
#include "battle/hud/UIEnemyUnitDataExpand.h"
#include "battle/hud/UIEnemyUnitDataManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace korvath {

void EnemyInfoPanel::Build(const HudParts& parts) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;
    UIEnemyUnitDataManager* enemyInfo = parts.manager.GetComponent<UIEnemyUnitDataManager>();
    // Without the manager nothing could fill or open the panel, so none of it is built.
    if (!enemyInfo) return;

    // Drops from the INFO button at the top left, clear of CLEAR ALL and START;
    // the list scrolls when it is longer than the panel.
    RectTransform& info = w.Node("EnemyInfoPanel", parts.layer, W::kTopLeft, {16, -164}, {380, 352});
    HudLayout::InPortrait(info, HudLayout::Placement::At(W::kTopLeft, {16, -236}, {380, 440}));
    w.Fill(info, HudWidgets::kPanelColor);
    RectTransform& view = w.Stretched("EnemyInfoView", info.transform());
    // The inset of 10 on each side leaves 380 - 20 = 360, exactly the width of the content, the
    // entries and the details.
    view.SetOffsetMin({10, 10});
    view.SetOffsetMax({-10, -10});
    w.Fill(view, {0, 0, 0, 0});  // catches the drags
    view.gameObject().AddComponent<RectMask2D>();
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;
    RectTransform& content = w.Node("EnemyInfoContent", view.transform(), W::kTop, {0, 0}, {360, 0});
    w.Column(content, 6);
    // The content is made with no height and grows with its column, which gives the scroll its
    // range. Four entries of 72 with gaps of 6 take 306 and fit the landscape view of 332; a fifth
    // makes 384 and scrolls.
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &content;
    RectTransform& row = w.Node("EnemyUnitEntry", info.transform(), W::kTop, {0, 0}, {360, 72});
    // A tap on the entry opens its details (UIEnemyUnitDataManager binds the clones' buttons).
    row.gameObject().AddComponent<Button>().targetGraphic = &w.Fill(row, {0.15f, 0.15f, 0.2f, 1});
    // This button is added by hand instead of through MakeButton, so the style's hook is run here.
    // It is tested first because a style may leave it unset.
    if (w.style().onButtonMade) w.style().onButtonMade(row.gameObject());  // the click
    UIEnemyUnitDataExpand& expand = row.gameObject().AddComponent<UIEnemyUnitDataExpand>();
    expand.unit_Icon = &w.Picture("UnitIcon", row.transform(), W::kLeft, {4, 0}, {64, 64});
    // Number and level stack without overlap: 30 high each and centred 14 above and 16 below the
    // middle, they meet at -1. Both end at 164, before the skill text starts at 360 - 4 - 180 =
    // 176.
    expand.unit_Num =
        &w.Label("UnitNum", row.transform(), "", 22, W::kLeft, {74, 14}, {90, 30}, TextAnchor::MiddleLeft);
    expand.unit_Level =
        &w.Label("UnitLevel", row.transform(), "", 22, W::kLeft, {74, -16}, {90, 30}, TextAnchor::MiddleLeft);
    expand.unit_Skill =
        &w.Label("UnitSkill", row.transform(), "", 16, W::kRight, {-4, 0}, {180, 64}, TextAnchor::MiddleLeft);
    W::Hidden(row.gameObject());
    RectTransform& more = w.Node("EnemyUnitDetails", info.transform(), W::kTop, {0, 0}, {360, 56});
    // Ignores touches, so a drag that begins on the details still reaches the list behind them.
    w.Fill(more, {0.22f, 0.24f, 0.32f, 1}).raycastTarget = false;
    w.Label("UnitDetailsText", more.transform(), "", 18, W::kCenter, {0, 0}, {340, 52}, TextAnchor::MiddleLeft);
    // Only the root is handed over, so the text label has to stay among its children to be
    // reachable from it.
    enemyInfo->unitDetails = &W::Hidden(more.gameObject());
    enemyInfo->unitData = &row.gameObject();
    enemyInfo->content = &content.gameObject();
    enemyInfo->panel = &W::Hidden(info.gameObject());
}

} // namespace korvath
