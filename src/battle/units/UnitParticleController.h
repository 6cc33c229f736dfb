#pragma once
// UnitParticleController: the particle effects the battle logic shows on a
// unit by effect kind (a stun, a buff, a hit). Each kind is made from the
// effect list's template the first time it is asked for, kept as a child of
// the unit, and then only played and stopped: no effect object per hit.

#include <bitset>
#include <map>

#include <glm/vec3.hpp>

#include "battle/units/UnitList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace korvath {

class ParticleSystem;

class UnitParticleController : public Behaviour {
public:
    std::map<UnitList::EffectType, Ref<ParticleSystem>> particleDict;

    void PlayParticle(UnitList::EffectType effect);
    // Turned to look along `_direction`, with the world's up axis.
    void PlayParticle(UnitList::EffectType effect, glm::vec3 _direction);
    // Plays it for `_timerDuration` seconds of game time; overlapping timers
    // on one kind stop it when the first one ends.
    void TimerParticle(UnitList::EffectType effect, float _timerDuration);
    // Only a kind that was loaded.
    void StopParticle(UnitList::EffectType effect);

    static void Describe(auto&) {}

private:
    // The kind's effect on this unit, made on first use; null when it cannot be made.
    ParticleSystem* Load(UnitList::EffectType effect);
    Routine IETimerParticle(UnitList::EffectType effect, float _timerDuration);

    // Kinds whose template failed once: not tried again for this unit.
    std::bitset<UnitList::kEffectTypeCount> unavailable_;
};

} // namespace korvath
