// korvath-sim: the game without a window, for designers, QA and CI.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/AppOptions.h"
#include "app/GamePlayScene.h"
#include "data/save/UserDataProcessor.h"
#include "data/content/ContentValidator.h"
#include "data/tables/ServerDataStageData.h"
#include "platform/clock/Clock.h"
#include "platform/content/Catalog.h"
#include "platform/core/QuitSignals.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "sim/BattleBenchmark.h"
#include "sim/DailyRun.h"
#include "sim/Duel.h"
#include "sim/ScratchFolder.h"
#include "sim/StageRun.h"
#include "sim/SteadyPlayer.h"

namespace {

// The simulator's clock starts here unless --clock says otherwise, and then runs
// with the frames (WorldOptions::clockRunsWithFrames), so a seed gives the same
// days, timers and loot box draws on every run and machine.
constexpr const char* kClockStart = "2026-01-01T00:00:00";

// "A..B": the stages from A to B, both included.
std::optional<std::pair<int32_t, int32_t>> ParseStageRange(const std::string& text) {
    // The first ".." splits the text, and a minus sign belongs to its number: "-24..0" splits at
    // index 3 into -24 and 0.
    const size_t dots = text.find("..");
    if (dots == std::string::npos) return std::nullopt;
    auto number = [](std::string_view part) -> std::optional<int32_t> {
        int32_t value = 0;
        auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), value, 10);
        // The whole part has to be the number. "1...5" splits into "1" and ".5", and the second
        // part fails here, as do an empty side and a value beyond 32 bits.
        if (part.empty() || error != std::errc() || stop != part.data() + part.size()) return std::nullopt;
        return value;
    };
    auto first = number(std::string_view(text).substr(0, dots));
    auto last = number(std::string_view(text).substr(dots + 2));
    // Equal ends are a range of one stage, so "3..3" passes while "5..3" does not.
    if (!first || !last || *first > *last) return std::nullopt;
    return std::pair(*first, *last);
}

// Steps the empty boot scene; the frame is the fixed simulation frame, so a
// seed gives the same run on every machine.
int RunFrames(const korvath::WorldOptions& options, int frames) {
    using namespace korvath;
    // Without a data folder in the options there is nothing to prepare, and the run goes straight
    // on.
    if (options.dataDir && !DataFolder::Ensure(*options.dataDir)) return 1;  // Ensure has logged why
    World world(options);
    // The scene has to be registered under its name before LoadScene can ask for it; its builder
    // adds nothing.
    SceneManager::RegisterScene("Boot", [](Scene&) {});
    SceneManager::LoadScene("Boot");
    world.StepFrames(frames);
    // Game time is read while the world still exists. At 1/60 s a frame, the default 600 frames
    // come to about 10 s.
    fmt::print("ran {} frames, game time {:.2f} s, seed {}\n", frames, Time::timeAsDouble(), options.seed);
    return 0;
}

// Writes the package's catalog: every file with its size and checksum.
int WriteCatalog(const std::filesystem::path& package) {
    using namespace korvath;
    // The catalog is built in full before it is written into the package folder itself. If saving
    // fails, the exit code is 1 and no key count is printed.
    Catalog catalog = Catalog::Build(package);
    if (!catalog.Save(package / Catalog::kFileName)) return 1;
    fmt::print("{}: {} keys\n", (package / Catalog::kFileName).string(), catalog.entries().size());
    return 0;
}

// Prints one line per fault and a closing count, and returns 1 on a single fault, so a script can
// rely on the exit code alone.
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

