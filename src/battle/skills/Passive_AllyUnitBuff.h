#pragma once
// Passive_AllyUnitBuff: a one-time rise of one of the carrier's statistics
// that grows with the size of the player's army at the battle's start.

#include "battle/skills/PassiveSkill.h"

namespace korvath {

class Passive_AllyUnitBuff : public PassiveSkill {
public:
    enum class effectType : int32_t {
        Attack = 0, Defense, HP, AttackSpeed, MovementSpeed, AttackRange, CriticalChance, CriticalDamage,
        DamageReduction,
    };

    effectType myType = effectType::Attack;

    void Update() override;

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("myType", &Passive_AllyUnitBuff::myType);
    }

private:
    bool getValue = false;
};

} // namespace korvath
