#pragma once
// BattleBenchmark: the frame cost of the largest duel (16 squads and heroes
// against a full enemy grid of 35 squads and a hero), with charges, passives,
// auras and heroes casting, frame by frame at the fixed 1/60 s frame, split
// into navigation, physics and the game logic around them.

#include <cstdint>
#include <filesystem>
#include <string>

namespace korvath {

struct BattleBenchmarkResult {
    int frames = 0;
    double battleSeconds = 0;
    std::string outcome;
    // Medians per frame in milliseconds; logic is the frame less navigation and physics.
    double frameMs = 0, logicMs = 0, navigationMs = 0, physicsMs = 0;
    double frameP95Ms = 0;
    std::string Report() const;
};

class BattleBenchmark {
public:
    static constexpr const char* kAllies = "101x3,204x4,301x2,401x3,501x2,602,606";
    static constexpr const char* kEnemies = "101x9,205x9,401x9,501x8,608";

    // Plays the duel on the content package to its end (or `maxSeconds` of
    // battle) and times every frame. A stop asked through QuitSignals ends
    // it early, with the outcome "stopped" and no timings.
    static BattleBenchmarkResult Run(const std::filesystem::path& contentDir, uint32_t seed, double maxSeconds = 120);
};

} // namespace korvath
