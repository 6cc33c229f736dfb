#pragma once
// Ballista_Arrow: the arrow a ballista shoots. It flies flat and fast, hurts
// every enemy unit it passes through during its half second of life, and
// stops at the first building, which takes five times the damage.

#include <string>
#include <vector>

#include "platform/content/PrefabRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class Collider;
class UnitStat;

class Ballista_Arrow : public Behaviour {
public:
    // Filled by the ballista at launch.
    std::string unit_tag;  // "Knight" for the player's side, "Enemy" for the enemy's
    float attack = 0;
    float criticalDamage = 1;
    bool criticalHit = false;
    float talentBuff = 1;
    float counterBuff = 1;  // 5 once the arrow meets a building
    PrefabRef effect;       // shown on each unit hit

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    // (attack - defence) x max(critical multiplier, 1) x max(talent, 1), at least 1, halves to even.
    float RawDamage(const UnitStat& target) const;

    static void Describe(auto& f) { f("effect", &Ballista_Arrow::effect); }

private:
    // One hit per unit: a unit's body and trigger are two colliders of the same object.
    std::vector<Ref<UnitStat>> hitUnits_;
    bool stopped_ = false;  // met a building; later contacts of the same step do nothing
};

} // namespace korvath
