#include "battle/hud/CameraControls.h"

#include "battle/hud/CamController.h"
#include "battle/hud/GameplayCamera.h"
#include "battle/hud/HudWidgets.h"
#include "battle/hud/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace korvath {

void CameraControls::Build(const HudParts& parts, Transform& place) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;
    constexpr glm::vec4 kButtonColor = HudWidgets::kButtonColor;

    if (CamController* zoom = CamController::instance.get()) {
        zoom->uiPanel = ui.uiPanel;
        if (!zoom->anim.empty()) ui.cameraAnim = zoom->anim[0];
        w.MakeButton("DeploymentViewButton", place, "DEPLOY", W::kBottomRight, {-16, 416}, {220, 70},
                     WhileAlive(*zoom, &CamController::CamZoomOut), kButtonColor, 26);
        w.MakeButton("OverviewButton", place, "OVERVIEW", W::kBottomRight, {-16, 496}, {220, 70},
                     WhileAlive(*zoom, &CamController::CamZoomButton), kButtonColor, 26);
    }
    if (GameplayCamera* view = GameplayCamera::instance.get()) {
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
