#pragma once
// Passive_DeBuff: the on-hit passive that weakens its carrier's target. For
// now only its stat kinds, which the unit behaviour's debuff bookkeeping is
// indexed by.

#include <cstdint>
#include <string_view>

namespace korvath {

struct Passive_DeBuff {
    enum class effectType : int32_t {
        Attack = 0,
        Defense,
        AttackSpeed,
        MovementSpeed,
        AttackRange,
        CriticalChance,
        CriticalDamage,
        DamageReduction,
    };
};

constexpr std::string_view Name(Passive_DeBuff::effectType e) {
    switch (e) {
    case Passive_DeBuff::effectType::Attack: return "Attack";
    case Passive_DeBuff::effectType::Defense: return "Defense";
    case Passive_DeBuff::effectType::AttackSpeed: return "AttackSpeed";
    case Passive_DeBuff::effectType::MovementSpeed: return "MovementSpeed";
    case Passive_DeBuff::effectType::AttackRange: return "AttackRange";
    case Passive_DeBuff::effectType::CriticalChance: return "CriticalChance";
    case Passive_DeBuff::effectType::CriticalDamage: return "CriticalDamage";
    case Passive_DeBuff::effectType::DamageReduction: return "DamageReduction";
    }
    return "";
}

} // namespace korvath
