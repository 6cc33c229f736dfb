#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "app/BootLoader.h"
#include "app/GamePlayScene.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/render/FrameStatsOverlay.h"
#include "platform/render/Screenshot.h"
#include "platform/storage/DataFolder.h"

namespace korvath {

GameApp::GameApp(GameAppOptions options) : options_(std::move(options)) {
    if (options_.screenshot && !options_.frames) options_.frames = kScreenshotFrames;
}

int GameApp::Run() {
    if (options_.world.dataDir && !DataFolder::Ensure(*options_.world.dataDir)) return 1;  // Ensure has logged why

    World world(options_.world);
    Log::Info("Korvath ", Application::version(), ", seed ", options_.world.seed);
    AudioDevice::SetOutput(AudioOutput::Speakers);
    // Until the login and menu scenes exist the game opens at the battle of
    // the save's current main stage.
    GamePlayScene::Register();
    BootLoader::RegisterBootScene("GamePlay");
    SceneManager::LoadScene("Boot");

    Display display;
    if (!display.Open()) return 1;
    FrameStatsOverlay overlay;
    overlay.Init(display);  // the game runs on without it; Init has logged why

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int shown = 0;
    while (display.PumpEvents() && !Application::quitRequested()) {
        const auto now = Clock::now();
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), kMaxFrameSeconds);
        last = now;

        world.Step(dt);
        display.BeginFrame();
        overlay.Draw(dt);
        ++shown;

        const bool lastFrame = options_.frames && shown >= *options_.frames;
        if (lastFrame && options_.screenshot) {
            std::vector<uint8_t> rgba;
            int w = 0, h = 0;
            if (!display.ReadPixels(rgba, w, h) || !Screenshot::SavePng(*options_.screenshot, rgba, w, h)) return 1;
            Log::Info("Screenshot ", options_.screenshot->string(), " saved (", w, "x", h, ", frame ", shown, ")");
        }
        display.EndFrame();
        if (lastFrame) break;
    }
    return 0;
}

} // namespace korvath
