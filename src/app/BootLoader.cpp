/*
 * Start creates the managers and a routine that polls them once a frame, then sets the game mode
 * before loading the first scene.
 */
#include "app/BootLoader.h"

#include <utility>

#include "app/KeepAliveManagers.h"
#include "platform/core/SceneManager.h"
#include "shell/SceneController.h"

namespace korvath {

void BootLoader::Start() {
    KeepAliveManagers::Create();
    StartRoutine(IEBoot());
}

Routine BootLoader::IEBoot() {
    while (!KeepAliveManagers::Ready()) co_await NextFrame();
    SceneController& flow = *SceneController::instance;
    flow.ChangeGamemode(gameMode);
    flow.LoadScene(firstScene);
    done = true;
}

void BootLoader::RegisterBootScene(std::string firstScene, GameMode gameMode) {
    // The callback keeps its own copy of the name, because it runs after this call has returned.
    SceneManager::RegisterScene("Boot", [firstScene = std::move(firstScene), gameMode](Scene&) {
        auto& loader = GameObject::Create("Boot").AddComponent<BootLoader>();
        loader.firstScene = firstScene;
        loader.gameMode = gameMode;
    });
}

} // namespace korvath
