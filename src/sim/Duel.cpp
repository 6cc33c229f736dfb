/*
 * Builds a battle without menus or HUD and runs it to a result. Setup publishes the tables, loads
 * the save, wires the manager object, then spawns the map and both armies; StartBattle arms the
 * rule and starts the clock; RunToEnd steps frames, records the result and undoes the hero-cast
 * preference. They must be called in that order, since each relies on objects or values left by
 * the one before. The static report, digest and cast helpers work on two unit folders and the
 * world's current rule, so other battles can use them too.
 */
#include "sim/Duel.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "app/BattleLayers.h"
#include "app/GamePlayScene.h"
#include "battle/hud/GameManager.h"
#include "battle/hud/UIManager.h"
#include "battle/skills/Hero.h"
#include "battle/skills/HeroSkillCard.h"
#include "battle/skills/HeroSkillManager.h"
#include "battle/stage/BattleEndData.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/LevelEditor.h"
#include "battle/units/UnitList.h"
#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitStat.h"
#include "data/content/ServerDataProcessor.h"
#include "data/save/DataAlbum.h"
#include "data/save/UserDataProcessor.h"
#include "data/tables/ServerDataUnitStat.h"
#include "data/tables/TableSet.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/nav/NavSurface.h"
#include "platform/storage/PlayerPrefs.h"

namespace korvath {

namespace {

// The enemy grid's cells of squad number `squad` (0 nearest the player): the
// grid is cut into 3 by 3 blocks, six to a band of three rows, bands filled
// from the row nearest the player. A squad fills its block from the front.
std::vector<std::pair<int, int>> EnemyBlockCells(int squad, int soldiers) {
    // Squad 7 is in band 1, block 1: its front row is 18 - 1 - 3 = 14 and its columns are 3 to 5,
    // so its first soldier stands at row 13, column 4. Squad 35 ends in rows 2 to 0, which is the
    // last room on the grid.
    int band = squad / 6, block = squad % 6;
    std::vector<std::pair<int, int>> cells;
    int firstRow = Duel::kEnemyGridSize - 1 - band * 3;
    // The middle of the block first, so a lone hero stands in its centre.
    static constexpr int kOrder[9][2] = {{1, 1}, {0, 1}, {1, 0}, {1, 2}, {0, 0}, {0, 2}, {2, 1}, {2, 0}, {2, 2}};
    // A block has nine cells, so soldiers beyond the ninth get none.
    for (int i = 0; i < soldiers && i < 9; ++i)
        cells.emplace_back(firstRow - kOrder[i][0], block * 3 + kOrder[i][1]);
    return cells;
}

// The steps by which stage setup turns a spawned template into an enemy of
// the stage's level: faction, base values and skills from the table.
void SetUpEnemy(UnitStat& stat, int32_t level) {
    // The unit's number comes from the spawned template and the record is read at the level asked
    // for, so the same template serves at different levels.
    stat.SetUpAsEnemy(ServerDataProcessor::serverDataUnitStat->GetUnitStat(stat.unitID, level), level);
}

// The duel's cards have names of their own, so that a duel in a player's data
// folder never leaves a card of the game's HUD looking taken.
constexpr int kSkillCards = 3;
std::string SkillCardName(int i) { return fmt::format("DuelSkillCard{}", i); }

// One FNV-1a round for each of the four bytes, lowest first. Taking the bytes by shifting keeps
// the digest independent of the machine's byte order.
void HashBytes(uint64_t& h, uint32_t bits) {
    for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xFFu;
        h *= 0x100000001B3ull;
    }
}

} // namespace

// Zero or less means no limit was given: "timer" then gets 90 seconds and the other rules a 300
// second cap. An explicit limit is kept.
Duel::Duel(DuelOptions options) : options_(std::move(options)) {
    if (options_.time <= 0) options_.time = options_.rule == "timer" ? kDefaultTimerLimit : kDefaultTimeCap;
}

