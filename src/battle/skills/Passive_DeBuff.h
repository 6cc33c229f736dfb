#pragma once
// Passive_DeBuff: the on-hit passive that weakens its carrier's target: a
// timed debuff that only a stronger one replaces, or once in the carrier's
// life a permanent stack. Its stat kinds also index the unit behaviour's
// debuff bookkeeping.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/skills/PassiveSkill.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitAI;

class Passive_DeBuff : public PassiveSkill {
public:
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
    // The number of kinds: the size of the units' debuff bookkeeping.
    static constexpr size_t kEffectTypes = size_t(effectType::DamageReduction) + 1;

    Ref<UnitAI> unitAI;
    effectType myType = effectType::Attack;
    float time = 0;         // seconds a timed debuff lasts
    float probability = 0;  // percent per hit
    int32_t maxStackTime = 0;
    bool useOnceTime = false;  // one permanent stack instead of timed debuffs

    void Start() override;
    void Update() override;

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("myType", &Passive_DeBuff::myType);
        f("time", &Passive_DeBuff::time);
        f("probability", &Passive_DeBuff::probability);
        f("maxStackTime", &Passive_DeBuff::maxStackTime);
        f("useOnceTime", &Passive_DeBuff::useOnceTime);
    }

private:
    bool used = false;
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
