/*
 * Looks up a child particle system in Awake and plays it on request, searching again if the
 * reference is empty.
 */
#include "battle/units/AttackEffect.h"

#include "platform/fx/ParticleSystem.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(AttackEffect);

void AttackEffect::Awake() { effect = GetComponentInChildren<ParticleSystem>(true); }

void AttackEffect::PlayAttackEffect() {
    if (!effect) effect = GetComponentInChildren<ParticleSystem>(true);
    if (ParticleSystem* e = effect.get()) e->Play();
}

} // namespace korvath
