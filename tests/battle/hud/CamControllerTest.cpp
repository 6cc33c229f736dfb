// The deployment camera rig: the zoom between the overview and the deployment
// view (buttons and a tap on the open ground), and the follow point it keeps
// between the armies once the battle runs.

#include "battle/hud/CamController.h"

#include <gtest/gtest.h>

#include "battle/hud/GameplayCamera.h"
#include "battle/hud/PlaceUnitManager.h"
#include "battle/hud/UIManager.h"
#include "battle/stage/GameRule.h"
#include "battle/units/UnitNavigator.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "shell/SceneController.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// Overview and deployment view, each a half-second move, switched by a trigger.
void ZoomStates(Animator& a) {
    // Each pass adds a trigger, a state and a transition into that state on the trigger: ZoomOut
    // leads to Overview, ZoomIn to Deploy. The transitions sit on the animator itself and name no
    // source state.
    for (auto [state, trigger] : {std::pair{"Overview", "ZoomOut"}, std::pair{"Deploy", "ZoomIn"}}) {
        AnimatorParameter p;
        p.name = trigger;
        a.parameters.push_back(p);
        AnimatorState s;
        s.name = state;
        s.length = 0.5f;
        a.states.push_back(s);
        AnimatorCondition c;
        c.parameter = trigger;
        AnimatorTransition t;
        t.to = state;
        t.conditions = {c};
        a.transitions.push_back(t);
    }
}

// A rig with two zoom animators above a ground and one deployment tile, plus the rule, HUD,
// placement and panel it works with. The rig stays inactive until Begin, so a test can first set
// the mode or add a camera.
class CamControllerTest : public test::WorldTest {
protected:
    CamControllerTest() {
        rule = &GameObject::Create("Rule").AddComponent<GameRule>();
        hud = &GameObject::Create("Hud").AddComponent<UIManager>();
        placement = &GameObject::Create("Placement").AddComponent<PlaceUnitManager>();
        panel = &GameObject::Create("Panel").AddComponent<Animator>();
        // The panel's animator starts without parameters, so the flag the tests read back by this
        // name is declared by hand.
        AnimatorParameter hide;
        hide.name = "hide panel";
        hide.type = AnimatorParameterType::Bool;
        panel->parameters = {hide};

        GameObject& eye = GameObject::Create("Main Camera");
        eye.tag = "MainCamera";
        // As high as it is far back, so it looks down at 45 degrees on the origin, and the points
        // the tests click project into its view.
        eye.transform().SetPosition({0, 30, -30});
        eye.transform().LookAt(glm::vec3(0));
        camera = &eye.AddComponent<Camera>();

        GameObject& ground = GameObject::Create("Ground");
        ground.tag = "Battle ground";
        ground.SetLayer(8);
        ground.AddComponent<BoxCollider>().size = {200, 1, 200};
        // Half the box's height down, which puts the top of the ground at y 0.
        ground.transform().SetPosition({0, -0.5f, 0});
        GameObject& tile = GameObject::Create("Tile");
        tile.tag = "Place ground";
        tile.SetLayer(11);
        tile.transform().SetPosition({0, 0.05f, -5});
        // The box reaches from y 0 to 0.1 and from z -6.7 to -3.3, just above the ground, so a ray
        // from the camera to the tile's centre meets the tile first.
        auto& box = tile.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {3.4f, 0.1f, 3.4f};

        rigObject = &GameObject::Create("Rig");
        rigObject->SetActive(false);
        rig = &rigObject->AddComponent<CamController>();
        // The order matters: index 0 serves the main mode and index 1 the daily EXP mode.
        for (int i = 0; i < 2; ++i) {
            Animator& a = rigObject->AddComponent<Animator>();
            ZoomStates(a);
            rig->anim.emplace_back(&a);
        }
        rig->uiPanel = panel;
        startPoint = &GameObject::Create("StartPoint");
        startPoint->transform().SetPosition({0, 0, -10});
        followPoint = &GameObject::Create("FollowPoint");
        followPoint->transform().SetPosition({1, 0, 0});
        rig->startPoint = startPoint;
        rig->followPoint = followPoint;
    }

    // Has to be called before any zoom: it activates the rig and gives it a first frame, after
    // which only one of the two animators is enabled.
    void Begin() {
        rigObject->SetActive(true);
        Frames(1);
    }

    // Projects the world point through the camera and drops the depth. Press and release each get
    // a frame of their own, so they are seen as two separate changes of the button.
    void Click(glm::vec3 world) {
        const glm::vec2 at(camera->WorldToScreenPoint(world));
        Input::PostMouseMove(at);
        Input::PostMouseButton(0, true, at);
        Frames(1);
        Input::PostMouseButton(0, false, at);
        Frames(1);
    }

