#pragma once
// DailyRun: a daily level (the coin "EXPLORE" map or the "TRAINING" targets)
// played headless the way a player plays it: the battle scene opens in the
// daily mode, the save's army stands on the tiles (the auto army when the
// save holds no formation), the start button is pressed and the battle runs
// at the fixed frame until the end panel has paid and used up an entry.
// Designers use it through `korvath-sim daily`.

#include <cstdint>
#include <string>

#include "data/tables/GameMode.h"

namespace korvath {

class DailyRun {
public:
    // Battle seconds after which a battle that has not ended is stopped and
    // reported as "timeout" (the daily rules end by time well before).
    static constexpr double kTimeCap = 600;

    // `mode` is GameMode::DailyCoin or GameMode::DailyEXP.
    explicit DailyRun(GameMode mode);

    // Plays the level in the current world, whose scenes must be registered
    // (GamePlayScene::Register). False with the cause in `error`: data that
    // does not load, no entries or passes left, an army that cannot be
    // placed, a start the battle's checks refuse (with its message).
    bool Play(std::string& error);

    // `key: value` lines: mode, army, army_cost, outcome, battle_seconds, the
    // level's damage total, its reward (coins or exp), how far it went
    // (sections or target_variant), entries_left and passes_left.
    std::string Report() const;

    const std::string& outcome() const { return outcome_; }
    double battleSeconds() const { return battleSeconds_; }
    int32_t damage() const { return damage_; }  // dailyCoin_damage or dailyEXP_damage
    int32_t reward() const { return reward_; }  // coins or exp paid
    int32_t entriesLeft() const { return entriesLeft_; }

private:
    bool coin() const { return mode_ == GameMode::DailyCoin; }
    bool Boot(std::string& error);
    bool OpenLevel(std::string& error);
    bool DeployAutoArmy(std::string& error);
    bool Fight(std::string& error);
    int32_t EntriesLeft() const;
    int32_t PassesLeft() const;

    GameMode mode_;
    std::string army_ = "saved";
    int32_t armyCost_ = 0;
    std::string outcome_ = "timeout";
    double battleSeconds_ = 0;
    int32_t damage_ = 0;
    int32_t reward_ = 0;
    int32_t progress_ = 0;  // sections of the coin map, or the training target variant
    int32_t entriesLeft_ = 0;
    int32_t passesLeft_ = 0;
};

} // namespace korvath
