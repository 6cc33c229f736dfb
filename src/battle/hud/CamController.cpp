/*
 * Drives the camera rig through two phases. Before the battle, a button or a click on the ground
 * fires animator triggers that switch between overview and deployment view, with zoomIn, zooming
 * and isZooming holding the state. Once the battle runs, IEFollowMove measures both armies about
 * every two seconds, puts the follow point between them and hands it to GameplayCamera, while
 * SteerRig turns the rig towards that point every frame. The two share closeAllyVector,
 * closeEnemyVector and followPoint.
 */
#include "battle/hud/CamController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/hud/GameplayCamera.h"
#include "battle/hud/PlaceUnitManager.h"
#include "battle/hud/UIManager.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/LevelEditor.h"
#include "battle/stage/PointerRay.h"
#include "battle/units/UnitNavigator.h"
#include "data/tables/GameMode.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "shell/SceneController.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(CamController);

namespace {

// The zoom-out waits this long before the view may zoom again.
constexpr float kZoomOutSeconds = 1;
constexpr float kFollowPause = 2;

// The scene flow's mode wins; the stage's own mode counts only without a SceneController, and Main
// is the last resort.
GameMode BattleMode() {
    if (SceneController* flow = SceneController::instance.get()) return flow->ReadGamemode();
    if (LevelEditor* stage = LevelEditor::instance.get()) return stage->thisGamemode;
    return GameMode::Main;
}

void ClearPickedUpUnit() {
    if (PlaceUnitManager* placement = PlaceUnitManager::instance.get()) placement->target_unit = nullptr;
}

} // namespace

void CamController::Awake() { instance = this; }

void CamController::Start() {
    // Only the controller of this mode plays; the other would fight it over the camera.
    Animator* chosen = CurrentAnimator();
    for (const Ref<Animator>& a : anim)
        if (a && a.get() != chosen) a->SetEnabled(false);
    const BattleFlow* flow = BattleFlow::instance.get();
    // Skipped once the start button was pressed, so a late Start does not pull the view back to
    // deployment.
    if (deployViewOnStart && !(flow && flow->startBtnPressed)) CamZoomOut();
}

Animator* CamController::CurrentAnimator() const {
    // In daily EXP mode a list with a single controller yields null and not the first one, so
    // callers have to test the result.
    const size_t index = BattleMode() == GameMode::DailyEXP ? 1 : 0;
    if (index < anim.size() && anim[index]) return anim[index].get();
    return nullptr;
}

bool CamController::BattleRuns() const {
    const GameRule* rule = GameRule::instance.get();
    return rule && rule->battleStarted;
}

void CamController::Update() {
    DeploymentZoom();
    if (BattleRuns() && followPoint) SteerRig();
}

// ---- deployment zoom ----------------------------------------------------------

void CamController::CamZoomOut() {
    zooming = false;
    if (UIManager* hud = UIManager::instance.get()) hud->camZoomOut = false;
    if (uiPanel) uiPanel->SetBool("hide panel", false);
    // This method leads to the deployment view, so it fires "ZoomIn" and sets zoomIn, despite its
    // own name.
    if (Animator* a = CurrentAnimator()) a->SetTrigger("ZoomIn");
    zoomIn = true;
    // Tutorial: TutorialFlowManager.NextTutorialStep() goes here.
}

void CamController::CamZoomButton() {
    ClearPickedUpUnit();
    // The picked-up unit is dropped even when a zoom-out is already running; only a second routine
    // is prevented.
    if (isZooming) return;
    zooming = true;
    if (UIManager* hud = UIManager::instance.get()) hud->camZoomOut = true;
    StartRoutine(IEZoomOut());
}

void CamController::DeploymentZoom() {
    if (!Input::GetMouseButtonDown(0) || !zoomIn) return;
    Animator* a = CurrentAnimator();
    // Clicks count only once the zoom-in animation is at least 95 % through; at 0.9 the click is
    // ignored.
    if (a && a->GetCurrentAnimatorStateInfo().normalizedTime < 0.95f) return;
    if (EventSystem::IsPointerOverUI()) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, PointerRay::kRayLength,
                          PointerRay::GroundMask()))
        return;
    if (!hit.collider || !hit.collider->gameObject().CompareTag("Battle ground")) return;
    ClearPickedUpUnit();
    if (!isZooming) {
        zooming = true;
        if (UIManager* hud = UIManager::instance.get()) hud->camZoomOut = true;
        StartRoutine(IEZoomOut());
    }
}

