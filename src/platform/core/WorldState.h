#pragma once
// Internal to the core: the state a World shares with the classes of its
// objects, and the lifecycle steps they run. Not for gameplay code.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "platform/random/RandomGenerator.h"
#include "platform/random/RandomScope.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PlayerPrefsScope.h"
#include "platform/storage/PreferenceStore.h"

namespace korvath {

struct World::State {
    World* world = nullptr;
    World* previous = nullptr;

    // Clocks.
    double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f, timeScale = 1, maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0, fixedStepCount = 0;
    bool inFixedStep = false;
    bool timeServices = false;  // World::SetServiceTiming

    // Objects in creation order; entries of destroyed objects are null until compacted.
    std::vector<std::unique_ptr<GameObject>> objects;
    uint64_t nextObjectSequence = 1;
    bool hasDeadEntries = false;
    std::vector<Ref<Component>> pendingStart;
    // Objects being built (Instantiate, a scene builder): no hooks until the whole tree exists.
    std::vector<Ref<GameObject>>* construction = nullptr;

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due = 0;
    };
    std::vector<PendingDestroy> destroyQueue;

    std::vector<std::shared_ptr<detail::RoutineRecord>> routines;

    // Scenes: loaded ones in load order, plus the keep-alive scene.
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> keepAlive;
    Scene* activeScene = nullptr;
    Scene* buildingScene = nullptr;
    int nextSceneHandle = 1;
    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::deque<std::shared_ptr<AsyncOperation>> loads;
    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<const std::string&> sceneUnloaded;

    std::vector<std::pair<std::type_index, std::unique_ptr<WorldService>>> services;

    RandomGenerator random;
    std::optional<RandomScope> randomScope;
    std::unique_ptr<PreferenceStore> preferences;
    std::optional<PlayerPrefsScope> preferencesScope;

    bool focused = true;
    bool quitRequested = false;

    // --- lifecycle (GameObject.cpp) ---
    GameObject& NewObject(std::string name, Transform* parent);
    void Activate(GameObject& object);        // object just became active in the hierarchy
    void Deactivate(GameObject& object);      // object just left the active hierarchy
    void AwakeAndEnable(GameObject& object);  // this object's components only
    void Enable(Component& c);
    void Disable(Component& c);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void FinishConstruction(std::vector<Ref<GameObject>>& built);
    void MoveToScene(GameObject& root, Scene& scene);
    void CompactObjects();

    // --- routines (Routine.cpp) ---
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void Resume(detail::RoutineRecord& record);
    void Stop(detail::RoutineRecord& record);
    void StopRoutinesOf(Component& c);
    void RunFixedStepRoutines();
    void RunFrameRoutines();

    // --- scenes (SceneManager.cpp) ---
    Scene& NewScene(std::string name);
    void ProcessSceneLoads();
    void Activate(AsyncOperation& op);
    void UnloadScene(Scene& scene);
    Scene& SceneForNewObjects();

    static bool Started(const Component& c) { return c.started_; }

    // --- frame (World.cpp) ---
    void RunStarts();
    void ProcessDestroyQueue();
};

// Collects every object created while it lives, then runs their Awake and
// OnEnable in creation order. Nested scopes fold into the outermost.
class ConstructionScope {
public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    std::vector<Ref<GameObject>> built_;
    bool owner_ = false;
};

} // namespace korvath
