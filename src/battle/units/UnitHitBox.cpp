/*
 * Finds a unit from a collider that was touched and carries out its knock-back. Awake and Start
 * gather the sibling components, then KnockBack starts a routine that hands the body from the
 * navigation agent to physics and back again. isKnockingBack stays true for that whole span.
 * UnitNavigator does nothing while the agent is disabled, so a thrown unit neither pursues nor
 * attacks.
 */
#include "battle/units/UnitHitBox.h"

#include "battle/units/UnitAnimationController.h"
#include "battle/units/UnitAudioController.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitList.h"
#include "battle/units/UnitParticleController.h"
#include "battle/units/UnitStat.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UnitHitBox);

using Anim = UnitAnimationController::AnimationName;

void UnitHitBox::Awake() {
    physicsCollider = GetComponent<CapsuleCollider>();
    selfRB = GetComponent<Rigidbody>();
    unitComponents = GetComponent<UnitComponents>();
}

void UnitHitBox::Start() {
    // UnitComponents fills its references in its own Awake, so reading them in Start avoids
    // depending on which component wakes first.
    if (unitComponents) unitStat = unitComponents->unitStat;
}

void UnitHitBox::KnockBack(glm::vec3 _direction, float _magnitude) { StartRoutine(IEKnockBack(_direction, _magnitude)); }

void UnitHitBox::RiderDenied() {
    if (UnitAudioController* audio = unitComponents ? unitComponents->unitAudioController.get() : nullptr)
        audio->PlayHorseDeniedSound();
}

UnitHitBox* UnitHitBox::FromCollider(Collider& collider) { return collider.GetComponentInParent<UnitHitBox>(); }

void UnitHitBox::SetAgentEnabled(bool _stat) {
    if (NavAgent* agent = GetComponent<NavAgent>()) agent->SetEnabled(_stat);
}

// Thrown by physics for a second, then 1.5 seconds to get up; a second knock-back
// running meanwhile drives the same body and the later one ends the state.
Routine UnitHitBox::IEKnockBack(glm::vec3 _direction, float _magnitude) {
    isKnockingBack = true;
    // The agent goes off before the body stops being kinematic, so that navigation and physics do
    // not both move the unit.
    SetAgentEnabled(false);
    if (physicsCollider) physicsCollider->SetEnabled(true);
    if (selfRB) selfRB->isKinematic = false;
    co_await NextFrame();

    UnitAnimationController* animation = unitComponents ? unitComponents->unitAnimationController.get() : nullptr;
    if (animation) animation->PlayAnimation(Anim::Fall);
    const float k = knockBackForce;
    const float r = Random::Range(-1.0f, 1.0f);
    const Transform& self = transform();
    const glm::vec3 throwVector =
        0.5f * k * _magnitude * _direction + 0.2f * k * _magnitude * self.up() + 0.3f * k * r * self.right();
    // Weaker at a higher battle speed; a paused game throws nothing.
    const float scale = Time::timeScale();
    // With force 8, magnitude 1 and a unit-length direction, the throw is 4 forward, 1.6 up and at
    // most 2.4 to either side. At battle speed 2 each part is multiplied by 50. The scale test
    // also prevents a division by zero.
    if (selfRB && scale > 0) selfRB->AddForce(throwVector * 100.0f / scale, ForceMode::Impulse);
    if (UnitParticleController* particles = unitComponents ? unitComponents->unitParticleController.get() : nullptr)
        particles->PlayParticle(UnitList::EffectType::ImpactBlast, _direction);
    co_await Seconds(1);

    // Looked up again because the controller may have gone during the wait.
    animation = unitComponents ? unitComponents->unitAnimationController.get() : nullptr;
    if (animation) animation->PlayAnimation(Anim::GetUp);
    co_await Seconds(1.5f);

    if (selfRB) selfRB->isKinematic = true;
    if (physicsCollider) physicsCollider->SetEnabled(false);
    SetAgentEnabled(true);
    isKnockingBack = false;
}

} // namespace korvath
