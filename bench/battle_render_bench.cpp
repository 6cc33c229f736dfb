// The renderer's cost on the largest battle: the benchmark duel's armies
// (about 440 units with heroes, riders and auras) on the real content,
// seen from the deployment view once the armies have met. The battle steps
// between the timed frames, so the simulation is not counted.
//   BM_BattleFrame: a whole rendered frame, Prepare and Draw finished with
//                   the GL finish, under whatever OpenGL there is (Mesa's
//                   software renderer without a GPU)
//   BM_BattlePrepare: the scene-graph work only (walk, culling, posing,
//                   batching), no GL
// Needs an OpenGL context: uses SDL's offscreen driver when there is no display.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/SceneRenderer.h"
#include "sim/BattleBenchmark.h"
#include "sim/Duel.h"

namespace korvath {
namespace {

// Where the armies meet, from behind the player's side as the game's deployment view.
constexpr glm::vec3 kEye{0.0f, 30.0f, -38.0f};
constexpr glm::vec3 kLookAt{0.0f, 0.0f, 6.0f};
constexpr double kMeetingSeconds = 12;

struct Battle {
    std::filesystem::path scratch = std::filesystem::temp_directory_path() / "korvath-render-bench";
    std::unique_ptr<World> world;
    std::unique_ptr<Duel> duel;
    Display display;
    SceneRenderer renderer;
    std::string error;

    Battle() {
        Log::SetConsoleLevel(LogLevel::Error);
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        WorldOptions options;
        options.dataDir = scratch;
        options.contentDir = KORVATH_SOURCE_CONTENT_DIR;
        options.seed = 1;
        world = std::make_unique<World>(options);

        DisplayOptions window;
        window.vsync = false;
        window.resizable = false;
        if (!display.Open(window) || !renderer.Init()) {
            error = "no OpenGL context for the renderer";
            return;
        }
        DuelOptions duelOptions;
        duelOptions.allies = *DuelSpec::Parse(BattleBenchmark::kAllies, error);
        duelOptions.enemies = *DuelSpec::Parse(BattleBenchmark::kEnemies, error);
        duelOptions.cast = HeroCast::Auto;
        duel = std::make_unique<Duel>(duelOptions);
        if (!duel->Setup(error)) return;
        GameObject& eye = GameObject::Create("Main Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition(kEye);
        eye.transform().LookAt(kLookAt);
        eye.AddComponent<Camera>();
        world->StepFrames(1);
        duel->StartBattle();
        world->StepSeconds(kMeetingSeconds);
        error.clear();
    }
    // False, with the benchmark skipped, when the battle could not be set up.
    bool Ready(benchmark::State& state) const {
        if (!error.empty()) state.SkipWithError(error.c_str());
        return error.empty();
    }
    ~Battle() {
        duel.reset();
        world.reset();
        std::filesystem::remove_all(scratch);
    }
};

// Each benchmark plays its own battle: the window and the world end with it,
// before the program's exit takes SDL and the GL down.
void BM_BattleFrame(benchmark::State& state) {
    Battle b;
    if (!b.Ready(state)) return;
    const glm::ivec2 size = b.display.Size();
    for (auto _ : state) {
        state.PauseTiming();
        b.world->StepFrames(1);
        b.display.BeginFrame();
        state.ResumeTiming();
        b.renderer.Render(size);
        b.display.Finish();
        state.PauseTiming();
        b.display.EndFrame();
        state.ResumeTiming();
    }
    const RenderStats& s = b.renderer.stats();
    state.counters["instances"] = double(s.instances);
    state.counters["drawCalls"] = double(s.drawCalls);
    state.counters["particles"] = double(s.particles);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_BattlePrepare(benchmark::State& state) {
    Battle b;
    if (!b.Ready(state)) return;
    const glm::ivec2 size = b.display.Size();
    for (auto _ : state) {
        state.PauseTiming();
        b.world->StepFrames(1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(b.renderer.Prepare(size));
    }
    state.counters["instances"] = double(b.renderer.stats().instances);
}
BENCHMARK(BM_BattlePrepare)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
} // namespace korvath

BENCHMARK_MAIN();
