#pragma once
// Passive_Rebound: by chance in every frame, an attacker that hits the
// carrier takes back a share of its own attack.

#include "battle/skills/PassiveSkill.h"

namespace korvath {

class Passive_Rebound : public PassiveSkill {
public:
    bool isValueGlow = false;  // the level grows the share, else the chance
    float probability = 0;     // percent

    float& GrowthField() override { return isValueGlow ? value : probability; }
    void Update() override;

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("isValueGlow", &Passive_Rebound::isValueGlow);
        f("probability", &Passive_Rebound::probability);
    }
};

} // namespace korvath
