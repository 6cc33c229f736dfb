/*
 * Plays one daily coin or EXP battle without a player, stepping the current World by fixed frames
 * and driving the scene flow and the HUD directly. Play goes through boot, level, army and fight
 * in that order, and each stage relies on the objects the one before it waited for. A stage that
 * fails returns false with the cause in error, which ends the run. Report then prints the members
 * the fight filled in, so it is meant to follow a successful Play. A World must be current before
 * Play is called.
 */
#include "app/DailyRun.h"

#include <fmt/format.h>

#include "app/KeepAliveManagers.h"
#include "app/StageRun.h"
#include "battle/hud/PlaceUnitButton.h"
#include "battle/hud/PlaceUnitSlot.h"
#include "battle/hud/PlayerUnitData.h"
#include "battle/hud/UIManager.h"
#include "battle/stage/BattleEndData.h"
#include "battle/stage/DailyLevel_Map.h"
#include "battle/stage/FloorLevel.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/LevelEditor.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "app/GamePlayScene.h"
#include "data/save/DataEvents.h"
#include "data/save/DataInventory.h"
#include "data/save/UserDataProcessor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "shell/SceneController.h"

namespace korvath {

namespace {

// Frames the run waits for a loading step before it gives up.
constexpr int kLoadFrameLimit = 60 * 60;

void StepFrame() { World::Current().Step(World::kSimulationFrame); }

// Tests before it steps, so a condition that already holds costs no frame. The limit counts
// simulated frames, not real time: the default 3600 frames are 60 s of game time at 1/60 s each.
template <class Predicate>
bool StepUntil(Predicate done, int limit = kLoadFrameLimit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        StepFrame();
    }
    // The last step may have met the condition, so it is tested once more.
    return done();
}

} // namespace

DailyRun::DailyRun(GameMode mode) : mode_(mode) {}

bool DailyRun::Play(std::string& error) {
    if (mode_ != GameMode::DailyCoin && mode_ != GameMode::DailyEXP) {
        error = "not a daily mode";
        return false;
    }
    if (!Boot(error) || !OpenLevel(error)) return false;
    // A level that opens with units already on the field keeps them; only an empty one gets the
    // automatic army.
    if (LevelEditor::instance->nowUnitNum == 0) {
        army_ = "auto";
        if (!DeployAutoArmy(error)) return false;
    }
    // Read after any deployment and before the first frame of battle, so it is the cost of the
    // army as fielded.
    armyCost_ = LevelEditor::instance->nowCost;
    return Fight(error);
}

bool DailyRun::Boot(std::string& error) {
    KeepAliveManagers::Create();
    if (!StepUntil(KeepAliveManagers::Ready)) {
        error = "the tables, the save or the unit content did not load (see the log)";
        return false;
    }
    // The menu's daily buttons open a level only while free entries or passes remain.
    if (EntriesLeft() <= 0 && PassesLeft() <= 0) {
        // Reached only when both counts are used up; either one alone is enough to enter.
        error = coin() ? "no explore entries or passes left" : "no training entries or passes left";
        return false;
    }
    return true;
}

bool DailyRun::OpenLevel(std::string& error) {
    SceneController& flow = *SceneController::instance;
    flow.ChangeGamemode(mode_);
    flow.LoadScene("GamePlay");
    // The instances are looked up again on each test because they may appear only while the scene
    // loads. Both spawn flags and the end of loading are required, so deployment never starts on a
    // half-built level.
    const bool ready = StepUntil([] {
        const LevelEditor* stage = LevelEditor::instance.get();
        const FloorLevel* floor = FloorLevel::instance.get();
        return stage && floor && stage->spawnDone && floor->allUnitSpawnDone && !SceneController::instance->isLoading;
    });
    // Fight uses GameRule and the HUD without checking them, so their absence has to end the run
    // here.
    if (!ready || !GameRule::instance || !UIManager::instance) {
        error = "the daily level could not be set up (see the log)";
        return false;
    }
    // The map's own first frames: targets registered, the mesh built.
    StepFrame();
    return true;
}

