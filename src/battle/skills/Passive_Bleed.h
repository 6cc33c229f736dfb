#pragma once
// Passive_Bleed: the on-hit passive that sets its carrier's target bleeding
// (a share of its current lives at every tick for a while), checked at every
// physics step; a target that already bleeds is left alone.

#include "battle/skills/PassiveSkill.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitAI;

class Passive_Bleed : public PassiveSkill {
public:
    Ref<UnitAI> unitAI;
    float probability = 0;         // percent per physics step that sees a blow
    float skillDamageHitTime = 1;  // seconds between ticks
    float skillLifeTime = 0;       // seconds the bleeding lasts

    void Start() override;
    void FixedUpdate() override;

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("probability", &Passive_Bleed::probability);
        f("skillDamageHitTime", &Passive_Bleed::skillDamageHitTime);
        f("skillLifeTime", &Passive_Bleed::skillLifeTime);
    }
};

} // namespace korvath