// Plays one duel to its end and prints its report. The save is the given data
// folder's, or a fresh one in a temporary folder that goes with the run.
int RunDuel(korvath::WorldOptions options, bool dataDirGiven, const std::string& allyText,
            const std::string& enemyText, korvath::DuelOptions duelOptions) {
    using namespace korvath;
    // Both parses and Setup write their message into this one string, and it is printed right
    // after the step that failed.
    std::string error;
    auto allies = DuelSpec::Parse(allyText, error);
    // The comma expression prints first and then returns 2. An army or army file that can't be
    // read gives 2 in these commands, while a run that can't start or finish gives 1.
    if (!allies) return fmt::print(stderr, "korvath-sim duel: --ally: {}\n", error), 2;
    auto enemies = DuelSpec::Parse(enemyText, error);
    if (!enemies) return fmt::print(stderr, "korvath-sim duel: --enemy: {}\n", error), 2;
    duelOptions.allies = std::move(*allies);
    duelOptions.enemies = std::move(*enemies);

    // Declared outside the world's block below, so the temporary folder is destroyed after the
    // World whose save lies in it. Moving it inside, after the World, would reverse that.
    std::optional<ScratchFolder> scratch;
    if (!dataDirGiven) {
        scratch.emplace("korvath-duel");
        if (!scratch->ok()) return fmt::print(stderr, "korvath-sim duel: no temporary folder\n"), 1;
        // This replaces whatever folder the options held, which keeps a duel without a given data
        // folder away from the player's own save.
        options.dataDir = scratch->path();
    } else if (!DataFolder::Ensure(*options.dataDir)) {
        return 1;
    }
    int code = 0;
    {
        // Duel is declared after World and therefore destroyed before it; both are gone when the
        // block ends, ahead of the scratch folder.
        World world(options);
        Duel duel(std::move(duelOptions));
        // A failed setup only sets the code and does not start the battle. The army texts were
        // fine by then, so the code is 1 and not 2.
        if (!duel.Setup(error)) {
            fmt::print(stderr, "korvath-sim duel: {}\n", error);
            code = 1;
        } else {
            world.StepFrames(1);  // every unit's first frame before the rule takes its lists
            duel.StartBattle();
            // The report is printed after this call has played the battle out, as it tells the
            // outcome.
            duel.RunToEnd();
            fmt::print("{}", duel.Report());
        }
    }
    return code;
}

// Plays one main stage from deployment to the end panel in the given save
// (by default the player's own) and prints its report.
int RunStage(korvath::WorldOptions options, std::optional<int32_t> stage, const std::string& army,
             korvath::HeroCast cast) {
    using namespace korvath;
    // No scratch folder here: the stage is played in the folder the options name, so the run works
    // on that save.
    if (options.dataDir && !DataFolder::Ensure(*options.dataDir)) return 1;
    StageRunOptions runOptions;
    runOptions.stage = stage;
    runOptions.cast = cast;
    std::string error;
    // The word "auto" leaves runOptions.army unset, which selects the auto rule. An army file of
    // exactly that name has to be given with a path, such as ./auto.
    if (army != "auto") {
        runOptions.army = StageRun::ReadArmyFile(army, error);
        // The file is read before the World is created, so a bad army file ends the command before
        // the stage or the save is touched.
        if (!runOptions.army) return fmt::print(stderr, "korvath-sim stage: --army: {}\n", error), 2;
    }
    World world(options);
    GamePlayScene::Register();
    StageRun run(std::move(runOptions));
    // Play covers the whole stage up to the end panel. When it fails, the reason goes to stderr
    // and stdout stays empty of any report.
    if (!run.Play(error)) return fmt::print(stderr, "korvath-sim stage: {}\n", error), 1;
    fmt::print("{}", run.Report());
    return 0;
}

// Plays one daily level in the given save (by default the player's own) and
// prints its report.
int RunDaily(korvath::WorldOptions options, const std::string& mode) {
    using namespace korvath;
    if (options.dataDir && !DataFolder::Ensure(*options.dataDir)) return 1;
    World world(options);
    GamePlayScene::Register();
    // Every text other than "coin" selects the EXP level; the check on --mode is what limits the
    // choice to coin and exp.
    DailyRun run(mode == "coin" ? GameMode::DailyCoin : GameMode::DailyEXP);
    std::string error;
    if (!run.Play(error)) return fmt::print(stderr, "korvath-sim daily: {}\n", error), 1;
    fmt::print("{}", run.Report());
    return 0;
}

