/*
 * Plays one main stage from boot to payout and keeps the figures for a text report. Play chains
 * Open, Deploy and Fight and stops at the first that fails, with the cause in `error`. Boot fixes
 * the stage in the save's records before the scene opens, Deploy places either the given army or
 * the one AutoArmy picks, and Fight fills the results that Report prints. Tables, save and scene
 * are reached through global instances, so the order of these steps matters.
 */
#include "sim/StageRun.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "app/GamePlayScene.h"
#include "battle/hud/PlaceUnitButton.h"
#include "battle/hud/UIManager.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/DeploymentCheck.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/LevelEditor.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "data/content/ServerDataProcessor.h"
#include "data/save/DataAlbum.h"
#include "data/save/DataUser.h"
#include "data/save/UserDataProcessor.h"
#include "data/tables/ServerDataStageData.h"
#include "data/tables/ServerDataUnitStat.h"
#include "platform/core/GameObject.h"
#include "platform/text/TextCells.h"
#include "sim/Duel.h"
#include "sim/HeadlessBattle.h"

namespace korvath {

namespace {

using Steps = HeadlessBattle;

// The place of a unit category in the formation, front first.
int FormationRank(const std::string& category) {
    // The index is the rank. AutoArmy tests for a hero as rank 5, so a change of this order has to
    // be made there too. An unknown category gets 6 and stands behind the heroes.
    static constexpr const char* kOrder[] = {"shield", "spearman", "swordsman", "rider", "archer", "hero"};
    const std::string c = LowerCase(category);
    for (int i = 0; i < 6; ++i)
        if (c == kOrder[i]) return i;
    return 6;
}

} // namespace

StageRun::StageRun(StageRunOptions options) : options_(std::move(options)) {}

bool StageRun::Play(std::string& error) { return Open(error) && Deploy(error) && Fight(error); }

bool StageRun::Open(std::string& error) { return Boot(error) && OpenStage(error); }

bool StageRun::Deploy(std::string& error) {
    // The saved formation gives way to the army of this run.
    UIManager::instance->DestroyAllUnit();
    // This frame lies between the clearing and AutoArmy, which reads the free tiles and the cost
    // already used from the scene.
    Steps::StepFrame();
    return Place(options_.army ? *options_.army : AutoArmy(), error);
}

bool StageRun::Boot(std::string& error) {
    if (!Steps::Boot(error)) return false;
    DataUser& user = *UserDataProcessor::dataUser;
    if (options_.stage) {
        const auto& stages = *ServerDataProcessor::serverDataStageData;
        if (stages.ReadCsvStringArray(*options_.stage).empty()) {
            error = fmt::format("no main stage {} in the stage table", *options_.stage);
            return false;
        }
        // OpenStage passes on only the game mode, so the choice of stage travels through the
        // save's progress, which is overwritten here.
        user.stageProgress = *options_.stage;
    }
    // Kept apart from the save's progress, which may have advanced by the time Report prints both.
    stage_ = user.stageProgress;
    return true;
}

bool StageRun::OpenStage(std::string& error) {
    if (Steps::OpenGamePlay(GameMode::Main)) return true;
    error = fmt::format("stage {} could not be set up (see the log)", stage_);
    return false;
}

// Works in four passes: collect the usable units, order them by value, fill the army in rounds,
// then sort it front to back and pair it with tiles. The battle scene must be open, since limits,
// bans and tiles come from it.
std::vector<StageDeployment> StageRun::AutoArmy() {
    const LevelEditor& stage = *LevelEditor::instance;
    const auto& table = *ServerDataProcessor::serverDataUnitStat;
    const DataAlbum& album = *UserDataProcessor::dataAlbum;

    struct Candidate {
        ServerDataUnitStat::unitStatStruct record;
        int rank;
    };
    std::vector<Candidate> candidates;
    for (const auto& row : table.unitStatList) {
        const auto owned = std::find_if(album.unitData.begin(), album.unitData.end(),
                                         [&](const auto& u) { return u.unitID == row.unitID; });
        if (owned == album.unitData.end() || owned->unitLevel < 1) continue;
        // The table may list a unit in several rows; the first is enough, because the stats are
        // looked up by identifier and level below.
        if (std::any_of(candidates.begin(), candidates.end(),
                        [&](const Candidate& c) { return c.record.unitID == row.unitID; }))
            continue;
        // The level 1 record decides whether a unit may join and what its rank is; power and cost
        // come from the level the save has reached.
        const auto levelOne = table.GetUnitStat(row.unitID, 1);
        if (levelOne.cost <= 0 || DeploymentCheck::IsBanned(stage, levelOne)) continue;
        candidates.push_back(Candidate{table.GetUnitStat(row.unitID, owned->unitLevel), FormationRank(levelOne.unitCategory)});
    }
    // Power 300 at cost 10 gives 30 and goes before power 500 at cost 20, which gives 25. Equal
    // ratios keep the table's order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.record.unitGroupPower / float(a.record.cost) > b.record.unitGroupPower / float(b.record.cost);
    });

    std::vector<int> tiles;
    for (const Ref<PlaceUnit_Floor>& tile : UIManager::instance->place_floor)
        if (tile && tile->gameObject().activeSelf() && !tile->haveUnit)
            tiles.push_back(GamePlayScene::TileNumber(tile->gameObject().name));
    // Counting starts from what the stage already holds, so the limits cover the whole field and
    // not just the new squads.
    int32_t cost = stage.nowCost, units = stage.nowUnitNum, heroes = BattleFlow::instance->heroNum;
    std::vector<Candidate> chosen;
    // Rounds repeat until one adds nothing. With a cost limit of 10, room to spare and two
    // non-heroes, A at 4 and B at 3, round one takes both (7), round two skips A (11) but takes B
    // (10), and round three adds none: A, B, B.
    for (bool added = true; added;) {
        added = false;
        for (const Candidate& c : candidates) {
            const bool hero = c.rank == 5;
            // Without a tile or unit slot nothing more can fit, so the round ends; too little cost
            // left skips just this unit, as a cheaper one further on may still fit.
            if (chosen.size() >= tiles.size() || units >= stage.maxUnitNum) break;
            if (cost + c.record.cost > stage.maxCost) continue;
            if (hero && (heroes >= DeploymentCheck::kMaxHeroes || std::any_of(chosen.begin(), chosen.end(), [&](const Candidate& o) {
                             return o.record.unitID == c.record.unitID;
                         })))
                continue;
            chosen.push_back(c);
            cost += c.record.cost;
            ++units;
            heroes += hero;
            added = true;
        }
    }
    // Rank order hands the first tiles to the shields; the stable sort keeps squads of one rank in
    // the order they were picked.
    std::stable_sort(chosen.begin(), chosen.end(), [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
    std::vector<StageDeployment> army;
    // The size test in the rounds keeps `chosen` no longer than `tiles`, so tiles[i] is in range.
    for (size_t i = 0; i < chosen.size(); ++i) army.push_back({tiles[i], chosen[i].record.unitID});
    return army;
}

// The first bad line ends the reading and no partial army is returned. Format and tile range are
// checked here; whether the unit exists, the tile is open or a tile repeats is left to Place,
// which has the scene.
std::optional<std::vector<StageDeployment>> StageRun::ReadArmyFile(const std::filesystem::path& file,
                                                                   std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = fmt::format("{}: cannot be read", file.string());
        return std::nullopt;
    }
    std::vector<StageDeployment> army;
    std::string line;
    // The increment also runs on `continue`, so skipped lines count and the number in a message
    // matches the file.
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        std::string first;
        if (!(fields >> first) || first[0] == '#') continue;
        StageDeployment entry;
        std::string rest;
        try {
            size_t used = 0;
            entry.tile = std::stoi(first, &used);
            // stoi reads "12abc" as 12 and sets `used` to 2, so the length test is what refuses
            // trailing characters.
            if (used != first.size()) throw std::invalid_argument(first);
            if (!(fields >> rest)) throw std::invalid_argument("");
            entry.unitID = std::stoi(rest, &used);
            // The extra read succeeds only when a third field follows, so "3 101 5" is refused,
            // and so is a remark after the pair.
            if (used != rest.size() || (fields >> rest)) throw std::invalid_argument(rest);
        } catch (const std::exception&) {
            error = fmt::format("{}:{}: expected \"TILE UNIT\", got \"{}\"", file.string(), number, line);
            return std::nullopt;
        }
        if (entry.tile < 1 || entry.tile > GamePlayScene::kTileCount) {
            error = fmt::format("{}:{}: tile {} is not between 1 and {}", file.string(), number, entry.tile,
                                GamePlayScene::kTileCount);
            return std::nullopt;
        }
        army.push_back(entry);
    }
    return army;
}

