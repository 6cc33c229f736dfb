#pragma once
// Hero: a hero unit's active skill. For now only the kinds of its spells'
// damage and buffs, which units apply to themselves when a spell reaches them.

#include <cstdint>
#include <string_view>

namespace korvath {

struct Hero {
    enum class damageType : int32_t {
        ContinuousDamage = 0,  // hits repeat while a unit stays in the area
        InstantDamage = 1,     // one hit when a unit enters the area
    };
    enum class buffType : int32_t {
        Attack = 0,
        Defense,
        HP,
        AttackSpeed,
        MovementSpeed,
        AttackRange,
        CriticalChance,
        CriticalDamage,
        DamageReduction,
        Healing,
        LifeSteal,
        Stun,
        DamageBuff,
        ContinuousHealing,
    };
};

constexpr std::string_view Name(Hero::damageType e) {
    switch (e) {
    case Hero::damageType::ContinuousDamage: return "ContinuousDamage";
    case Hero::damageType::InstantDamage: return "InstantDamage";
    }
    return "";
}

constexpr std::string_view Name(Hero::buffType e) {
    switch (e) {
    case Hero::buffType::Attack: return "Attack";
    case Hero::buffType::Defense: return "Defense";
    case Hero::buffType::HP: return "HP";
    case Hero::buffType::AttackSpeed: return "AttackSpeed";
    case Hero::buffType::MovementSpeed: return "MovementSpeed";
    case Hero::buffType::AttackRange: return "AttackRange";
    case Hero::buffType::CriticalChance: return "CriticalChance";
    case Hero::buffType::CriticalDamage: return "CriticalDamage";
    case Hero::buffType::DamageReduction: return "DamageReduction";
    case Hero::buffType::Healing: return "Healing";
    case Hero::buffType::LifeSteal: return "LifeSteal";
    case Hero::buffType::Stun: return "Stun";
    case Hero::buffType::DamageBuff: return "DamageBuff";
    case Hero::buffType::ContinuousHealing: return "ContinuousHealing";
    }
    return "";
}

} // namespace korvath
