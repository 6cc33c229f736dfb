/*
 * Drives one daily level from entry check to paid reward on top of HeadlessBattle's steps. Play
 * runs Boot, OpenLevel, an optional auto deployment and Fight in that order, stopping at the first
 * that fails with its cause in the caller's string. The results gather in the object's fields,
 * which Report prints. The coin and training modes share this path and differ in which counters,
 * rewards and entries are read.
 */
#include "sim/DailyRun.h"

#include <fmt/format.h>

#include "battle/hud/PlaceUnitButton.h"
#include "battle/hud/UIManager.h"
#include "battle/stage/BattleEndData.h"
#include "battle/stage/DailyEntries.h"
#include "battle/stage/DailyLevel_Map.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/LevelEditor.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "data/save/UserDataProcessor.h"
#include "platform/core/GameObject.h"
#include "sim/HeadlessBattle.h"
#include "sim/StageRun.h"

namespace korvath {

namespace {

using Steps = HeadlessBattle;

} // namespace

DailyRun::DailyRun(GameMode mode) : mode_(mode) {}

// Other modes are refused first because coin() treats whatever is not DailyCoin as training. The
// unit count can be tested only once the level is open: zero means that no formation was put on
// the tiles, so the auto army is used.
bool DailyRun::Play(std::string& error) {
    if (mode_ != GameMode::DailyCoin && mode_ != GameMode::DailyEXP) {
        error = "not a daily mode";
        return false;
    }
    if (!Boot(error) || !OpenLevel(error)) return false;
    if (LevelEditor::instance->nowUnitNum == 0) {
        army_ = "auto";
        if (!DeployAutoArmy(error)) return false;
    }
    // Read after any auto deployment, so the cost covers the army that fights.
    armyCost_ = LevelEditor::instance->nowCost;
    return Fight(error);
}

bool DailyRun::Boot(std::string& error) {
    if (!Steps::Boot(error)) return false;
    // The menu's daily buttons open a level only while free entries or passes remain.
    if (!DailyEntries::CanEnter(UserDataProcessor::dataEvents.get(), UserDataProcessor::dataInventory.get(), !coin())) {
        error = coin() ? "no explore entries or passes left" : "no training entries or passes left";
        return false;
    }
    return true;
}

bool DailyRun::OpenLevel(std::string& error) {
    if (!Steps::OpenGamePlay(mode_)) {
        error = "the daily level could not be set up (see the log)";
        return false;
    }
    // The map's own first frames: targets registered, the mesh built.
    Steps::StepFrame();
    return true;
}

// An entry whose tile or card is not found is skipped, so a save that owns part of the auto army
// fields that part. A placement that is refused ends the run instead.
bool DailyRun::DeployAutoArmy(std::string& error) {
    for (const StageDeployment& entry : StageRun::AutoArmy()) {
        PlaceUnit_Floor* tile = Steps::Tile(entry.tile);
        PlaceUnitButton* card = Steps::Card(entry.unitID);
        if (!tile || !card) continue;
        if (!Steps::Place(*card, *tile)) {
            error = fmt::format("unit {} could not be placed on tile {}", entry.unitID, entry.tile);
            return false;
        }
    }
    // Catches the case where each entry was skipped, which the loop itself does not report as an
    // error.
    if (LevelEditor::instance->nowUnitNum == 0) {
        error = "the save has no unit to field";
        return false;
    }
    return true;
}

// The order of the reads matters: damage and progress are taken when the battle ends, while the
// reward and the remaining entries are read after the end panel has finished. Read earlier, they
// would show the state before payment.
bool DailyRun::Fight(std::string& error) {
    if (!Steps::Fight(kTimeCap, outcome_, battleSeconds_, error)) return false;

    if (const BattleEndData* tally = BattleEndData::instance.get())
        damage_ = coin() ? tally->dailyCoin_damage : tally->dailyEXP_damage;
    if (coin()) {
        // The section count lives on the coin map's manager, which is looked up by object name.
        // Without the object or its component the progress is reported as 0.
        const GameObject* manager = GameObject::Find("MapManager");
        const DailyLevel_Map* map = manager ? manager->GetComponent<DailyLevel_Map>() : nullptr;
        progress_ = map ? map->nowLevel : 0;
    } else {
        // Training has no sections, so the same field holds the target variant, which Report turns
        // into "archer" for 1 and "melee" otherwise.
        progress_ = LevelEditor::instance->dailyEXP_TargetPF;
    }
    // The end panel pays and uses up the entry two seconds later.
    if (!Steps::WaitForEndPanel(outcome_)) {
        error = "the end panel did not finish";
        return false;
    }
    const UIManager& hud = *UIManager::instance;
    reward_ = coin() ? hud.rewards_Coins : hud.rewards_EXP;
    entriesLeft_ = EntriesLeft();
    passesLeft_ = PassesLeft();
    return true;
}

// The last argument picks the level kind: false for coin, true for training. Boot passes it to
// CanEnter the same way.
int32_t DailyRun::EntriesLeft() const { return DailyEntries::EntriesLeft(UserDataProcessor::dataEvents.get(), !coin()); }

int32_t DailyRun::PassesLeft() const { return DailyEntries::PassesLeft(UserDataProcessor::dataInventory.get(), !coin()); }

// After a failed Play, the fields that were not reached print their defaults, such as outcome
// "timeout" and zero damage.
std::string DailyRun::Report() const {
    std::string out;
    out += fmt::format("mode: {}\n", coin() ? "coin" : "exp");
    out += fmt::format("army: {}\n", army_);
    out += fmt::format("army_cost: {}\n", armyCost_);
    out += fmt::format("outcome: {}\n", outcome_);
    out += fmt::format("battle_seconds: {:.2f}\n", battleSeconds_);
    if (coin()) {
        out += fmt::format("dailyCoin_damage: {}\n", damage_);
        out += fmt::format("coins: {}\n", reward_);
        out += fmt::format("sections: {}\n", progress_);
    } else {
        out += fmt::format("dailyEXP_damage: {}\n", damage_);
        out += fmt::format("exp: {}\n", reward_);
        out += fmt::format("target_variant: {}\n", progress_ == 1 ? "archer" : "melee");
    }
    out += fmt::format("entries_left: {}\n", entriesLeft_);
    out += fmt::format("passes_left: {}\n", passesLeft_);
    return out;
}

} // namespace korvath