// Works entry by entry and stops at the first failure, leaving the earlier units on the field. The
// checks run before the card is used, so each cause gets its own message.
bool StageRun::Place(const std::vector<StageDeployment>& army, std::string& error) {
    const auto& table = *ServerDataProcessor::serverDataUnitStat;
    for (const StageDeployment& entry : army) {
        if (table.GetUnitStat(entry.unitID, 1).unitID != entry.unitID) {
            error = fmt::format("unit {} is not in the unit table", entry.unitID);
            return false;
        }
        PlaceUnit_Floor* tile = Steps::Tile(entry.tile);
        if (!tile || !tile->gameObject().activeSelf()) {
            error = fmt::format("tile {} is not open on stage {}", entry.tile, stage_);
            return false;
        }
        // Deploy has cleared the field, so a taken tile points to an earlier entry of the same
        // army.
        if (tile->haveUnit) {
            error = fmt::format("tile {} is given twice", entry.tile);
            return false;
        }
        PlaceUnitButton* card = Steps::Card(entry.unitID);
        if (!card) {
            error = fmt::format("unit {} is not in the save's album", entry.unitID);
            return false;
        }
        if (!Steps::Place(*card, *tile)) {
            error = fmt::format("unit {} could not be placed on tile {}", entry.unitID, entry.tile);
            return false;
        }
    }
    armyCost_ = LevelEditor::instance->nowCost;
    return true;
}

