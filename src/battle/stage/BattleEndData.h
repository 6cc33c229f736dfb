#pragma once
// BattleEndData: the tally of one battle: its result, enemy kills and allied
// units fielded by unit type, charge hits and spear blocks, hero skill casts
// and the damage done to the daily targets. The battle's end hands the counts
// to the daily missions.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitNavigator;
class UnitStat;

class BattleEndData : public Behaviour {
public:
    static inline thread_local Ref<BattleEndData> instance;

    int32_t battleTime = 0;
    int32_t battleWin = 0;
    int32_t battleLose = 0;
    int32_t killEnemyUnit_All = 0;
    int32_t killEnemyUnit_Swordsman = 0;
    int32_t killEnemyUnit_Spearman = 0;
    int32_t killEnemyUnit_Rider = 0;
    int32_t killEnemyUnit_Archer = 0;
    int32_t killEnemyUnit_Shield = 0;
    int32_t killEnemyUnit_Hero = 0;
    int32_t useAllyUnit_Swordsman = 0;
    int32_t useAllyUnit_Spearman = 0;
    int32_t useAllyUnit_Rider = 0;
    int32_t useAllyUnit_Archer = 0;
    int32_t useAllyUnit_Shield = 0;
    int32_t useAllyUnit_Hero = 0;
    int32_t riderDash = 0;
    int32_t spearmanBlock = 0;
    int32_t heroUseSkill = 0;
    int32_t dailyCoin_damage = 0;
    int32_t dailyEXP_damage = 0;

    // The ally list as it stood at battle start.
    std::vector<Ref<UnitNavigator>> useAllyUnit_All;

    void Awake() override;

    void EnemyDead(UnitStat& unitStat);
    void AllyUse(const std::vector<Ref<UnitNavigator>>& unitNavigators);
    void BattleEnd(bool win);
    void RiderDashTime();
    void SpearmanBlockTime();
    void HeroUseSkill();
    // Both add the value truncated toward zero.
    void DailyCoin(float hp);
    void DailyEXP(float hp);
    // Reports the counters to the daily missions.
    void FinalProgress();

    // Every counter by name, in declaration order.
    std::vector<std::pair<std::string_view, int32_t>> Counters() const;

    static void Describe(auto&) {}
};

} // namespace korvath
