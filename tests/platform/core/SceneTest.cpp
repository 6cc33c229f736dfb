// Scene loading: single and additive, asynchronous progress, keep-alive objects.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using ::testing::ElementsAre;

// Outlives the Markers, so what they write while their scene is torn down can still be read.
std::vector<std::string> journal;

struct Marker : Behaviour {
    void Awake() override {
        // Objects of the same scene exist already when Awake runs.
        journal.push_back("Awake " + name() + (GameObject::Find("Sibling") ? " sees Sibling" : ""));
    }
    void OnDestroy() override { journal.push_back("OnDestroy " + name()); }
};

class SceneTest : public test::WorldTest {
protected:
    SceneTest() {
        journal.clear();
        // The lambda keeps a copy of the pointer n. It points at a string literal, which lives as
        // long as the program, so the builder can run long after this loop.
        for (const char* n : {"Menu", "Battle", "Map"})
            SceneManager::RegisterScene(n, [n](Scene&) {
                // The Marker is added before Sibling is created. An entry with "sees Sibling"
                // therefore proves that Awake is held back until the whole builder has run, unlike
                // AddComponent on an object in a running scene.
                GameObject::Create(std::string(n) + "Root").AddComponent<Marker>();
                GameObject::Create("Sibling");
            });
    }
    // Names in the order of GetSceneAt. The scene that holds keep-alive objects is not among them:
    // with Keeper alive, the list below is still just "Menu".
    static std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (int i = 0; i < SceneManager::sceneCount(); ++i) names.push_back(SceneManager::GetSceneAt(i).name());
        return names;
    }
};

TEST_F(SceneTest, SingleLoadReplacesScenesAtTheEndOfTheFrameAndKeepsKeepAliveObjects) {
    GameObject& keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("Menu");
    EXPECT_THAT(Loaded(), ElementsAre("Untitled")) << "nothing happens before the end of the frame";
    Frames(1);
    EXPECT_THAT(Loaded(), ElementsAre("Menu"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_THAT(journal, ElementsAre("Awake MenuRoot sees Sibling"));

    SceneManager::LoadScene("Battle");
    Frames(1);
    EXPECT_THAT(Loaded(), ElementsAre("Battle"));
    // The old scene is torn down completely before the new one wakes, so OnDestroy comes ahead of
    // the next Awake.
    EXPECT_THAT(journal, ElementsAre("Awake MenuRoot sees Sibling", "OnDestroy MenuRoot", "Awake BattleRoot sees Sibling"));
    // Compares addresses: the object itself survived both loads and was not rebuilt.
    EXPECT_EQ(GameObject::Find("Keeper"), &keeper);
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveSceneAndUnloadTakesOnlyItsObjects) {
    SceneManager::LoadScene("Battle");
    Frames(1);
    SceneManager::LoadScene("Map", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_THAT(Loaded(), ElementsAre("Battle", "Map"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Battle");
    // Looks for the root because both scenes have an object called "Sibling", whose name would not
    // tell them apart.
    GameObject* mapRoot = GameObject::Find("MapRoot");
    ASSERT_NE(mapRoot, nullptr);
    EXPECT_EQ(mapRoot->scene().name(), "Map");
    EXPECT_EQ(GameObject::Create("New").scene().name(), "Battle") << "new objects go to the active scene";

    // Like loading, unloading is carried out by the frame that follows.
    SceneManager::UnloadSceneAsync("Map");
    Frames(1);
    EXPECT_THAT(Loaded(), ElementsAre("Battle"));
    EXPECT_EQ(GameObject::Find("MapRoot"), nullptr);
    EXPECT_NE(GameObject::Find("BattleRoot"), nullptr);
}

TEST_F(SceneTest, AsyncLoadReportsRisingProgressAndWaitsForActivation) {
    auto op = SceneManager::LoadSceneAsync("Menu");
    // Set before the first frame runs, so the load cannot activate the scene on its own.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    // Each frame adds 0.3 until 0.9 is reached in frame 3. The last tenth stands for activation,
    // so three more frames leave the value unchanged and isDone() false.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        progress.push_back(op->progress());
    }
    EXPECT_FALSE(op->isDone());
    EXPECT_THAT(progress, ElementsAre(::testing::FloatEq(0.3f), ::testing::FloatEq(0.6f), ::testing::FloatEq(0.9f),
                                      ::testing::FloatEq(0.9f), ::testing::FloatEq(0.9f), ::testing::FloatEq(0.9f)));
    op->allowSceneActivation = true;
    // One frame is enough to activate, since loading had already finished.
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->succeeded());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_THAT(Loaded(), ElementsAre("Menu"));
}

TEST_F(SceneTest, AnUnknownSceneIsAnErrorAndChangesNothing) {
    // An unknown name still yields an operation that can be polled. It ends as done but not
    // succeeded, so code waiting on isDone() has to check succeeded() as well.
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->succeeded());
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_THAT(Loaded(), ElementsAre("Untitled"));
}

} // namespace
} // namespace korvath