// Works on the current world, which must exist already. A false return can leave a partly built
// scene behind, as nothing created before the failure is removed here.
bool Duel::Setup(std::string& error) {
    const auto& content = World::Current().options().contentDir;
    TableSet tables = LoadTables(content / "server_data");
    if (!tables.ok()) {
        error = fmt::format("the tables of {} do not load: {}", content.string(),
                            tables.errors.empty() ? std::string("unknown cause") : tables.errors.front());
        return false;
    }
    // Published ahead of the placement steps below, which look up each unit in these tables.
    ServerDataProcessor::PublishTables(tables);

    GameObject& saves = GameObject::Create("UserDataProcessor");
    saves.AddComponent<UserDataProcessor>();
    UserDataProcessor::LoadDataUser();
    UserDataProcessor::LoadDataAlbum();
    UserDataProcessor::LoadDataMission();

    BattleLayers::Apply();
    const Prefab* map = PrefabLibrary::Current().Get(options_.map);
    if (!map) {
        error = fmt::format("no map \"{}\" in {}", options_.map, content.string());
        return false;
    }

    // The manager object, its components in the order the battle scene has
    // them, configured before they wake.
    GameObject& manager = GameObject::Create("GameManager");
    manager.SetActive(false);
    manager.AddComponent<BattleFlow>();
    LevelEditor& levelEditor = manager.AddComponent<LevelEditor>();
    levelEditor.gamerule = options_.rule;
    levelEditor.time = options_.time;
    levelEditor.target = options_.target;
    manager.AddComponent<GameRule>();
    UIManager& uiManager = manager.AddComponent<UIManager>();
    manager.AddComponent<BattleEndData>();
    GamePlayScene::ConfigureEffects(manager.AddComponent<UnitList>());
    GameManager& registry = manager.AddComponent<GameManager>();
    registry.uIManager = &uiManager;
    registry.levelEditor = &levelEditor;
    // Needs the GameManager component added above, because AddSkillCards registers the skill
    // manager with it.
    if (options_.cast != HeroCast::None) AddSkillCards(manager);
    // Switching the object on wakes the components, so the rule, limit, target and cross-links
    // must be set before this line.
    manager.SetActive(true);

    GameObject& mapObject = Instantiate(*map);
    Transform* allies = mapObject.transform().Find("AllyFolder");
    Transform* enemies = mapObject.transform().Find("EnemyFolder");
    Transform* spawn = mapObject.transform().Find("SpawnPoint");
    // Placement uses these three objects as parents and origin, so a map without one of them is
    // refused before a unit is spawned.
    if (!allies || !enemies || !spawn) {
        error = fmt::format("map \"{}\" lacks AllyFolder, EnemyFolder or SpawnPoint", options_.map);
        return false;
    }
    allyFolder_ = &allies->gameObject();
    enemyFolder_ = &enemies->gameObject();
    spawnPoint_ = &spawn->gameObject();
    levelEditor.allyFolder = allyFolder_;
    levelEditor.enemyFolder = enemyFolder_;
    // The mesh is built before either army is placed. A map without a surface component skips
    // this.
    if (auto* surface = mapObject.GetComponent<NavSurface>()) surface->BuildNavMesh();

    if (!PlaceAllies(error) || !PlaceEnemies(error)) return false;
    // Runs after placement because it walks the squads already standing under the ally folder.
    if (options_.cast != HeroCast::None) GiveSkillCards();
    return true;
}

// Builds the card objects as children of the manager and hands them to the skill manager. They
// stay unassigned until GiveSkillCards runs.
void Duel::AddSkillCards(GameObject& manager) {
    HeroSkillManager& skills = manager.AddComponent<HeroSkillManager>();
    for (int i = 1; i <= kSkillCards; ++i) {
        GameObject& card = GameObject::Create(SkillCardName(i), &manager.transform());
        card.SetActive(false);  // free cards are hidden, as on the HUD
        skills.heroSkillCards.emplace_back(&card.AddComponent<HeroSkillCard>());
    }
    if (GameManager* registry = manager.GetComponent<GameManager>()) registry->heroSkillManager = &skills;
}

