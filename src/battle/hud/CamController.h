#pragma once
// CamController: the deployment camera rig of the battle. Before the battle it
// zooms between the overview of the battlefield and the deployment view
// through its animation controller; once the battle runs it keeps a follow
// point between the two armies and hands it to the gameplay camera.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace korvath {

class Animator;

class CamController : public Behaviour {
public:
    // Ours: the HUD's start sequence reaches the rig through it.
    static inline thread_local Ref<CamController> instance;

    // Tuning of a free camera; kept for the settings, the rig does not read them.
    static inline thread_local float movespeed = 10;
    static inline thread_local float zoomSpeed = 2;
    static inline thread_local float mouseSensitivity = 100;
    static inline thread_local float clampAngle = 80;

    // The zoom controllers: index 1 in daily EXP mode, index 0 otherwise.
    std::vector<Ref<Animator>> anim;
    // The HUD panel's controller ("hide panel").
    Ref<Animator> uiPanel;
    Ref<GameObject> startPoint;
    Ref<GameObject> followPoint;

    // Ours, scene content: the battle opens by zooming in to the deployment
    // view, where placed units can be moved (the HUD starts in the overview).
    bool deployViewOnStart = false;

    bool zoomIn = false;    // the deployment view is shown
    bool zooming = false;   // a zoom-out was requested
    bool isZooming = false; // the zoom-out routine runs
    glm::vec3 closeAllyVector{0, 0, 0};
    glm::vec3 closeEnemyVector{0, 0, 0};

    void Awake() override;
    void Start() override;
    void Update() override;

    // Button: to the deployment view.
    void CamZoomOut();
    // Button: to the overview.
    void CamZoomButton();
    // The HUD calls it 0.5 s after the battle start.
    void FollowMoveStart();

    // The controller of this battle's mode.
    Animator* CurrentAnimator() const;

    static void Describe(auto& f) {
        f("anim", &CamController::anim);
        f("uiPanel", &CamController::uiPanel);
        f("startPoint", &CamController::startPoint);
        f("followPoint", &CamController::followPoint);
        f("deployViewOnStart", &CamController::deployViewOnStart);
    }

private:
    void DeploymentZoom();
    void SteerRig();
    bool BattleRuns() const;
    Routine IEZoomOut();
    Routine IEFollowMove();
};

} // namespace korvath
