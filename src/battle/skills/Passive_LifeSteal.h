#pragma once
// Passive_LifeSteal: gives the carrier a share of the damage of each of its
// blows back as lives.

#include "battle/skills/PassiveSkill.h"

namespace korvath {

class Passive_LifeSteal : public PassiveSkill {
public:
    void Update() override;

    static void Describe(auto& f) { DescribeCommon(f); }

private:
    bool effect_on = false;
};

} // namespace korvath
