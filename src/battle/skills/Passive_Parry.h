#pragma once
// Passive_Parry: reduces the damage the carrier takes by a percent, either
// for its next hit once or by chance in every frame.

#include "battle/skills/PassiveSkill.h"

namespace korvath {

class Passive_Parry : public PassiveSkill {
public:
    bool isValueGlow = false;  // the level grows the reduction, else the chance
    float probability = 0;     // percent
    bool useOnceTime = false;

    float& GrowthField() override { return isValueGlow ? value : probability; }
    void Update() override;

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("isValueGlow", &Passive_Parry::isValueGlow);
        f("probability", &Passive_Parry::probability);
        f("useOnceTime", &Passive_Parry::useOnceTime);
    }

private:
    bool used = false;
};

} // namespace korvath
