// The battle-phase cameras: switching and its preference, the opening
// cut-scene, pinch and drag in manual mode, the automatic glide and the shake.

#include "battle/hud/GameplayCamera.h"

#include <gtest/gtest.h>

#include "battle/hud/UIManager.h"
#include "battle/skills/HeroSkillManager.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

constexpr int kDragLayer = 14;
constexpr glm::vec2 kScreenCentre{640, 360};

AnimatorState Clip(const std::string& name, float length) {
    AnimatorState clip;
    clip.name = name;
    clip.length = length;
    return clip;
}

// Puts a small camera stage together by hand: a focus point, a rig with two gameplay cameras, a
// formation camera, a ground to drag and the two buttons. The component's owner stays inactive
// until Begin, so a test can still change fields, folders or the stored choice before the first
// frame.
class GameplayCameraTest : public test::WorldTest {
protected:
    GameplayCameraTest() {
        rule = &GameObject::Create("Rule").AddComponent<GameRule>();
        hud = &GameObject::Create("Hud").AddComponent<UIManager>();
        hud->buttonBG = {"button_normal", "button_on"};

        GameObject& space = GameObject::Create("FocusSpace");
        // The parent at z -10 and the child at local z 10 put the focus point at the world origin.
        // Its local and world positions thus differ by 10, which shows up any mix-up of the two.
        space.transform().SetPosition({0, 0, -10});
        focus = &GameObject::Create("FocusPoint", &space.transform());
        focus->transform().SetLocalPosition({0, 0, 10});
        rig = &GameObject::Create("Rig");
        for (int i = 0; i < 2; ++i) {
            GameObject& c = GameObject::Create(i == 0 ? "Camera0" : "Camera1", &rig->transform());
            // Both gameplay cameras and the formation camera carry the same tag, so the answer of
            // Camera::main() depends on which of them is active. The tests use it to see which
            // view is showing.
            c.tag = "MainCamera";
            c.transform().SetLocalPosition(i == 0 ? glm::vec3(0, 12, -12) : glm::vec3(0, 24, -20));
            // The rig stands at the origin, so Camera0 at (0, 12, -12) looks down at 45 degrees.
            // Zooming along that view therefore changes both height and depth.
            c.transform().LookAt(rig->transform().position());
            cameras.emplace_back(&c.AddComponent<Camera>());
            // Both start switched off, which leaves the formation camera as the only active one
            // during deployment.
            c.SetActive(false);
        }
        formation = &GameObject::Create("Formation");
        formation->tag = "MainCamera";
        formation->AddComponent<Camera>();

        GameObject& terrain = GameObject::Create("DragGround");
        terrain.SetLayer(kDragLayer);
        auto& box = terrain.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {400, 0.1f, 400};

        toggle = &GameObject::Create("CameraButton").AddComponent<Button>();
        toggleBG = &toggle->gameObject().AddComponent<Image>();
        toggleText = &GameObject::Create("Text", &toggle->transform()).AddComponent<Text>();
        manual = &GameObject::Create("ManualButton").AddComponent<Button>();
        manualBG = &manual->gameObject().AddComponent<Image>();
        manualText = &GameObject::Create("Text", &manual->transform()).AddComponent<Text>();

        owner = &GameObject::Create("GameplayCamera");
        // Switched off before the component is added, so that its start waits for Begin and finds
        // the fields below filled in.
        owner->SetActive(false);
        view = &owner->AddComponent<GameplayCamera>();
        view->gameplayCameraList = cameras;
        view->formationCamera = formation;
        view->gameplayCameraFocusPoint = focus;
        view->gameplayCameraGroup = rig;
        view->terrainCollider = &box;
        view->cameraToggleButton = toggle;
        view->cameraIndex_BG = toggleBG;
        view->cameraIndex_text = toggleText;
        view->cameraManualButton = manual;
        view->manualCamera_BG = manualBG;
        view->manualCamera_text = manualText;
    }

    // Starts the component (its first frame) with a stored camera choice.
    void Begin(int storedIndex = -1) {
        // The choice has to be stored before the owner is activated, because the first frame reads
        // it. A negative index writes nothing, which leaves the component to its own default.
        if (storedIndex >= 0) PlayerPrefs::SetInt(GameplayCamera::kPrefKey, storedIndex);
        owner->SetActive(true);
        Frames(1);
    }

