#pragma once
// AttackEffect: the small flash a melee unit's model shows at each swing of
// its weapon.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class ParticleSystem;

class AttackEffect : public Behaviour {
public:
    // The first particle effect among the model's children, taken on creation.
    Ref<ParticleSystem> effect;

    void Awake() override;
    void PlayAttackEffect();

    static void Describe(auto&) {}
};

} // namespace korvath
