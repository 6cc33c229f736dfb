#pragma once
// Passive_DamageBuff: the on-hit passive that adds a skill blow to its
// carrier's ordinary attacks: once in the carrier's life a share of its
// attack, or on a lucky roll a share of its attack past the target's defense.
// It looks at every physics step, so how many steps see one blow follows the
// frame rate.

#include "battle/skills/PassiveSkill.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitAI;

class Passive_DamageBuff : public PassiveSkill {
public:
    Ref<UnitAI> unitAI;
    float probability = 0;  // percent per physics step that sees a blow
    bool useOnceTime = false;

    void Start() override;
    void FixedUpdate() override;

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("probability", &Passive_DamageBuff::probability);
        f("useOnceTime", &Passive_DamageBuff::useOnceTime);
    }

private:
    bool used = false;
};

} // namespace korvath
