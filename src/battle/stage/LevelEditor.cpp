#include "battle/stage/LevelEditor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "battle/stage/BattleFlow.h"
#include "battle/units/FlagCosmeticSpawner.h"
#include "battle/units/UnitStat.h"
#include "data/tables/TextCase.h"
#include "data/content/ServerDataProcessor.h"
#include "data/content/UnitPrefabAddressableManager.h"
#include "data/save/DataUser.h"
#include "data/save/UserDataProcessor.h"
#include "data/tables/ServerDataSkillChangedTiming.h"
#include "data/tables/ServerDataStageData.h"
#include "data/tables/ServerDataUnitStat.h"
#include "platform/content/ContentStore.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/SceneController.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(LevelEditor);

namespace {

constexpr size_t kMinLines = 39;
constexpr size_t kRuleLine = 19;
constexpr size_t kValueCell = 7;
constexpr size_t kFirstListCell = 3;
constexpr size_t kFirstOverrideLine = 40;

std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (;;) {
        const size_t end = line.find(',', start);
        if (end == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool Blank(std::string_view cell) { return Trim(cell).empty(); }

// A text cell; a line's carriage return is not part of the value.
std::string TextCell(std::string_view cell) {
    while (!cell.empty() && cell.back() == '\r') cell.remove_suffix(1);
    return std::string(cell);
}

bool ParseInt(std::string_view cell, int32_t& out) {
    std::string_view text = Trim(cell);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(std::string_view cell, float& out) {
    std::string_view text = Trim(cell);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::fixed);
    return error == std::errc() && end == text.data() + text.size();
}

// Reads one stage text; the first fault ends the pass.
class StageTextReader {
public:
    explicit StageTextReader(const std::vector<std::string>& lines) {
        cells_.reserve(lines.size());
        for (const std::string& line : lines) cells_.push_back(SplitCells(line));
    }

    std::optional<LevelEditor::StageTextError> error;

    size_t lineCount() const { return cells_.size(); }
    const std::vector<std::string_view>& Line(size_t line) const { return cells_[line]; }

    // False (and the fault recorded) when the line has fewer than `count` cells.
    bool NeedCells(size_t line, size_t count, std::string_view why = {}) {
        if (error) return false;
        const size_t has = cells_[line].size();
        if (has >= count) return true;
        Fail(line, fmt::format("{} cells, at least {} needed{}{}", has, count, why.empty() ? "" : " ", why));
        return false;
    }

    void Required(size_t line, size_t cell, std::string_view name, int32_t& out) {
        if (error) return;
        std::string_view text = cells_[line][cell];
        if (!ParseInt(text, out)) Fail(line, fmt::format("{} \"{}\" is not a number", name, Shown(text)));
    }

    void RequiredFloat(size_t line, size_t cell, std::string_view name, float& out) {
        if (error) return;
        std::string_view text = cells_[line][cell];
        if (!ParseFloat(text, out)) Fail(line, fmt::format("{} \"{}\" is not a number", name, Shown(text)));
    }

    // An empty cell keeps `out`.
    void Optional(size_t line, size_t cell, std::string_view name, int32_t& out) {
        if (error || Blank(cells_[line][cell])) return;
        Required(line, cell, name, out);
    }

    void Fail(size_t line, std::string cause) {
        if (!error) error = LevelEditor::StageTextError{static_cast<int32_t>(line), std::move(cause)};
    }

private:
    static std::string Shown(std::string_view text) { return TextCell(text); }

    std::vector<std::vector<std::string_view>> cells_;
};

// Lines 29 to 31: n cells give n - 3 entries, of which the last three are never read.
template <class Entry, class Read>
std::vector<Entry> ReadList(const std::vector<std::string_view>& cells, Read read) {
    const size_t n = cells.size();
    std::vector<Entry> list(n > kFirstListCell ? n - kFirstListCell : 0);
    for (size_t c = kFirstListCell; c + kFirstListCell < n; ++c) {
        if (!Blank(cells[c])) read(c, list[c - kFirstListCell]);
    }
    return list;
}

} // namespace

std::string LevelEditor::StageTextError::Message(int32_t stage) const {
    if (line < 0) return fmt::format("Stage {}: {}", stage, cause);
    return fmt::format("Stage {}: line {}: {}", stage, line, cause);
}

std::optional<LevelEditor::StageTextError> LevelEditor::StageText::Parse(const std::vector<std::string>& lines,
                                                                         StageText& out) {
    if (lines.empty()) return StageTextError{-1, "no stage text"};
    if (lines.size() < kMinLines) {
        return StageTextError{static_cast<int32_t>(lines.size()),
                              fmt::format("missing, the text ends after {} lines and needs {}", lines.size(),
                                          kMinLines)};
    }
    StageTextReader in(lines);

    // The enemy grid.
    for (size_t v = 0; v < kGridSize; ++v) {
        if (!in.NeedCells(v, kGridSize)) return in.error;
        for (size_t h = 0; h < kGridSize; ++h) {
            std::string_view cell = in.Line(v)[h];
            int32_t id = 0;
            if (!Blank(cell) && !ParseInt(cell, id)) {
                in.Fail(v, fmt::format("cell {}: unit \"{}\" is not a number", h, TextCell(cell)));
                return in.error;
            }
            out.unitArray[v][h] = id;
        }
    }

    // The rule line.
    if (!in.NeedCells(kRuleLine, kValueCell + 1)) return in.error;
    out.gamerule = TextCell(in.Line(kRuleLine)[kValueCell]);
    if (out.gamerule == "timer") {
        if (!in.NeedCells(kRuleLine, 16, "under \"timer\"")) return in.error;
        in.Required(kRuleLine, 15, "time", out.time);
    } else if (out.gamerule == "killTarget") {
        if (!in.NeedCells(kRuleLine, 13, "under \"killTarget\"")) return in.error;
        out.target = TextCell(in.Line(kRuleLine)[12]);
    }

    // Limits, map and rewards.
    for (size_t line = 20; line <= 27; ++line) {
        if (!in.NeedCells(line, kValueCell + 1)) return in.error;
    }
    in.Required(20, kValueCell, "maxCost", out.maxCost);
    in.Required(21, kValueCell, "unitBaseLevel", out.unitBaseLevel);
    out.map = TextCell(in.Line(22)[kValueCell]);
    out.gameMode = TextCell(in.Line(23)[kValueCell]);
    out.bgm_sound = TextCell(in.Line(24)[kValueCell]);
    out.chest_id = -1;
    in.Optional(25, kValueCell, "chest_id", out.chest_id);
    out.bonus_coin = 0;
    in.Optional(26, kValueCell, "bonus_coin", out.bonus_coin);
    out.bonus_EXP = 0;
    in.Optional(27, kValueCell, "bonus_EXP", out.bonus_EXP);
    if (in.error) return in.error;

    // Unit limit and bans.
    if (!in.NeedCells(28, kFirstListCell + 1)) return in.error;
    out.banUnitCount = 0;
    in.Optional(28, kFirstListCell, "banUnitCount", out.banUnitCount);
    for (size_t line = 29; line <= 31; ++line) {
        if (!in.NeedCells(line, kFirstListCell)) return in.error;
    }
    out.banUnitID = ReadList<int32_t>(in.Line(29), [&](size_t c, int32_t& entry) {
        in.Required(29, c, "banUnitID", entry);
    });
    auto name = [](const std::vector<std::string_view>& cells) {
        return [&cells](size_t c, std::string& entry) { entry = LowerCase(TextCell(cells[c])); };
    };
    out.banUnitCategoryName = ReadList<std::string>(in.Line(30), name(in.Line(30)));
    out.banUnitRarityName = ReadList<std::string>(in.Line(31), name(in.Line(31)));
    if (in.error) return in.error;

    // The deployment-tile map: the last cell of each line is never taken.
    out.allyFloorArry.clear();
    for (size_t line = 33; line <= 38; ++line) {
        const auto& cells = in.Line(line);
        for (size_t c = 0; c + 1 < cells.size(); ++c) {
            if (!cells[c].empty()) out.allyFloorArry.emplace_back(cells[c]);
        }
    }

    // Statistics overrides. A blank line (the split leaves one after a final line feed) holds none.
    out.overrides.clear();
    for (size_t line = kFirstOverrideLine; line < in.lineCount(); ++line) {
        const auto& cells = in.Line(line);
        if (cells.size() == 1 && Blank(cells[0])) continue;
        if (!in.NeedCells(line, 4)) return in.error;
        if (Blank(cells[3])) continue;
        if (!in.NeedCells(line, 10, "for an override")) return in.error;
        UnitOverride o;
        o.line = static_cast<int32_t>(line);
        in.Required(line, 3, "unit", o.unitID);
        in.Required(line, 4, "level", o.level);
        in.RequiredFloat(line, 5, "lives multiplier", o.hp);
        in.RequiredFloat(line, 6, "attack multiplier", o.atk);
        in.RequiredFloat(line, 7, "defence multiplier", o.def);
        in.RequiredFloat(line, 8, "attack speed multiplier", o.atkSpd);
        in.RequiredFloat(line, 9, "move speed multiplier", o.moveSpd);
        if (in.error) return in.error;
        out.overrides.push_back(o);
    }
    return std::nullopt;
}

void LevelEditor::Awake() { instance = this; }

void LevelEditor::Start() {
    if (SceneController::instance) thisGamemode = SceneController::instance->ReadGamemode();

    switch (thisGamemode) {
    case GameMode::Main:
        SetupMain();
        break;
    case GameMode::DailyCoin:
        GameRule_DailyCoin();
        SpwanMap_DailyCoin();
        spawnDone = true;
        break;
    case GameMode::DailyEXP:
        GameRule_DailyEXP();
        SpwanMap_DailyEXP();
        spawnDone = true;
        break;
    case GameMode::Random:
        RandomModel();
        GameRule_Random();
        SpwanMap_Random();
        SpwanUnit();
        break;
    case GameMode::Event:
        spawnDone = true;
        break;
    }
    if (setupFailed) return;  // on the way back to the menu
    ruleReady.Raise();
}

void LevelEditor::SetupMain() {
    if (!useConfiguredLevel && UserDataProcessor::dataUser) level = UserDataProcessor::dataUser->stageProgress;
    TutorialHooks();
    ReadCSVFile();
    if (setupFailed) return;
    GameRule();
    SpwanMap();
    SpwanUnit();
}

void LevelEditor::TutorialHooks() {
    switch (level) {
    case -24:
        PlayerPrefs::SetInt("TutorialPage", 2);
        // TutorialFlowManager::instance->StartTutorialFlow("Tutorial_Gameplay_T1_Start");
        break;
    case -23:
        // TutorialFlowManager::instance->StartTutorialFlow("Tutorial_Gameplay_T2_Start");
        break;
    case -20:
        // TutorialPanel: open with pages up to 3, showing page 3.
        PlayerPrefs::SetInt("TutorialPage", 3);
        break;
    case -17:
        // TutorialPanel: open with pages up to 4, showing page 4.
        PlayerPrefs::SetInt("TutorialPage", 4);
        break;
    case -13:
        // TutorialPanel: open with pages up to 5, showing page 5.
        PlayerPrefs::SetInt("TutorialPage", 5);
        break;
    case -10:
        // TutorialPanel: open with pages up to 6, showing page 6.
        PlayerPrefs::SetInt("TutorialPage", 6);
        break;
    case -4:
        // TutorialPanel: open with pages up to 9, showing page 8.
        PlayerPrefs::SetInt("TutorialPage", 9);
        break;
    default:
        break;
    }
}

void LevelEditor::ReadCSVFile() {
    textParsed_ = false;
    const auto& table = ServerDataProcessor::serverDataStageData;
    if (!table) {
        Fail({-1, "no stage table"});
        return;
    }
    vertString = table->ReadCsvStringArray(level);
    StageText parsed;
    if (auto error = StageText::Parse(vertString, parsed)) {
        Fail(*error);
        return;
    }
    stageText_ = std::move(parsed);
    textParsed_ = true;
    unitArray = stageText_.unitArray;
}

void LevelEditor::GameRule() {
    if (!textParsed_) return;
    const StageText& s = stageText_;
    gamerule = s.gamerule;
    if (s.gamerule == "timer") time = s.time;
    if (s.gamerule == "killTarget") target = s.target;
    maxCost = s.maxCost;
    unitBaseLevel = s.unitBaseLevel;
    map = s.map;
    gameMode = s.gameMode;
    bgm_sound = s.bgm_sound;
    chest_id = s.chest_id;
    bonus_coin = s.bonus_coin;
    bonus_EXP = s.bonus_EXP;
    banUnitCount = s.banUnitCount;
    banUnitID = s.banUnitID;
    banUnitCategoryName = s.banUnitCategoryName;
    banUnitRarityName = s.banUnitRarityName;
    allyFloorArry = s.allyFloorArry;
}

void LevelEditor::Fail(const StageTextError& error) {
    if (setupFailed) return;
    setupFailed = true;
    Log::Error(error.Message(level));
    SceneController::Load("MainMenu");
}

void LevelEditor::LoadMap(const std::string& sceneName) {
    SceneController::Load(sceneName, LoadSceneMode::Additive);
}

void LevelEditor::SpwanMap() { LoadMap(LowerCase(map)); }

void LevelEditor::GameRule_DailyCoin() {
    gamerule = "daily_coin";
    maxCost = 50;
    maxUnitNum = 16;
    time = 45;
    enemyCountChanged.Raise();
}

void LevelEditor::SpwanMap_DailyCoin() {
    LoadMap("Map_dailyCoin");
    // The coin map brings its own walkable floor.
    if (navmeshFloor) navmeshFloor->SetActive(false);
}

void LevelEditor::GameRule_DailyEXP() {
    gamerule = "daily_exp";
    maxCost = 50;
    maxUnitNum = 16;
    time = 30;
    dailyEXP_TargetPF = Random::Range(0, 2);
    enemyCountChanged.Raise();
}

void LevelEditor::SpwanMap_DailyEXP() { LoadMap("Map_dailyEXP"); }

void LevelEditor::GameRule_Random() { gamerule = "eliminate"; }

void LevelEditor::SpwanMap_Random() { LoadMap("Map_a"); }

void LevelEditor::RandomModel() {
    if (enemyCost == 30 || enemyCost == 60) maxCost = 45;
    else if (enemyCost == 120) maxCost = 60;

    currentCost = 0;
    enemyUnitCount = 0;
    enemySpawnList.clear();
    auto remaining = [this] { return enemyCost - currentCost; };
    auto draw = [this](int costClass, int times) {
        const std::vector<int32_t>& pool = unitDatabase[size_t(costClass)];
        for (int i = 0; i < times; ++i) enemySpawnList.push_back(pool[size_t(Random::Range(0, int32_t(pool.size())))]);
    };
    // Buys `count` purchases of one cost class while the budget and the unit limit allow.
    auto buy = [&](int costClass, int perPurchase, int count) {
        for (int i = 0; i < count; ++i) {
            if (remaining() < costClass || enemyUnitCount > 15) continue;
            draw(costClass, perPurchase);
            currentCost += costClass;
            enemyUnitCount += 1;
        }
    };

    if (enemyCost > 30 && Random::value() > 0.5f) {
        enemySpawnList.push_back(heroList[size_t(Random::Range(0, int32_t(heroList.size())))]);
        currentCost += 15;
        enemyUnitCount += 1;
    }
    if (remaining() >= 20 && Random::value() > 0.3f) buy(5, 6, Random::Range(1, remaining() / 5 + 1));
    if (remaining() >= 10 && Random::value() > 0.2f) buy(4, 9, Random::Range(1, remaining() / 4 + 1));
    if (remaining() >= 3) buy(3, 9, Random::Range(1, remaining() / 3 + 1));
    AssignUnitToGrid();
}

void LevelEditor::AssignUnitToGrid() {
    grids = Grid{};
    int32_t free = kGridSize * kGridSize;
    for (int32_t id : enemySpawnList) {
        if (free == 0) {
            Log::Error("Random army: no free grid cell left for unit ", id);
            break;
        }
        for (;;) {
            const int32_t row = Random::Range(0, kGridSize);
            const int32_t column = Random::Range(0, kGridSize);
            int32_t& cell = grids[size_t(row)][size_t(column)];
            if (cell != 0) continue;
            cell = id;
            --free;
            break;
        }
    }
    unitArray = grids;
}

void LevelEditor::SpwanUnit() {
    spawnDone = false;
    StartRoutine(IESpawnUnit());
}

Routine LevelEditor::IESpawnUnit() {
    const auto& stats = ServerDataProcessor::serverDataUnitStat;
    const auto& timing = ServerDataProcessor::serverDataSkillChangedTiming;
    const glm::vec3 origin = spwanPoint ? spwanPoint->transform().position() : glm::vec3(0);
    const glm::quat facing = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));

