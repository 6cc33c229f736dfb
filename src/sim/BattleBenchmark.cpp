/*
 * Times a duel between two fixed armies frame by frame and boils the samples down to medians. Run
 * builds a throwaway world in a scratch folder, steps the duel itself so that it can read clocks
 * around each frame, then lets Duel::RunToEnd close the battle and takes the outcome from the
 * duel's text report. Report formats the numbers.
 */
#include "sim/BattleBenchmark.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <fmt/format.h>

#include "platform/core/QuitSignals.h"
#include "platform/core/World.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "sim/Duel.h"

namespace korvath {

namespace {

// Takes its own copy because nth_element reorders the values. The rank is rounded to the nearest
// index: with 10 values and p 0.5, 4.5 + 0.5 gives index 5, the sixth smallest; nothing is
// interpolated.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    size_t i = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(i), values.end());
    return values[i];
}

std::string Outcome(const std::string& report) {
    auto start = report.find("outcome: ");
    if (start == std::string::npos) return "?";
    start += 9;
    return report.substr(start, report.find('\n', start) - start);
}

} // namespace

BattleBenchmarkResult BattleBenchmark::Run(const std::filesystem::path& contentDir, uint32_t seed, double maxSeconds) {
    std::string error;
    DuelOptions options;
    options.allies = *DuelSpec::Parse(kAllies, error);
    options.enemies = *DuelSpec::Parse(kEnemies, error);
    // The fraction is cut off, so 90.7 becomes 90. A result of 0 makes Duel use its own default
    // cap.
    options.time = int32_t(maxSeconds);
    options.cast = HeroCast::Auto;

    // The world saves here, away from a player's data. Remains of an earlier run with the same
    // seed are cleared first, so old saves cannot change the duel.
    const auto scratch = std::filesystem::temp_directory_path() / fmt::format("korvath-bench-{}", seed);
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    BattleBenchmarkResult result;
    {
        WorldOptions worldOptions;
        worldOptions.dataDir = scratch;
        worldOptions.contentDir = contentDir;
        worldOptions.seed = seed;
        World world(worldOptions);
        Duel duel(options);
        if (!duel.Setup(error)) {
            result.outcome = "setup failed: " + error;
            return result;
        }
        world.StepFrames(1);
        duel.StartBattle();
        world.SetServiceTiming(true);
        auto& nav = world.Service<NavWorld>();
        auto& physics = world.Service<PhysicsWorld>();
        std::vector<double> frame, logic, navigation, physicsTimes;
        while (!duel.Finished() && !QuitSignals::received()) {
            // busySeconds are running totals, so a frame's share is the difference across the
            // step. A 5 ms frame with 2 ms of navigation and 1 ms of physics leaves 2 ms for
            // logic.
            double nav0 = nav.busySeconds, physics0 = physics.busySeconds;
            auto start = std::chrono::steady_clock::now();
            world.Step(World::kSimulationFrame);
            double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            double n = (nav.busySeconds - nav0) * 1000, p = (physics.busySeconds - physics0) * 1000;
            frame.push_back(total);
            navigation.push_back(n);
            physicsTimes.push_back(p);
            logic.push_back(total - n - p);
        }
        if (QuitSignals::received()) {
            result.outcome = "stopped";  // asked to stop: no timings, but the scratch folder still goes
        } else {
            duel.RunToEnd();  // records the result
            result.frames = int(frame.size());
            result.battleSeconds = duel.battleSeconds();
            result.outcome = Outcome(duel.Report());
            // Each median is taken on its own series, so the three parts need not add up to the
            // frame's median.
            result.frameMs = Percentile(frame, 0.5);
            result.frameP95Ms = Percentile(frame, 0.95);
            result.logicMs = Percentile(logic, 0.5);
            result.navigationMs = Percentile(navigation, 0.5);
            result.physicsMs = Percentile(physicsTimes, 0.5);
        }
    }
    // The world has been destroyed at the end of the block above, before its data folder is
    // deleted.
    std::filesystem::remove_all(scratch);
    return result;
}

std::string BattleBenchmarkResult::Report() const {
    return fmt::format(
        "largest duel ({} against {}): {} after {:.1f} s of battle, {} frames\n"
        "median per frame: {:.3f} ms (95th percentile {:.3f} ms); game logic {:.3f} ms, navigation {:.3f} ms, "
        "physics {:.3f} ms\n",
        BattleBenchmark::kAllies, BattleBenchmark::kEnemies, outcome, battleSeconds, frames, frameMs, frameP95Ms,
        logicMs, navigationMs, physicsMs);
}

} // namespace korvath
