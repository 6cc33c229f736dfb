/*
 * Checks a content package folder and gathers what is wrong with it as a list of faults, each with
 * file, line and cause. Run goes from the catalog to templates, models, tables and config;
 * templates and models are checked only while no fault has been found, tables and config in either
 * case. TableChecker indexes units, boxes and catalog keys once, then compares the loaded tables
 * with each other and with the package's files. JsonLines maps record paths back to lines, so
 * faults found in parsed data can still point into the text. Rules about sprites, maps and
 * templates named by the tables apply only once the package ships such files.
 */
#include "data/content/ContentValidator.h"

// Sections: the catalog; templates; tables (loader faults, then one checker
// per table: units, skills, upgrades, buildings, loot boxes, missions, shop,
// login, album, sprites, stage texts, templates named by the tables); config.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/content/DefeatAdvice.h"
#include "data/tables/StageLayout.h"
#include "data/tables/TableReader.h"
#include "data/tables/TableSet.h"
#include "platform/content/Catalog.h"
#include "platform/content/ContentStore.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/core/World.h"
#include "platform/log/LogCapture.h"
#include "platform/render/ModelData.h"
#include "platform/render/SpriteSet.h"
#include "platform/text/TextCells.h"

namespace korvath {

namespace fs = std::filesystem;

std::string ContentFault::ToText() const {
    return line > 0 ? fmt::format("{}:{}: {}", file, line, cause) : fmt::format("{}: {}", file, cause);
}

std::vector<ContentFault> ContentValidator::Run() {
    std::vector<ContentFault> faults;
    if (!fs::is_directory(dir_)) {
        faults.push_back({dir_.string(), 0, "not a content package folder"});
        return faults;
    }
    CheckCatalog(faults);
    // Both steps work from catalog entries, and a stale catalog would bury its own fault under
    // follow-up ones, so they wait for a result without faults. Tables and config are read from
    // their own folders and checked regardless, so that one run shows as much as it can.
    if (faults.empty()) CheckTemplates(faults);
    if (faults.empty()) CheckModels(faults);
    CheckTables(faults);
    CheckConfig(faults);
    return faults;
}

void ContentValidator::CheckCatalog(std::vector<ContentFault>& faults) {
    const char* fix = "run `korvath-sim content catalog` after changing the package";
    if (!fs::exists(dir_ / Catalog::kFileName)) {
        faults.push_back({Catalog::kFileName, 0, fmt::format("missing; {}", fix)});
        return;
    }
    // The reason for a failed load is taken from the log, so the capture must be open before Load
    // is called. Its last line becomes the cause.
    LogCapture capture;
    auto listed = Catalog::Load(dir_ / Catalog::kFileName);
    if (!listed) {
        std::string cause = capture.lines().empty() ? "cannot be read" : capture.lines().back().text;
        // The log line may begin with the file's full path, which the fault already gives in short
        // form. It is cut only if it really stands at the front.
        std::string prefix = (dir_ / Catalog::kFileName).string() + ": ";
        if (cause.rfind(prefix, 0) == 0) cause = cause.substr(prefix.size());
        faults.push_back({Catalog::kFileName, 0, cause});
        return;
    }
    // Built afresh from the folder and compared both ways: the first loop finds files that are new
    // or changed since the catalog was written, the second finds entries whose file is gone.
    // files_ is set only at this point, so a missing or unreadable catalog leaves it untouched.
    Catalog actual = Catalog::Build(dir_);
    files_ = int(actual.entries().size());
    for (const CatalogEntry& e : actual.entries()) {
        const CatalogEntry* l = listed->Find(e.key);
        if (!l) faults.push_back({e.file, 0, fmt::format("not in the catalog; {}", fix)});
        else if (l->file != e.file || l->size != e.size || l->sha256 != e.sha256 || l->dependencies != e.dependencies)
            faults.push_back({e.file, 0, fmt::format("its catalog entry is out of date; {}", fix)});
    }
    for (const CatalogEntry& l : listed->entries())
        if (!actual.Find(l.key)) faults.push_back({l.file, 0, "listed in the catalog but missing"});
}

void ContentValidator::CheckTemplates(std::vector<ContentFault>& faults) {
    WorldOptions options;
    options.contentDir = dir_;
    // The library is asked for only after a world exists with this package as its content folder,
    // and the world must stay alive as long as the library is used below.
    World world(options);
    auto& library = PrefabLibrary::Current();
    Catalog catalog = Catalog::Build(dir_);
    LogCapture quiet;  // the faults are reported below, relative to the package
    for (const CatalogEntry& e : catalog.entries()) {
        if (e.file.rfind("prefabs/", 0) != 0 && e.file.rfind("maps/", 0) != 0) continue;
        // Get is called for its failure: a null result sends the loop on to FaultOf for the line
        // and cause. The earlier prefix test limits this to files below the two template folders.
        if (library.Get(e.key)) continue;
        if (const Prefab::Fault* f = library.FaultOf(e.key)) faults.push_back({e.file, f->line, f->cause});
    }
}

void ContentValidator::CheckModels(std::vector<ContentFault>& faults) {
    Catalog catalog = Catalog::Build(dir_);
    // Names of the models that parsed, without folder and extension: models/tree.json is "tree".
    // The set must be complete before the templates are walked, since their meshes are looked up
    // in it. A model that failed is left out, so each template using it is reported as well.
    std::set<std::string> models;
    for (const CatalogEntry& e : catalog.entries()) {
        const bool model = e.file.rfind("models/", 0) == 0, sprite = e.file.rfind("sprites/", 0) == 0;
        if ((!model && !sprite) || fs::path(e.file).extension() != ".json") continue;
        std::ifstream in(dir_ / e.file);
        // The final false turns exceptions off: broken text gives a discarded value, which becomes
        // a fault instead of ending the run.
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        std::string error;
        const bool parsed = !json.is_discarded() && (model ? ModelData::Parse(json, error).has_value()
                                                           : SpriteSet::Parse(json, error).has_value());
        if (json.is_discarded()) faults.push_back({e.file, 0, "not valid JSON"});
        else if (!parsed) faults.push_back({e.file, 0, error});
        else if (model) models.insert(fs::path(e.file).stem().string());
    }
    // The meshes the templates name, wherever a MeshRenderer sits in their trees.
    auto walk = [&](auto& self, const nlohmann::json& object, const std::string& file) -> void {
        // The lambda gets itself as self, since it has no name of its own to recurse by. Missing
        // lists count as empty, so an object without children ends the descent.
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component.value("type", "") != "MeshRenderer" || !component.contains("mesh")) continue;
            // A mesh that is not a string is looked up as "". A renderer with no mesh member at
            // all has already been passed over.
            const std::string mesh = component["mesh"].is_string() ? component["mesh"].get<std::string>() : "";
            if (!PrimitiveByName(mesh) && !models.count(mesh))
                faults.push_back({file, 0,
                                  fmt::format("object \"{}\": mesh \"{}\" is neither a primitive nor a model of models/",
                                              object.value("name", ""), mesh)});
        }
        for (const auto& child : object.value("children", nlohmann::json::array())) self(self, child, file);
    };
    for (const CatalogEntry& e : catalog.entries()) {
        if (e.file.rfind("prefabs/", 0) != 0 && e.file.rfind("maps/", 0) != 0) continue;
        std::ifstream in(dir_ / e.file);
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        // Anything but an object at the top is passed over here, because the walk asks for named
        // members and would throw on another kind of value.
        if (json.is_object()) walk(walk, json, e.file);
    }
}

} // namespace korvath

// ---------------------------------------------------------------- tables

