// korvath-sim: the game without a window, for designers, QA and CI.

#include <exception>
#include <iostream>
#include <limits>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/AppOptions.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"

namespace {

// Steps the empty boot scene; the frame is the fixed simulation frame, so a
// seed gives the same run on every machine.
int RunFrames(const korvath::WorldOptions& options, int frames) {
    using namespace korvath;
    if (options.dataDir && !DataFolder::Ensure(*options.dataDir)) return 1;  // Ensure has logged why
    World world(options);
    SceneManager::RegisterScene("Boot", [](Scene&) {});
    SceneManager::LoadScene("Boot");
    world.StepFrames(frames);
    fmt::print("ran {} frames, game time {:.2f} s, seed {}\n", frames, Time::timeAsDouble(), options.seed);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    using namespace korvath;
    CLI::App app{"Korvath headless simulator: plays stages and battles without a window, checks the content "
                 "package, prints benchmarks.",
                 "korvath-sim"};
    AppOptions shared("korvath-sim");
    shared.AddTo(app);
    // The shared options may also follow the subcommand: `korvath-sim run --seed 7`.
    app.fallthrough();
    app.require_subcommand(1);

    int frames = 600;
    CLI::App* run = app.add_subcommand("run", "Step the boot scene for a number of frames of 1/60 s");
    run->add_option("--frames", frames, "Frames to step")
        ->type_name("N")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()))
        ->capture_default_str();

    if (auto code = AppOptions::Parse(app, argc, argv)) return *code;

    try {
        const WorldOptions options = shared.ToWorldOptions();
        if (run->parsed()) return RunFrames(options, frames);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "korvath-sim: stopped by an unexpected error: " << e.what() << "\n";
        return 1;
    }
}