// Plays every main stage in order (or those of the range) with a new player's
// save that grows as a steady player's would, one line per stage, then the
// victories and a digest of every stage's hash. SIGINT or SIGTERM stops it
// between two stages, after the last one's save, with no digest.
int RunAllStages(korvath::WorldOptions options, korvath::HeroCast cast,
                 std::optional<std::pair<int32_t, int32_t>> range) {
    using namespace korvath;
    // One folder serves the whole campaign. It is declared outside the loop, so it outlives every
    // stage's World and carries the save from one stage to the next.
    ScratchFolder scratch("korvath-stages");
    if (!scratch.ok()) return fmt::print(stderr, "korvath-sim stage: no temporary folder\n"), 1;
    options.dataDir = scratch.path();
    // Asked for after dataDir is set, so the options passed here already point at the temporary
    // folder and not at the player's.
    std::vector<int32_t> stages = SteadyPlayer::MainStages(options);
    // Filters the list and keeps its order. A range of 1..5 keeps a listed stage 1 and 5 too;
    // numbers that are not main stages add nothing, so the list can end up empty.
    if (range) std::erase_if(stages, [&](int32_t s) { return s < range->first || s > range->second; });
    int victories = 0, played = 0;
    // The digest starts from this fixed value, which is also what gets printed when no stage adds
    // its hash.
    uint64_t campaignHash = 0xCBF29CE484222325ull;
    for (int32_t stage : stages) {
        // Polled only between stages, so a stage under way is played out and saved first. A signal
        // that arrives during the last stage finds no further pass, and the totals and digest are
        // still printed.
        if (QuitSignals::received()) {
            fmt::print(stderr, "korvath-sim stage --all: stopped by signal {} after {} of {} stages\n",
                       QuitSignals::received(), played, stages.size());
            return QuitSignals::ExitCode();
        }
        // Counts the stages begun, including those that end in an error; only the stop message
        // above uses it.
        ++played;
        // Each stage gets a World of its own, destroyed at the end of the pass. Progress reaches
        // the next stage through the save on disk, not through objects in memory.
        World world(options);
        GamePlayScene::Register();
        StageRunOptions runOptions;
        runOptions.stage = stage;
        runOptions.cast = cast;
        StageRun run(std::move(runOptions));
        std::string error;
        // A stage that can't be played is reported on stdout and the campaign goes on. It adds
        // nothing to the victories or the digest and skips the spending and the save, but still
        // counts in the total at the end.
        if (!run.Play(error)) {
            fmt::print("stage {}: error: {}\n", stage, error);
            std::fflush(stdout);
            continue;
        }
        fmt::print("stage {}: {}, {:.1f} s, army cost {}\n", stage, run.outcome(), run.battleSeconds(),
                   run.armyCost());
        std::fflush(stdout);  // a line per stage as it ends, also into a pipe
        if (run.outcome() == "victory") ++victories;
        // XOR and then multiply makes the digest depend on the order as well as on the hashes, so
        // the same results in another order give another value. Defeats are mixed in like
        // victories.
        campaignHash = (campaignHash ^ run.hash()) * 0x100000001B3ull;
        // Spending comes after the hash was taken, so it can't change this stage's digest. It
        // comes before the save, so that the next stage's World starts with the spent rewards in
        // place.
        SteadyPlayer::SpendRewards();
        UserDataProcessor::SaveUserData();
    }
    // The total is the length of the filtered list: with --stages 1..5, five main stages in it and
    // three won, this prints "3 of 5".
    fmt::print("victories: {} of {}\n", victories, stages.size());
    fmt::print("hash: {:016x}\n", campaignHash);
    return 0;
}

} // namespace

