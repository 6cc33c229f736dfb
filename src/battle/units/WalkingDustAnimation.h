#pragma once
// WalkingDustAnimation: the dust a unit's model kicks up while it runs in
// battle; it stops when the unit fights, dies or the battle ends.

#include "platform/core/GameObject.h"

namespace korvath {

class ParticleSystem;
class UnitAnimationController;

class WalkingDustAnimation : public Behaviour {
public:
    Ref<UnitAnimationController> unitAnimationController;
    // The dust effect among the model's children.
    Ref<ParticleSystem> walkingDustPS;

    void Awake() override;
    void Update() override;

    static void Describe(auto& f) { f("walkingDustPS", &WalkingDustAnimation::walkingDustPS); }
};

} // namespace korvath
