#pragma once
// GameplayCamera: the battle-phase cameras. Two gameplay cameras on a rig the
// player switches between ("VIEW 0", "VIEW 1"), the short cut-scene that opens
// a main battle, a focus point the rig follows that glides toward the fight
// on its own or is dragged and pinch-zoomed by the player (manual mode), and
// the shake of a hero's skill.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/anim/AnimatorState.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace korvath {

class Button;
class Camera;
class Collider;
class Image;
class Text;

class GameplayCamera : public Behaviour {
public:
    static inline thread_local Ref<GameplayCamera> instance;

    static constexpr const char* kPrefKey = "GameplayCameraPref";
    static constexpr float kZoomMin = -8;
    static constexpr float kZoomMax = 5;

    std::vector<Ref<Camera>> gameplayCameraList;
    int32_t currentGameplayCameraIndex = 1;
    Ref<Camera> currentGameplayCamera;

    // The opening's two cameras and their clips; a clip's length is how long its camera shows.
    std::vector<Ref<GameObject>> cutScenecameraObjList;
    std::vector<AnimatorState> animationClipList;

    Ref<GameObject> formationCamera;  // the deployment camera, off once the battle starts
    Ref<GameObject> miniMapCam;
    Ref<GameObject> placeFloorTransfrom;  // the deployment tiles' parent
    Ref<GameObject> allyFolder;
    Ref<GameObject> enemyFolder;

    Ref<GameObject> gameplayCameraFocusPoint;  // what the cameras look at
    Ref<GameObject> gameplayCameraGroup;       // the rig, moved onto the focus point every frame

    Ref<Collider> terrainCollider;  // the ground a drag starts on
    float dragSpeed = 30;

    Ref<Button> cameraToggleButton;
    Ref<Image> cameraIndex_BG;
    Ref<Text> cameraIndex_text;
    Ref<Button> cameraManualButton;
    Ref<Image> manualCamera_BG;
    Ref<Text> manualCamera_text;

    bool manualCamera = false;
    float zoomLevel = 0;
    bool isDragging = false;
    glm::vec2 dragOrigin{0, 0};           // the pointer where the drag began
    glm::vec3 focusPointOrigin{0, 0, 0};  // the focus point's local position then
    glm::vec3 focusPointTargetPos{0, 0, 0};
    glm::vec3 leftRightVec{1, 0, 0};
    glm::vec3 upDownVec{0, 0, 1};
    glm::vec3 cameraRestPosition{0, 0, 0};  // camera 0's first-frame local position
    bool isCameraMoving = false;

    // Shake.
    glm::vec3 Amount{1, 1, 0};
    float Duration = 1;
    float Speed = 10;
    bool DeltaMovement = true;
    float cameraShaketime = 0;
    glm::vec3 lastPos{0, 0, 0};
    glm::vec3 nextPos{0, 0, 0};
    float lastFoV = 0;
    float nextFoV = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The HUD's start sequence: with the opening in main, event and random mode.
    void CameraBattleStart(bool startAnimOn);
    void ChangeGameplayCamera(int _index);
    void ButtonChangeGameplayCamera() { ChangeGameplayCamera(-1); }
    void EnableGameplayCameraButton(bool _stat);
    void ButtonManualCamera();
    void ToggleManualMode(bool _on);
    // Activates only the current gameplay camera.
    void EnableGameplayCamera();
    // Glides the focus point toward a point (not in manual mode, not during a glide).
    void MoveCameraPosition(glm::vec3 _destination);
    void ShakeCamera();

    // The shake's ease-in-out curve: 1 at 0 down to 0 at 1.
    static float Curve(float t);
    // How long a glide over a distance takes.
    static float GlideDuration(float distance);
    // The camera of the opening that shows now, or null.
    GameObject* activeCutSceneCamera() const { return cutScene_.get(); }

    static void Describe(auto& f) {
        f("gameplayCameraList", &GameplayCamera::gameplayCameraList);
        f("cutScenecameraObjList", &GameplayCamera::cutScenecameraObjList);
        f("animationClipList", &GameplayCamera::animationClipList);
        f("formationCamera", &GameplayCamera::formationCamera);
        f("miniMapCam", &GameplayCamera::miniMapCam);
        f("placeFloorTransfrom", &GameplayCamera::placeFloorTransfrom);
        f("allyFolder", &GameplayCamera::allyFolder);
        f("enemyFolder", &GameplayCamera::enemyFolder);
        f("gameplayCameraFocusPoint", &GameplayCamera::gameplayCameraFocusPoint);
        f("gameplayCameraGroup", &GameplayCamera::gameplayCameraGroup);
        f("terrainCollider", &GameplayCamera::terrainCollider);
        f("dragSpeed", &GameplayCamera::dragSpeed);
        f("cameraToggleButton", &GameplayCamera::cameraToggleButton);
        f("cameraIndex_BG", &GameplayCamera::cameraIndex_BG);
        f("cameraIndex_text", &GameplayCamera::cameraIndex_text);
        f("cameraManualButton", &GameplayCamera::cameraManualButton);
        f("manualCamera_BG", &GameplayCamera::manualCamera_BG);
        f("manualCamera_text", &GameplayCamera::manualCamera_text);
        f("Amount", &GameplayCamera::Amount);
        f("Duration", &GameplayCamera::Duration);
        f("Speed", &GameplayCamera::Speed);
        f("DeltaMovement", &GameplayCamera::DeltaMovement);
    }

private:
    bool BattleRuns() const;
    void ShowCameraIndex();
    void PlayerControl();
    void PinchZoom(float pinchDelta);
    void PointerDrag();
    void Shake();
    void ResetShake();
    void ShowCutSceneCamera(GameObject& camera, Transform* target, size_t clip);
    void FaceCutSceneUnit();
    Transform* FirstAllyTarget() const;
    Camera* Current() const;
    Routine IECameraBattleStart(bool startAnimOn);
    Routine IEMoveCamera(glm::vec3 destination);

    Ref<GameObject> cutScene_;
    Subscription skillCast_;  // a card's cast shakes the view
    bool zoomSettling_ = false;  // camera 0 still moves toward the zoom
};

} // namespace korvath
