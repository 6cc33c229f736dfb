/*
 * Makes, plays and stops particle effects for one unit. Both play overloads and the timer go
 * through Load, which returns the system kept in particleDict or instantiates the template as a
 * child and stores it. A kind that cannot be made is remembered and yields null, and the callers
 * then quietly do nothing. The timer plays, waits and stops through the same methods, so it shares
 * the one system a kind has on the unit.
 */
#include "battle/units/UnitParticleController.h"

#include "platform/content/Prefab.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/log/Log.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UnitParticleController);

ParticleSystem* UnitParticleController::Load(UnitList::EffectType effect) {
    if (auto it = particleDict.find(effect); it != particleDict.end()) return it->second.get();
    const int kind = int(effect);
    // A kind outside the table has no bit in unavailable_, so the range check must come before
    // indexing; a failure of such a kind is not remembered.
    const bool inTable = kind >= 0 && kind < UnitList::kEffectTypeCount;
    if (inTable && unavailable_[size_t(kind)]) return nullptr;

    UnitList* list = UnitList::instance.get();
    const Prefab* prefab = list ? list->GetEffectObj(effect) : nullptr;
    ParticleSystem* ps = nullptr;
    if (prefab) {
        GameObject& o = Instantiate(*prefab, transform().position(), glm::quat(1, 0, 0, 0), &transform());
        ps = o.GetComponent<ParticleSystem>();
        if (!ps) ps = o.GetComponentInChildren<ParticleSystem>(true);
        if (!ps) Log::Warning("UnitParticleController: effect template ", prefab->source(), " has no ParticleSystem");
    }
    if (!ps) {
        if (inTable) unavailable_[size_t(kind)] = true;
        return nullptr;
    }
    particleDict.emplace(effect, ps);
    ps->Play();
    return ps;
}

void UnitParticleController::PlayParticle(UnitList::EffectType effect) {
    if (ParticleSystem* ps = Load(effect)) ps->Play();
}

void UnitParticleController::PlayParticle(UnitList::EffectType effect, glm::vec3 _direction) {
    ParticleSystem* ps = Load(effect);
    if (!ps) return;
    Transform& t = ps->transform();
    // LookAt takes a point, so the direction is added to the effect's own position.
    t.LookAt(t.position() + _direction, glm::vec3(0, 1, 0));
    ps->Play();
}

void UnitParticleController::TimerParticle(UnitList::EffectType effect, float _timerDuration) {
    // A routine cannot run on a hidden unit; its effects would not show anyway.
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(IETimerParticle(effect, _timerDuration));
}

Routine UnitParticleController::IETimerParticle(UnitList::EffectType effect, float _timerDuration) {
    PlayParticle(effect);
    co_await Seconds(_timerDuration);
    StopParticle(effect);
}

void UnitParticleController::StopParticle(UnitList::EffectType effect) {
    // Searches the map instead of calling Load, so a stop never creates an effect.
    auto it = particleDict.find(effect);
    if (it == particleDict.end()) return;
    if (ParticleSystem* ps = it->second.get()) ps->Stop();
}

} // namespace korvath
