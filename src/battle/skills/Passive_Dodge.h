#pragma once
// Passive_Dodge: the carrier dodges hits, either a fixed number of hits once
// or each hit by chance; a dodged hit still costs the minimum damage.

#include "battle/skills/PassiveSkill.h"

namespace korvath {

class Passive_Dodge : public PassiveSkill {
public:
    float probability = 0;      // percent, rolled every frame unless useOnceTime
    bool useOnceTime = false;   // dodge the next useTime + 1 hits, once
    int32_t useTime = 1;

    float& GrowthField() override { return probability; }
    void Update() override;

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("probability", &Passive_Dodge::probability);
        f("useOnceTime", &Passive_Dodge::useOnceTime);
        f("useTime", &Passive_Dodge::useTime);
    }

protected:
    void ApplyGrowth(float _amount) override;

private:
    bool getValue = false;
};

} // namespace korvath
