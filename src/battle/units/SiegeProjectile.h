#pragma once
// SiegeProjectile: what a siege engine's arrow and stone share. Filled by the
// engine at launch, it hurts every enemy unit it touches during its short life
// and stops at the first building, which takes five times the damage.

#include <string>
#include <vector>

#include "platform/content/PrefabRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class Collider;
class UnitStat;

class SiegeProjectile : public Behaviour {
public:
    std::string unit_tag;  // "Knight" for the player's side, "Enemy" for the enemy's
    float attack = 0;
    float criticalDamage = 1;
    bool criticalHit = false;
    float talentBuff = 1;
    float counterBuff = 1;  // 5 once the projectile meets a building
    PrefabRef effect;       // shown on each unit hit

    void OnTriggerEnter(Collider& other) override;

    // The damage before the damage formula: at least 1, halves to even.
    virtual float RawDamage(const UnitStat& target) const = 0;

protected:
    // What a kind marks on a unit it hits, before the hit lands.
    virtual void MarkHit(UnitStat&) {}

private:
    // One hit per unit: a unit's body and trigger are two colliders of the same object.
    std::vector<Ref<UnitStat>> hitUnits_;
    bool stopped_ = false;  // met a building; later contacts of the same step do nothing
};

} // namespace korvath
