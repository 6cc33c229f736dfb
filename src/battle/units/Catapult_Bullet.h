#pragma once
// Catapult_Bullet: the stone a catapult lobs. Its launch force grows with the
// distance to the target, and every unit it hits is marked as hit by siege.

#include <glm/vec3.hpp>

#include "battle/units/SiegeProjectile.h"

namespace korvath {

class Catapult_Bullet : public SiegeProjectile {
public:
    float shootingForce = 0;  // the distance to the target at launch

    void Start() override;

    // The launch force in the stone's own axes: shorter shots than 5 units fly as 5.
    static glm::vec3 LaunchForce(float _shootingForce);
    // (attack - defence) x max(talent, 1), at least 1, halves to even; no critical factor here.
    float RawDamage(const UnitStat& target) const override;

    static void Describe(auto& f) { f("effect", &Catapult_Bullet::effect); }

protected:
    // A wall or gate broken by it falls the siege way.
    void MarkHit(UnitStat& target) override;
};

} // namespace korvath
