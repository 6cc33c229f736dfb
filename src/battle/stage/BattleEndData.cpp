/*
 * Gathers a battle's counters through small event calls and hands the mission ones to
 * MissionManager. EnemyDead and AllyUse sort units by type, BattleEnd records the result, and the
 * other event calls add to single counters. Nothing here resets a counter, so values build up for
 * the life of the component. FinalProgress sends what the counters hold at that moment, so
 * BattleEnd has to run before it for a win to reach mission 101.
 */
#include "battle/stage/BattleEndData.h"

#include <cmath>
#include <limits>

#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitStat.h"
#include "meta/MissionManager.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(BattleEndData);

namespace {

// Toward zero, held inside the counter's range (a non-number adds nothing).
int32_t TruncateToCounter(float value) {
    if (!std::isfinite(value)) return 0;
    // The cast below is undefined outside the int32_t range, so the limits are checked first, in
    // double, which holds both exactly: 3e9 becomes 2147483647 and -2.7 becomes -2.
    const double t = std::trunc(double(value));
    if (t >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (t <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return int32_t(t);
}

} // namespace

void BattleEndData::Awake() {
    // The first one awake keeps the slot; a second does not take it over while it is set.
    if (!instance) instance = this;
}

void BattleEndData::EnemyDead(UnitStat& unitStat) {
    ++killEnemyUnit_All;
    switch (unitStat.myType) {
    case UnitStat::unitType::Swordsman: ++killEnemyUnit_Swordsman; break;
    case UnitStat::unitType::Spearman: ++killEnemyUnit_Spearman; break;
    case UnitStat::unitType::Rider: ++killEnemyUnit_Rider; break;
    case UnitStat::unitType::Archer: ++killEnemyUnit_Archer; break;
    case UnitStat::unitType::Shield: ++killEnemyUnit_Shield; break;
    case UnitStat::unitType::Hero: ++killEnemyUnit_Hero; break;
    default: break;  // siege engines and the rest count only in the total
    }
}

void BattleEndData::AllyUse(const std::vector<Ref<UnitNavigator>>& unitNavigators) {
    // The stored list is replaced while the type counters only grow: a second call with the same 5
    // swordsmen would count 10.
    useAllyUnit_All = unitNavigators;
    for (const Ref<UnitNavigator>& navigator : unitNavigators) {
        UnitStat* stat = navigator ? navigator->GetComponent<UnitStat>() : nullptr;
        // Entries that are gone or have no UnitStat stay in the stored list but reach no type
        // counter.
        if (!stat) continue;
        switch (stat->myType) {
        case UnitStat::unitType::Swordsman: ++useAllyUnit_Swordsman; break;
        case UnitStat::unitType::Spearman: ++useAllyUnit_Spearman; break;
        case UnitStat::unitType::Rider: ++useAllyUnit_Rider; break;
        case UnitStat::unitType::Archer: ++useAllyUnit_Archer; break;
        case UnitStat::unitType::Shield: ++useAllyUnit_Shield; break;
        case UnitStat::unitType::Hero: ++useAllyUnit_Hero; break;
        default: break;
        }
    }
}

void BattleEndData::BattleEnd(bool win) {
    if (win) ++battleWin;
    else ++battleLose;
    // Counts finished battles, not seconds, whichever way they ended.
    ++battleTime;
}

void BattleEndData::RiderDashTime() { ++riderDash; }
void BattleEndData::SpearmanBlockTime() { ++spearmanBlock; }
void BattleEndData::HeroUseSkill() { ++heroUseSkill; }
void BattleEndData::DailyCoin(float hp) { dailyCoin_damage += TruncateToCounter(hp); }
void BattleEndData::DailyEXP(float hp) { dailyEXP_damage += TruncateToCounter(hp); }

void BattleEndData::FinalProgress() {
    MissionManager* missions = MissionManager::instance.get();
    if (!missions) return;
    // Two missions share each counter (differing only in target and reward); lower identifier first.
    const std::pair<int, int32_t> rows[] = {
        {101, battleWin},
        {201, killEnemyUnit_All},
        {202, killEnemyUnit_Swordsman}, {203, killEnemyUnit_Swordsman},
        {204, killEnemyUnit_Spearman},  {205, killEnemyUnit_Spearman},
        {206, killEnemyUnit_Rider},     {207, killEnemyUnit_Rider},
        {208, killEnemyUnit_Archer},    {209, killEnemyUnit_Archer},
        {210, killEnemyUnit_Shield},    {211, killEnemyUnit_Shield},
        {212, killEnemyUnit_Hero},      {213, killEnemyUnit_Hero},
        {300, useAllyUnit_Swordsman},   {301, useAllyUnit_Swordsman},
        {302, useAllyUnit_Spearman},    {303, useAllyUnit_Spearman},
        {304, useAllyUnit_Rider},       {305, useAllyUnit_Rider},
        {306, useAllyUnit_Archer},      {307, useAllyUnit_Archer},
        {308, useAllyUnit_Shield},      {309, useAllyUnit_Shield},
        {310, useAllyUnit_Hero},        {311, useAllyUnit_Hero},
        {400, spearmanBlock},           {401, spearmanBlock},
        {402, riderDash},               {403, riderDash},
        {404, heroUseSkill},            {405, heroUseSkill},
    };
    // Zero counts are sent too, and the counters keep their values, so a second call would send
    // the same totals again.
    for (const auto& [missionID, amount] : rows) missions->UpdateMissionProgress(missionID, amount);
}

// Copies the values as they stand; the names view string literals, so they outlive the result.
// useAllyUnit_All is left out because it is a list.
std::vector<std::pair<std::string_view, int32_t>> BattleEndData::Counters() const {
    return {
        {"battleTime", battleTime},
        {"battleWin", battleWin},
        {"battleLose", battleLose},
        {"killEnemyUnit_All", killEnemyUnit_All},
        {"killEnemyUnit_Swordsman", killEnemyUnit_Swordsman},
        {"killEnemyUnit_Spearman", killEnemyUnit_Spearman},
        {"killEnemyUnit_Rider", killEnemyUnit_Rider},
        {"killEnemyUnit_Archer", killEnemyUnit_Archer},
        {"killEnemyUnit_Shield", killEnemyUnit_Shield},
        {"killEnemyUnit_Hero", killEnemyUnit_Hero},
        {"useAllyUnit_Swordsman", useAllyUnit_Swordsman},
        {"useAllyUnit_Spearman", useAllyUnit_Spearman},
        {"useAllyUnit_Rider", useAllyUnit_Rider},
        {"useAllyUnit_Archer", useAllyUnit_Archer},
        {"useAllyUnit_Shield", useAllyUnit_Shield},
        {"useAllyUnit_Hero", useAllyUnit_Hero},
        {"riderDash", riderDash},
        {"spearmanBlock", spearmanBlock},
        {"heroUseSkill", heroUseSkill},
        {"dailyCoin_damage", dailyCoin_damage},
        {"dailyEXP_damage", dailyEXP_damage},
    };
}

} // namespace korvath
