#pragma once
// Passive_BaseValue: a lasting rise of one of the carrier's statistics, bound
// to its level only when the battle starts and applied once.

#include "battle/skills/PassiveSkill.h"
#include "platform/core/Event.h"

namespace korvath {

class Passive_BaseValue : public PassiveSkill {
public:
    enum class effectType : int32_t {
        Attack = 0, Defense, HP, AttackSpeed, MovementSpeed, AttackRange, CriticalChance, CriticalDamage,
    };

    effectType myType = effectType::Attack;

    void Start() override;
    void Update() override;

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("myType", &Passive_BaseValue::myType);
    }

private:
    bool getValue = false;
    Subscription battleStart_;
};

} // namespace korvath