Routine CamController::IEZoomOut() {
    isZooming = true;
    if (zooming) {
        if (uiPanel) uiPanel->SetBool("hide panel", true);
        if (Animator* a = CurrentAnimator()) a->SetTrigger("ZoomOut");
    }
    // Waits by game time, one frame at a time. zoomIn stays true meanwhile, and isZooming is what
    // keeps a further click from starting the routine again.
    const float start = Time::time();
    while (Time::time() - start <= kZoomOutSeconds) co_await NextFrame();
    zoomIn = false;
    isZooming = false;
}

// ---- following the armies -----------------------------------------------------

void CamController::FollowMoveStart() {
    if (gameObject().activeInHierarchy()) StartRoutine(IEFollowMove());
}

Routine CamController::IEFollowMove() {
    while (BattleRuns()) {
        // Fetched anew on each pass and not used after the waits below, since the rule may be gone
        // by then; the loop condition has just checked that it exists.
        const GameRule& rule = *GameRule::instance;
        // The front-most ally; one standing at z 0 or behind never leads.
        float frontZ = 0;
        for (const Ref<UnitNavigator>& ally : rule.allyList) {
            if (!ally) continue;
            const glm::vec3 p = ally->transform().position();
            if (p.z > frontZ) {
                frontZ = p.z;
                closeAllyVector = p;
            }
        }
        const glm::vec3 from = startPoint ? startPoint->transform().position() : glm::vec3(0);
        float nearest = std::numeric_limits<float>::infinity();
        // Picks the enemy closest to the start point, or to the origin without one, not the one
        // closest to the leading ally. With no enemy left, the last position stays.
        for (const Ref<UnitNavigator>& enemy : rule.enemyList) {
            if (!enemy) continue;
            const glm::vec3 p = enemy->transform().position();
            const float d = glm::distance(p, from);
            if (d < nearest) {
                nearest = d;
                closeEnemyVector = p;
            }
        }
        if (followPoint) {
            glm::vec3 p = followPoint->transform().position();
            // Only z moves: an ally at 10 and an enemy at 30 put the point at 20, with x and y as
            // the scene set them.
            p.z = (closeAllyVector.z + closeEnemyVector.z) / 2;
            followPoint->transform().SetPosition(p);
        }
        co_await NextFrame();
        // Tested again because the point may have been destroyed during the wait.
        if (followPoint)
            if (GameplayCamera* view = GameplayCamera::instance.get())
                view->MoveCameraPosition(followPoint->transform().position());
        co_await Seconds(kFollowPause);
    }
}

void CamController::SteerRig() {
    Transform& rig = transform();
    // The floor of 26 holds while the armies are less than about 15 apart; at 20 apart the value
    // is about 34.6.
    const float d = std::max(glm::distance(closeAllyVector, closeEnemyVector) * 1.7320509f, 26.0f);
    if (rig.position().x + 5 > d) {
        const float t = std::clamp(Time::deltaTime() * 0.1f, 0.0f, 1.0f);
        rig.SetPosition(glm::mix(rig.position(), rig.forward(), t));
    }
    const glm::vec3 toFollow = followPoint->transform().position() - rig.position();
    // A rig standing on the follow point has no direction to look in, and normalizing a zero
    // vector would give an invalid rotation.
    if (glm::length(toFollow) < 1e-5f) return;
    const glm::quat look = glm::quatLookAtLH(glm::normalize(toFollow), glm::vec3(0, 1, 0));
    // Turns by a share of the remaining angle, about 2 % in a frame of 1/60 s, so the turn slows
    // as it nears. The clamp keeps a very long frame from overshooting.
    rig.SetRotation(glm::slerp(rig.rotation(), look, std::clamp(Time::deltaTime() * 1.2f, 0.0f, 1.0f)));
}

} // namespace korvath
