#pragma once
// StageRun: a main stage played headless the way a player plays it: the
// battle scene opens for the stage, the army is deployed on the tiles, the
// start button is pressed and the battle runs at the fixed frame until the
// end panel has paid the rewards and saved the records. Designers use it
// through `korvath-sim stage`.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sim/DuelSpec.h"

namespace korvath {

// One squad of a deployment: a tile number (1 to 30) and a unit identifier.
struct StageDeployment {
    int tile = 0;
    int32_t unitID = 0;
    bool operator==(const StageDeployment&) const = default;
};

struct StageRunOptions {
    // The stage to play; none: the save's current stage. A given stage is
    // played as the save's current one (its stage progress is set to it first).
    std::optional<int32_t> stage;
    // The army; none: the auto rule (AutoArmy).
    std::optional<std::vector<StageDeployment>> army;
    // Who casts hero skills; the save's "AutoSkill" preference is put back after the battle.
    HeroCast cast = HeroCast::None;
};

class StageRun {
public:
    // Battle seconds after which an undecided battle is stopped and reported as "timeout".
    static constexpr double kTimeCap = 600;

    explicit StageRun(StageRunOptions options);

    // Plays the stage in the current world, whose scenes must be registered
    // (GamePlayScene::Register). False with the cause in `error`: data that
    // does not load, a stage that cannot be set up, a tile that is closed or
    // taken, a start the battle's checks refuse (with its message).
    bool Play(std::string& error);

    // The first steps of Play, for the game window that plays on by itself:
    // Open boots and opens the stage's battle scene; Deploy clears the saved
    // formation and puts the run's army on the tiles.
    bool Open(std::string& error);
    bool Deploy(std::string& error);

    // The battle's `key: value` lines and the stage's: stage, coins, exp,
    // loot_box and stage_progress after the battle.
    std::string Report() const;

    // The auto army of the open battle scene: the album's units that the
    // stage does not ban, as many squads of each as the cost and unit limits
    // allow, chosen round by round (each round one more squad of every unit,
    // the most squad power per cost first, heroes once each and at most
    // three); then placed on
    // the open tiles in tap order (front row first) with the melee units in
    // front, the riders behind them, then the archers and the heroes.
    static std::vector<StageDeployment> AutoArmy();

    // Reads a deployment file: one "TILE UNIT" pair per line (blank lines and
    // lines starting with '#' skipped). False with the line and cause in `error`.
    static std::optional<std::vector<StageDeployment>> ReadArmyFile(const std::filesystem::path& file,
                                                                    std::string& error);

    const std::string& outcome() const { return outcome_; }
    double battleSeconds() const { return battleSeconds_; }
    int32_t armyCost() const { return armyCost_; }
    // The report's `hash`: every unit's final position and lives.
    uint64_t hash() const { return hash_; }

private:
    bool Boot(std::string& error);
    bool OpenStage(std::string& error);
    bool Place(const std::vector<StageDeployment>& army, std::string& error);
    bool Fight(std::string& error);

    StageRunOptions options_;
    int32_t stage_ = 0;
    double battleSeconds_ = 0;
    std::string outcome_ = "timeout";
    std::string battleReport_;
    uint64_t hash_ = 0;
    int32_t armyCost_ = 0;
    int32_t coins_ = 0;
    int32_t exp_ = 0;
    int32_t lootBox_ = -1;
    int32_t stageProgress_ = 0;
};

} // namespace korvath
