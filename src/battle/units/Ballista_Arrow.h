#pragma once
// Ballista_Arrow: the arrow a ballista shoots. It flies flat and fast and
// pierces every enemy unit it passes through during its half second of life.

#include "battle/units/SiegeProjectile.h"

namespace korvath {

class Ballista_Arrow : public SiegeProjectile {
public:
    void Start() override;

    // (attack - defence) x max(critical multiplier, 1) x max(talent, 1), at least 1, halves to even.
    float RawDamage(const UnitStat& target) const override;

    static void Describe(auto& f) { f("effect", &Ballista_Arrow::effect); }
};

} // namespace korvath
