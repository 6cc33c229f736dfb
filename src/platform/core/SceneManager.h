#pragma once
// SceneManager: the registry of scene builders and the loading of scenes,
// single (in place of every loaded scene but the keep-alive one) or additive.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace korvath {

class Scene;

enum class LoadSceneMode { Single, Additive };

// A scene load in progress. Progress rises over a few frames to 0.9, where it
// waits while allowSceneActivation is false; then the scene is built and the
// operation is done with progress 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // False when the scene could not be loaded (unknown name).
    bool succeeded() const { return succeeded_; }
    bool allowSceneActivation = true;

private:
    friend class World;
    friend class SceneManager;
    std::string sceneName_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    bool unload_ = false;
    bool immediate_ = false;
    float progress_ = 0;
    bool done_ = false;
    bool succeeded_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    // Scene builders belong to the thread's world.
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);

    // Takes effect at the end of the current frame.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(std::string_view name);
    // Loaded scenes, the keep-alive one not counted.
    static int sceneCount();
    static Scene& GetSceneAt(int index);

    // Raised after a scene has been built.
    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    // Raised after a scene's objects have been destroyed.
    static Event<const std::string&>& sceneUnloaded();
};

} // namespace korvath
