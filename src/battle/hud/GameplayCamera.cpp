/*
 * Drives the battle cameras through one shared focus point. Start restores the saved view and
 * records camera 0's rest position, from which zooming is measured. Update turns pinch, wheel and
 * drag into zoom or focus point moves, while IEMoveCamera glides the same point when manualCamera
 * is off, so that flag decides who steers. LateUpdate then carries the point's position to the rig
 * and lays the shake on the current camera. EnableGameplayCamera keeps the active objects,
 * currentGameplayCamera and ShowDamageEffect::viewer in step.
 */
#include "battle/hud/GameplayCamera.h"

// Sections: first frame and buttons; camera switching; the battle transition;
// player control (pinch, drag); the automatic glide; the shake.

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "battle/hud/UIManager.h"
#include "battle/skills/HeroSkillManager.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "battle/units/ShowDamageEffect.h"
#include "data/items/DefinitionManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/random/PerlinNoise.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(GameplayCamera);

namespace {

constexpr float kRayLength = 1000;
constexpr float kDragMinX = -10, kDragMaxX = 10;
constexpr float kDragMinZ = 0, kDragMaxZ = 50;
// A wheel step on the desktop zooms as far as a pinch that opens by this many pixels.
constexpr float kWheelPinchPixels = 40;
// Where a cut-scene camera looks on its unit: about chest height.
constexpr glm::vec3 kCutSceneLookOffset{0, 1, 0};

// Accepts an empty reference, and leaves an object alone that is already in the wanted state.
void SetActive(const Ref<GameObject>& object, bool on) {
    if (object && object->activeSelf() != on) object->SetActive(on);
}

// Without a HUD, or with an index past its list, the result is an empty name instead of a read out
// of range.
std::string ButtonSprite(size_t index) {
    const UIManager* hud = UIManager::instance.get();
    if (!hud || index >= hud->buttonBG.size()) return {};
    return hud->buttonBG[index];
}

} // namespace

void GameplayCamera::Awake() { instance = this; }

// ---- first frame and buttons ----------------------------------------------------

void GameplayCamera::Start() {
    currentGameplayCameraIndex = PlayerPrefs::GetInt(kPrefKey, 1);
    // The saved index may not fit this list: with two cameras a stored 5 becomes 1. An empty list
    // must skip the clamp, whose upper bound would be -1, below the lower one.
    if (!gameplayCameraList.empty())
        currentGameplayCameraIndex = std::clamp(currentGameplayCameraIndex, 0, int32_t(gameplayCameraList.size()) - 1);
    if (size_t(currentGameplayCameraIndex) < gameplayCameraList.size())
        currentGameplayCamera = gameplayCameraList[size_t(currentGameplayCameraIndex)];
    ShowDamageEffect::viewer = currentGameplayCamera;
    ShowCameraIndex();
    // Taken before any zoom has moved the camera. PinchZoom measures from this point, so repeated
    // zooming doesn't drift.
    if (!gameplayCameraList.empty() && gameplayCameraList[0])
        cameraRestPosition = gameplayCameraList[0]->transform().localPosition();
    // The drag axes are read once; turning the focus point later doesn't change the direction a
    // drag moves it.
    if (gameplayCameraFocusPoint) {
        leftRightVec = gameplayCameraFocusPoint->transform().right();
        upDownVec = gameplayCameraFocusPoint->transform().forward();
    }
    if (HeroSkillManager* cards = HeroSkillManager::instance.get())
        skillCast_ = cards->skillCast.SubscribeScoped([this] { ShakeCamera(); });
}

// With no GameRule instance the battle counts as not running.
bool GameplayCamera::BattleRuns() const {
    const GameRule* rule = GameRule::instance.get();
    return rule && rule->battleStarted;
}

Camera* GameplayCamera::Current() const { return currentGameplayCamera.get(); }

void GameplayCamera::ShowCameraIndex() {
    // The maximum keeps a negative index from turning into a huge size_t.
    if (cameraIndex_BG) cameraIndex_BG->sprite = ButtonSprite(size_t(std::max(currentGameplayCameraIndex, 0)));
    if (cameraIndex_text) cameraIndex_text->text = "VIEW " + std::to_string(currentGameplayCameraIndex);
}

void GameplayCamera::EnableGameplayCameraButton(bool _stat) {
    if (cameraToggleButton) SetActive(Ref<GameObject>(&cameraToggleButton->gameObject()), _stat);
    if (cameraManualButton) SetActive(Ref<GameObject>(&cameraManualButton->gameObject()), _stat);
}

