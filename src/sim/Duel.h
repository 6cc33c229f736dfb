#pragma once
// Duel: a headless battle between two armies given as squad lists, for
// designers tuning units and for the battle benchmark. It builds a battle
// scene on a map, places the player's squads on the deployment tiles and the
// enemy squads on the enemy grid, arms the rule and runs at the fixed frame.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "sim/DuelSpec.h"

namespace korvath {

class GameObject;
class GameRule;
class BattleEndData;
class UnitStat;

struct DuelOptions {
    std::vector<DuelSquad> allies;
    std::vector<DuelSquad> enemies;
    std::string rule = "eliminate";  // "eliminate", "killTarget" or "timer"
    std::string target = "Hero";     // the key targets' unit type under "killTarget"
    // The time limit under "timer"; under the other rules the battle time
    // after which the run stops undecided.
    int32_t time = 0;
    std::string map = "Map_a";
    HeroCast cast = HeroCast::None;
};

class Duel {
public:
    static constexpr int32_t kDefaultTimerLimit = 90;
    static constexpr int32_t kDefaultTimeCap = 300;
    static constexpr int kDeploymentTiles = 30;
    static constexpr int kEnemyGridSize = 18;

    explicit Duel(DuelOptions options);

    // Loads the tables and the save of the current world, adds the allied
    // units the album lacks and builds the scene with both armies. False with
    // the cause in `error` (an unknown unit, too many squads, a missing map).
    bool Setup(std::string& error);
    // Arms the rule and starts the battle (the start sequence's calls without its waits).
    void StartBattle();
    // Whether an outcome flag is set or the time cap has passed.
    bool Finished() const;
    // Steps fixed frames until Finished().
    void RunToEnd();

    double battleSeconds() const;
    // The `key: value` report of the run.
    std::string Report() const;
    // A digest of every unit's final position and lives.
    uint64_t Hash() const;
    // The same digest of the units under two folders of any battle.
    static uint64_t Hash(GameObject* allyFolder, GameObject* enemyFolder);

    // The report of any battle of the current world: the outcome from the
    // rule, the seconds, the survivors, the counters and the digest of the
    // units under the two folders.
    static std::string BattleReport(double battleSeconds, GameObject* allyFolder, GameObject* enemyFolder);

    // Sets up who casts in a battle of the current world: the "AutoSkill"
    // preference on (Auto) or off (None), and under None every hero below the
    // two folders is switched off. Returns the preference as it was (-1: not
    // set), for RestoreAutoSkill once the battle is over.
    static int32_t ApplyHeroCast(HeroCast cast, GameObject* allyFolder, GameObject* enemyFolder);
    static void RestoreAutoSkill(int32_t previous);

private:
    bool PlaceAllies(std::string& error);
    bool PlaceEnemies(std::string& error);
    // The HUD's hero skill cards, which the duel's heroes take as placement gives them.
    void AddSkillCards(GameObject& manager);
    void GiveSkillCards();
    static std::vector<UnitStat*> AllUnits(GameObject* allyFolder, GameObject* enemyFolder);

    DuelOptions options_;
    Ref<GameObject> allyFolder_;
    Ref<GameObject> enemyFolder_;
    Ref<GameObject> spawnPoint_;
    double startTime_ = -1;
    double endTime_ = -1;
    int32_t savedAutoSkill_ = -1;
    bool castApplied_ = false;
};

} // namespace korvath