    void RunBattle() {
        // Sets the rule's flag directly in place of a real battle start. The buttons refuse to
        // work without it, as the tests that press them before this call show.
        rule->battleStarted = true;
        view->EnableGameplayCamera();
        Frames(1);
    }

    GameRule* rule;
    UIManager* hud;
    GameObject* focus;
    GameObject* rig;
    GameObject* formation;
    GameObject* owner;
    std::vector<Ref<Camera>> cameras;
    Button* toggle;
    Image* toggleBG;
    Text* toggleText;
    Button* manual;
    Image* manualBG;
    Text* manualText;
    GameplayCamera* view;
};

TEST_F(GameplayCameraTest, TheFirstFrameReadsTheStoredChoiceAndItsDefaultIsCameraOne) {
    Begin();
    EXPECT_EQ(view->currentGameplayCameraIndex, 1);
    EXPECT_EQ(toggleText->text, "VIEW 1");
    EXPECT_EQ(toggleBG->sprite, "button_on");
    // This is where the fixture put Camera0, although camera 1 is the chosen one: the rest
    // position belongs to camera 0 whatever the choice.
    EXPECT_EQ(view->cameraRestPosition, glm::vec3(0, 12, -12));
    EXPECT_FALSE(cameras[0]->gameObject().activeSelf()) << "the formation camera keeps the deployment";
    EXPECT_EQ(Camera::main(), formation->GetComponent<Camera>());
}

TEST_F(GameplayCameraTest, ADailyStartShowsCameraOneHidesBothButtonsAndKeepsTheStoredChoice) {
    Begin(0);
    view->CameraBattleStart(false);
    // The stored choice is 0 and the shown camera becomes 1, so the two can be told apart at the
    // end. The fallback of -1 in the last check would reveal a key that had been removed.
    view->ChangeGameplayCamera(1);
    view->EnableGameplayCameraButton(false);
    Frames(1);
    EXPECT_FALSE(formation->activeSelf());
    EXPECT_EQ(view->currentGameplayCameraIndex, 1);
    EXPECT_EQ(Camera::main(), cameras[1].get());
    EXPECT_FALSE(cameras[0]->gameObject().activeSelf());
    EXPECT_FALSE(toggle->gameObject().activeSelf());
    EXPECT_FALSE(manual->gameObject().activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(GameplayCamera::kPrefKey, -1), 0) << "before the battle runs nothing is stored";
}

TEST_F(GameplayCameraTest, TheSwitchButtonTogglesWhileTheBattleRunsAndStoresTheChoice) {
    Begin(1);
    view->ButtonChangeGameplayCamera();
    EXPECT_EQ(view->currentGameplayCameraIndex, 1) << "no switch before the battle";

    RunBattle();
    // Turned on by a direct call, since camera 1 is current here and the manual button does not
    // turn the mode on there.
    view->ToggleManualMode(true);
    view->ButtonChangeGameplayCamera();
    EXPECT_EQ(view->currentGameplayCameraIndex, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(GameplayCamera::kPrefKey), 0);
    EXPECT_EQ(toggleText->text, "VIEW 0");
    EXPECT_EQ(toggleBG->sprite, "button_normal");
    EXPECT_EQ(Camera::main(), cameras[0].get());
    EXPECT_TRUE(view->manualCamera) << "switching to camera 0 keeps manual mode";

    view->ButtonChangeGameplayCamera();
    EXPECT_EQ(view->currentGameplayCameraIndex, 1);
    EXPECT_FALSE(view->manualCamera) << "camera 1 has no manual mode";
    EXPECT_EQ(manualText->text, "AUTO");
    EXPECT_EQ(Camera::main(), cameras[1].get());
    EXPECT_FALSE(cameras[0]->gameObject().activeSelf());
}

TEST_F(GameplayCameraTest, TheSwitchButtonDoesNothingDuringAShake) {
    Begin(0);
    RunBattle();
    view->ShakeCamera();
    // Five frames leave the shake still running when the button is pressed; the 1.1 seconds
    // further down let it run out, after which the same press works.
    Frames(5);
    view->ButtonChangeGameplayCamera();
    EXPECT_EQ(view->currentGameplayCameraIndex, 0);
    EXPECT_EQ(Camera::main(), cameras[0].get());
    Seconds(1.1);
    view->ButtonChangeGameplayCamera();
    EXPECT_EQ(view->currentGameplayCameraIndex, 1);
}

