#pragma once
// ProjectileAnimation: the arrows an archer is seen to loose. While the unit's
// model plays its attack, an arrow effect is aimed at the target's distance
// and played once per attack interval, with the arrow sound. It is for show:
// the damage comes from the unit's attack cycle on its own clock.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace korvath {

class ParticleSystem;
class UnitAnimationController;
class UnitAudioController;
class UnitComponents;

class ProjectileAnimation : public Behaviour {
public:
    // From the parents, on the first frame.
    Ref<UnitAnimationController> unitAnimationController;
    Ref<UnitAudioController> unitAudioController;
    Ref<UnitComponents> unitComponents;
    // The arrow effect: the first one among the children.
    Ref<ParticleSystem> arrowEffect;
    float targetDistance = 0;

    void Start() override;

    // Aims the arrow effect at the unit's target, if it has one.
    void Aim();

    static void Describe(auto&) {}

private:
    Routine IEArrow();
};

} // namespace korvath
