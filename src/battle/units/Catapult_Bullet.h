#pragma once
// Catapult_Bullet: the stone a catapult lobs. Its launch force grows with the
// distance to the target; it hurts every enemy unit it touches during its
// short life, marks them as hit by siege, and stops at the first building,
// which takes five times the damage.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/content/PrefabRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class Collider;
class UnitStat;

class Catapult_Bullet : public Behaviour {
public:
    // Filled by the catapult at launch.
    std::string unit_tag;  // "Knight" for the player's side, "Enemy" for the enemy's
    float attack = 0;
    float criticalDamage = 1;
    bool criticalHit = false;
    float talentBuff = 1;
    float counterBuff = 1;    // 5 once the stone meets a building
    float shootingForce = 0;  // the distance to the target at launch
    PrefabRef effect;         // shown on each unit hit

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    // The launch force in the stone's own axes: shorter shots than 5 units fly as 5.
    static glm::vec3 LaunchForce(float _shootingForce);
    // (attack - defence) x max(talent, 1), at least 1, halves to even; no critical factor here.
    float RawDamage(const UnitStat& target) const;

    static void Describe(auto& f) { f("effect", &Catapult_Bullet::effect); }

private:
    // One hit per unit: a unit's body and trigger are two colliders of the same object.
    std::vector<Ref<UnitStat>> hitUnits_;
    bool stopped_ = false;  // met a building; later contacts of the same step do nothing
};

} // namespace korvath
