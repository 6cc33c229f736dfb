#pragma once
// BattleBenchmark: the frame cost of the largest duel (16 squads of nine
// against a full enemy grid of 324), frame by frame at the fixed 1/60 s
// frame, split into navigation, physics and the game logic around them.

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
    static constexpr const char* kAllies = "101x4,201x4,401x4,501x4";
    static constexpr const char* kEnemies = "101x9,201x9,401x9,501x9";

    // Plays the duel on the content package to its end (or `maxSeconds` of
    // battle) and times every frame.
    static BattleBenchmarkResult Run(const std::filesystem::path& contentDir, uint32_t seed, double maxSeconds = 120);
};

} // namespace korvath
