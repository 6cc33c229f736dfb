#pragma once
// GameRule: the referee of one battle. It keeps the living units of each side,
// evaluates the stage's rule every frame while the battle runs, sets the
// outcome flags and tells every unit when the battle starts and ends.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitNavigator;
class UnitStat;
class BattleFlow;
class LevelEditor;

class GameRule : public Behaviour {
public:
    static inline thread_local Ref<GameRule> instance;

    // The living units of each side.
    std::vector<Ref<UnitNavigator>> allyList;
    std::vector<Ref<UnitNavigator>> enemyList;
    int32_t allyUnitNumber = 0;
    int32_t enemyUnitNumber = 0;
    // The counts taken when the battle is armed.
    int32_t allyUnitMaxNumber = 0;
    int32_t enemyUnitMaxNumber = 0;
    // Under "killTarget": the unit type name of the key targets, and those not yet found dead.
    std::string targetType;
    std::vector<Ref<UnitStat>> targetGroupList;
    // Time limit and seconds left of the timed rules, in game time.
    int32_t maxTime = 0;
    float nowTime = 0;
    bool vectory = false;
    bool defeat = false;
    bool battleStarted = false;  // gates almost every battle behaviour
    bool dailyMode = false;      // the enemy list holds the daily targets and is not rebuilt
    bool tutorial = false;       // configured on the scene; adds the elimination check to every rule
    Ref<LevelEditor> levelEditor;
    Ref<BattleFlow> battleFlow;

    void Awake() override;
    void Start() override;
    void Update() override;

    // A unit died: drop it from its side's list and refresh both counts.
    void UnitGroupDead(UnitStat& unitStat);
    // Refills the lists from the army folders (the enemy list only outside daily mode).
    void UpdateUnitList();
    // Takes the counts (and the key targets) when the battle is armed.
    void UnitNumber();
    void BattleStart();
    void BattleEnded(bool isPlayerVictory);

    static void Describe(auto& f) { f("tutorial", &GameRule::tutorial); }

private:
    void EvaluateRule();
    void Victory();
    void Defeat();
    void RemoveDeadTargets();
    static void FillFromFolder(std::vector<Ref<UnitNavigator>>& list, GameObject* folder);
};

} // namespace korvath
