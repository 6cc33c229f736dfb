#pragma once
// Passive_AttackBuff: each of the carrier's first blows adds one stack of a
// statistic bonus, up to a set number of stacks.

#include "battle/skills/PassiveSkill.h"

namespace korvath {

class UnitAI;

class Passive_AttackBuff : public PassiveSkill {
public:
    enum class effectType : int32_t {
        Attack = 0, Defense, HP, AttackSpeed, MovementSpeed, AttackRange, CriticalChance, CriticalDamage,
    };

    Ref<UnitAI> unitAI;
    effectType myType = effectType::Attack;
    int32_t maxStackTime = 0;
    int32_t stackTime = 0;

    void Start() override;
    void Update() override;

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("myType", &Passive_AttackBuff::myType);
        f("maxStackTime", &Passive_AttackBuff::maxStackTime);
    }
};

} // namespace korvath