    for (int v = 0; v < kGridSize; ++v) {
        for (int h = 0; h < kGridSize; ++h) {
            const int32_t id = unitArray[size_t(v)][size_t(h)];
            if (id == 0) continue;
            const glm::vec3 at(origin.x - float(h), 0.0f, origin.z - float(v));
            Transform* parent = enemyFolder ? &enemyFolder->transform() : nullptr;

            ContentStore::Handle made =
                UnitPrefabAddressableManager::instance
                    ? UnitPrefabAddressableManager::instance->InstantiateUnitPrefab(id)
                    : ContentStore::Current().InstantiateAsync("Unit_" + std::to_string(id), at, facing, parent);
            while (made && !made->isDone()) co_await NextFrame();
            GameObject* object = made ? made->instance() : nullptr;
            if (!object) {
                Log::Error("Stage ", level, ": row ", v, " column ", h, ": unit ", id, " could not be made",
                           made && !made->error().empty() ? ": " + made->error() : std::string());
                continue;
            }
            UnitStat* stat = object->GetComponent<UnitStat>();
            if (!stat) {
                Log::Error("Stage ", level, ": row ", v, " column ", h, ": unit ", id, " has no UnitStat");
                Destroy(*object);
                continue;
            }

            object->transform().SetParent(parent, true);
            object->transform().SetPosition(at);
            object->transform().SetRotation(facing);
            object->tag = "Enemy";

            const ServerDataUnitStat::unitStatStruct record =
                stats ? stats->GetUnitStat(id, unitBaseLevel) : ServerDataUnitStat::unitStatStruct{};
            stat->ChangeFaction(UnitStat::Faction::Enemy);
            stat->unitPower = record.unitPower;
            stat->tempLives = record.hp;
            stat->tempMoveSpeed = record.moveSpd;
            stat->tempAttackSpeed = record.atkSpd;
            stat->tempAttackRange = record.atkRange;
            stat->tempAttack = float(record.atk);
            stat->tempDefense = float(record.def);
            stat->animationDelay = record.animationDelay;
            stat->level = unitBaseLevel;

            auto skillLevel = [&](auto read) { return timing ? ((*timing).*read)(record.skillCount, unitBaseLevel) : 0; };
            stat->skillDetailList = {
                {true, record.skillActiveID, skillLevel(&ServerDataSkillChangedTiming::ReadActiveSkillLevel)},
                {false, record.skillPassive_1ID, skillLevel(&ServerDataSkillChangedTiming::ReadPassiveSkill_1Level)},
                {false, record.skillPassive_2ID, skillLevel(&ServerDataSkillChangedTiming::ReadPassiveSkill_2Level)},
            };
            stat->ValueInitialization();
            enemy.emplace_back(stat);

            if (BattleFlow* flow = BattleFlow::instance.get()) {
                const auto type = size_t(stat->myType);
                if (type < flow->enemyCount.size()) flow->enemyCount[type]++;
                else Log::Warning("Stage ", level, ": unit ", id, " of type ", Name(stat->myType), " has no enemy count slot");
                enemyCountChanged.Raise();
            }

            auto entry = std::find_if(enemyDetailList.begin(), enemyDetailList.end(),
                                      [id](const auto& d) { return d.unitId == id; });
            if (entry != enemyDetailList.end()) entry->unitNum += 1;
            else enemyDetailList.push_back({id, stat->level, 1});
        }
    }

