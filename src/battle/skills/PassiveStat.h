#pragma once
// PassiveStat: the stat kinds that passives change, the standard bonus each
// kind makes on a unit's statistics, and the particle effects that announce a
// bonus (buff, revenge, counter and aura sets). Every kind's own effectType
// enumeration numbers the stat kinds alike and converts with static_cast.

#include <cstdint>
#include <optional>
#include <string_view>

#include "battle/units/UnitList.h"

namespace korvath {

class UnitStat;

enum class StatKind : int32_t {
    Attack = 0,
    Defense,
    HP,
    AttackSpeed,
    MovementSpeed,
    AttackRange,
    CriticalChance,
    CriticalDamage,
    DamageReduction,
};

std::string_view Name(StatKind e);

struct PassiveStat {
    // The bonus of amount `v` (percent of the base value for most kinds). A
    // MovementSpeed bonus refreshes the agent speed; with `rangeRefresh` an
    // AttackRange bonus refreshes the navigator's range. Kinds out of range do nothing.
    static void ApplyStandardBonus(UnitStat& stat, StatKind kind, float v, bool rangeRefresh);

    static std::optional<UnitList::EffectType> BuffSetEffect(StatKind kind);
    static std::optional<UnitList::EffectType> RevengeSetEffect(StatKind kind);
    // By UnitStat::unitType value; every type past Shield shows the hero's effect.
    static UnitList::EffectType CounterSetEffect(int32_t unitType);
    // Kept on while a unit stands in an aura of that stat kind.
    static std::optional<UnitList::EffectType> AuraEffect(int32_t buffType);
};

} // namespace korvath
