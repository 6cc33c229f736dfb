#pragma once
// Passive_AreaAttack: the on-hit passive that answers a lucky blow with a
// short-lived damage area around its carrier, hitting every enemy that
// touches it once. Only one area of it lives at a time.

#include "battle/skills/PassiveSkill.h"
#include "platform/content/PrefabRef.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitAI;

class Passive_AreaAttack : public PassiveSkill {
public:
    static constexpr float kAreaSeconds = 0.5f;

    Ref<UnitAI> unitAI;
    bool isValueGlow = false;  // the level grows the damage, else the chance
    float probability = 0;     // percent per blow
    PrefabRef attackRange;     // the area's trigger volume

    void Start() override;
    void Update() override;
    float& GrowthField() override { return isValueGlow ? value : probability; }

    // The live area, if any.
    GameObject* area() const { return effect.get(); }

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("isValueGlow", &Passive_AreaAttack::isValueGlow);
        f("probability", &Passive_AreaAttack::probability);
        f("attackRange", &Passive_AreaAttack::attackRange);
    }

private:
    Ref<GameObject> effect;
};

} // namespace korvath