    enemiesSpawned.Raise(enemyDetailList);
    UnitValue();
    ManageFlag();
    spawnDone = true;
}

void LevelEditor::UnitValue() {
    if (!textParsed_) return;
    const auto& stats = ServerDataProcessor::serverDataUnitStat;
    for (const UnitOverride& o : stageText_.overrides) {
        unitID_csv = o.unitID;
        unitLevel_csv = o.level;
        unitHP_csv = o.hp;
        unitAtk_csv = o.atk;
        unitDef_csv = o.def;
        unitAS_csv = o.atkSpd;
        unitMS_csv = o.moveSpd;
        for (const Ref<UnitStat>& unit : enemy) {
            if (!unit || unit->unitID != unitID_csv) continue;
            const ServerDataUnitStat::unitStatStruct record =
                stats ? stats->GetUnitStat(unitID_csv, unitLevel_csv) : ServerDataUnitStat::unitStatStruct{};
            unit->level = unitLevel_csv;
            unit->tempLives = record.hp * unitHP_csv;
            unit->tempAttack = float(record.atk) * unitAtk_csv;
            unit->tempDefense = float(record.def) * unitDef_csv;
            unit->tempAttackSpeed = record.atkSpd * unitAS_csv;
            unit->tempMoveSpeed = record.moveSpd * unitMS_csv;
            unit->tempAttackRange = record.atkRange;
            unit->animationDelay = record.animationDelay;
            unit->unitPower = record.unitPower;
            // Units spawned earlier have had their first frame already: derive their values again.
            unit->ValueInitialization();
        }
    }
}

void LevelEditor::ManageFlag() {
    const int32_t n = static_cast<int32_t>(enemy.size());
    if (n == 0) return;
    const int32_t k = std::clamp(n / 9, 1, 6);
    std::vector<int32_t> chosen;
    while (static_cast<int32_t>(chosen.size()) < k) {
        const int32_t pick = Random::Range(0, n);
        if (std::find(chosen.begin(), chosen.end(), pick) == chosen.end()) chosen.push_back(pick);
    }
    for (int32_t index : chosen) {
        const Ref<UnitStat>& unit = enemy[size_t(index)];
        if (!unit) continue;
        if (auto* spawner = unit->GetComponentInChildren<FlagCosmeticSpawner>(true)) spawner->AssignFlag(true, 2);
    }
}

} // namespace korvath