TEST_F(GameplayCameraTest, TheManualButtonWorksOnlyOnCameraZeroDuringTheBattle) {
    Begin(0);
    view->ButtonManualCamera();
    EXPECT_FALSE(view->manualCamera);
    RunBattle();
    view->ButtonManualCamera();
    EXPECT_TRUE(view->manualCamera);
    EXPECT_EQ(manualText->text, "MANUAL");
    EXPECT_EQ(manualBG->sprite, "button_normal");
    view->ChangeGameplayCamera(1);
    // The check after this press sees the combined result of the switch to camera 1 and the press
    // itself: manual mode is off once both are done.
    view->ButtonManualCamera();
    EXPECT_FALSE(view->manualCamera);
}

// ---- pinch and drag ----------------------------------------------------------------

class GameplayCameraControlTest : public GameplayCameraTest {
protected:
    // Two fingers that open by `opening` pixels over a few frames.
    void Pinch(float opening) {
        // The fingers start 200 pixels apart and each travels half of the opening in four steps.
        // For 30 that is 3.75 pixels a step, ending at 525 and 755, which are 230 apart. A
        // negative opening closes them: -150 ends at 615 and 665, so they still do not cross.
        Input::PostTouchDown(1, {540, 360});
        Input::PostTouchDown(2, {740, 360});
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            Input::PostTouchMove(1, {540 - opening / 8 * float(i), 360});
            Input::PostTouchMove(2, {740 + opening / 8 * float(i), 360});
            Frames(1);
        }
        // The fingers are lifted exactly where the last move left them, so the release adds no
        // further zoom.
        Input::PostTouchUp(1, {540 - opening / 2, 360});
        Input::PostTouchUp(2, {740 + opening / 2, 360});
        Frames(2);
    }

    // A press at the centre, dragged by `offset` pixels, held there.
    void DragBy(glm::vec2 offset) {
        Input::PostMouseMove(kScreenCentre);
        // The button is pressed and never released here, so that callers can look at the drag
        // while it is held. A caller that drags again has to release it first.
        Input::PostMouseButton(0, true, kScreenCentre);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            // Moves in quarters of the offset, a frame for each: for -40 the pointer goes through
            // 630, 620, 610 and 600.
            Input::PostMouseMove(kScreenCentre + offset * (float(i) / 4));
            Frames(1);
        }
    }
};

TEST_F(GameplayCameraControlTest, APinchOnCameraOneDoesNothing) {
    Begin(1);
    RunBattle();
    const glm::vec3 before = cameras[1]->transform().localPosition();
    Pinch(200);
    EXPECT_FALSE(view->manualCamera);
    // The zoom and the camera's position are both checked, as either could change without the
    // other.
    EXPECT_EQ(view->zoomLevel, 0);
    EXPECT_EQ(cameras[1]->transform().localPosition(), before);
}

TEST_F(GameplayCameraControlTest, APinchOnCameraZeroTurnsManualOnAndZoomsAlongItsViewWithinTheLimits) {
    Begin(0);
    RunBattle();
    Pinch(30);
    EXPECT_TRUE(view->manualCamera);
    EXPECT_NEAR(view->zoomLevel, 3, 1e-3) << "a tenth of the opening";
    const glm::vec3 moved = cameras[0]->transform().localPosition() - view->cameraRestPosition;
    EXPECT_GT(glm::dot(moved, cameras[0]->transform().forward()), 0.5f) << "closer along its forward axis";

    // At a tenth per pixel this asks for 40 more on top of 3 and is cut off at the upper limit.
    // The next pinch starts from that limit and takes 15 off, which is enough to reach the lower
    // one. Both limits are compared exactly because clamping returns the limit itself.
    Pinch(400);
    EXPECT_EQ(view->zoomLevel, GameplayCamera::kZoomMax);
    Pinch(-150);
    EXPECT_EQ(view->zoomLevel, GameplayCamera::kZoomMin);
}

