#pragma once
// SprintImpactEffect: the opening charge of a melee unit, on the trigger volume
// at the unit's front. A charging rider knocks its first victims over and deals
// the charge blow, a spearman stops it; other melee units only show an impact.
// The charge ends shortly after the first contact, or 10 seconds into the battle.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace korvath {

class UnitComponents;
class UnitStat;
class UnitHitBox;
class ParticleSystem;
class Collider;

class SprintImpactEffect : public Behaviour {
public:
    Ref<UnitComponents> unitComponents;  // the carrier's, from the parents
    bool sprinting = true;
    // Seconds from battle start after which a charge without contact ends.
    float autoCancelDuration = 10;
    // Seconds from battle start until the charge effect shows.
    float sprintEffectStartTime = 2;
    // Grace after a contact until the charge ends; a spear block shortens it.
    float sprintDuration = 0.3f;
    Ref<GameObject> sprintPSLocation;
    Ref<GameObject> impactPSLocation;
    Ref<ParticleSystem> sprintEffect;
    Ref<ParticleSystem> impactEffect;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    static void Describe(auto& f) {
        f("autoCancelDuration", &SprintImpactEffect::autoCancelDuration);
        f("sprintEffectStartTime", &SprintImpactEffect::sprintEffectStartTime);
        f("sprintDuration", &SprintImpactEffect::sprintDuration);
        f("sprintPSLocation", &SprintImpactEffect::sprintPSLocation);
        f("impactPSLocation", &SprintImpactEffect::impactPSLocation);
    }

private:
    void RiderContact(UnitStat& rider, UnitStat& target, UnitHitBox& targetHitBox);
    void PlayImpact();
    void EndSprint();
    Routine IEAutoCancel();
    Routine IEEndSprint();
};

} // namespace korvath
