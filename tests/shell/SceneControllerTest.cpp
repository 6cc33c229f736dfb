// The scene controller: the loading-job table that feeds the bar, timed scene
// loads, the game mode, and loads with or without a controller.

#include <memory>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "shell/SceneController.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// A scene load whose progress the test sets.
struct FakeLoad {
    // Tests set these between frames. The controller follows the load through a shared pointer, so
    // a change is seen when it next asks.
    float value = 0;
    bool done = false;
    float progress() const { return value; }
    bool isDone() const { return done; }
};

class SceneControllerTest : public test::WorldTest {
protected:
    // Shared by the tests below as a fresh controller with no jobs, whose first job number is 0.
    SceneController& sc = GameObject::Create("SceneController").AddComponent<SceneController>();
};

// The bar shows the first job still in the table, so it may move backwards when that job ends:
// here from 0.5 to 0.25.
TEST_F(SceneControllerTest, TwoJobsInSequenceTheBarFollowsTheFirstUntilItEnds) {
    const int32_t a = sc.StartNewLoadingJob(false, false);
    const int32_t b = sc.StartNewLoadingJob(false, false);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(sc.GetLoadingState());
    EXPECT_TRUE(sc.loadingScreenShown);

    sc.UpdateJobProgress(a, 0.5f);
    sc.UpdateJobProgress(b, 0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(sc.loadingProgress, 0.5f) << "the first job, not an average";

    sc.UpdateJobProgress(a, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(sc.loadingProgress, 0.25f);
    EXPECT_TRUE(sc.loadingScreenShown);

    sc.UpdateLoadingProgressText("Downloading 50.0%");
    // A value above 1 also ends the job. It was the last one, so the loading screen goes with it.
    sc.UpdateJobProgress(b, 3.0f);
    Frames(1);
    EXPECT_FALSE(sc.GetLoadingState());
    EXPECT_FALSE(sc.loadingScreenShown);
    EXPECT_TRUE(sc.loadingProgressText.empty()) << "hiding empties the text";

    const int32_t c = sc.StartNewLoadingJob(false, false);
    EXPECT_EQ(c, 2) << "job numbers are never reused";
    EXPECT_TRUE(sc.GetLoadingState()) << "a new job after the end shows the screen again";
}

// The table keeps freed slots and hands out the latest one first. With 0, 1, 2 in place, removing
// 1 lets 3 into the middle. Removing 0 and then 2 gives 4 the last slot, and 5 gets the first.
TEST_F(SceneControllerTest, ANewJobTakesTheSlotOfTheMostRecentlyRemovedOne) {
    for (int i = 0; i < 3; ++i) sc.StartNewLoadingJob(false, false);  // 0 1 2
    sc.UpdateJobProgress(1, 1.0f);
    sc.StartNewLoadingJob(false, false);  // 3 in the place of 1
    EXPECT_EQ(sc.jobs.Order(), (std::vector<int32_t>{0, 3, 2}));

    sc.UpdateJobProgress(0, 1.0f);
    sc.UpdateJobProgress(2, 1.0f);
    sc.StartNewLoadingJob(false, false);  // 4 where 2 was
    EXPECT_EQ(sc.jobs.Order(), (std::vector<int32_t>{3, 4}));
    sc.StartNewLoadingJob(false, false);  // 5 where 0 was, so first
    EXPECT_EQ(sc.jobs.Order(), (std::vector<int32_t>{5, 3, 4}));

    // Job 5 sits in the first slot, so the bar follows it although 3 is the older job.
    sc.UpdateJobProgress(5, 0.75f);
    sc.UpdateJobProgress(3, 0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(sc.loadingProgress, 0.75f);
}

TEST_F(SceneControllerTest, UnknownJobsAreIgnoredAndValuesOutsideTheBarAreNotShown) {
    const int32_t a = sc.StartNewLoadingJob(false, false);
    sc.UpdateJobProgress(a, 0.4f);
    Frames(1);
    // Number 42 was never handed out: the report is dropped without a log line and without adding
    // a job.
    sc.UpdateJobProgress(42, 1.0f);
    sc.UpdateJobProgress(a, -0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(sc.loadingProgress, 0.4f);
    // The negative value reached the job, but the bar keeps its 0.4 and logs one line for the
    // frame. The job stays in the table.
    EXPECT_EQ(log_.Count("SceneController UpdateLoadingProgress, mismatch value"), 1);
    EXPECT_EQ(log_.Count(LogLevel::Info), 1);
    EXPECT_EQ(sc.jobs.size(), 1u);
}

// The screen is already up when the second job starts, and its two flags must still take effect at
// once, without waiting for a frame.
TEST_F(SceneControllerTest, StartingAJobWhileShowingAppliesItsBackgroundAndVideo) {
    const int32_t a = sc.StartNewLoadingJob(false, false);
    Frames(1);
    EXPECT_FALSE(sc.loadingBackgroundShown);
    EXPECT_FALSE(sc.loadingVideoPlaying);
    const int32_t b = sc.StartNewLoadingJob(true, true);
    EXPECT_TRUE(sc.loadingBackgroundShown);
    EXPECT_TRUE(sc.loadingVideoPlaying);

    sc.UpdateJobProgress(a, 1.0f);
    sc.UpdateJobProgress(b, 0.6f);
    Frames(1);
    EXPECT_FLOAT_EQ(sc.loadingProgress, 0.6f);
    sc.UpdateJobProgress(b, 1.0f);
    Frames(1);
    EXPECT_FALSE(sc.GetLoadingState());
}

// Progress is divided by 0.95 before it reaches the job: 0.475 gives 0.5, and 0.95 gives 1, which
// ends the job while the load itself isn't done yet.
TEST_F(SceneControllerTest, ALoadReaching95PercentEndsItsJobAndTheLateReportFindsNoJob) {
    auto load = std::make_shared<FakeLoad>();
    sc.FollowSceneLoad(load);
    EXPECT_TRUE(sc.loadingBackgroundShown) << "scene loads show the background";
    load->value = 0.475f;
    Frames(2);  // the bar reads the job before the load reports in the same frame
    EXPECT_FLOAT_EQ(sc.loadingProgress, 0.5f) << "progress is scaled by 0.95";
    load->value = 0.95f;
    Frames(2);
    EXPECT_TRUE(sc.jobs.empty()) << "0.95 counts as finished";
    EXPECT_FALSE(sc.GetLoadingState());

    load->done = true;
    // Long enough for the second that follows a finished load, after which progress is reported
    // once more for a job that no longer exists.
    Seconds(1.5);
    EXPECT_TRUE(sc.jobs.empty());
    // The counter holds the next job number, so 1 means that just one job was ever started.
    EXPECT_EQ(sc.jobID, 1) << "the late report starts nothing";
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(SceneControllerTest, LoadSceneKeepsTheScreenASecondAfterTheLoadAndKeepsTheGameMode) {
    SceneManager::RegisterScene("MainMenu", [](Scene&) { GameObject::Create("MenuRoot"); });
    SceneManager::RegisterScene("Map_a", [](Scene&) { GameObject::Create("MapRoot"); });
    EXPECT_EQ(sc.ReadGamemode(), GameMode::Main);
    sc.ChangeGamemode(GameMode::DailyEXP);

    sc.LoadScene("MainMenu");
    ASSERT_TRUE(sc.GetLoadingState());
    int frames = 0;
    // The number of frames a load takes isn't fixed, so the test waits for the menu object to
    // appear. The limit of 20 keeps a failed load from looping forever.
    while (!GameObject::Find("MenuRoot") && frames < 20) {
        Frames(1);
        ++frames;
    }
    ASSERT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_TRUE(sc.GetLoadingState()) << "the screen stays for the second after the load";
    // Counted from the frame in which the menu appeared, 0.8 seconds is inside the extra second
    // and 1.2 is past it.
    Seconds(0.8);
    EXPECT_TRUE(sc.GetLoadingState());
    Seconds(0.4);
    EXPECT_FALSE(sc.GetLoadingState());

    // The controller lives outside the replaced scene. The reference sc and the chosen game mode
    // would be lost if it were unloaded along with it.
    ASSERT_TRUE(SceneController::instance) << "the controller survives the scene change";
    EXPECT_EQ(sc.ReadGamemode(), GameMode::DailyEXP);

    sc.LoadSceneAdditive("Map_a");
    Seconds(2);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr) << "additive keeps the current scene";
    EXPECT_NE(GameObject::Find("MapRoot"), nullptr);
    EXPECT_FALSE(sc.GetLoadingState());
}

// Load goes through the controller's loading screen when there is one, else straight to the scene manager.
class SceneControllerLoadTest : public test::WorldTest {
protected:
    // Registers the scenes but creates no controller, so that each test decides which way Load
    // goes.
    void SetUp() override {
        SceneManager::RegisterScene("MainMenu", [](Scene&) { GameObject::Create("MenuRoot"); });
        SceneManager::RegisterScene("Map_a", [](Scene&) { GameObject::Create("MapRoot"); });
    }
};

TEST_F(SceneControllerLoadTest, WithoutAControllerScenesLoadStraightAway) {
    SceneController::Load("MainMenu");
    // Without a controller there is no extra second to wait out, so two frames are enough.
    Frames(2);
    ASSERT_NE(GameObject::Find("MenuRoot"), nullptr);
    SceneController::Load("Map_a", LoadSceneMode::Additive);
    Frames(2);
    EXPECT_NE(GameObject::Find("MapRoot"), nullptr);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr) << "additive keeps the current scene";
    EXPECT_EQ(SceneController::instance.get(), nullptr);
}

TEST_F(SceneControllerLoadTest, WithAControllerScenesLoadBehindTheLoadingScreen) {
    auto& sc = GameObject::Create("SceneController").AddComponent<SceneController>();
    SceneController::Load("MainMenu");
    EXPECT_TRUE(sc.GetLoadingState());
    EXPECT_TRUE(sc.loadingBackgroundShown) << "a scene load shows the background objects";
    Seconds(2);
    ASSERT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_FALSE(sc.GetLoadingState());

    SceneController::Load("Map_a", LoadSceneMode::Additive);
    EXPECT_TRUE(sc.GetLoadingState());
    Seconds(2);
    EXPECT_NE(GameObject::Find("MapRoot"), nullptr);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr) << "additive keeps the current scene";
    // Each of the two loads started one job of its own.
    EXPECT_EQ(sc.jobID, 2);
}

} // namespace
} // namespace korvath