TEST_F(GameplayCameraControlTest, DraggingTheGroundMovesTheFocusPointAndStopsAtTheSideLimits) {
    Begin(0);
    RunBattle();
    const glm::vec3 start = focus->transform().localPosition();
    DragBy({-40, 0});
    EXPECT_TRUE(view->manualCamera);
    EXPECT_TRUE(view->isDragging);
    // Dragging left pulls the ground along: the view moves right by 40 px x 30 / 1000.
    EXPECT_NEAR(focus->transform().localPosition().x, start.x + 1.2f, 1e-3);
    EXPECT_NEAR(focus->transform().localPosition().z, start.z, 1e-3);

    struct Case {
        glm::vec2 offset;
        glm::vec3 expected;
    };
    // At 30 / 1000 per pixel, 5000 pixels would be 150 units, far past every limit, so the
    // expected value is the limit itself: -10 to 10 sideways and 0 to 50 in depth. These are local
    // coordinates of the focus point, whose z starts at 10. The y value is not compared.
    const Case cases[] = {
        {{-5000, 0}, {10, 0, start.z}},
        {{5000, 0}, {-10, 0, start.z}},
        {{0, -5000}, {start.x, 0, 50}},
        {{0, 5000}, {start.x, 0, 0}},
    };
    for (const Case& c : cases) {
        // The previous drag is still held, so it is released and given a frame before the focus
        // point is put back. In the other order the running drag could move the point again.
        Input::PostMouseButton(0, false, kScreenCentre);
        Frames(1);
        EXPECT_FALSE(view->isDragging);
        focus->transform().SetLocalPosition(start);
        DragBy(c.offset);
        const glm::vec3 p = focus->transform().localPosition();
        EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(p.z, c.expected.z, 1e-3) << c.offset.x << "," << c.offset.y;
    }
    // One more frame lets the rig follow the focus point after the last drag before the two are
    // compared.
    Frames(1);
    EXPECT_EQ(rig->transform().position(), focus->transform().position()) << "the rig sits on the focus point";
}

TEST_F(GameplayCameraControlTest, APressOnCameraOneStartsNoDrag) {
    Begin(1);
    RunBattle();
    DragBy({-100, 0});
    EXPECT_FALSE(view->isDragging);
    EXPECT_FALSE(view->manualCamera);
}

// ---- the glide -------------------------------------------------------------------

TEST(GameplayCameraGlide, TheDurationGrowsWithTheDistanceBeyondTwelve) {
    // The cases fit a flat 1.95 seconds up to and including 12, and 0.95 plus a sixth of the
    // distance above it: 24 / 6 + 0.95 = 4.95 and 12.6 / 6 + 0.95 = 3.05. The time therefore jumps
    // by about a second just past 12.
    const std::pair<float, float> cases[] = {{24, 4.95f}, {10, 1.95f}, {12, 1.95f}, {12.6f, 3.05f}, {0, 1.95f}};
    for (auto [distance, seconds] : cases)
        EXPECT_NEAR(GameplayCamera::GlideDuration(distance), seconds, 1e-4) << distance;
}

TEST_F(GameplayCameraTest, AGlideOfTwentyFourTakesFourPointNineFiveSecondsAndKeepsTheFocusHeight) {
    Begin(1);
    focus->transform().SetPosition({0, 0.5f, 0});
    // The target's height of 7 must be ignored: the focus point starts at 0.5 and is expected to
    // end there.
    view->MoveCameraPosition({0, 7, 24});
    view->MoveCameraPosition({0, 0, -50});  // ignored: a glide runs
    // Half of 4.95 seconds. The following waits bring the total to 4.9, just short of the end, and
    // then to 5.0, just past it.
    Seconds(2.475);
    EXPECT_NEAR(focus->transform().position().z, 12, 0.3f) << "half way at half time (ease in and out)";
    Seconds(2.425);
    EXPECT_TRUE(view->isCameraMoving);
    Seconds(0.1);
    EXPECT_FALSE(view->isCameraMoving);
    EXPECT_NEAR(focus->transform().position().z, 24, 1e-3);
    EXPECT_EQ(focus->transform().position().y, 0.5f);
}

TEST_F(GameplayCameraTest, ManualModeStopsAGlideAndRefusesTheNext) {
    Begin(0);
    view->MoveCameraPosition({0, 0, 30});
    Seconds(0.5);
    view->ToggleManualMode(true);
    // The glide is given a frame to notice the change of mode. Stopping short of 30 shows that it
    // was broken off where it was and not moved on to its target.
    Frames(1);
    EXPECT_FALSE(view->isCameraMoving);
    const glm::vec3 stopped = focus->transform().position();
    EXPECT_LT(stopped.z, 30);
    view->MoveCameraPosition({0, 0, -30});
    Seconds(1);
    EXPECT_EQ(focus->transform().position(), stopped);
}