namespace korvath {
namespace {

namespace fs = std::filesystem;
using ItemType = DefinitionManager::ItemType;

// The line of every member and element of a JSON text, by path
// ("boxList[2].itemPools[0]"), so a fault can point at its record.
class JsonLines {
public:
    // The whole scan happens here, and LineOf needs only the finished map. This must stay so:
    // callers pass temporary strings, so t_ may not be read once construction is over.
    explicit JsonLines(std::string_view text) : t_(text) {
        lines_[""] = 1;
        Value("");
    }
    // The line of the path, else of its nearest enclosing record; 0 if none.
    int LineOf(std::string path) const {
        for (;;) {
            auto it = lines_.find(path);
            if (it != lines_.end()) return it->second;
            if (path.empty()) return 0;
            size_t cut = path.find_last_of(".[");
            path = cut == std::string::npos ? "" : path.substr(0, cut);
        }
    }

private:
    // The zero marks the end of the text, so callers can compare characters without a range check
    // of their own.
    char Peek() const { return i_ < t_.size() ? t_[i_] : '\0'; }
    void Skip() {
        // Lines are counted only here, so whitespace between tokens has to pass through Skip, or
        // all later line numbers would fall behind.
        while (i_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[i_]))) {
            if (t_[i_] == '\n') ++line_;
            ++i_;
        }
    }
    bool String(std::string& out) {
        // Expects i_ on the opening quote. Escapes are not decoded; keeping the character after
        // the backslash is enough to step over an escaped quote and find the real end. False means
        // that the text ended inside the string.
        ++i_;
        while (i_ < t_.size()) {
            char c = t_[i_++];
            if (c == '\\') {
                if (i_ < t_.size()) out += t_[i_++];
            } else if (c == '"') {
                return true;
            } else {
                out += c;
            }
        }
        return false;
    }
    // Reads one value at i_ and records the line of everything inside it, calling itself for
    // members and elements. It follows the structure without judging it. At the first thing it
    // cannot follow, false goes all the way up and the scan stops, but the lines recorded until
    // then stay usable.
    bool Value(const std::string& path) {
        Skip();
        const char c = Peek();
        if (c == '{' || c == '[') {
            const bool object = c == '{';
            ++i_;
            Skip();
            // An empty object or list must be caught here, because the loop below expects at least
            // one entry.
            if (Peek() == (object ? '}' : ']')) return ++i_, true;
            for (size_t n = 0;; ++n) {
                Skip();
                std::string at;
                // Taken before the key is read, so a member is placed at its key even if its value
                // starts further down.
                const int line = line_;
                if (object) {
                    std::string key;
                    if (Peek() != '"' || !String(key)) return false;
                    Skip();
                    if (Peek() != ':') return false;
                    ++i_;
                    at = path.empty() ? key : path + "." + key;
                } else {
                    at = fmt::format("{}[{}]", path, n);
                }
                // emplace keeps the first line when a key occurs twice in one object. It also runs
                // before the value is read, so a record with a broken inside still has its own
                // line.
                lines_.emplace(at, object ? line : (Skip(), line_));
                if (!Value(at)) return false;
                Skip();
                if (Peek() == ',') {
                    ++i_;
                    continue;
                }
                if (Peek() == (object ? '}' : ']')) return ++i_, true;
                return false;
            }
        }
        if (c == '"') {
            std::string ignored;
            return String(ignored);
        }
        while (i_ < t_.size() && !std::strchr(",]} \t\r\n", t_[i_])) ++i_;
        // Numbers, true, false and null are stepped over without a check; only the end of the text
        // counts as having no value.
        return c != '\0';
    }

    std::string_view t_;
    size_t i_ = 0;
    int line_ = 1;
    std::map<std::string, int> lines_;
};

std::string ReadText(const fs::path& file) {
    // A file that cannot be opened gives an empty string, the same as an empty file. Binary mode
    // keeps the bytes, line ends included, as they are.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    return text.str();
}

// The unit types a battle knows, by the names its rules use.
constexpr const auto& kUnitTypes = ServerDataUnitStat::kUnitCategories;
// What the game itself draws on: random mode's unit database and heroes, the daily levels' objects.
constexpr int kRandomModeUnits[] = {101, 201, 103, 203, 205, 401, 501, 505, 105, 301, 405, 503, 303, 305, 403, 602, 608, 606};
// Every mission identifier that some event counts.
constexpr int kMissionIDs[] = {100, 101, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 300, 301,
                               302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 400, 401, 402, 403, 404, 405, 500};
// Both limits serve CheckStageText: the first is the least size of a tile map that is not empty,
// the second the highest unit limit a stage may set.
constexpr int kDeploymentTiles = 30;
constexpr int kMaxUnitLimit = 16;

std::optional<size_t> UnitTypeIndex(std::string_view category) {
    // The index found here equals the value of UnitStat::unitType, whose order the category names
    // share, so callers may compare it with ranges of types. Letter case is ignored.
    for (size_t i = 0; i < kUnitTypes.size(); ++i)
        if (LowerCase(kUnitTypes[i]) == LowerCase(category)) return i;
    return std::nullopt;
}

// Checks one loaded table set against itself and the package's other files.
class TableChecker {
public:
    TableChecker(const fs::path& dir, const TableSet& tables, std::vector<ContentFault>& faults)
        : dir_(dir), t_(tables), faults_(faults) {
        // emplace below keeps the first record of a repeated identifier, in line with the fault
        // texts that say the first record wins. units_ points into the table set, which must
        // therefore outlive the checker.
        catalog_ = Catalog::Build(dir);
        for (const CatalogEntry& e : catalog_->entries()) keys_.insert(e.key);
        if (t_.inputServerDataUnitStat)
            for (const auto& u : t_.inputServerDataUnitStat->unitStatList) units_.emplace(u.unitID, &u);
        if (t_.inputServerDataLootBox)
            for (const auto& b : t_.inputServerDataLootBox->boxList) boxes_.insert(b.boxID);
    }

    void Run() {
        // A checker uses its own table without asking, so the test here is what protects it from a
        // null pointer. Other tables it looks into are tested inside it, so one absent table does
        // not raise a fault for each reference to it.
        if (t_.inputServerDataUnitStat) CheckUnits();
        if (t_.inputServerDataSkillData) CheckSkills();
        if (t_.inputServerDataUnitLvEconRequirement) CheckUpgrades();
        if (t_.inputServerDataBuildingLvEconRequirement) CheckBuildings();
        if (t_.inputServerDataLootBox) CheckLootBoxes();
        if (t_.inputServerDataMission) CheckMissions();
        if (t_.inputServerDataShop) CheckShop();
        if (t_.inputServerDataDailyLoginReward) CheckLogin();
        if (t_.inputServerDataAlbum) CheckAlbum();
        if (t_.inputServerDataSpriteData) CheckSprites();
        if (t_.inputServerDataStageData) CheckStages();
        if (t_.inputServerDataUnitStat) CheckUnitTemplates();
        if (t_.inputServerDataUnitStat) CheckStarterAlbum();
    }

private:
    static std::string File(const char* table) { return std::string("server_data/") + table; }

    // `place` is the loader's style, "boxList[2] (boxID 7).itemPools[0]"; its line comes from the file.
    void Fault(const std::string& file, const std::string& place, const std::string& cause) {
        // A file is scanned for lines at its first fault and the scan is kept, so a file without
        // faults costs nothing and one with many is scanned once.
        auto it = lines_.find(file);
        if (it == lines_.end()) it = lines_.emplace(file, std::make_unique<JsonLines>(ReadText(dir_ / file))).first;
        // PathOf brings the place into the form JsonLines stores, while the message keeps the full
        // place with its identifier. An empty place stands for the whole file.
        faults_.push_back({file, it->second->LineOf(TableReader::PathOf(place)), place.empty() ? cause : place + ": " + cause});
    }
    // For faults whose line is already known, as in stage texts, or 0 where something is absent
    // and no line can show it.
    void LineFault(const std::string& file, int line, const std::string& cause) { faults_.push_back({file, line, cause}); }

