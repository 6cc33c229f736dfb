// Scene registry and loading: single and additive, synchronous (at the end of
// the frame) and asynchronous (over a few frames, with progress).

#include "platform/core/SceneManager.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/WorldState.h"
#include "platform/log/Log.h"

namespace korvath {

namespace {
World::State& S() { return World::Current().state(); }
// An asynchronous load reports this much more progress every frame until 0.9.
constexpr float kLoadProgressPerFrame = 0.3f;
constexpr float kLoadedProgress = 0.9f;
} // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (Transform* t : roots_) out.push_back(&t->gameObject());
    return out;
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    S().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) { return S().builders.contains(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = std::string(name);
    op->mode_ = mode;
    if (!IsRegistered(name)) {
        Log::Error("Scene \"", name, "\" cannot be loaded: no scene of that name is registered");
        op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    S().loads.push_back(op);
    return op;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto op = LoadSceneAsync(name, mode);
    op->immediate_ = true;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = std::string(name);
    op->unload_ = true;
    op->immediate_ = true;
    S().loads.push_back(op);
    return op;
}

Scene& SceneManager::GetActiveScene() { return *S().activeScene; }

bool SceneManager::SetActiveScene(Scene& scene) {
    auto& s = S();
    for (auto& sc : s.scenes)
        if (sc.get() == &scene) {
            s.activeScene = &scene;
            return true;
        }
    return false;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& sc : S().scenes)
        if (sc->name() == name) return sc.get();
    return nullptr;
}

int SceneManager::sceneCount() { return int(S().scenes.size()); }

Scene& SceneManager::GetSceneAt(int index) {
    auto& s = S();
    assert(index >= 0 && index < int(s.scenes.size()) && "scene index out of range");
    return *s.scenes[size_t(index)];
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return S().sceneLoaded; }
Event<const std::string&>& SceneManager::sceneUnloaded() { return S().sceneUnloaded; }

// --- world side ---

Scene& World::State::NewScene(std::string name) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = std::move(name);
    scene->handle_ = nextSceneHandle++;
    scenes.push_back(std::move(scene));
    return *scenes.back();
}

Scene& World::State::SceneForNewObjects() {
    if (buildingScene) return *buildingScene;
    // Only while a world ends with every scene unloaded: the keep-alive scene goes last.
    return activeScene ? *activeScene : *keepAlive;
}

void World::State::UnloadScene(Scene& scene) {
    std::string name = scene.name();
    // Roots go in reverse order, as a tree's children do.
    while (!scene.roots_.empty()) DestroyNow(scene.roots_.back()->gameObject());
    scene.loaded_ = false;
    if (activeScene == &scene) {
        activeScene = nullptr;
        for (auto& sc : scenes)
            if (sc.get() != &scene) { activeScene = sc.get(); break; }
    }
    std::erase_if(scenes, [&](const std::unique_ptr<Scene>& p) { return p.get() == &scene; });
    sceneUnloaded.Raise(name);
}

void World::State::Activate(AsyncOperation& op) {
    if (op.unload_) {
        Scene* scene = SceneManager::GetSceneByName(op.sceneName_);
        if (!scene) {
            Log::Warning("Scene \"", op.sceneName_, "\" cannot be unloaded: it is not loaded");
        } else if (scenes.size() == 1) {
            Log::Warning("Scene \"", op.sceneName_, "\" cannot be unloaded: it is the only loaded scene");
        } else {
            UnloadScene(*scene);
            op.succeeded_ = true;
        }
        op.done_ = true;
        op.progress_ = 1;
        return;
    }
    auto builder = builders.find(op.sceneName_);
    if (builder == builders.end()) {  // unregistered since the request
        Log::Error("Scene \"", op.sceneName_, "\" cannot be loaded: no scene of that name is registered");
        op.done_ = true;
        op.progress_ = 1;
        return;
    }
    SceneBuilder build = builder->second;  // the builder may register scenes itself
    Scene& scene = NewScene(op.sceneName_);
    Scene* outer = buildingScene;
    buildingScene = &scene;
    if (op.mode_ == LoadSceneMode::Single || !activeScene) activeScene = &scene;
    if (op.mode_ == LoadSceneMode::Single) {
        // The new scene is active first, so what OnDestroy makes lands there.
        std::vector<Scene*> old;
        for (auto& sc : scenes)
            if (sc.get() != &scene) old.push_back(sc.get());
        for (auto it = old.rbegin(); it != old.rend(); ++it) UnloadScene(**it);
    }
    {
        // Awake and OnEnable run once the whole scene exists, and what they make goes into it too.
        ConstructionScope construction;
        try {
            build(scene);
        } catch (const std::exception& e) {
            Log::Error("Scene \"", op.sceneName_, "\" builder failed: ", e.what());
        }
    }
    buildingScene = outer;
    op.done_ = true;
    op.progress_ = 1;
    op.succeeded_ = true;
    sceneLoaded.Raise(scene, op.mode_);
}

void World::State::ProcessSceneLoads() {
    // Loads asked for without waiting all happen now, in request order; of the
    // asynchronous ones the oldest advances, and is built once it is ready.
    bool advanced = false;
    for (size_t i = 0; i < loads.size();) {
        auto op = loads[i];
        bool ready = op->immediate_ || (op->progress_ >= kLoadedProgress && op->allowSceneActivation);
        if (ready && (op->immediate_ || !advanced)) {
            loads.erase(loads.begin() + std::ptrdiff_t(i));
            Activate(*op);
            if (!op->immediate_) advanced = true;
            continue;
        }
        if (!op->immediate_ && !advanced) {
            op->progress_ = std::min(kLoadedProgress, op->progress_ + kLoadProgressPerFrame);
            advanced = true;
        }
        ++i;
    }
}

} // namespace korvath