// ---- the shake -------------------------------------------------------------------

TEST_F(GameplayCameraTest, AShakeMovesTheCurrentCameraAndPutsItBackWithoutDrawingFromTheGenerator) {
    Begin(0);
    RunBattle();
    const glm::vec3 rest = cameras[0]->transform().localPosition();
    // The generator's state is kept to compare at the end. A shake that drew from it would shift
    // every later draw, and a seeded run would no longer repeat.
    const auto random = Random::Current().state();
    Input::PostKey(KeyCode::F, true);
    Frames(1);
    // The release is only posted here and takes effect with the next frame, in the loop below.
    Input::PostKey(KeyCode::F, false);
    EXPECT_GT(view->cameraShaketime, 0) << "the key F shakes";
    float largest = 0;
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        // Keeps the greatest distance seen, since a single frame could happen to catch the camera
        // close to its rest position.
        largest = std::max(largest, glm::distance(cameras[0]->transform().localPosition(), rest));
    }
    EXPECT_GT(largest, 0.01f);
    EXPECT_LT(largest, 1.5f) << "within the amount";
    // Shaking again mid-way starts over from the rest position.
    view->ShakeCamera();
    // No frame runs between the call and this check, so the call itself has put the camera back.
    // Starting from the displaced spot would make that offset the new rest position.
    EXPECT_NEAR(glm::distance(cameras[0]->transform().localPosition(), rest), 0, 1e-4);
    Seconds(1.1);
    EXPECT_LE(view->cameraShaketime, 0);
    EXPECT_NEAR(glm::distance(cameras[0]->transform().localPosition(), rest), 0, 1e-4);
    EXPECT_EQ(Random::Current().state(), random);
}

TEST_F(GameplayCameraTest, ASkillCardsCastShakesTheViewUntilTheCameraIsGone) {
    // Created before Begin, so that it already exists when the camera starts and subscribes to its
    // event.
    HeroSkillManager& cards = GameObject::Create("SkillCards").AddComponent<HeroSkillManager>();
    Begin(0);
    RunBattle();
    cards.skillCast.Raise();
    EXPECT_GT(view->cameraShaketime, 0);
    EXPECT_EQ(cards.skillCast.subscriberCount(), 1u);
    // Destroyed at once and not at the end of a frame, so the next line can already expect the
    // subscription to be gone.
    DestroyImmediate(*owner);
    EXPECT_EQ(cards.skillCast.subscriberCount(), 0u);
    cards.skillCast.Raise();  // reaches nobody (the sanitizers watch this)
}

TEST(GameplayCameraCurve, EasesFromOneDownToZero) {
    EXPECT_EQ(GameplayCamera::Curve(0), 1);
    EXPECT_EQ(GameplayCamera::Curve(1), 0);
    EXPECT_NEAR(GameplayCamera::Curve(0.5f), 0.5f, 1e-6);
    // The values match one minus the smoothstep 3t² - 2t³: at 0.1 that is 0.03 - 0.002 = 0.028
    // taken off, at 0.5 it is 0.75 - 0.25 = 0.5.
    EXPECT_NEAR(GameplayCamera::Curve(0.1f), 1 - 0.028f, 1e-6) << "flat at the start";
}

// ---- the opening cut-scene ------------------------------------------------------

