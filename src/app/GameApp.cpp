#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "app/BootLoader.h"
#include "app/GamePlayScene.h"
#include "battle/hud/UIManager.h"
#include "battle/stage/BattleFlow.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/QuitSignals.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputScript.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/render/FrameStatsOverlay.h"
#include "platform/render/ImGuiLayer.h"
#include "platform/render/ModelPortraits.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/TextMeshPainter.h"
#include "platform/render/UIPainter.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDump.h"
#include "sim/StageRun.h"

namespace korvath {

GameApp::GameApp(GameAppOptions options) : options_(std::move(options)) {
    // Without a limit a screenshot run would have no last frame, and the picture is saved only on
    // that frame.
    if (options_.screenshot && !options_.frames) options_.frames = kScreenshotFrames;
}

bool GameApp::OpenFirstScene() {
    if (!options_.stage && !options_.autostart) {
        // Without options the game opens at the battle of the save's current main stage.
        BootLoader::RegisterBootScene("GamePlay");
        SceneManager::LoadScene("Boot");
        return true;
    }
    StageRunOptions stage;
    stage.stage = options_.stage;
    StageRun run(stage);
    std::string error;
    if (!run.Open(error) || (options_.autostart && !run.Deploy(error))) {
        Log::Error("The battle could not be opened: ", error);
        return false;
    }
    if (options_.autostart) {
        UIManager& hud = *UIManager::instance;
        hud.BattleStart();
        // A refused start leaves the deployment on screen with the HUD's message.
        if (!BattleFlow::instance->startBtnPressed) Log::Warning("The start was refused: ", hud.LastMessage());
    }
    return true;
}

int GameApp::Run() {
    QuitSignals::Catch();
    if (options_.world.dataDir && !DataFolder::Ensure(*options_.world.dataDir)) return 1;  // Ensure has logged why
    std::optional<InputScript> script;
    if (options_.input) {
        std::string error;
        script = InputScript::Load(*options_.input, error);
        if (!script) {
            Log::Error("The input script is refused: ", error);
            return 1;
        }
    }

    World world(options_.world);
    Log::Info("Korvath ", Application::version(), ", seed ", options_.world.seed);
    AudioDevice::SetOutput(AudioOutput::Speakers);
    GamePlayScene::Register();

    Display display;
    DisplayOptions window;
    if (options_.size) {
        window.width = options_.size->x;
        window.height = options_.size->y;
    }
    if (!display.Open(window)) return 1;
    // The painters log why they cannot start; the game runs on without them.
    SceneRenderer scene;
    scene.Init();
    ImGuiLayer imgui;
    imgui.Init(display);
    ModelPortraits portraits;
    portraits.Init();
    UIPainter ui;
    ui.SetPortraitSource([&portraits](const std::string& mesh, int pixels, const Material* team) {
        return portraits.Texture(mesh, pixels, team);
    });
    TextMeshPainter labels;
    FrameStatsOverlay overlay;
    overlay.visible = options_.stats;

    if (!OpenFirstScene()) return 1;

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int shown = 0;
    double played = 0;  // seconds of frames stepped, the input script's clock
    while (display.PumpEvents() && !Application::quitRequested() && !QuitSignals::received()) {
        const auto now = Clock::now();
        float dt = std::min(std::chrono::duration<float>(now - last).count(), kMaxFrameSeconds);
        last = now;
        if (options_.screenshot || options_.uiDump) dt = kScreenshotFrameSeconds;

        const glm::ivec2 size = display.Size();
        // An event at time t is taken by the frame that reaches t, as the window's would be.
        played += dt;
        // A script's coordinates are canvas units of the default reference layout.
        if (script)
            script->PostDue(played, glm::vec2(size),
                            Canvas::ScaleWithScreen(glm::vec2(size), Canvas::kDefaultReferenceResolution,
                                                    Canvas::kDefaultMatch));
        world.Step(dt);
        display.BeginFrame();
        scene.Render(size);
        if (imgui.started()) {
            imgui.NewFrame(display);
            labels.Paint(size);
            ui.Paint(size);
            overlay.Draw(dt);
            imgui.Render();
        }
        ++shown;

        const bool lastFrame = options_.frames && shown >= *options_.frames;
        if (lastFrame && options_.screenshot) {
            std::vector<uint8_t> rgba;
            int w = 0, h = 0;
            if (!display.ReadPixels(rgba, w, h) || !Screenshot::SavePng(*options_.screenshot, rgba, w, h)) return 1;
            Log::Info("Screenshot ", options_.screenshot->string(), " saved (", w, "x", h, ", frame ", shown, ")");
        }
        if (lastFrame && options_.uiDump && !UiDump::Write(*options_.uiDump, glm::vec2(size), UIPainter::InkRect))
            return 1;
        display.EndFrame();
        if (lastFrame) break;
    }
    if (const int signal = QuitSignals::received()) Log::Info("Stopped by signal ", signal, "; saving");
    // Leaving the game pauses it, as a phone does before it may end the
    // process: the save records and the preferences are written.
    Application::SendPause(true);
    return QuitSignals::ExitCode();
}

} // namespace korvath