    // The side decides which list of the rule the unit joins. The follow routine compares
    // positions within those lists, so a unit missing from them would not count.
    UnitNavigator& Unit(glm::vec3 at, bool ally) {
        GameObject& o = GameObject::Create(ally ? "Ally" : "Enemy");
        o.transform().SetPosition(at);
        auto& nav = o.AddComponent<UnitNavigator>();
        (ally ? rule->allyList : rule->enemyList).emplace_back(&nav);
        return nav;
    }

    GameRule* rule;
    UIManager* hud;
    PlaceUnitManager* placement;
    Animator* panel;
    Camera* camera;
    GameObject* rigObject;
    CamController* rig;
    GameObject* startPoint;
    GameObject* followPoint;
};

TEST_F(CamControllerTest, TheButtonsZoomInAndBackOutWithTheHudFlagsAndThePanel) {
    Begin();
    Animator& zoom = *rig->anim[0];
    EXPECT_FALSE(rig->anim[1]->enabled()) << "the daily EXP controller stays off in main mode";

    // CamZoomOut is the call that enters the deployment view: it raises the ZoomIn trigger and
    // sets zoomIn. CamZoomButton leads back.
    rig->CamZoomOut();
    EXPECT_TRUE(rig->zoomIn);
    EXPECT_FALSE(hud->camZoomOut) << "placed units may be moved now";
    EXPECT_TRUE(zoom.WasSet("ZoomIn"));
    EXPECT_FALSE(panel->GetBool("hide panel"));
    // The trigger is set at once, but the state changes only when the animator runs, hence the
    // frame.
    Frames(1);
    EXPECT_EQ(zoom.GetCurrentAnimatorStateInfo().name, "Deploy");

    // A unit is picked here so that leaving the deployment view can be seen to drop it.
    GameObject& unit = GameObject::Create("Picked");
    placement->target_unit = &unit;
    rig->CamZoomButton();
    rig->CamZoomButton();  // ignored: the zoom-out runs
    EXPECT_FALSE(placement->target_unit);
    EXPECT_TRUE(hud->camZoomOut);
    EXPECT_TRUE(rig->isZooming);
    EXPECT_TRUE(panel->GetBool("hide panel"));
    // Two calls but one trigger: the second came while isZooming was set.
    EXPECT_EQ(zoom.TimesSet("ZoomOut"), 1);
    Seconds(0.9);
    EXPECT_TRUE(rig->zoomIn) << "the view may not zoom again for a second";
    // 1.1 seconds in all. The flags held at 0.9 and are clear now, well after the half-second
    // animation has ended, so the lock runs on its own time.
    Seconds(0.2);
    EXPECT_FALSE(rig->zoomIn);
    EXPECT_FALSE(rig->isZooming);
}

TEST_F(CamControllerTest, TheDailyExpModeZoomsWithTheSecondController) {
    // The mode is set before Begin so that it is in force when the rig starts and chooses which
    // animator stays enabled.
    GameObject::Create("Flow").AddComponent<SceneController>().ChangeGamemode(GameMode::DailyEXP);
    Begin();
    EXPECT_FALSE(rig->anim[0]->enabled());
    EXPECT_TRUE(rig->anim[1]->enabled());
    rig->CamZoomOut();
    EXPECT_TRUE(rig->anim[1]->WasSet("ZoomIn"));
    EXPECT_FALSE(rig->anim[0]->WasSet("ZoomIn"));
}

// A tap and what is expected of it. The name becomes part of the gtest test name, so it may hold
// letters and digits only.
struct TapCase {
    const char* name;
    glm::vec3 point;
    bool zoomedIn;
    // Measured against the state length of 0.5: after 0.3 the zoom-in still plays and the tap is
    // ignored, after 0.6 it is over.
    float playedBeforeTap;  // seconds of the half-second zoom-in
    bool zoomsOut;
};

class CamControllerTapTest : public CamControllerTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(CamControllerTapTest, ATapOnTheOpenGroundZoomsOutOnceTheZoomInHasPlayed) {
    const TapCase& c = GetParam();
    Begin();
    if (c.zoomedIn) rig->CamZoomOut();
    Seconds(c.playedBeforeTap);
    Click(c.point);
    EXPECT_EQ(rig->isZooming, c.zoomsOut);
    // The flag is true in the overview as well as on the way to it. AlreadyInTheOverview therefore
    // expects true although nothing zooms, while DeploymentTile expects false.
    EXPECT_EQ(hud->camZoomOut, c.zoomsOut || !c.zoomedIn);
    EXPECT_EQ(rig->anim[0]->WasSet("ZoomOut"), c.zoomsOut);
}

