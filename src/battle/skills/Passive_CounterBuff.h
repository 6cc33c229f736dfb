#pragma once
// Passive_CounterBuff: a one-time rise of the counter multiplier of every
// ordinary attack of the carrier; the target type only picks the effect shown.

#include "battle/skills/PassiveSkill.h"

namespace korvath {

class Passive_CounterBuff : public PassiveSkill {
public:
    enum class counterType : int32_t { Swordsman = 0, Spearman, Rider, Archer, Shield, Hero, Siege, Building, NPC };

    counterType tagetType = counterType::Swordsman;

    void Update() override;

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("tagetType", &Passive_CounterBuff::tagetType);
    }

private:
    bool getValue = false;
};

} // namespace korvath
