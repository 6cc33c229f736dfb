// korvath-sim: the game without a window, for designers, QA and CI.

#include <exception>
#include <iostream>
#include <limits>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/AppOptions.h"
#include "data/content/ContentValidator.h"
#include "platform/content/Catalog.h"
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

// Writes the package's catalog: every file with its size and checksum.
int WriteCatalog(const std::filesystem::path& package) {
    using namespace korvath;
    Catalog catalog = Catalog::Build(package);
    if (!catalog.Save(package / Catalog::kFileName)) return 1;
    fmt::print("{}: {} keys\n", (package / Catalog::kFileName).string(), catalog.entries().size());
    return 0;
}

int ValidateContent(const std::filesystem::path& package) {
    using namespace korvath;
    ContentValidator validator(package);
    auto faults = validator.Run();
    for (const auto& f : faults) fmt::print("{}\n", f.ToText());
    if (!faults.empty()) {
        fmt::print("{}: {} fault{}\n", package.string(), faults.size(), faults.size() == 1 ? "" : "s");
        return 1;
    }
    fmt::print("{}: content OK ({} files)\n", package.string(), validator.fileCount());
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

    CLI::App* content = app.add_subcommand("content", "Check or catalogue a content package (--content DIR)");
    content->require_subcommand(1);
    CLI::App* validate = content->add_subcommand(
        "validate", "Check every file against its schema and cross-references; one line per fault");
    CLI::App* catalog = content->add_subcommand("catalog", "Write catalog.json: every file's key, size and SHA-256");

    if (auto code = AppOptions::Parse(app, argc, argv)) return *code;

    try {
        const WorldOptions options = shared.ToWorldOptions();
        if (run->parsed()) return RunFrames(options, frames);
        if (validate->parsed()) return ValidateContent(options.contentDir);
        if (catalog->parsed()) return WriteCatalog(options.contentDir);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "korvath-sim: stopped by an unexpected error: " << e.what() << "\n";
        return 1;
    }
}