// The last three cases each change one thing in the first, the point, the time or the view, so
// each shows one condition that alone stops the zoom.
INSTANTIATE_TEST_SUITE_P(, CamControllerTapTest,
                         ::testing::Values(TapCase{"OpenGround", {8, 0, 10}, true, 0.6f, true},
                                           TapCase{"DeploymentTile", {0, 0, -5}, true, 0.6f, false},
                                           TapCase{"ZoomInStillPlaying", {8, 0, 10}, true, 0.3f, false},
                                           TapCase{"AlreadyInTheOverview", {8, 0, 10}, false, 0.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CamControllerTest, TheFollowPointSitsHalfWayBetweenTheFrontAllyAndTheEnemyNearestTheStart) {
    GameObject& viewObject = GameObject::Create("GameplayCamera");
    GameplayCamera& view = viewObject.AddComponent<GameplayCamera>();
    GameObject& focus = GameObject::Create("Focus");
    focus.transform().SetPosition({0, 0.5f, -4});
    view.gameplayCameraFocusPoint = &focus;
    Begin();

    // The allies stand at z -5, 6 and 3, with the front one in the middle of the list, so taking
    // the first or the last would fail. The enemies stand at 10, 15 and 30, and the start point at
    // -10, which makes 10 the nearest.
    Unit({0, 0, -5}, true);
    UnitNavigator& front = Unit({-1, 0, 6}, true);
    Unit({2, 0, 3}, true);
    UnitNavigator& near = Unit({4, 0, 10}, false);
    Unit({0, 0, 15}, false);
    Unit({-3, 0, 30}, false);
    rule->battleStarted = true;

    rig->FollowMoveStart();
    EXPECT_EQ(rig->closeAllyVector, glm::vec3(-1, 0, 6));
    EXPECT_EQ(rig->closeEnemyVector, glm::vec3(4, 0, 10));
    // Half way between z 6 and z 10 is 8. The x of 1 is the follow point's own, not the mean of
    // the two units.
    EXPECT_EQ(followPoint->transform().position(), glm::vec3(1, 0, 8)) << "only z follows";
    Frames(2);
    EXPECT_TRUE(view.isCameraMoving) << "the gameplay camera glides there";
    // x and z come from the follow point, while the height of 0.5 is kept from the focus object.
    EXPECT_EQ(view.focusPointTargetPos, glm::vec3(1, 0.5f, 8));

    // Every ally falls back behind z 0 and the nearest enemy dies: the ally
    // position is remembered, the enemy is the next nearest.
    for (const Ref<UnitNavigator>& ally : rule->allyList) ally->transform().SetPosition({0, 0, -2});
    Destroy(near.gameObject());
    Seconds(2.1);
    EXPECT_EQ(rig->closeAllyVector, glm::vec3(-1, 0, 6));
    EXPECT_EQ(rig->closeEnemyVector, glm::vec3(0, 0, 15));
    // The remembered ally at 6 and the next enemy at 15 give (6 + 15) / 2 = 10.5.
    EXPECT_EQ(followPoint->transform().position().z, 10.5f);

    // At z 9 this ally is ahead of the remembered 6 and would replace it if the routine still ran,
    // so the old value shows that it has stopped.
    front.transform().SetPosition({0, 0, 9});
    rule->battleStarted = false;
    Seconds(2.1);
    EXPECT_EQ(rig->closeAllyVector, glm::vec3(-1, 0, 6)) << "the routine ends with the battle";
}

TEST_F(CamControllerTest, DuringTheBattleTheRigTurnsTowardTheFollowPoint) {
    Begin();
    rigObject->transform().SetPosition({0, 10, -20});
    rigObject->transform().SetForward({1, 0, 0});
    rule->battleStarted = true;
    const glm::vec3 toFollow = glm::normalize(followPoint->transform().position() - rigObject->transform().position());
    // Both vectors have length 1, so the dot product is the cosine of the angle between them and
    // grows toward 1 as the rig turns. Facing along x it starts near 0.04, which means more than
    // 0.34 is needed after a second.
    const float before = glm::dot(rigObject->transform().forward(), toFollow);
    Seconds(1);
    const float after = glm::dot(rigObject->transform().forward(), toFollow);
    EXPECT_GT(after, before + 0.3f);
    EXPECT_EQ(rigObject->transform().position(), glm::vec3(0, 10, -20)) << "close to the centre it does not move";

    // Far to the side (x + 5 above the armies' span, at least 26) it drifts toward its forward vector.
    rigObject->transform().SetPosition({40, 10, -20});
    // There are no units here, so the limit is its minimum of 26: 40 + 5 = 45 is beyond it, while
    // the earlier 0 + 5 was not.
    Frames(1);
    EXPECT_LT(rigObject->transform().position().x, 40);
}

} // namespace
} // namespace korvath