// What placement does for each hero squad put on a tile.
void Duel::GiveSkillCards() {
    // Only the ally folder is walked, so enemy heroes get no card. Its direct children are the
    // squads, and one with a Hero anywhere below it is offered to the skill manager, in placement
    // order.
    HeroSkillManager* skills = HeroSkillManager::instance.get();
    if (!skills) return;
    for (Transform* squad : allyFolder_->transform().children())
        if (squad->gameObject().GetComponentInChildren<Hero>(true)) skills->AssignSkillCard(squad->gameObject());
}

// Spawns whole squad templates, one per tile, and lets the tile number run on across the list:
// "101x3,204x4" fills tiles 1 to 3 with unit 101 and tiles 4 to 7 with unit 204.
bool Duel::PlaceAllies(std::string& error) {
    auto& album = *UserDataProcessor::dataAlbum;
    int tile = 0;
    for (const DuelSquad& squad : options_.allies) {
        // An unknown unit shows itself by a record whose number differs from the one asked for, so
        // the numbers are compared. Level 1 is enough for this test.
        if (ServerDataProcessor::serverDataUnitStat->GetUnitStat(squad.unitID, 1).unitID != squad.unitID) {
            error = fmt::format("ally {}: no such unit in the unit table", squad.unitID);
            return false;
        }
        // A level in the spec overrides the album: a unit owned at 3 and given as 5 becomes 5.
        // Without one, an owned unit keeps its level and a new one joins at 1. The album is
        // updated before the squad is spawned.
        if (!album.ContainUnit(squad.unitID)) album.AddUnit(squad.unitID, squad.level.value_or(1));
        else if (squad.level) album.ModifyUnitLevel(squad.unitID, *squad.level);
        const Prefab* prefab = PrefabLibrary::Current().Get(fmt::format("Squad_{}", squad.unitID));
        if (!prefab) {
            error = fmt::format("ally {}: no template Squad_{}", squad.unitID, squad.unitID);
            return false;
        }
        for (int i = 0; i < squad.count; ++i, ++tile) {
            // The counter starts at 0 and tile positions at 1, so the 31st squad is the first to
            // fail. Squads placed before it remain.
            if (tile >= kDeploymentTiles) {
                error = fmt::format("more ally squads than the {} deployment tiles", kDeploymentTiles);
                return false;
            }
            Instantiate(*prefab, GamePlayScene::TilePosition(tile + 1), glm::quat(1, 0, 0, 0), &allyFolder_->transform());
        }
    }
    return true;
}

// Unlike the allies, enemies are spawned soldier by soldier from the unit template, turned half
// round. The squad index runs on across the list, so each squad takes the next block of the grid.
bool Duel::PlaceEnemies(std::string& error) {
    glm::vec3 origin = spawnPoint_->transform().position();
    glm::quat facing = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    int squadIndex = 0;
    for (const DuelSquad& squad : options_.enemies) {
        auto record = ServerDataProcessor::serverDataUnitStat->GetUnitStat(squad.unitID, 1);
        if (record.unitID != squad.unitID) {
            error = fmt::format("enemy {}: no such unit in the unit table", squad.unitID);
            return false;
        }
        const Prefab* prefab = PrefabLibrary::Current().Get(fmt::format("Unit_{}", squad.unitID));
        if (!prefab) {
            error = fmt::format("enemy {}: no template Unit_{}", squad.unitID, squad.unitID);
            return false;
        }
        // A group size of 0 still gives one soldier and 12 gives nine, the number of cells in a
        // block.
        int soldiers = std::clamp(record.groupSize, 1, 9);
        for (int i = 0; i < squad.count; ++i, ++squadIndex) {
            if (squadIndex >= 36) {
                error = "more enemy squads than the 36 blocks of the enemy grid";
                return false;
            }
            for (auto [row, column] : EnemyBlockCells(squadIndex, soldiers)) {
                // The spawn point is cell (0, 0), in the row farthest from the player; rows and
                // columns extend towards negative z and x, one unit per cell. Squad 0's first
                // soldier, at row 16 and column 1, stands at x - 1, z - 16. The height is fixed at
                // 0, whatever the spawn point's own.
                glm::vec3 at{origin.x - float(column), 0.0f, origin.z - float(row)};
                GameObject& unit = Instantiate(*prefab, at, facing, &enemyFolder_->transform());
                // Looks the record up again at the squad's level; the one read above, at level 1,
                // only confirms the unit and gives its group size.
                if (auto* stat = unit.GetComponent<UnitStat>()) SetUpEnemy(*stat, squad.level.value_or(1));
            }
        }
    }
    return true;
}