bool StageRun::Fight(std::string& error) {
    UIManager& hud = *UIManager::instance;
    LevelEditor& stage = *LevelEditor::instance;
    // The old preference is kept so that both exits can put it back, the refused start included.
    // After a battle it is restored once the wait for the end panel is over, whether or not the
    // panel finished.
    const int32_t savedAutoSkill =
        Duel::ApplyHeroCast(options_.cast, stage.allyFolder.get(), stage.enemyFolder.get());
    if (!Steps::Fight(kTimeCap, outcome_, battleSeconds_, error)) {
        Duel::RestoreAutoSkill(savedAutoSkill);
        return false;
    }
    // A timeout passes as paid without waiting, so it is reported as a completed run with its own
    // outcome and not as an error.
    const bool paid = Steps::WaitForEndPanel(outcome_);
    Duel::RestoreAutoSkill(savedAutoSkill);
    if (!paid) {
        error = "the end panel did not finish";
        return false;
    }
    hash_ = Duel::Hash(LevelEditor::instance->allyFolder.get(), LevelEditor::instance->enemyFolder.get());
    battleReport_ = Duel::BattleReport(battleSeconds_, LevelEditor::instance->allyFolder.get(),
                                       LevelEditor::instance->enemyFolder.get());
    coins_ = hud.rewards_Coins;
    exp_ = hud.rewards_EXP;
    // -1 stands for no box and prints as "none". The chest counts whenever vectory is set, even if
    // defeat is set too.
    lootBox_ = GameRule::instance->vectory ? LevelEditor::instance->chest_id : -1;
    stageProgress_ = UserDataProcessor::dataUser->stageProgress;
    return true;
}

// Meant for use after Fight has succeeded; before that battleReport_ is empty and the loot box
// still reads "none".
std::string StageRun::Report() const {
    std::string out = battleReport_;
    out += fmt::format("stage: {}\n", stage_);
    out += fmt::format("army_cost: {}\n", armyCost_);
    out += fmt::format("coins: {}\n", coins_);
    out += fmt::format("exp: {}\n", exp_);
    out += fmt::format("loot_box: {}\n", lootBox_ >= 0 ? std::to_string(lootBox_) : std::string("none"));
    out += fmt::format("stage_progress: {}\n", stageProgress_);
    return out;
}

} // namespace korvath