    static std::string Place(const std::string& list, size_t index, std::string_view key, const std::string& value) {
        return fmt::format("{}[{}] ({} {})", list, index, key, value);
    }

    const ServerDataUnitStat::unitStatStruct* Unit(int id) const {
        auto it = units_.find(id);
        return it == units_.end() ? nullptr : it->second;
    }
    // Collectable means an identifier from 100 to 699 that the unit table lists. Without that
    // table the answer is false for each unit, so callers that would raise a fault from it test
    // the table first.
    bool IsCollectable(int id) const { return id >= 100 && id < 700 && Unit(id); }
    bool Box(int id) const { return boxes_.count(id) > 0; }

    void CheckItem(const std::string& file, const std::string& place, const DefinitionManager::Item& item) {
        // An empty slot needs neither a count nor a unit, so it leaves before both tests.
        if (item.itemType == ItemType::Nothing) return;
        if (item.itemCount <= 0) Fault(file, place + ".itemCount", fmt::format("an item of {} is nothing", item.itemCount));
        if (item.itemType == ItemType::Fragment && t_.inputServerDataUnitStat && !IsCollectable(item.fragID))
            Fault(file, place + ".fragID", fmt::format("fragments of unit {}, which is not a collectable unit of {}",
                                                       item.fragID, kUnitStatTableFile));
    }
    void CheckBoxRef(const std::string& file, const std::string& place, int boxID, bool noneAllowed) {
        // -1 stands for no box where the caller allows it, as the missions do. Shop and login
        // rewards pass false, so a -1 there is a fault like any unknown box.
        if (!t_.inputServerDataLootBox || (noneAllowed && boxID == -1) || Box(boxID)) return;
        Fault(file, place, fmt::format("loot box {} is not in {}", boxID, kLootBoxTableFile));
    }
    void CheckSpriteKey(const std::string& file, const std::string& place, const std::string& key) {
        if (key.empty()) return Fault(file, place, "no sprite key");
        // Sprite keys name files under sprites/ once the package ships any.
        const bool shipsSprites = std::any_of(keys_.begin(), keys_.end(), [](const std::string& k) {
            return k.rfind("sprites/", 0) == 0;
        });
        // Catalog keys of sprites carry their folder: the sprite key "coin" is looked up as
        // "sprites/coin". Template keys, by contrast, are compared without one.
        if (shipsSprites && !keys_.count("sprites/" + key))
            Fault(file, place, fmt::format("sprite \"{}\" is not in the package (sprites/{})", key, key));
    }