// Requires a successful Setup, since the rule and flow instances are used without a check. The
// unit lists are refreshed before the rule starts, and the clock is set last, so battleSeconds()
// stays 0 until the battle is under way.
void Duel::StartBattle() {
    GameRule& rule = *GameRule::instance;
    rule.UpdateUnitList();
    rule.UnitNumber();
    BattleFlow::instance->battleStart = true;
    // The preference is in place before the rule starts the battle. A separate flag records that
    // it was changed, because -1 is itself a valid saved value, meaning that the key was not set.
    savedAutoSkill_ = ApplyHeroCast(options_.cast, allyFolder_.get(), enemyFolder_.get());
    castApplied_ = true;
    rule.BattleStart();
    startTime_ = Time::timeAsDouble();
}

// Any cast other than Auto writes 0. None also disables the Hero components, so the preference
// alone is not what keeps them from casting. A null folder is skipped.
int32_t Duel::ApplyHeroCast(HeroCast cast, GameObject* allyFolder, GameObject* enemyFolder) {
    const int32_t previous = PlayerPrefs::HasKey("AutoSkill") ? PlayerPrefs::GetInt("AutoSkill") : -1;
    PlayerPrefs::SetInt("AutoSkill", cast == HeroCast::Auto ? 1 : 0);
    if (cast == HeroCast::None)
        for (GameObject* folder : {allyFolder, enemyFolder})
            if (folder)
                for (Hero* hero : folder->GetComponentsInChildren<Hero>(true)) hero->SetEnabled(false);
    return previous;
}

// A key that did not exist is deleted rather than written as 0, so HasKey gives the same answer as
// before the battle.
void Duel::RestoreAutoSkill(int32_t previous) {
    if (previous < 0) PlayerPrefs::DeleteKey("AutoSkill");
    else PlayerPrefs::SetInt("AutoSkill", previous);
}

// A missing rule counts as finished, which keeps a stepping loop from running on with nothing to
// end it. The cap is measured from StartBattle: with a limit of 120, the first frame at or beyond
// 120 seconds ends the run.
bool Duel::Finished() const {
    const GameRule* rule = GameRule::instance.get();
    if (!rule || rule->vectory || rule->defeat) return true;
    // Under "timer" the rule itself ends the battle; the cap only stops the other rules.
    return options_.rule != "timer" && battleSeconds() >= double(options_.time);
}

