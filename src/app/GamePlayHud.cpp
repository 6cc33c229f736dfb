/*
 * Puts the battle's widgets under one new canvas root and ties them to the components of the
 * manager. A single HudParts bundle carries the manager, its UIManager, the root, the sliding
 * layer and the widget builder through the panel builders. What DeploymentPanel returns is handed
 * on to CameraControls, so it has to be built earlier. The registry comes last and only gets
 * references that are still empty.
 */
#include "app/GamePlayHud.h"

#include "battle/hud/BattleControls.h"
#include "battle/hud/CameraControls.h"
#include "battle/hud/CostPanel.h"
#include "battle/hud/DeploymentPanel.h"
#include "battle/hud/EndPanel.h"
#include "battle/hud/EnemyInfoPanel.h"
#include "battle/hud/GameManager.h"
#include "battle/hud/GameplayCamera.h"
#include "battle/hud/HudLayout.h"
#include "battle/hud/HudWidgets.h"
#include "battle/hud/LiveBattlePanel.h"
#include "battle/hud/MessageBoxPanel.h"
#include "battle/hud/PausePanel.h"
#include "battle/hud/PlaceUnitManager.h"
#include "battle/hud/PlayerUnitData.h"
#include "battle/hud/SkillCardBar.h"
#include "battle/hud/TipPanel.h"
#include "battle/hud/TopBarPanel.h"
#include "battle/hud/UIEnemyUnitDataManager.h"
#include "battle/hud/UIManager.h"
#include "battle/hud/UITipManager.h"
#include "battle/skills/HeroSkillManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace korvath {

namespace {

// The battle's registry learns the HUD's components, where the scene did not set them.
void WireRegistry(GameObject& manager, UIManager& ui) {
    GameManager* registry = manager.GetComponent<GameManager>();
    if (!registry) return;
    // Camera::main() can be null; uiCamera then stays empty.
    if (Camera* camera = Camera::main(); camera && !registry->uiCamera) registry->uiCamera = camera;
    if (!registry->uIManager) registry->uIManager = &ui;
    // BuildGamePlay sets these references before it calls the HUD builder, so for that caller they
    // are kept as they are. For another manager, a component it lacks leaves its reference empty.
    if (!registry->playerUnitData) registry->playerUnitData = manager.GetComponent<PlayerUnitData>();
    if (!registry->placeUnitManager) registry->placeUnitManager = manager.GetComponent<PlaceUnitManager>();
    if (!registry->heroSkillManager) registry->heroSkillManager = manager.GetComponent<HeroSkillManager>();
    if (!registry->uITipManager) registry->uITipManager = manager.GetComponent<UITipManager>();
    if (!registry->uIEnemyUnitDataManager) registry->uIEnemyUnitDataManager = manager.GetComponent<UIEnemyUnitDataManager>();
    // The gameplay camera sits on an object of its own, not on the manager, so it is reached
    // through its instance.
    if (!registry->gameplayCamera) registry->gameplayCamera = GameplayCamera::instance;
}

} // namespace

void BuildGamePlayHud(GameObject& manager) {
    // The manager must already hold a UIManager, as the result is dereferenced unchecked.
    UIManager& ui = *manager.GetComponent<UIManager>();

    RectTransform& root = RectTransform::Create("GamePlayHud");
    root.gameObject().AddComponent<Canvas>().referenceResolution = HudLayout::kLandscapeReference;
    // Before the panels: their builders give it their portrait arrangements.
    root.gameObject().AddComponent<HudLayout>();
    Transform& hud = root.transform();

    // The layer that moves away when the battle starts.
    RectTransform& panelLayer = HudWidgets::builder().Stretched("HudPanel", hud);
    // The layer is the root's first child, so panels placed directly under the root draw over
    // those inside it.
    ui.uiPanel = &panelLayer.gameObject().AddComponent<Animator>();

    // In this order: later siblings draw over earlier ones.
    const HudParts parts{manager, ui, hud, panelLayer.transform(), HudWidgets::builder()};
    TopBarPanel::Build(parts);
    BattleControls::Build(parts);
    LiveBattlePanel::Build(parts);
    SkillCardBar::Build(parts);
    Transform& place = DeploymentPanel::Build(parts);
    CostPanel::Build(parts);
    TipPanel::Build(parts);
    EnemyInfoPanel::Build(parts);
    // The rule info opens over the timer and the counts built after the top bar.
    if (ui.gameRuleInfoPanel) ui.gameRuleInfoPanel->transform().SetAsLastSibling();
    // Built after the rule info was moved to the end, so what these add beside it still draws
    // above it.
    MessageBoxPanel::Build(parts);
    EndPanel::Build(parts);
    PausePanel::Build(parts);
    CameraControls::Build(parts, place);

    // The caller activates the manager after this returns, so its components wake with the
    // references filled.
    WireRegistry(manager, ui);
}

} // namespace korvath
