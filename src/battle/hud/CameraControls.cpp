#include "battle/hud/CameraControls.h"

#include "battle/hud/CamController.h"
#include "battle/hud/DeploymentPanel.h"
#include "battle/hud/GameplayCamera.h"
#include "battle/hud/HudLayout.h"
#include "battle/hud/HudWidgets.h"
#include "battle/hud/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace korvath {

namespace {

// The scene's camera component: its instance once it woke, else the one on a
// root object of the scene being built (the scene wakes after its builders).
template <class T>
T* SceneCamera(const HudParts& parts) {
    if (T* found = T::instance.get()) return found;
    for (GameObject* root : parts.manager.scene().GetRootGameObjects())
        if (T* found = root->GetComponent<T>()) return found;
    return nullptr;
}

} // namespace

void CameraControls::Build(const HudParts& parts, Transform& place) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;
    constexpr glm::vec4 kButtonColor = HudWidgets::kButtonColor;

    using P = HudLayout::Placement;
    if (CamController* zoom = SceneCamera<CamController>(parts)) {
        zoom->uiPanel = ui.uiPanel;
        if (!zoom->anim.empty()) ui.cameraAnim = zoom->anim[0];
        // Side by side above CLEAR ALL; on a portrait screen, where the floor
        // reaches down to the bar, one above the other at the right of the hints.
        const float y = DeploymentPanel::kBarHeight + 198;
        W::ButtonParts deploy =
            w.MakeButton("DeploymentViewButton", place, "DEPLOY", W::kBottomRight, {-16, y}, {106, 60},
                         WhileAlive(*zoom, &CamController::CamZoomOut), kButtonColor, 18);
        W::ButtonParts overview =
            w.MakeButton("OverviewButton", place, "OVERVIEW", W::kBottomRight, {-130, y}, {106, 60},
                         WhileAlive(*zoom, &CamController::CamZoomButton), kButtonColor, 18);
        HudLayout::InPortrait(RectTransform::Of(deploy.button->gameObject()),
                              P::At(W::kTopRight, {-16, -352}, {120, 60}));
        HudLayout::InPortrait(RectTransform::Of(overview.button->gameObject()),
                              P::At(W::kTopRight, {-16, -284}, {120, 60}));
    }
    if (GameplayCamera* view = SceneCamera<GameplayCamera>(parts)) {
        // Shown when the gameplay camera takes over at the battle start.
        W::ButtonParts toggle = w.MakeButton("CameraViewButton", parts.layer, "VIEW 1", W::kRight, {-16, -140}, {150, 70},
                                             WhileAlive(*view, &GameplayCamera::ButtonChangeGameplayCamera),
                                             kButtonColor, 24);
        W::ButtonParts manual = w.MakeButton("CameraManualButton", parts.layer, "AUTO", W::kRight, {-16, -220},
                                             {150, 70}, WhileAlive(*view, &GameplayCamera::ButtonManualCamera),
                                             kButtonColor, 24);
        view->cameraToggleButton = toggle.button;
        view->cameraIndex_BG = toggle.button->gameObject().GetComponent<Image>();
        view->cameraIndex_text = toggle.label;
        view->cameraManualButton = manual.button;
        view->manualCamera_BG = manual.button->gameObject().GetComponent<Image>();
        view->manualCamera_text = manual.label;
        W::Hidden(toggle.button->gameObject());
        W::Hidden(manual.button->gameObject());
    }
    if (Camera* camera = Camera::main(); camera && !ui.cameraAnim) {
        GameObject& cameraObject = camera->gameObject();
        Animator* animator = cameraObject.GetComponent<Animator>();
        ui.cameraAnim = animator ? animator : &cameraObject.AddComponent<Animator>();
    }
}

} // namespace korvath