bool DailyRun::DeployAutoArmy(std::string& error) {
    UIManager& hud = *UIManager::instance;
    for (const StageDeployment& entry : StageRun::AutoArmy()) {
        PlaceUnit_Floor* tile = nullptr;
        for (const Ref<PlaceUnit_Floor>& t : hud.place_floor)
            if (t && GamePlayScene::TileNumber(t->gameObject().name) == entry.tile) tile = t.get();
        PlaceUnitButton* card = nullptr;
        for (const Ref<PlaceUnitSlot>& slot : PlayerUnitData::instance->placeUnitSlotList)
            if (slot && slot->unitID == entry.unitID) card = slot->GetComponent<PlaceUnitButton>();
        // An entry whose tile or unit card is not found is passed over, not treated as an error.
        // The run fails only if no unit at all stands on the field after the loop.
        if (!tile || !card) continue;
        card->PlaceOn(*tile);
        // The next entry waits until this tile holds its unit, so units are placed one at a time.
        if (!StepUntil([tile] { return bool(tile->unit); })) {
            error = fmt::format("unit {} could not be placed on tile {}", entry.unitID, entry.tile);
            return false;
        }
    }
    if (LevelEditor::instance->nowUnitNum == 0) {
        error = "the save has no unit to field";
        return false;
    }
    return true;
}

bool DailyRun::Fight(std::string& error) {
    UIManager& hud = *UIManager::instance;
    hud.BattleStart();
    // BattleStart returns no result; the flag tells whether the HUD accepted, and its last message
    // gives the reason if not.
    if (!hud.startBtnPressed) {
        error = fmt::format("the start was refused: {}", hud.LastMessage());
        return false;
    }
    StepUntil([&hud] { return hud.battleStart; });
    // The clock starts after the wait above, so the frames between the button and the battle are
    // not part of battleSeconds_ or of the time cap.
    const double start = Time::timeAsDouble();
    const GameRule& rule = *GameRule::instance;
    while (!rule.vectory && !rule.defeat && Time::timeAsDouble() - start < kTimeCap) StepFrame();
    battleSeconds_ = Time::timeAsDouble() - start;
    // The flags are looked at only between frames, so both may be set by then; the report names
    // both instead of picking one. If the time cap ended the loop, neither is set and outcome_
    // keeps its earlier value.
    if (rule.vectory && rule.defeat) outcome_ = "victory,defeat";
    else if (rule.vectory) outcome_ = "victory";
    else if (rule.defeat) outcome_ = "defeat";

    if (const BattleEndData* tally = BattleEndData::instance.get())
        damage_ = coin() ? tally->dailyCoin_damage : tally->dailyEXP_damage;
    // progress_ has two meanings: the map's current level in coin mode, or 0 without a map, and
    // the target variant in EXP mode. Report labels it to match.
    if (coin()) {
        const GameObject* manager = GameObject::Find("MapManager");
        const DailyLevel_Map* map = manager ? manager->GetComponent<DailyLevel_Map>() : nullptr;
        progress_ = map ? map->nowLevel : 0;
    } else {
        progress_ = LevelEditor::instance->dailyEXP_TargetPF;
    }
    // The end panel pays and uses up the entry two seconds later.
    if (outcome_ != "timeout" && !StepUntil([&hud] { return hud.endSequenceDone; })) {
        error = "the end panel did not finish";
        return false;
    }
    // Read after the wait for the end panel, so the reward and the remaining entries include what
    // it paid and used up. A timed-out battle skips that wait and reports the values as they
    // stand.
    reward_ = coin() ? hud.rewards_Coins : hud.rewards_EXP;
    entriesLeft_ = EntriesLeft();
    passesLeft_ = PassesLeft();
    return true;
}

int32_t DailyRun::EntriesLeft() const {
    const DataEvents* events = UserDataProcessor::dataEvents.get();
    // Without a loaded save the count is 0, as it is for passes, so Boot turns the run away.
    if (!events) return 0;
    return coin() ? events->ReadExploreDailyEntryTimes() : events->ReadTrainingDailyEntryTimes();
}

int32_t DailyRun::PassesLeft() const {
    const DataInventory* inventory = UserDataProcessor::dataInventory.get();
    if (!inventory) return 0;
    return coin() ? inventory->ReadExplorePassCount() : inventory->ReadTrainingPassCount();
}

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
        // Only variant 1 is the archer; every other value prints as melee.
        out += fmt::format("target_variant: {}\n", progress_ == 1 ? "archer" : "melee");
    }
    out += fmt::format("entries_left: {}\n", entriesLeft_);
    out += fmt::format("passes_left: {}\n", passesLeft_);
    return out;
}

} // namespace korvath
