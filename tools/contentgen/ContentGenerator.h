#pragma once
// ContentGenerator: builds the default content package's server data (the
// twelve tables and the 85 stage texts), the units' templates and the catalog's dependency rules
// from the tuning tables, as files in memory, so that one run can write them
// or compare them with a package on disk. The same tuning gives the same bytes.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "JsonText.h"
#include "StageDesign.h"
#include "data/tables/ServerDataUnitStat.h"

namespace korvath::contentgen {

class ContentGenerator {
public:
    // Path relative to the package folder -> file contents.
    using Files = std::map<std::string, std::string>;

    // Empty with the reasons in errors() when the tuning is inconsistent.
    Files Generate();
    const std::vector<std::string>& errors() const { return errors_; }

    // Writes every file below `packageDir`; false (with a message on stderr) on a write error.
    static bool Write(const Files& files, const std::filesystem::path& packageDir);
    // The files of `packageDir` that differ from `files` or are missing, and
    // stage texts on disk that the generator no longer writes.
    static std::vector<std::string> Differences(const Files& files, const std::filesystem::path& packageDir);

private:
    void AddUnits();
    void AddSkills();
    void AddUnitUpgrades();
    void AddBuildings();
    void AddStages();
    void AddLootBoxes();
    void AddSprites();
    void AddAlbum();
    void AddMissions();
    void AddShop();
    void AddServerStatus();
    void AddDailyLogin();
    void AddDependencies();
    void AddUnitPrefabs();
    void AddEffectPrefabs();
    // Siege engines' parts and projectiles, and the map structures (after AddUnitPrefabs).
    void AddStructurePrefabs();
    // The volumes, skill areas, markers and cast effects the skills name.
    void AddSkillPrefabs();
    // A unit's skill components for its template: Hero and the active skill
    // for a hero, then one component per passive.
    JsonText::Json SkillComponents(const ServerDataUnitStat::unitStatStruct& u);
    void AddSpriteManagerPrefab();
    // The vector drawing of every sprite name the tables, the sprite manager and the HUD use.
    void AddSpriteDescriptors();
    // The part models of units, structures, projectiles and props, the units'
    // display models and the banner (before AddUnitPrefabs).
    void AddModels();

    std::vector<StageDesign> PlanStages() const;
    StageDesign PlanChapterStage(int stage) const;

    template <class Table>
    void AddTable(const char* fileName, const Table& table);

    Files files_;
    std::vector<std::string> errors_;
    std::vector<ServerDataUnitStat::unitStatStruct> units_;
};

} // namespace korvath::contentgen