// Declares all commands and their options, parses once, sets the clock and the log level, and
// hands over to the function of the one command chosen. The locals bound here hold their defaults
// until the parse fills them.
int main(int argc, char** argv) {
    using namespace korvath;
    CLI::App app{"Korvath headless simulator: plays stages and battles without a window, checks the content "
                 "package, prints benchmarks.",
                 "korvath-sim"};
    AppOptions shared("korvath-sim");
    shared.AddTo(app);
    std::string clockText = kClockStart;
    app.add_option("--clock", clockText,
                   "The local date and time the simulated clock starts at, YYYY-MM-DDTHH:MM:SS; it then runs "
                   "with the frames (60 frames of 1/60 s are a second)")
        ->type_name("TIME")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Tests with the same function that later converts the text, so a value accepted
                // here can be dereferenced when the clock is set.
                return DateTime::FromIsoText(text)
                           ? std::string()
                           : "must be a date and time that exists, YYYY-MM-DDTHH:MM:SS (years 0001 to 9999)";
            },
            ""))
        ->capture_default_str();
    // The shared options may also follow the subcommand: `korvath-sim run --seed 7`.
    app.fallthrough();
    // Exactly one command per call; content asks for one of its own in the same way, which is why
    // validate and catalog are tested directly further down.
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

    std::string allyText, enemyText;
    DuelOptions duelOptions;
    CLI::App* duel = app.add_subcommand(
        "duel", "Fight two armies headless at 1/60 s frames and print the outcome and the battle's counters");
    duel->add_option("--ally", allyText, "The player's squads: ID, ID@LEVEL, IDxCOUNT, comma separated")
        ->type_name("ARMY")
        ->required();
    duel->add_option("--enemy", enemyText, "The enemy squads, same form; enemies are level 1 unless ID@LEVEL")
        ->type_name("ARMY")
        ->required();
    duel->add_option("--rule", duelOptions.rule, "The battle rule")
        ->check(CLI::IsMember({"eliminate", "killTarget", "timer"}))
        ->capture_default_str();
    duel->add_option("--target", duelOptions.target, "Under killTarget: the key targets' unit type")
        ->capture_default_str();
    // The check allows 1 s to 86400 s, a full day of battle time.
    duel->add_option("--time", duelOptions.time,
                     fmt::format("Under timer the time limit (default {} s); otherwise the battle time after "
                                 "which the run stops as a timeout (default {} s)",
                                 Duel::kDefaultTimerLimit, Duel::kDefaultTimeCap))
        ->type_name("S")
        ->check(CLI::Range(1, 24 * 3600));
    // Shared by the --cast options of duel and stage, whose values go into separate variables with
    // "none" as default.
    const char* castHelp =
        "none: no hero casts; auto: the player's heroes cast from their skill cards as with the AutoSkill "
        "button on (at their targets, whenever ready), enemy heroes cast by themselves";
    std::string duelCast = "none";
    duel->add_option("--cast", duelCast, castHelp)
        ->type_name("none|auto")
        ->check(CLI::IsMember({"none", "auto"}))
        ->capture_default_str();

    // Left empty unless --stage is given, since no number could stand for "not given": 0 and
    // negative stages are allowed. RunStage passes the empty value on for the save's current
    // stage.
    std::optional<int32_t> stageNumber;
    std::string stageArmy = "auto";
    CLI::App* stage = app.add_subcommand(
        "stage", "Play a main stage headless from deployment to the end panel, in the save of --data-dir");
    // The pointers to this option, --army and --all are kept because the rules below tie them
    // together.
    CLI::Option* stageOption = stage->add_option("--stage", stageNumber,
                                                    fmt::format("The stage ({} to {}); default: the save's current stage",
                                                                ServerDataStageData::kFirstStage,
                                                                ServerDataStageData::kLastStage))
        ->type_name("N");
    CLI::Option* armyOption = stage->add_option("--army", stageArmy,
                      "auto: the album's units by the auto rule; or a file of \"TILE UNIT\" lines")
        ->type_name("auto|FILE")
        ->capture_default_str();
    bool allStages = false;
    CLI::Option* allOption = stage->add_flag("--all", allStages,
                    "Play every main stage in order with a steady player's growing army (a fresh save), "
                    "one line per stage");
    // --all picks the stages and the army itself, so giving --stage or --army with it is a parse
    // error and not silently ignored.
    allOption->excludes(stageOption)->excludes(armyOption);
    std::optional<std::pair<int32_t, int32_t>> stageRange;
    // Without the option the callback does not run and stageRange stays empty, which RunAllStages
    // takes as every main stage.
    stage->add_option_function<std::string>(
             "--stages", [&](const std::string& text) { stageRange = ParseStageRange(text); },
             "With --all: only the main stages from A to B (both included), in a fresh save as ever; "
             "a negative A is given as --stages=-24..0")
        ->type_name("A..B")
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseStageRange(text) ? std::string() : "must be two whole numbers A..B with A <= B";
            },
            ""))
        ->needs(allOption);
    std::string stageCast = "none";
    stage->add_option("--cast", stageCast, castHelp)
        ->type_name("none|auto")
        ->check(CLI::IsMember({"none", "auto"}))
        ->capture_default_str();
    std::string dailyMode;
    CLI::App* daily = app.add_subcommand(
        "daily", "Play a daily level headless with the save's army (of --data-dir) to the end panel");
    daily->add_option("--mode", dailyMode, "coin: the explore map; exp: the training targets")
        ->type_name("coin|exp")
        ->check(CLI::IsMember({"coin", "exp"}))
        ->required();
    CLI::App* bench = app.add_subcommand(
        "bench", "Time every frame of the largest duel: medians of game logic, navigation and physics");

    // A value means the program ends here with that code, before the clock, the log or any world
    // is touched.
    if (auto code = AppOptions::Parse(app, argc, argv)) return *code;

    try {
        WorldOptions options = shared.ToWorldOptions();
        // Set before any World is created, so a world starts on the simulated time. The
        // dereference relies on the check of --clock and on the default being a valid date.
        Clock::Set(*DateTime::FromIsoText(clockText));
        options.clockRunsWithFrames = true;
        // These three commands return before the log level is changed below, so they keep the
        // console output the options set up.
        if (run->parsed()) return RunFrames(options, frames);
        if (validate->parsed()) return ValidateContent(options.contentDir);
        if (catalog->parsed()) return WriteCatalog(options.contentDir);
        // The playing commands print their report on stdout; unless asked, the
        // log keeps to what went wrong, and the long ones to errors.
        if (!shared.logLevel && (bench->parsed() || stage->parsed() || daily->parsed() || duel->parsed()))
            Log::SetConsoleLevel(bench->parsed() || allStages ? LogLevel::Error : LogLevel::Warning);
        if (bench->parsed()) {
            // Catching starts before the long run, and the signal is looked at after it: an
            // interrupted benchmark prints the signal and its exit code in place of its medians.
            QuitSignals::Catch();
            const BattleBenchmarkResult result = BattleBenchmark::Run(options.contentDir, options.seed);
            if (QuitSignals::received()) {
                fmt::print(stderr, "korvath-sim bench: stopped by signal {}\n", QuitSignals::received());
                return QuitSignals::ExitCode();
            }
            fmt::print("{}", result.Report());
            return 0;
        }
        if (stage->parsed()) {
            // The check on --cast lets through only none and auto, so the fallback is just what an
            // unknown text would become.
            const HeroCast cast = DuelSpec::ParseCast(stageCast).value_or(HeroCast::None);
            if (allStages) {
                // Needed for the loop in RunAllStages, which polls for a received signal between
                // stages.
                QuitSignals::Catch();
                return RunAllStages(options, cast, stageRange);
            }
            return RunStage(options, stageNumber, stageArmy, cast);
        }
        if (daily->parsed()) return RunDaily(options, dailyMode);
        if (duel->parsed()) {
            duelOptions.cast = DuelSpec::ParseCast(duelCast).value_or(HeroCast::None);
            // RunDuel is told whether the user named a data folder and does not judge by
            // options.dataDir; without one it swaps in a temporary folder.
            return RunDuel(options, shared.dataDir.has_value(), allyText, enemyText, duelOptions);
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "korvath-sim: stopped by an unexpected error: " << e.what() << "\n";
        return 1;
    }
}
