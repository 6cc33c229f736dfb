#pragma once
// Passive_Stun: the passive that stuns. Either its carrier stuns every unit
// that lands an ordinary blow on it (takeDamage), or its carrier's own blows
// stun their target on a lucky roll.

#include "battle/skills/PassiveSkill.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitAI;

class Passive_Stun : public PassiveSkill {
public:
    Ref<UnitAI> unitAI;
    float probability = 0;  // percent per blow
    float stunTime = 0;     // seconds the target stays stunned
    bool takeDamage = false;

    void Start() override;
    void Update() override;
    // With takeDamage the stun time grows with the level, else the chance.
    float& GrowthField() override { return takeDamage ? stunTime : probability; }

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("probability", &Passive_Stun::probability);
        f("stunTime", &Passive_Stun::stunTime);
        f("takeDamage", &Passive_Stun::takeDamage);
    }
};

} // namespace korvath