// Also what ends a running glide: IEMoveCamera tests manualCamera around each wait and stops once
// it is set.
void GameplayCamera::ToggleManualMode(bool _on) {
    manualCamera = _on;
    if (manualCamera_BG) manualCamera_BG->sprite = ButtonSprite(_on ? 0 : 1);
    if (manualCamera_text) manualCamera_text->text = _on ? "MANUAL" : "AUTO";
}

void GameplayCamera::ButtonManualCamera() {
    // The same condition under which Update lets the player steer, so the button has no effect on
    // camera 1.
    if (BattleRuns() && currentGameplayCameraIndex == 0) ToggleManualMode(!manualCamera);
}

// ---- camera switching -----------------------------------------------------------

void GameplayCamera::EnableGameplayCamera() {
    // An index outside the list switches all the cameras off and leaves the current one null; code
    // that uses Current() therefore checks it.
    for (size_t i = 0; i < gameplayCameraList.size(); ++i)
        if (Camera* camera = gameplayCameraList[i].get())
            SetActive(Ref<GameObject>(&camera->gameObject()), int32_t(i) == currentGameplayCameraIndex);
    currentGameplayCamera = size_t(currentGameplayCameraIndex) < gameplayCameraList.size()
                                ? gameplayCameraList[size_t(currentGameplayCameraIndex)]
                                : Ref<Camera>();
    ShowDamageEffect::viewer = currentGameplayCamera;
}

// An index of -1 toggles: 1 or higher goes to 0, and 0 goes to 1. An explicit index takes effect
// even before the battle; the saved preference and the button label change only past the battle
// check.
void GameplayCamera::ChangeGameplayCamera(int _index) {
    if (_index != -1) {
        currentGameplayCameraIndex = _index;
        // Player control works on camera 0 alone. If manual mode stayed on here,
        // MoveCameraPosition would go on refusing glides.
        if (_index == 1) ToggleManualMode(false);
        EnableGameplayCamera();
    }
    // A switch in the middle of a shake would leave the offset on the old camera.
    if (!BattleRuns() || cameraShaketime > 0) return;
    if (_index != -1) {
        currentGameplayCameraIndex = _index;
        if (_index == 1) ToggleManualMode(false);
    } else if (currentGameplayCameraIndex >= 1) {
        currentGameplayCameraIndex = 0;
    } else {
        currentGameplayCameraIndex = 1;
        ToggleManualMode(false);
    }
    PlayerPrefs::SetInt(kPrefKey, currentGameplayCameraIndex);
    ShowCameraIndex();
    EnableGameplayCamera();
}

// ---- the battle transition --------------------------------------------------------

void GameplayCamera::CameraBattleStart(bool startAnimOn) {
    if (gameObject().activeInHierarchy()) StartRoutine(IECameraBattleStart(startAnimOn));
}

// Prefers a unit standing on a deployment tile, looking from child 1 onward, then falls back on
// the ally folder's first child. Null means that there is nobody to show.
Transform* GameplayCamera::FirstAllyTarget() const {
    if (placeFloorTransfrom) {
        Transform& tiles = placeFloorTransfrom->transform();
        for (int i = 1; i < tiles.childCount(); ++i)
            if (const PlaceUnit_Floor* tile = tiles.GetChild(i)->gameObject().GetComponent<PlaceUnit_Floor>())
                if (tile->unit) return &tile->unit->transform();
    }
    if (allyFolder && allyFolder->transform().childCount() > 0) return allyFolder->transform().GetChild(0);
    return nullptr;
}

void GameplayCamera::ShowCutSceneCamera(GameObject& camera, Transform* target, size_t clip) {
    // With no target the camera keeps its present parent and plays from there.
    if (target) camera.transform().SetParent(target, false);
    camera.SetActive(true);
    cutScene_ = &camera;
    // The clip plays only when the animator has a state of the same name; otherwise the camera
    // still shows for the clip's length.
    if (Animator* animator = camera.GetComponent<Animator>(); animator && clip < animationClipList.size())
        for (const AnimatorState& state : animator->states)
            if (state.name == animationClipList[clip].name) animator->Play(state.name);
    // Aimed here too, so that the camera needn't wait for the next LateUpdate to face its unit.
    FaceCutSceneUnit();
}

void GameplayCamera::FaceCutSceneUnit() {
    // The unit is whatever the camera is parented to. One standing at (2, 0, 5) is looked at in
    // (2, 1, 5); a camera without a parent keeps its own rotation.
    if (GameObject* camera = cutScene_.get())
        if (Transform* unit = camera->transform().parent()) camera->transform().LookAt(unit->position() + kCutSceneLookOffset);
}

