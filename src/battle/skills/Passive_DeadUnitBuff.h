#pragma once
// Passive_DeadUnitBuff: a statistic bonus for every death among the units of
// one side, watched from the battle rule's lists.

#include "battle/skills/PassiveSkill.h"

namespace korvath {

class Passive_DeadUnitBuff : public PassiveSkill {
public:
    enum class effectType : int32_t {
        Attack = 0, Defense, HP, AttackSpeed, MovementSpeed, AttackRange, CriticalChance, CriticalDamage,
        DamageReduction,
    };

    effectType myType = effectType::Attack;
    bool allyDead = false;        // watch the player's side, else the enemy's, whatever the carrier's side
    float myFactionUnitNum = 0;   // deaths not yet paid out are the excess over the list's size

    void Update() override;

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("myType", &Passive_DeadUnitBuff::myType);
        f("allyDead", &Passive_DeadUnitBuff::allyDead);
    }

private:
    bool getValue = false;  // the watched list's size has been taken
};

} // namespace korvath