TEST_F(GameplayCameraTest, TheOpeningShowsTheLastEnemyThenTheFirstTiledAllyFromTheSecondTileOn) {
    GameObject& enemies = GameObject::Create("EnemyFolder");
    GameObject::Create("Enemy1", &enemies.transform());
    GameObject& lastEnemy = GameObject::Create("Enemy2", &enemies.transform());
    lastEnemy.transform().SetPosition({0, 0, 20});
    GameObject& floor = GameObject::Create("Floor");
    GameObject& allies = GameObject::Create("AllyFolder");
    GameObject& onFirstTile = GameObject::Create("AllyOnTile1", &allies.transform());
    GameObject& onThirdTile = GameObject::Create("AllyOnTile3", &allies.transform());
    onThirdTile.transform().SetPosition({3, 0, -8});
    // Tile 1 is taken, tile 2 is empty and tile 3 is taken. The ally on tile 1 also comes first in
    // its folder, so a search that started at the first tile, or simply took the first ally, would
    // pick the wrong unit.
    for (int k = 1; k <= 3; ++k) {
        auto& tile = GameObject::Create("Tile" + std::to_string(k), &floor.transform()).AddComponent<PlaceUnit_Floor>();
        if (k == 1) tile.unit = &onFirstTile;
        if (k == 3) tile.unit = &onThirdTile;
    }
    std::vector<Ref<GameObject>> cuts;
    for (int i = 0; i < 2; ++i) {
        AnimatorState clip = Clip("CutScene" + std::to_string(i), i == 0 ? 2.0f : 1.5f);
        AnimationTrack track;
        track.keys = {{0, {0, 5, 8}}, {clip.length, {0, 4, 6}}};
        clip.tracks.push_back(track);
        GameObject& cut = GameObject::Create(clip.name);
        cut.tag = "MainCamera";
        cut.AddComponent<Camera>();
        cut.AddComponent<Animator>().states = {clip};
        cut.SetActive(false);
        cuts.emplace_back(&cut);
        // The clips are added in the same order as the camera objects, so an index stands for the
        // same shot in both lists.
        view->animationClipList.push_back(clip);
    }
    view->cutScenecameraObjList = cuts;
    view->enemyFolder = &enemies;
    view->allyFolder = &allies;
    view->placeFloorTransfrom = &floor;
    // Hidden beforehand, so that its return at the end can only come from the switch to the
    // gameplay camera.
    toggle->gameObject().SetActive(false);
    Begin(0);

    view->CameraBattleStart(true);
    Frames(1);
    EXPECT_FALSE(formation->activeSelf());
    // The list holds Refs, which turn false once their object is destroyed. That is how the later
    // checks see that a shot has been removed.
    ASSERT_TRUE(cuts[0]);
    EXPECT_EQ(cuts[0]->transform().parent(), &lastEnemy.transform());
    EXPECT_EQ(Camera::main(), cuts[0]->GetComponent<Camera>());
    EXPECT_GT(glm::dot(cuts[0]->transform().forward(), lastEnemy.transform().position() -
                                                             cuts[0]->transform().position()), 0)
        << "it looks at its unit";
    // Just short of the first clip's 2 seconds. The next wait of 0.15 carries the time past it,
    // and 1.55 more outlasts the second clip's 1.5.
    Seconds(1.9);
    EXPECT_TRUE(cuts[0]);

    Seconds(0.15);
    EXPECT_FALSE(cuts[0]) << "gone after its clip";
    ASSERT_TRUE(cuts[1]);
    EXPECT_EQ(cuts[1]->transform().parent(), &onThirdTile.transform()) << "tile 1 is passed over";
    EXPECT_EQ(Camera::main(), cuts[1]->GetComponent<Camera>());
    EXPECT_FALSE(toggle->gameObject().activeSelf());

    Seconds(1.55);
    EXPECT_FALSE(cuts[1]);
    EXPECT_EQ(Camera::main(), cameras[0].get());
    EXPECT_TRUE(toggle->gameObject().activeSelf()) << "the camera buttons come with the gameplay camera";
}

TEST_F(GameplayCameraTest, WithoutATiledAllyTheOpeningFollowsTheFirstOfTheAllyFolder) {
    GameObject& allies = GameObject::Create("AllyFolder");
    GameObject& first = GameObject::Create("Ally1", &allies.transform());
    GameObject::Create("Ally2", &allies.transform());
    GameObject& cut = GameObject::Create("Cut1");
    cut.AddComponent<Camera>();
    cut.SetActive(false);
    GameObject& unused = GameObject::Create("Cut0");
    unused.SetActive(false);
    view->cutScenecameraObjList = {Ref<GameObject>(&unused), Ref<GameObject>(&cut)};
    view->animationClipList = {Clip("A", 0.5f), Clip("B", 0.5f)};
    view->allyFolder = &allies;
    Begin(1);
    view->CameraBattleStart(true);
    // This lies after the first clip's 0.5 seconds and before the 1.0 of both together, so the
    // check falls within the second shot. No floor is set, which leaves the ally folder as the
    // only source.
    Seconds(0.6);
    EXPECT_EQ(cut.transform().parent(), &first.transform());
}

} // namespace
} // namespace korvath