// Shows the enemy camera, then the ally camera, one clip each, and hands over to the gameplay
// camera at the end. Without the opening nothing here waits, so the handover follows directly.
Routine GameplayCamera::IECameraBattleStart(bool startAnimOn) {
    SetActive(formationCamera, false);
    SetActive(miniMapCam, false);
    if (startAnimOn) {
        for (size_t clip = 0; clip < 2; ++clip) {
            // A missing camera skips its part of the opening. The reference is tested again after
            // the wait, because the object may have gone by then.
            Ref<GameObject> camera = clip < cutScenecameraObjList.size() ? cutScenecameraObjList[clip] : Ref<GameObject>();
            if (!camera) continue;
            Transform* target = nullptr;
            if (clip == 0) {
                // The last enemy spawned.
                if (enemyFolder && enemyFolder->transform().childCount() > 0)
                    target = enemyFolder->transform().GetChild(enemyFolder->transform().childCount() - 1);
            } else {
                target = FirstAllyTarget();
            }
            ShowCutSceneCamera(*camera, target, clip);
            co_await Seconds(clip < animationClipList.size() ? animationClipList[clip].length : 0.0f);
            // Off at once: the renderer must not see two cameras in the frame it is destroyed.
            if (camera) {
                camera->SetActive(false);
                Destroy(*camera);
            }
            // Ends the aiming in LateUpdate and makes activeCutSceneCamera() return null between
            // and after the shots.
            cutScene_ = nullptr;
        }
    }
    EnableGameplayCamera();
    EnableGameplayCameraButton(true);
}

// ---- player control ---------------------------------------------------------------

void GameplayCamera::Update() {
    if (Input::GetKeyDown(KeyCode::F)) ShakeCamera();
    if (BattleRuns() && currentGameplayCameraIndex == 0) PlayerControl();
}

void GameplayCamera::PlayerControl() {
    if (Input::touchCount() == 2) {
        ToggleManualMode(true);
        PinchZoom(Input::pinchDelta());
        // Two fingers end the drag. When one lifts, the other can't carry on from the old
        // dragOrigin; a new press has to start a drag.
        isDragging = false;
        return;
    }
    if (const float wheel = Input::mouseScrollDelta().y; wheel != 0) {
        ToggleManualMode(true);
        // One step of 1 counts as 40 pixels, which is 4 units of zoom: from 0 the first step gives
        // 4 and the second stops at kZoomMax, 5.
        PinchZoom(wheel * kWheelPinchPixels);
    } else if (zoomSettling_) {
        // A zero delta leaves the zoom level as it is and just moves the camera closer to its
        // goal.
        PinchZoom(0);
    }
    PointerDrag();
}

void GameplayCamera::PinchZoom(float pinchDelta) {
    Camera* camera = gameplayCameraList.empty() ? nullptr : gameplayCameraList[0].get();
    if (!camera) return;
    zoomLevel = std::clamp(zoomLevel + pinchDelta * 0.1f, kZoomMin, kZoomMax);
    Transform& t = camera->transform();
    const glm::vec3 goal = cameraRestPosition + t.forward() * zoomLevel;
    // Covers a share of the remaining way each frame: a quarter at 60 frames a second. The clamp
    // stops a frame longer than 1/15 second from overshooting the goal.
    t.SetLocalPosition(glm::mix(t.localPosition(), goal, std::clamp(Time::deltaTime() * 15, 0.0f, 1.0f)));
    // A wheel step is one frame long; the camera goes on to its goal by itself.
    zoomSettling_ = glm::distance(t.localPosition(), goal) > 0.01f;
}

void GameplayCamera::PointerDrag() {
    // A drag can begin only on the frame of the press, and not over the UI.
    if (Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverUI())
        if (Camera* camera = Current()) {
            int32_t mask = DefinitionManager::instance ? DefinitionManager::instance->layerMask_commonDragCameraGround : 0;
            // With no mask defined, the ray tests the terrain's own layer.
            if (mask == 0 && terrainCollider) mask = 1 << terrainCollider->gameObject().layer();
            RaycastHit hit;
            if (Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, kRayLength, mask)) {
                ToggleManualMode(true);
                // A hit on anything in the mask switches to manual mode, but only the terrain
                // itself starts a drag.
                if (hit.collider && hit.collider == terrainCollider.get() && gameplayCameraFocusPoint) {
                    isDragging = true;
                    dragOrigin = Input::mousePosition();
                    focusPointOrigin = gameplayCameraFocusPoint->transform().localPosition();
                }
            }
        }
    if (Input::GetMouseButtonUp(0)) isDragging = false;
    if (!isDragging || !gameplayCameraFocusPoint) return;
    // Measured from where the drag began, not frame by frame, so bringing the pointer back
    // restores the focus point. At dragSpeed 30 a pointer 100 pixels to the left, with
    // leftRightVec (1, 0, 0), moves the point by +3 in x, before the clamp.
    const glm::vec2 d = dragOrigin - Input::mousePosition();
    const float k = dragSpeed / 1000;
    glm::vec3 p;
    p.x = std::clamp(focusPointOrigin.x + (leftRightVec.x * d.x + upDownVec.x * d.y) * k, kDragMinX, kDragMaxX);
    p.z = std::clamp(focusPointOrigin.z + (leftRightVec.z * d.x + upDownVec.z * d.y) * k, kDragMinZ, kDragMaxZ);
    p.y = 0;
    gameplayCameraFocusPoint->transform().SetLocalPosition(p);
}