    void CheckUnits() {
        const std::string file = File(kUnitStatTableFile);
        const auto& list = t_.inputServerDataUnitStat->unitStatList;
        std::map<int, size_t> seen;
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& u = list[i];
            const std::string place = Place("unitStatList", i, "unitID", std::to_string(u.unitID));
            if (!seen.emplace(u.unitID, i).second) {
                // The rest of a repeated record is not examined, because lookups by identifier
                // reach only the first.
                Fault(file, place, fmt::format("unit {} is listed twice; the first record wins", u.unitID));
                continue;
            }
            auto type = UnitTypeIndex(u.unitCategory);
            if (!type) {
                Fault(file, place + ".unitCategory", fmt::format("unknown unit category \"{}\"", u.unitCategory));
            } else {
                // The hundreds fix the category: 101 gives 1 and so index 0, 8xx may be index 7 or
                // 8, and 9xx only 9. Other identifiers leave the list empty and may have any known
                // category.
                const int hundreds = u.unitID / 100;
                std::vector<size_t> allowed;
                if (hundreds >= 1 && hundreds <= 7) allowed = {size_t(hundreds - 1)};
                else if (hundreds == 8) allowed = {7, 8};
                else if (hundreds == 9) allowed = {9};
                if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), *type) == allowed.end())
                    Fault(file, place + ".unitCategory",
                          fmt::format("a unit {}xx is a {}, not a {}", hundreds, kUnitTypes[allowed.front()],
                                      u.unitCategory));
            }
            if (u.groupSize < 1) Fault(file, place + ".groupSize", "a squad needs at least one soldier");
            if (u.hp <= 0) Fault(file, place + ".hp", "a unit needs lives above 0");
            // Only collectable units must have a rarity with upgrade costs. A unit outside that
            // range may carry a rarity the upgrade table does not know.
            if (IsCollectable(u.unitID) && t_.inputServerDataUnitLvEconRequirement) {
                bool found = false;
                for (const auto& r : t_.inputServerDataUnitLvEconRequirement->unitLvEconRequirementList)
                    found = found || LowerCase(r.unitRarity) == LowerCase(u.unitRarity);
                if (!found)
                    Fault(file, place + ".unitRarity",
                          fmt::format("rarity \"{}\" has no upgrade costs in {}", u.unitRarity,
                                      kUnitLvEconRequirementTableFile));
            }
            if (t_.inputServerDataSkillData) {
                const auto& skills = *t_.inputServerDataSkillData;
                // Generic because it serves both the active and the passive list. The inner
                // parameter hides the outer list of units.
                auto has = [](const auto& list, int id) {
                    return std::any_of(list.begin(), list.end(), [&](const auto& s) { return s.skillID == id; });
                };
                auto slot = [&](const char* member, int id, bool used, bool active) {
                    // An unused slot may hold 0. Any other number is looked up even if the slot is
                    // unused, and the fault text then suggests 0.
                    if (!used && id == 0) return;
                    if (!has(active ? skills.activeSkillDataList : skills.passiveSkillDataList, id))
                        Fault(file, place + "." + member,
                              fmt::format("{} skill {} is not in {}{}", active ? "active" : "passive", id,
                                          kSkillDataTableFile, used ? "" : " (unused at this skill count: use 0)"));
                };
                // Slots come into use one by one with skillCount: 1 uses the first passive, 2 both
                // passives, 3 the active skill too. With skillCount 1, a skillPassive_2ID of 0
                // passes, while a 55 that the skill table lacks is a fault.
                slot("skillActiveID", u.skillActiveID, u.skillCount >= 3, true);
                slot("skillPassive_1ID", u.skillPassive_1ID, u.skillCount >= 1, false);
                slot("skillPassive_2ID", u.skillPassive_2ID, u.skillCount >= 2, false);
            }
        }
        for (int id : kRandomModeUnits)
            if (!Unit(id)) LineFault(file, 0, fmt::format("unit {} is missing: random mode fields it", id));
        for (int id : ServerDataUnitStat::kDailyObjectIDs)
            if (!Unit(id)) LineFault(file, 0, fmt::format("unit {} is missing: the daily levels use it", id));
    }

    void CheckSkills() {
        const std::string file = File(kSkillDataTableFile);
        auto unique = [&](const char* listName, const auto& list) {
            // Each call has a set of its own, so one number may serve both as an active and as a
            // passive skill; within a list it must be unique.
            std::set<int> seen;
            for (size_t i = 0; i < list.size(); ++i)
                if (!seen.insert(list[i].skillID).second)
                    Fault(file, Place(listName, i, "skillID", std::to_string(list[i].skillID)),
                          fmt::format("skill {} is listed twice; the first record wins", list[i].skillID));
        };
        unique("activeSkillDataList", t_.inputServerDataSkillData->activeSkillDataList);
        unique("passiveSkillDataList", t_.inputServerDataSkillData->passiveSkillDataList);
    }

    // The level cap of a building, 0 when the table lacks it.
    int BuildingCap(int id) const {
        if (!t_.inputServerDataBuildingLvEconRequirement) return 0;
        // One entry of playerLevelRequirement stands for one level, so the length is the cap: 10
        // entries allow level 10. A building listed without entries looks the same as a missing
        // one.
        for (const auto& b : t_.inputServerDataBuildingLvEconRequirement->buildingLvRequirementDataList)
            if (b.buildingID == id) return int(b.playerLevelRequirement.size());
        return 0;
    }

    void CheckUpgrades() {
        const std::string file = File(kUnitLvEconRequirementTableFile);
        const auto& list = t_.inputServerDataUnitLvEconRequirement->unitLvEconRequirementList;
        std::set<std::string> seen;
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& r = list[i];
            const std::string place = Place("unitLvEconRequirementList", i, "unitRarity", r.unitRarity);
            // Compared in lower case, as the other rarity comparisons are, so "SR" after "sr"
            // counts as a repeat.
            if (!seen.insert(LowerCase(r.unitRarity)).second)
                Fault(file, place, fmt::format("rarity \"{}\" is listed twice; the first record wins", r.unitRarity));
            if (r.coinRequirement.size() != r.fragmentRequirement.size() ||
                r.buildingLevelRequirement.size() != r.fragmentRequirement.size())
                Fault(file, place, "fragment, coin and building lists need one entry per level each");
            // Caps can be compared only with both tables at hand. The length check above needs
            // neither, so it comes first.
            if (!t_.inputServerDataBuildingLvEconRequirement || !t_.inputServerDataUnitStat) continue;
            // The highest building level asked of a unit of this rarity, against the cap of its category's building.
            for (size_t level = 0; level < r.buildingLevelRequirement.size(); ++level) {
                const int needed = r.buildingLevelRequirement[level];
                for (const auto& [category, building] : ServerDataUnitLvEconRequirement::kGatingBuildings) {
                    bool used = false;
                    // A building matters only if some collectable unit has both its category and
                    // this rarity; otherwise no unit in the table is held back by it. The gating
                    // categories are compared as they stand, so they have to be written in lower
                    // case.
                    for (const auto& [id, u] : units_)
                        used = used || (IsCollectable(id) && LowerCase(u->unitCategory) == category &&
                                        LowerCase(u->unitRarity) == LowerCase(r.unitRarity));
                    const int cap = BuildingCap(building);
                    // Needing level 12 from a building capped at 10 is a fault. A cap of 0 means
                    // that the building has no levels listed, which is left to CheckBuildings. The
                    // break ends only the loop over buildings, so each level gives at most one
                    // fault.
                    if (used && cap > 0 && needed > cap) {
                        Fault(file, fmt::format("{}.buildingLevelRequirement[{}]", place, level),
                              fmt::format("needs building {} at level {}, above its cap {}", building, needed, cap));
                        break;
                    }
                }
            }
        }
    }

    void CheckBuildings() {
        const std::string file = File(kBuildingLvEconRequirementTableFile);
        const auto& list = t_.inputServerDataBuildingLvEconRequirement->buildingLvRequirementDataList;
        // Building 0 is the base, and its cap bounds what the other buildings may ask of it. It is
        // 0 if the base is missing, and then a requirement above 0 is reported too.
        const int baseCap = BuildingCap(0);
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& b = list[i];
            const std::string place = Place("buildingLvRequirementDataList", i, "buildingID", std::to_string(b.buildingID));
            if (b.buildingID != int(i))
                Fault(file, place + ".buildingID", fmt::format("a building's identifier is its index, {}", i));
            const size_t cap = b.playerLevelRequirement.size();
            // A list may be longer than the cap but not shorter: at cap 10, a levelUpMins of 9
            // entries leaves one level without its value.
            auto atLeast = [&](const char* member, size_t size) {
                if (size < cap)
                    Fault(file, place + "." + member,
                          fmt::format("has {} entries; the building's {} levels need {}", size, cap, cap));
            };
            atLeast("coinRequirement", b.coinRequirement.size());
            atLeast("baseLevelRequirement", b.baseLevelRequirement.size());
            atLeast("levelUpMins", b.levelUpMins.size());
            atLeast("buildingDesc", b.buildingDesc.size());
            atLeast("buildingUsage", b.buildingUsage.size());
            for (size_t c = 0; c < b.compatibleUnitCategory.size(); ++c)
                if (!UnitTypeIndex(b.compatibleUnitCategory[c]))
                    Fault(file, fmt::format("{}.compatibleUnitCategory[{}]", place, c),
                          fmt::format("unknown unit category \"{}\"", b.compatibleUnitCategory[c]));
            // The base itself is left out of this test. The break reports only the first level
            // above the cap, since one fault per building is enough to find the list.
            for (size_t l = 0; l < b.baseLevelRequirement.size() && b.buildingID != 0; ++l)
                if (b.baseLevelRequirement[l] > baseCap) {
                    Fault(file, fmt::format("{}.baseLevelRequirement[{}]", place, l),
                          fmt::format("needs the base at level {}, above its cap {}", b.baseLevelRequirement[l], baseCap));
                    break;
                }
        }
        // Each gating building must exist and have levels, except the one for siege, which may be
        // absent.
        for (const auto& [category, building] : ServerDataUnitLvEconRequirement::kGatingBuildings)
            if (!BuildingCap(building) && category != "siege")
                LineFault(file, 0, fmt::format("building {} is missing: {} upgrades need it", building, category));
        if (!BuildingCap(0)) LineFault(file, 0, "building 0 (the base) is missing");
    }

    std::set<int> GachaBoxes() const {
        std::set<int> out;
        if (const auto* shop = t_.inputServerDataShop.get()) {
            // Event boxes join only while their event is active, so the box of an inactive event
            // follows the rules of ordinary boxes. Without a shop table the set is empty and no
            // box is treated as a gacha box.
            out = {shop->normalGacha_LootBoxID, shop->premiumGacha_LootBoxID};
            if (shop->activeEventGacha_0) out.insert(shop->eventGacha_0_LootBoxID);
            if (shop->activeEventGacha_1) out.insert(shop->eventGacha_1_LootBoxID);
        }
        return out;
    }

    void CheckLootBoxes() {
        const std::string file = File(kLootBoxTableFile);
        const auto& list = t_.inputServerDataLootBox->boxList;
        const std::set<int> gacha = GachaBoxes();
        std::set<int> seen;
        for (size_t b = 0; b < list.size(); ++b) {
            const auto& box = list[b];
            const std::string place = Place("boxList", b, "boxID", std::to_string(box.boxID));
            if (!seen.insert(box.boxID).second)
                Fault(file, place, fmt::format("loot box {} is listed twice; the first record wins", box.boxID));
            for (size_t p = 0; p < box.itemPools.size(); ++p) {
                const std::string poolPlace = fmt::format("{}.itemPools[{}]", place, p);
                float sum = 0.0f;  // summed as the draw sums them
                for (size_t e = 0; e < box.itemPools[p].poolItems.size(); ++e) {
                    const auto& entry = box.itemPools[p].poolItems[e];
                    sum += entry.itemChance;
                    const std::string entryPlace = fmt::format("{}.poolItems[{}].item", poolPlace, e);
                    CheckItem(file, entryPlace, entry.item);
                    // The type rule binds gacha boxes alone; an empty slot in one is reported as
                    // well, since it is not a fragment either.
                    if (gacha.count(box.boxID) && entry.item.itemType != ItemType::Fragment)
                        Fault(file, entryPlace + ".itemType", "a gacha box may only hold unit fragments");
                }
                // Compared exactly and in float, in list order, because rounding matters here: ten
                // entries of 0.1 add up to 1.0000001 and are reported. In another box the same sum
                // passes, as its bound allows 1e-6 more, and a sum below 1 is no fault there. An
                // empty pool in a gacha box sums to 0 and is reported.
                if (gacha.count(box.boxID) && sum != 1.0f)
                    Fault(file, poolPlace,
                          fmt::format("a gacha pool's chances add up to {}, not exactly 1: a paid draw can come back empty",
                                      sum));
                else if (sum > 1.0f + 1e-6f)
                    Fault(file, poolPlace, fmt::format("chances add up to {}, above 1: later entries lose the excess", sum));
            }
        }
    }

    void CheckMissions() {
        const std::string file = File(kMissionTableFile);
        const auto& m = *t_.inputServerDataMission;
        // One set serves all five lists, so an identifier must be unique across them, and the last
        // loop finds a mission whichever list holds it.
        std::set<int> seen;
        auto list = [&](const char* name, const std::vector<ServerDataMission::missionStruct>& missions) {
            for (size_t i = 0; i < missions.size(); ++i) {
                const auto& r = missions[i];
                const std::string place = Place(name, i, "missionID", std::to_string(r.missionID));
                if (!seen.insert(r.missionID).second)
                    Fault(file, place, fmt::format("mission {} is listed twice; the first record wins", r.missionID));
                if (r.eventRequired <= 0) Fault(file, place + ".eventRequired", "a mission needs at least one event");
                CheckBoxRef(file, place + ".lootBoxID", r.lootBoxID, true);
            }
        };
        list("missionLists_Fix", m.missionLists_Fix);
        list("missionLists_A", m.missionLists_A);
        list("missionLists_B", m.missionLists_B);
        list("missionLists_C", m.missionLists_C);
        list("missionLists_System", m.missionLists_System);
        for (int id : kMissionIDs)
            if (!seen.count(id)) LineFault(file, 0, fmt::format("mission {} is missing: the game counts its event", id));
    }

    void CheckShop() {
        const std::string file = File(kShopTableFile);
        const auto& s = *t_.inputServerDataShop;
        CheckBoxRef(file, "inGameCurrencyPack_LootBoxID", s.inGameCurrencyPack_LootBoxID, false);
        CheckBoxRef(file, "normalGacha_LootBoxID", s.normalGacha_LootBoxID, false);
        CheckBoxRef(file, "premiumGacha_LootBoxID", s.premiumGacha_LootBoxID, false);
        // The box and sprites of an event are checked only while its flag is set, so an inactive
        // event may keep unfinished fields.
        if (s.activeEventGacha_0) {
            CheckBoxRef(file, "eventGacha_0_LootBoxID", s.eventGacha_0_LootBoxID, false);
            CheckSpriteKey(file, "eventGacha_0_sprite", s.eventGacha_0_sprite);
            CheckSpriteKey(file, "eventGacha_0_Navsprite", s.eventGacha_0_Navsprite);
        }
        if (s.activeEventGacha_1) {
            CheckBoxRef(file, "eventGacha_1_LootBoxID", s.eventGacha_1_LootBoxID, false);
            CheckSpriteKey(file, "eventGacha_1_sprite", s.eventGacha_1_sprite);
            CheckSpriteKey(file, "eventGacha_1_Navsprite", s.eventGacha_1_Navsprite);
        }
        for (size_t i = 0; i < s.iapProductList.size(); ++i) {
            const auto& p = s.iapProductList[i];
            const std::string place = Place("iapProductList", i, "productID", p.productID);
            if (p.productItemList.empty()) Fault(file, place + ".productItemList", "a product must grant something");
            for (size_t k = 0; k < p.productItemList.size(); ++k)
                CheckItem(file, fmt::format("{}.productItemList[{}]", place, k), p.productItemList[k]);
        }
        for (size_t i = 0; i < s.iapPackInfoList.size(); ++i) {
            const auto& pack = s.iapPackInfoList[i];
            const std::string place = Place("iapPackInfoList", i, "productID", pack.productID);
            // A pack on display needs a product with the same productID, compared letter by
            // letter. The reverse is not asked: a product may exist without a pack.
            const bool sold = std::any_of(s.iapProductList.begin(), s.iapProductList.end(),
                                          [&](const auto& p) { return p.productID == pack.productID; });
            if (!sold) Fault(file, place, fmt::format("product \"{}\" is not in iapProductList", pack.productID));
            CheckSpriteKey(file, place + ".productSprite", pack.productSprite);
        }
        // The highest rarity number among collectable units; a rarity that is not a number counts
        // as 0. With units up to rarity 5, both fragment lists below need at least 5 entries.
        // Without a unit table the result is 0 and nothing is asked.
        int topRarity = 0;
        for (const auto& [id, u] : units_)
            if (IsCollectable(id)) topRarity = std::max(topRarity, ParseInt(u->unitRarity).value_or(0));
        auto rarities = [&](const char* member, size_t size) {
            if (size < size_t(topRarity))
                Fault(file, member, fmt::format("has {} entries; units go up to rarity {}", size, topRarity));
        };
        rarities("normalRarityAdditionalCommonFrag", s.normalRarityAdditionalCommonFrag.size());
        rarities("premiumRarityAdditionalCommonFrag", s.premiumRarityAdditionalCommonFrag.size());
    }

    void CheckLogin() {
        const std::string file = File(kDailyLoginRewardTableFile);
        const auto& d = *t_.inputServerDataDailyLoginReward;
        // Only which days and weeks occur is kept, to find the gaps at the end.
        std::set<int> days, weeks;
        for (size_t i = 0; i < d.dailyLoginRewardList.size(); ++i) {
            const auto& day = d.dailyLoginRewardList[i];
            const std::string place = Place("dailyLoginRewardList", i, "dayNumber", std::to_string(day.dayNumber));
            days.insert(day.dayNumber);
            if (day.rewardItemList.empty()) Fault(file, place + ".rewardItemList", "a login day must give something");
            for (size_t k = 0; k < day.rewardItemList.size(); ++k)
                CheckItem(file, fmt::format("{}.rewardItemList[{}]", place, k), day.rewardItemList[k]);
        }
        for (size_t i = 0; i < d.dailyLoginDay7RewardList.size(); ++i) {
            const auto& week = d.dailyLoginDay7RewardList[i];
            weeks.insert(week.weekNumber);
            CheckBoxRef(file, Place("dailyLoginDay7RewardList", i, "weekNumber", std::to_string(week.weekNumber)) + ".lootBoxID",
                        week.lootBoxID, false);
        }
        // Days count from 0, and the last day of the week is left out because its reward comes
        // from the weekly boxes: in a week of seven, 0 to 5 are required here.
        for (int day = 0; day < ServerDataDailyLoginReward::kDaysPerWeek - 1; ++day)
            if (!days.count(day)) LineFault(file, 0, fmt::format("login day index {} has no reward", day));
        for (int week = 0; week < ServerDataDailyLoginReward::kWeeksPerCycle; ++week)
            if (!weeks.count(week)) LineFault(file, 0, fmt::format("login week index {} has no seventh-day box", week));
    }

    void CheckAlbum() {
        const std::string file = File(kAlbumTableFile);
        const auto& list = t_.inputServerDataAlbum->unitAlbumDataList;
        std::set<int> listed;
        for (size_t i = 0; i < list.size(); ++i) {
            // Noted even if the unit turns out wrong. The loop after this one looks the other way,
            // from the unit table to the album, so together they demand that both hold the same
            // collectable units.
            listed.insert(list[i].unitID);
            if (t_.inputServerDataUnitStat && !IsCollectable(list[i].unitID))
                Fault(file, Place("unitAlbumDataList", i, "unitID", std::to_string(list[i].unitID)),
                      fmt::format("unit {} is not a collectable unit of {}", list[i].unitID, kUnitStatTableFile));
        }
        for (const auto& [id, u] : units_)
            if (IsCollectable(id) && !listed.count(id))
                LineFault(file, 0, fmt::format("collectable unit {} has no album record", id));
    }

    void CheckSprites() {
        const std::string file = File(kSpriteDataTableFile);
        const auto& s = *t_.inputServerDataSpriteData;
        // One rule for three lists: placeholder says whether the list may hold the placeholder
        // entry, and needs picks the units that must have an image.
        auto list = [&](const char* name, const std::vector<ServerDataSpriteData::spriteStruct>& sprites,
                        bool placeholder, auto&& needs) {
            std::set<int> listed;
            bool hasPlaceholder = false;
            for (size_t i = 0; i < sprites.size(); ++i) {
                const auto& e = sprites[i];
                const std::string place = Place(name, i, "targetID", std::to_string(e.targetID));
                listed.insert(e.targetID);
                if (placeholder && e.targetID == ServerDataSpriteData::kPlaceholderID) hasPlaceholder = true;
                else if (t_.inputServerDataUnitStat && !Unit(e.targetID))
                    Fault(file, place, fmt::format("unit {} is not in {}", e.targetID, kUnitStatTableFile));
                CheckSpriteKey(file, place + ".targetSprite", e.targetSprite);
            }
            // A placeholder covers units without an image, so gaps are looked for only when there
            // is none.
            if (hasPlaceholder) return;
            for (const auto& [id, u] : units_)
                if (needs(id, *u) && !listed.count(id))
                    LineFault(file, 0, fmt::format("{}: unit {} has no image{}", name, id,
                                                   placeholder ? " and there is no placeholder (targetID -1)" : ""));
        };
        // The first list wants an image for each unit, the second for collectable units, the third
        // for collectable heroes. The third takes no placeholder, so a -1 there is looked up as an
        // ordinary unit.
        list("unitSpriteList", s.unitSpriteList, true, [](int, const auto&) { return true; });
        list("fragmentSpriteList", s.fragmentSpriteList, true, [&](int id, const auto&) { return IsCollectable(id); });
        list("unitTriSpriteList", s.unitTriSpriteList, false,
             [&](int id, const auto& u) { return IsCollectable(id) && LowerCase(u.unitCategory) == "hero"; });
    }

    void CheckStages() {
        const std::string file = File(kStageDataTableFile);
        const auto& table = *t_.inputServerDataStageData;
        // The loader replaces each csvFile by the text; the names come from the file itself.
        std::vector<std::string> names;
        try {
            auto doc = nlohmann::json::parse(ReadText(dir_ / file));
            // at throws on a missing member and get on one that is not a string, so both end in
            // the catch below together with text that does not parse.
            for (const auto& e : doc.at("stageDataList")) names.push_back(e.at("csvFile").get<std::string>());
        } catch (const std::exception&) {
            return;  // the loader has reported it
        }
        std::set<int> seen;
        // Names and records are paired by index, which relies on the loader keeping the file's
        // order. The second bound protects names[i] if the file yields fewer names than the table
        // has records.
        for (size_t i = 0; i < table.stageDataList.size() && i < names.size(); ++i) {
            const auto& stage = table.stageDataList[i];
            const std::string place = Place("stageDataList", i, "stageNumber", std::to_string(stage.stageNumber));
            if (!seen.insert(stage.stageNumber).second)
                Fault(file, place, fmt::format("stage {} is listed twice; the first record wins", stage.stageNumber));
            // Faults inside a stage text are filed under that text's own path, not under the stage
            // table.
            CheckStageText("server_data/" + fs::path(names[i]).generic_string(), stage.csvFile);
        }
        if (table.mainStageCount != int(table.stageDataList.size()))
            Fault(file, "mainStageCount",
                  fmt::format("is {}, but the table lists {} stages", table.mainStageCount, table.stageDataList.size()));
        for (int stage = ServerDataStageData::kFirstStage; stage <= ServerDataStageData::kLastStage; ++stage)
            if (!seen.count(stage)) LineFault(file, 0, fmt::format("stage {} has no layout text", stage));
    }

    // A stage layout text: the game's reader finds the faults of shape and
    // number, the package's rules and cross-references come on top.
    void CheckStageText(const std::string& file, const std::string& text) {
        using L = StageLayout;
        using Kind = StageLayoutFault::Kind;
        // The reader gets these same lines, so the line and cell numbers in its faults fit the
        // cells split further down.
        std::vector<std::string> lines;
        for (std::string_view line : SplitCells(text, '\n')) lines.emplace_back(line);
        const StageLayout::Parsed parsed = StageLayout::Parse(lines);
        const StageLayout& s = parsed.layout;
        // The checks below reach lines by fixed numbers, so a text with too few of them must end
        // here.
        if (!parsed.faults.empty() && parsed.faults.front().kind == Kind::TooFewLines) {
            const StageLayoutFault& f = parsed.faults.front();
            LineFault(file, 0, fmt::format("has {} lines; a stage text needs at least {}", f.has, f.needs));
            return;
        }
        // The cells as written, to quote them.
        std::vector<std::vector<std::string_view>> cells;
        // The cells are views into lines, which must not change from here on.
        for (const std::string& line : lines) cells.push_back(SplitCells(line));
        // Nothing is checked here, so the caller must know that the cell exists, from shaped or
        // from its own loop bound.
        auto quoted = [&](size_t line, size_t cell) { return Trim(cells[line][cell]); };
        auto fault = [&](size_t line, const std::string& cause) { LineFault(file, int(line) + 1, cause); };
        // The reader's fault at the line (cell -1) or at one cell.
        auto at = [&](size_t line, int cell) -> const StageLayoutFault* {
            for (const StageLayoutFault& f : parsed.faults)
                if (f.line == int32_t(line) && f.cell == cell) return &f;
            return nullptr;
        };
        auto shaped = [&](size_t line, size_t needed, std::string_view what) {
            // Matches only if the reader asked for the same number of cells, so needed must equal
            // the reader's own figure. With another figure the shortage would go unreported, and
            // the cell accesses after it could run past the end. False tells the caller to leave
            // the line alone.
            const StageLayoutFault* f = at(line, -1);
            if (!f || f->kind != Kind::TooFewCells || f->needs != int32_t(needed)) return true;
            fault(line, fmt::format("{} needs at least {} cells, has {}", what, f->needs, f->has));
            return false;
        };

        std::set<std::string> gridTypes;
        for (size_t l = 0; l < size_t(L::kGridSize); ++l) {
            if (!shaped(l, L::kGridSize, "a grid line")) continue;
            for (size_t c = 0; c < size_t(L::kGridSize); ++c) {
                // Reported and skipped before unitArray is looked at, so the value left there for
                // an unreadable cell is not judged as a unit.
                if (at(l, int(c))) {
                    fault(l, fmt::format("cell {}: \"{}\" is not a unit identifier", c, quoted(l, c)));
                    continue;
                }
                const int id = s.unitArray[l][c];
                // 0 marks an empty cell. Without a unit table the identifiers cannot be judged,
                // and gridTypes stays empty.
                if (id == 0 || !t_.inputServerDataUnitStat) continue;
                const auto* u = Unit(id);
                // Categories are ordered, so one comparison with kGridCategories decides what a
                // grid may hold. Only units that pass enter gridTypes, which the key-target rule
                // needs below.
                auto type = u ? UnitTypeIndex(u->unitCategory) : std::nullopt;
                if (!u) fault(l, fmt::format("cell {}: unit {} is not in {}", c, id, kUnitStatTableFile));
                else if (!type || *type >= ServerDataUnitStat::kGridCategories)
                    fault(l, fmt::format("cell {}: unit {} is a {}; a stage grid holds swordsmen to siege engines only",
                                         c, id, u->unitCategory));
                else gridTypes.insert(LowerCase(u->unitCategory));
            }
        }
        // Measured in two steps: the line must first be long enough to hold the rule, and then,
        // for timer and killTarget, long enough for the extra cell. An eliminate line is not asked
        // for more.
        if (shaped(L::kRuleLine, L::kRuleCell + 1, "the rule line")) {
            const std::string& rule = s.gamerule;
            if (rule == "timer") {
                if (shaped(L::kRuleLine, L::kTimeCell + 1, "a timer rule line") &&
                    (at(L::kRuleLine, int(L::kTimeCell)) || s.time <= 0))
                    fault(L::kRuleLine, fmt::format("cell {}: time \"{}\" is not a whole number of seconds above 0",
                                                    L::kTimeCell, quoted(L::kRuleLine, L::kTimeCell)));
            } else if (rule == "killTarget") {
                if (shaped(L::kRuleLine, L::kTargetCell + 1, "a key-target rule line")) {
                    // The battle compares the name exactly, letter case included.
                    if (std::find(kUnitTypes.begin(), kUnitTypes.end(), s.target) == kUnitTypes.end())
                        fault(L::kRuleLine, fmt::format("cell {}: key target \"{}\" is not a unit type name",
                                                        L::kTargetCell, s.target));
                    else if (t_.inputServerDataUnitStat && !gridTypes.count(LowerCase(s.target)))
                        fault(L::kRuleLine, fmt::format("cell {}: no enemy on the grid is a {}; the battle would be "
                                                        "won at once", L::kTargetCell, s.target));
                }
            } else if (rule != "eliminate") {
                fault(L::kRuleLine,
                      fmt::format("cell {}: unknown rule \"{}\" (eliminate, killTarget or timer)", L::kRuleCell, rule));
            }
        }
        // Names and values run in step with the lines from kMaxCostLine on, both indexed by the
        // distance from it, so a line added to one must be added to the other. The three zeros
        // belong to the lines that hold text, whose number is not judged.
        static constexpr const char* kLineNames[] = {"maxCost", "unitBaseLevel", "map", "gameMode", "bgm_sound",
                                                     "chest_id", "bonus_coin", "bonus_EXP"};
        const int32_t values[] = {s.maxCost, s.unitBaseLevel, 0, 0, 0, s.chest_id, s.bonus_coin, s.bonus_EXP};
        for (size_t l = L::kMaxCostLine; l <= L::kBonusExpLine; ++l) {
            const char* name = kLineNames[l - L::kMaxCostLine];
            const int32_t v = values[l - L::kMaxCostLine];
            if (!shaped(l, L::kValueCell + 1, fmt::format("the {} line", name))) continue;
            const std::string_view cell = quoted(l, L::kValueCell);
            // Asked from the reader rather than from v, since a number alone does not show whether
            // its cell could be read.
            const bool unread = at(l, int(L::kValueCell)) != nullptr;
            const size_t c = L::kValueCell;
            if (l == L::kMaxCostLine || l == L::kUnitLevelLine) {
                if (unread || v < 1)
                    fault(l, fmt::format("cell {}: {} \"{}\" must be a whole number of at least 1", c, name, cell));
            } else if (l == L::kMapLine) {
                if (IsBlank(s.map)) fault(l, fmt::format("cell {}: no map", c));
                else CheckMap(file, int(l) + 1, s.map);
            } else if (l >= L::kChestLine && !cell.empty()) {
                // Empty chest and bonus cells have been let through by the condition above. A
                // chest of -1 means no box and any other number must be in the loot box table,
                // while a bonus only has to be 0 or more.
                if (unread) fault(l, fmt::format("cell {}: {} \"{}\" must be empty or a whole number", c, name, cell));
                else if (l == L::kChestLine && v != -1 && t_.inputServerDataLootBox && !Box(v))
                    fault(l, fmt::format("cell {}: loot box {} is not in {}", c, v, kLootBoxTableFile));
                else if (l > L::kChestLine && v < 0) fault(l, fmt::format("cell {}: {} {} is below 0", c, name, v));
            }
        }
        if (shaped(L::kUnitLimitLine, L::kUnitLimitCell + 1, "the unit limit line")) {
            // An empty cell sets no limit to check. The reader's fault is tested along with the
            // range, because the parsed count says nothing about a cell that could not be read.
            const std::string_view cell = quoted(L::kUnitLimitLine, L::kUnitLimitCell);
            if (!cell.empty() && (at(L::kUnitLimitLine, int(L::kUnitLimitCell)) || s.banUnitCount < 0 ||
                                  s.banUnitCount > kMaxUnitLimit))
                fault(L::kUnitLimitLine, fmt::format("cell {}: unit limit \"{}\" must be empty or 0 to {}",
                                                     L::kUnitLimitCell, cell, kMaxUnitLimit));
        }
        // The rarities that units in the table really have, to recognise a ban that could not hit
        // anything.
        std::set<std::string> rarities;
        for (const auto& [id, u] : units_) rarities.insert(LowerCase(u->unitRarity));
        for (size_t l = L::kBanIDLine; l <= L::kBanRarityLine; ++l) {
            if (!shaped(l, L::kFirstListCell, "a ban line")) continue;
            // Written as an addition because subtracting from the unsigned size would wrap round
            // on a line shorter than kUnreadListCells.
            for (size_t c = L::kFirstListCell; c + L::kUnreadListCells < cells[l].size(); ++c) {
                const std::string_view cell = quoted(l, c);
                if (cell.empty()) continue;
                // The parsed ban lists begin at the first list cell, so this offset turns a cell
                // number into its entry. Blank cells must keep their place in those lists for this
                // to hold.
                const size_t entry = c - L::kFirstListCell;
                if (l == L::kBanIDLine) {
                    const int id = s.banUnitID[entry];
                    if (at(l, int(c))) fault(l, fmt::format("cell {}: \"{}\" is not a unit identifier", c, cell));
                    else if (id != 0 && t_.inputServerDataUnitStat && !Unit(id))
                        fault(l, fmt::format("cell {}: unit {} is not in {}", c, id, kUnitStatTableFile));
                } else if (l == L::kBanCategoryLine && !UnitTypeIndex(s.banUnitCategoryName[entry])) {
                    fault(l, fmt::format("cell {}: unknown unit category \"{}\"", c, cell));
                } else if (l == L::kBanRarityLine && t_.inputServerDataUnitStat &&
                           !rarities.count(s.banUnitRarityName[entry])) {
                    fault(l, fmt::format("cell {}: no unit has rarity \"{}\"", c, cell));
                }
            }
        }
        // More entries than tiles are accepted: 0, 30 or 35 pass, 29 is a fault.
        const size_t tiles = s.allyFloorArry.size();
        if (tiles != 0 && tiles < size_t(kDeploymentTiles))
            fault(L::kFirstTileLine,
                  fmt::format("the tile map has {} entries; it needs none, or one for each of the {} deployment tiles "
                              "(the last cell of each line is not read)", tiles, kDeploymentTiles));
        // From here to the end of the text each line is taken as an override. One with a blank
        // unit cell is passed over before the full width is asked for, so it may be short.
        for (size_t l = L::kFirstOverrideLine; l < cells.size(); ++l) {
            if (!shaped(l, L::kOverrideUnitCell + 1,
                        "an override line (an empty last line counts: end the file after the last override)"))
                continue;
            if (IsBlank(cells[l][L::kOverrideUnitCell]) || !shaped(l, L::kOverrideCells, "an override line")) continue;
            // Parsed overrides carry the line they came from, because their position in the list
            // need not follow the text's lines. A line without one is not judged further.
            auto o = std::find_if(s.overrides.begin(), s.overrides.end(), [&](const auto& o) { return o.line == int32_t(l); });
            if (o == s.overrides.end()) continue;
            const size_t unitCell = L::kOverrideUnitCell, levelCell = L::kOverrideLevelCell;
            if (at(l, int(unitCell)))
                fault(l, fmt::format("cell {}: \"{}\" is not a unit identifier", unitCell, quoted(l, unitCell)));
            else if (t_.inputServerDataUnitStat && !Unit(o->unitID))
                fault(l, fmt::format("cell {}: unit {} is not in {}", unitCell, o->unitID, kUnitStatTableFile));
            if (at(l, int(levelCell)) || o->level < 1)
                fault(l, fmt::format("cell {}: level \"{}\" must be a whole number of at least 1", levelCell,
                                     quoted(l, levelCell)));
            const float multipliers[] = {o->hp, o->atk, o->def, o->atkSpd, o->moveSpd};
            // The multipliers stand in the order of their cells, starting at kFirstMultiplierCell.
            // The finite test also refuses infinity and NaN where the reader raised no fault.
            for (size_t i = 0; i < std::size(multipliers); ++i) {
                const size_t c = L::kFirstMultiplierCell + i;
                if (at(l, int(c)) || !std::isfinite(multipliers[i]))
                    fault(l, fmt::format("cell {}: multiplier \"{}\" is not a number", c, quoted(l, c)));
            }
        }
    }

    // Map scenes are checked once the package ships any.
    void CheckMap(const std::string& file, int line, const std::string& map) {
        // One pass answers both questions: whether the package has maps at all, and whether this
        // is one of them. Unlike the key target's name, the map's name is compared without regard
        // to letter case.
        bool shipsMaps = false, found = false;
        for (const CatalogEntry& e : catalogEntries()) {
            if (e.file.rfind("maps/", 0) != 0) continue;
            shipsMaps = true;
            found = found || LowerCase(e.key) == LowerCase(map);
        }
        if (shipsMaps && !found) LineFault(file, line, fmt::format("cell 7: map \"{}\" is not a map of the package (maps/)", map));
    }

    const std::vector<CatalogEntry>& catalogEntries() const { return catalog_->entries(); }

    // The new player's album may only hold collectable units of the unit table.
    void CheckStarterAlbum() {
        const std::string file = "config/initial_save/DataAlbum.json";
        const auto text = ReadText(dir_ / file);
        if (text.empty()) return;  // no starter album: the new-record defaults stand
        // Text that does not parse comes back as a discarded value, which is not an object, so the
        // test below covers broken JSON too.
        const auto json = nlohmann::json::parse(text, nullptr, false);
        if (!json.is_object() || !json.contains("unitData") || !json["unitData"].is_array())
            return LineFault(file, 1, "not an album record (an object with a \"unitData\" list)");
        const auto& list = json["unitData"];
        for (size_t i = 0; i < list.size(); ++i) {
            // An entry that is not an object, or has no unitID, becomes null here and fails the
            // whole-number test, so both cases end in the same fault.
            const auto& id = list[i].is_object() ? list[i].value("unitID", nlohmann::json()) : nlohmann::json();
            if (!id.is_number_integer()) {
                Fault(file, fmt::format("unitData[{}]", i), "no whole-number unitID");
                continue;
            }
            const int unit = id.get<int>();
            if (!IsCollectable(unit))
                Fault(file, fmt::format("unitData[{}].unitID", i),
                      fmt::format("unit {} is not a collectable unit of {}", unit, kUnitStatTableFile));
        }
    }

    // Unit templates: once the package ships any of a kind, every unit needs its own.
    void CheckUnitTemplates() {
        const std::string file = File(kUnitStatTableFile);
        const auto& list = t_.inputServerDataUnitStat->unitStatList;
        // A kind with no key in the catalog is not asked for. As soon as one Unit_ template
        // exists, each unit in the table needs its own, such as Unit_101 for unit 101; the same
        // goes for the other two kinds, each judged by itself.
        for (const char* kind : {"Unit_", "Squad_", "Model_"}) {
            const bool ships = std::any_of(keys_.begin(), keys_.end(), [&](const std::string& k) { return k.rfind(kind, 0) == 0; });
            if (!ships) continue;
            for (size_t i = 0; i < list.size(); ++i) {
                const int id = list[i].unitID;
                // Squads and display models exist for the player's units only.
                if (std::string_view(kind) != "Unit_" && !IsCollectable(id)) continue;
                const std::string key = fmt::format("{}{}", kind, id);
                if (!keys_.count(key))
                    Fault(file, Place("unitStatList", i, "unitID", std::to_string(id)),
                          fmt::format("no template {} in prefabs/", key));
            }
        }
    }

    // References, not copies: the folder, the tables and the fault list belong to the caller and
    // must outlive the checker.
    const fs::path& dir_;
    const TableSet& t_;
    std::vector<ContentFault>& faults_;
    std::set<std::string> keys_;
    std::map<int, const ServerDataUnitStat::unitStatStruct*> units_;
    std::set<int> boxes_;
    std::map<std::string, std::unique_ptr<JsonLines>> lines_;
    // Optional because the catalog is built only in the constructor's body; from then on it has a
    // value.
    std::optional<Catalog> catalog_;
};

