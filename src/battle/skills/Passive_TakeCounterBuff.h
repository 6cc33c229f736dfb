#pragma once
// Passive_TakeCounterBuff: makes the carrier weaker (or, with a negative
// value, stronger) against the hits of one damage type.

#include "battle/skills/PassiveSkill.h"
#include "battle/units/UnitStat.h"

namespace korvath {

class Passive_TakeCounterBuff : public PassiveSkill {
public:
    UnitStat::unitType myType = UnitStat::unitType::Swordsman;

    void Update() override;

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("myType", &Passive_TakeCounterBuff::myType);
    }

private:
    bool getValue = false;
};

} // namespace korvath
