/*
 * Turns a dust effect on or off each frame by comparing the unit's animation and the battle state
 * with whether the effect is emitting.
 */
#include "battle/units/WalkingDustAnimation.h"

#include "battle/stage/GameRule.h"
#include "battle/units/UnitAnimationController.h"
#include "platform/fx/ParticleSystem.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(WalkingDustAnimation);

void WalkingDustAnimation::Awake() { unitAnimationController = GetComponentInParent<UnitAnimationController>(); }

void WalkingDustAnimation::Update() {
    ParticleSystem* dust = walkingDustPS.get();
    if (!dust) return;
    const UnitAnimationController* animation = unitAnimationController.get();
    const GameRule* rule = GameRule::instance.get();
    const bool running = animation && rule && rule->battleStarted && !animation->isDying &&
                         animation->currentAnimation == UnitAnimationController::AnimationName::Running;
    // Play and Stop are called only when the wanted state differs from the emitting state, not on
    // every frame.
    if (running && !dust->isEmitting()) dust->Play();
    else if (!running && dust->isEmitting()) dust->Stop();
}

} // namespace korvath
