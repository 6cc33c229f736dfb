#pragma once
// Passive_LowHPBuff: a statistic bonus each time the carrier's lives fall
// past another threshold, one step of TriggerValue percent at a time.

#include "battle/skills/PassiveSkill.h"

namespace korvath {

class Passive_LowHPBuff : public PassiveSkill {
public:
    enum class effectType : int32_t {
        Attack = 0, Defense, HP, AttackSpeed, MovementSpeed, AttackRange, CriticalChance, CriticalDamage,
    };

    effectType myType = effectType::Attack;
    float TriggerValue = 0;  // percent of maximum lives between thresholds
    float percentage = 1;    // the next threshold, a fraction of maximum lives

    void Start() override;
    void Update() override;

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("myType", &Passive_LowHPBuff::myType);
        f("TriggerValue", &Passive_LowHPBuff::TriggerValue);
    }
};

} // namespace korvath
