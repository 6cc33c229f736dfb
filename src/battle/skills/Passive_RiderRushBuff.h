#pragma once
// Passive_RiderRushBuff: a one-time multiplier on the carrier's charge hits
// (riders) or on the damage it returns when it blocks a charge (spearmen).

#include "battle/skills/PassiveSkill.h"

namespace korvath {

class Passive_RiderRushBuff : public PassiveSkill {
public:
    enum class buffType : int32_t { Rider = 0, Spearman };

    buffType myType = buffType::Rider;

    void Update() override;

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("myType", &Passive_RiderRushBuff::myType);
    }

private:
    bool getValue = false;
};

} // namespace korvath
