/*
 * Holds what the passives share per stat kind: the arithmetic of a bonus on UnitStat, and the
 * lookup from a kind to the particle effect that announces it. Nothing is stored here; the bonus
 * is written straight into the unit's live fields and is not taken back, so callers decide how
 * often it applies.
 */
#include "battle/skills/PassiveStat.h"

#include "battle/units/UnitComponents.h"
#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitStat.h"

namespace korvath {

namespace {

using Effect = UnitList::EffectType;

// Prefers the reference kept in unitComponents and falls back on a component lookup. The result
// may be null, so both callers test it.
UnitNavigator* Navigator(UnitStat& stat) {
    if (stat.unitComponents && stat.unitComponents->unitNavigator) return stat.unitComponents->unitNavigator.get();
    return stat.GetComponent<UnitNavigator>();
}

} // namespace

std::string_view Name(StatKind e) {
    switch (e) {
    case StatKind::Attack: return "Attack";
    case StatKind::Defense: return "Defense";
    case StatKind::HP: return "HP";
    case StatKind::AttackSpeed: return "AttackSpeed";
    case StatKind::MovementSpeed: return "MovementSpeed";
    case StatKind::AttackRange: return "AttackRange";
    case StatKind::CriticalChance: return "CriticalChance";
    case StatKind::CriticalDamage: return "CriticalDamage";
    case StatKind::DamageReduction: return "DamageReduction";
    }
    return "";
}

// Percent kinds take their share from the temp fields, which stay unchanged here, and add it to
// the live ones. Repeated bonuses therefore add up without compounding: with tempAttack 200, two
// bonuses of 10 add 20 each.
void PassiveStat::ApplyStandardBonus(UnitStat& stat, StatKind kind, float v, bool rangeRefresh) {
    switch (kind) {
    case StatKind::Attack: stat.attack += stat.tempAttack * v / 100; break;
    case StatKind::Defense: stat.defense += stat.tempDefense * v / 100; break;
    case StatKind::HP: stat.maxLives += stat.tempLives * v / 100; break;
    // The attack speed is an interval: a positive bonus shortens it.
    case StatKind::AttackSpeed: stat.attackSpeed -= stat.tempAttackSpeed * v / 100; break;
    case StatKind::MovementSpeed:
        stat.moveSpeed += stat.tempMoveSpeed * v / 100;
        // Called after moveSpeed has its new value, so that the refresh follows the change.
        if (UnitNavigator* nav = Navigator(stat)) nav->ChangeAgentSpeed(1);
        break;
    case StatKind::AttackRange:
        stat.attackRange += v;  // added to the squared range as it is
        if (rangeRefresh)
            if (UnitNavigator* nav = Navigator(stat)) nav->ChangeAttackRange(1);
        break;
    // The critical kinds are added as points, not as a share of a base: 5 raises the field by 5.
    case StatKind::CriticalChance: stat.criticalRange += v; break;
    case StatKind::CriticalDamage: stat.criticalDamage += v; break;
    // parryDamage is kept as a fraction, so a bonus of 15 adds 0.15.
    case StatKind::DamageReduction: stat.parryDamage += v / 100; break;
    }
}

std::optional<Effect> PassiveStat::BuffSetEffect(StatKind kind) {
    switch (kind) {
    case StatKind::Attack: return Effect::AttackBuff;
    case StatKind::Defense: return Effect::DefenseBuff;
    case StatKind::HP: return Effect::HPBuff;
    case StatKind::AttackSpeed: return Effect::AttackSpeedBuff;
    case StatKind::MovementSpeed: return Effect::MoveSpeedBuff;
    case StatKind::AttackRange: return Effect::AttackRangeBuff;
    case StatKind::CriticalChance: return Effect::CriticalChanceBuff;
    case StatKind::CriticalDamage: return Effect::CriticalDamageBuff;
    case StatKind::DamageReduction: return Effect::DefenseBuff;
    }
    // Reached only by a number outside the enumeration, which a cast from an integer can produce;
    // callers then show no effect.
    return std::nullopt;
}

// Several kinds share an effect here: attack speed, movement speed and range look the same, and HP
// shows as healing.
std::optional<Effect> PassiveStat::RevengeSetEffect(StatKind kind) {
    switch (kind) {
    case StatKind::Attack: return Effect::RevengeAttackBuff;
    case StatKind::Defense: return Effect::RevengeDefenseBuff;
    case StatKind::HP: return Effect::Healing;
    case StatKind::AttackSpeed:
    case StatKind::MovementSpeed:
    case StatKind::AttackRange: return Effect::RevengeAttackSpeedBuff;
    case StatKind::CriticalChance: return Effect::RevengeCriticalChanceBuff;
    case StatKind::CriticalDamage: return Effect::RevengeCriticalDamageBuff;
    case StatKind::DamageReduction: return Effect::DefenseBuff;
    }
    return std::nullopt;
}

// The default covers numbers that match no unit type as well, so there is always an effect to
// return, unlike in the other sets.
Effect PassiveStat::CounterSetEffect(int32_t unitType) {
    switch (UnitStat::unitType(unitType)) {
    case UnitStat::unitType::Swordsman: return Effect::CounterSwordsmanBuff;
    case UnitStat::unitType::Spearman: return Effect::CounterSpearmanBuff;
    case UnitStat::unitType::Rider: return Effect::CounterRiderBuff;
    case UnitStat::unitType::Archer: return Effect::CounterArcherBuff;
    case UnitStat::unitType::Shield: return Effect::CounterShieldBuff;
    default: return Effect::CounterHeroBuff;
    }
}

// Gives the same effects as the revenge set except for DamageReduction, which goes with Defense
// here. A change to one set usually has to be weighed against the other.
std::optional<Effect> PassiveStat::AuraEffect(int32_t buffType) {
    switch (StatKind(buffType)) {
    case StatKind::Attack: return Effect::RevengeAttackBuff;
    case StatKind::Defense:
    case StatKind::DamageReduction: return Effect::RevengeDefenseBuff;
    case StatKind::HP: return Effect::Healing;
    case StatKind::AttackSpeed:
    case StatKind::MovementSpeed:
    case StatKind::AttackRange: return Effect::RevengeAttackSpeedBuff;
    case StatKind::CriticalChance: return Effect::RevengeCriticalChanceBuff;
    case StatKind::CriticalDamage: return Effect::RevengeCriticalDamageBuff;
    }
    return std::nullopt;
}

} // namespace korvath