void Duel::RunToEnd() {
    while (!Finished()) World::Current().Step(World::kSimulationFrame);
    // Freezes battleSeconds(), so later reports give the same duration even if the world's clock
    // moves on. A caller that has stepped the duel to its end itself, as the benchmark does,
    // passes the loop without another frame.
    endTime_ = Time::timeAsDouble();
    // The end panel records the result, the victory branch first when both
    // flags are set; the duel has no panel, so it does that here.
    const GameRule* rule = GameRule::instance.get();
    // When the cap ended the run neither flag is set, so no result is recorded and the report says
    // "timeout".
    if (BattleEndData* data = BattleEndData::instance.get(); rule && data) {
        if (rule->vectory) data->BattleEnd(true);
        if (rule->defeat) data->BattleEnd(false);
    }
    // The flag is cleared so that a second call cannot write back the saved preference again. The
    // cards' skills are deleted too, and empty references are passed over.
    if (castApplied_) {
        castApplied_ = false;
        RestoreAutoSkill(savedAutoSkill_);
        if (HeroSkillManager* skills = HeroSkillManager::instance.get())
            for (const Ref<HeroSkillCard>& card : skills->heroSkillCards)
                if (card) card->DeleteSkill();
    }
}

// Has three phases: 0 before the start, the running time during the battle, and a fixed span
// afterwards. A start at 2.0 and an end at 47.5 give 45.5.
double Duel::battleSeconds() const {
    if (startTime_ < 0) return 0;
    return (endTime_ >= 0 ? endTime_ : Time::timeAsDouble()) - startTime_;
}

// Allies come first, then enemies. Hash depends on this order, so changing it changes the digest
// of an otherwise identical battle.
std::vector<UnitStat*> Duel::AllUnits(GameObject* allyFolder, GameObject* enemyFolder) {
    std::vector<UnitStat*> units;
    for (GameObject* folder : {allyFolder, enemyFolder}) {
        if (!folder) continue;
        auto found = folder->GetComponentsInChildren<UnitStat>();
        units.insert(units.end(), found.begin(), found.end());
    }
    return units;
}

// Feeds the raw bits of the position and lives of each unit into one running value. The slightest
// difference in a float therefore changes the result, which makes it a strict test of whether two
// runs ended alike. With no units the start value is returned.
uint64_t Duel::Hash(GameObject* allyFolder, GameObject* enemyFolder) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (UnitStat* stat : AllUnits(allyFolder, enemyFolder)) {
        glm::vec3 p = stat->transform().position();
        for (float v : {p.x, p.y, p.z, stat->lives}) HashBytes(h, std::bit_cast<uint32_t>(v));
    }
    return h;
}

uint64_t Duel::Hash() const { return Hash(allyFolder_.get(), enemyFolder_.get()); }

std::string Duel::Report() const { return BattleReport(battleSeconds(), allyFolder_.get(), enemyFolder_.get()); }

// Reads the rule and counters from the world's current instances, so it must run while that battle
// still exists. Without a rule the outcome is "timeout" and both survivor counts are 0.
std::string Duel::BattleReport(double battleSeconds, GameObject* allyFolder, GameObject* enemyFolder) {
    const GameRule* rule = GameRule::instance.get();
    std::string outcome = "timeout";
    // Both flags are tested together first; otherwise a battle that set both would be reported as
    // a plain victory.
    if (rule && rule->vectory && rule->defeat) outcome = "victory,defeat";
    else if (rule && rule->vectory) outcome = "victory";
    else if (rule && rule->defeat) outcome = "defeat";
    std::string out;
    // BattleBenchmark finds this line by its exact "outcome: " prefix, so a change to the wording
    // must be made there as well.
    out += fmt::format("outcome: {}\n", outcome);
    out += fmt::format("battle_seconds: {:.2f}\n", battleSeconds);
    out += fmt::format("ally_alive: {}\n", rule ? rule->allyList.size() : 0);
    out += fmt::format("enemy_alive: {}\n", rule ? rule->enemyList.size() : 0);
    if (const BattleEndData* data = BattleEndData::instance.get())
        for (auto [name, value] : data->Counters()) out += fmt::format("{}: {}\n", name, value);
    // Padded to 16 hex digits, so digests from different runs line up and compare as text.
    out += fmt::format("hash: {:016x}\n", Hash(allyFolder, enemyFolder));
    return out;
}

} // namespace korvath