// A loader fault of a table file, its line found from its place.
ContentFault LoaderFault(const fs::path& dir, const TableFault& t) {
    ContentFault f;
    f.file = "server_data/" + t.file;
    f.cause = t.place.empty() ? t.what : t.place + ": " + t.what;
    // A fault without a place brings its own line; for others the line is looked up by path in the
    // file. The file is read again for each such fault, separately from the scans that
    // TableChecker keeps.
    f.line = t.place.empty() ? t.line : JsonLines(ReadText(dir / f.file)).LineOf(TableReader::PathOf(t.place));
    return f;
}

} // namespace

void ContentValidator::CheckTables(std::vector<ContentFault>& faults) {
    const fs::path serverData = dir_ / "server_data";
    if (!fs::is_directory(serverData)) return;  // a package of templates only
    // Holds back log lines while the tables are loaded and checked, since what the loader found is
    // passed on through tables.faults.
    LogCapture quiet;
    const TableSet tables = LoadTables(serverData);
    // Errors first, then warnings.
    for (bool errors : {true, false})
        for (const TableFault& t : tables.faults)
            if (t.error == errors) faults.push_back(LoaderFault(dir_, t));
    // Tables that did load are checked even if others failed. The checker points into the table
    // set, which therefore has to live until Run returns.
    TableChecker(dir_, tables, faults).Run();
}

// ---------------------------------------------------------------- config

// A package with settings must carry the defeat advice, and the advice must load.
void ContentValidator::CheckConfig(std::vector<ContentFault>& faults) {
    if (!fs::is_directory(dir_ / "config")) return;  // a package without settings
    const std::string file(DefeatAdvice::kFile);
    if (!fs::exists(dir_ / file)) {
        faults.push_back({file, 0, "missing; the defeat panel needs its advice texts"});
        return;
    }
    const std::string text = ReadText(dir_ / file);
    const JsonLines lines(text);
    for (const DefeatAdvice::Fault& f : DefeatAdvice::Parse(text).faults)
        faults.push_back({file, f.line > 0 ? f.line : f.place.empty() ? 0 : lines.LineOf(f.place),
                          f.place.empty() ? f.cause : f.place + ": " + f.cause});
}

} // namespace korvath