// ---- the automatic glide -------------------------------------------------------------

float GameplayCamera::GlideDuration(float distance) { return distance > 12 ? distance / 6 + 0.95f : 1.95f; }

void GameplayCamera::MoveCameraPosition(glm::vec3 _destination) {
    // A request made during a glide is dropped, not queued.
    if (isCameraMoving || manualCamera || !gameplayCameraFocusPoint) return;
    StartRoutine(IEMoveCamera(_destination));
}

Routine GameplayCamera::IEMoveCamera(glm::vec3 destination) {
    // Set before the first wait, so a second request in the same frame is turned away.
    isCameraMoving = true;
    const glm::vec3 start = gameplayCameraFocusPoint->transform().position();
    // The glide keeps the focus point's height and ignores the destination's.
    focusPointTargetPos = {destination.x, start.y, destination.z};
    // Up to 12 units a glide takes 1.95 seconds; 18 units take 18 / 6 + 0.95 = 3.95.
    const float duration = GlideDuration(glm::distance(start, focusPointTargetPos));
    float elapsed = 0;
    while (elapsed < duration && !manualCamera) {
        co_await NextFrame();
        // Tested again after the wait: during it the focus point may have gone or the player may
        // have taken over.
        if (!gameplayCameraFocusPoint || manualCamera) break;
        elapsed += Time::deltaTime();
        const float u = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Smoothstep, slow at both ends: a quarter of the time covers about 0.16 of the way, half
        // the time exactly half.
        const float s = u * u * (3 - 2 * u);
        gameplayCameraFocusPoint->transform().SetPosition(glm::mix(start, focusPointTargetPos, s));
    }
    // Reached from both ways out of the loop. Left set, it would block later glides.
    isCameraMoving = false;
}

// ---- after the frame: the rig, the shake ------------------------------------------

void GameplayCamera::LateUpdate() {
    FaceCutSceneUnit();
    // Done after Update, so a drag reaches the rig in the same frame.
    if (gameplayCameraGroup && gameplayCameraFocusPoint)
        gameplayCameraGroup->transform().SetPosition(gameplayCameraFocusPoint->transform().position());
    Shake();
}

float GameplayCamera::Curve(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // One minus smoothstep: 0.25 gives about 0.84, and 0.5 gives 0.5.
    return 1 - t * t * (3 - 2 * t);
}

void GameplayCamera::ShakeCamera() {
    // Takes the old offset off first, then restarts at the full Duration; shakes don't add up.
    ResetShake();
    cameraShaketime = Duration;
}

void GameplayCamera::ResetShake() {
    // With DeltaMovement on, lastPos is the whole offset the camera carries, so subtracting it
    // restores the unshaken position.
    if (Camera* camera = Current()) camera->transform().Translate(-lastPos, Space::World);
    lastPos = nextPos = glm::vec3(0);
    lastFoV = nextFoV = 0;
}

void GameplayCamera::Shake() {
    if (cameraShaketime <= 0) return;
    cameraShaketime -= Time::deltaTime();
    if (cameraShaketime <= 0) {
        ResetShake();
        return;
    }
    const float t = cameraShaketime * Speed;
    // The strength fades with the time used: at Duration 1 with 0.75 seconds left it is
    // Curve(0.25), about 0.84.
    const float e = Curve(1 - cameraShaketime / Duration);
    // Taking 0.5 off the noise lets the offset swing to both sides. The swapped arguments give the
    // two axes different movements.
    nextPos = transform().right() * (PerlinNoise::Sample(t, 2 * t) - 0.5f) * Amount.x * e +
              transform().up() * (PerlinNoise::Sample(2 * t, t) - 0.5f) * Amount.y * e;
    // Kept for a field-of-view shake; Amount.z is 0, so it changes nothing.
    nextFoV = (PerlinNoise::Sample(2 * t, 2 * t) - 0.5f) * Amount.z * e;
    // In delta mode just the change is applied: going from an offset of 0.2 to 0.5 moves the
    // camera by 0.3.
    if (Camera* camera = Current()) camera->transform().Translate(DeltaMovement ? nextPos - lastPos : nextPos, Space::World);
    lastPos = nextPos;
    lastFoV = nextFoV;
}

} // namespace korvath
