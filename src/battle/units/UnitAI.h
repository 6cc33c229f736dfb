#pragma once
// UnitAI: a unit's fighting behaviour. While its navigator reports the target
// in reach it runs the attack timer and deals the blows; it also carries every
// timed status other parts inflict on the unit (debuffs, bleeding, snow, stun,
// healing over time, blocks, falls) and the physics of its death.

#include <array>
#include <cstdint>

#include "battle/skills/Passive_DeBuff.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitStat;
class UnitNavigator;
class UnitParticleController;
class UnitAnimationController;
class NavAgent;
class Rigidbody;
class CapsuleCollider;

class UnitAI : public Behaviour {
public:
    Ref<UnitStat> unitStat;
    Ref<UnitNavigator> unitNavigator;
    Ref<UnitParticleController> unitParticleController;
    Ref<UnitAnimationController> unitAnimationController;
    Ref<NavAgent> agent;
    Ref<Rigidbody> rig;

    float invokeTime = 0;  // seconds fought since the last blow
    float damage = 0;      // the rounded damage of the last ordinary blow
    bool hit = false;      // true only in the frame of an ordinary blow

    // Debuff bookkeeping by Passive_DeBuff::effectType.
    std::array<int32_t, Passive_DeBuff::kEffectTypes> debuff_stick{};
    std::array<float, Passive_DeBuff::kEffectTypes> debuff_timer{};
    std::array<float, Passive_DeBuff::kEffectTypes> debuff_duration{};
    std::array<bool, Passive_DeBuff::kEffectTypes> debuff_isRunning{};

    void Awake() override;
    void Start() override;
    void Update() override;

    // One step of the attack cycle; called every frame while fighting.
    void AttackDamage();
    void DeBuff(float value, Passive_DeBuff::effectType effectType, float time, bool canStick, int32_t maxStick);
    // This unit, the attacker, takes back its target's rebound share of `damage`.
    void ReboundDamage(float damage);
    void BleedTakeDamage(float bleedDamage, float skillDamageHitTime, float skillLifeTime);
    void TakeSnow(float value, float time);
    void TakeStun(float time);
    void ContinuousHealing(float value, float time, float detectSpeed);
    void BlockRush(float takeDamage);
    void Dizzy(float takeDamage);
    // Fells the daily tree.
    void DeadFly();
    // Starts the knock-away of a dying unit.
    void UnitDeadFly(float force);
    void PlayDeadEffect(float damage);

private:
    void Strike(UnitStat& self);
    void ChangeDebuffStat(Passive_DeBuff::effectType effectType, float x);
    Routine IEDeBuffTimer(Passive_DeBuff::effectType effectType);
    Routine IEBleed(float bleedDamage, float skillDamageHitTime, float skillLifeTime);
    Routine IEBleedTicks(float bleedDamage, float skillDamageHitTime);
    Routine IESnow(float value, float time);
    Routine IEStun(float time);
    Routine IEContinuousHealing(float value, float time, float detectSpeed);
    Routine IEBlockRush();
    Routine IEDizzyRecover();
    Routine IEUnitDeadFly(float force);

    Ref<CapsuleCollider> physicsCollider_;
};

} // namespace korvath
