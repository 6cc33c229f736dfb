/*
 * Runs a unit's blows and the statuses put on it. Awake collects the unit's components, and Update
 * steps the attack timer while the battle runs and the navigator reports fighting; a full timer
 * leads to Strike and the target's TakeDamage. Calls such as DeBuff, TakeSnow or Dizzy change
 * UnitStat, the agent and the animation, and a routine undoes the timed changes later. UnitStat is
 * the shared state, so a change and its undoing must use the same amounts. Routines test their
 * references again after a wait, since a component may be gone by then.
 */
#include "battle/units/UnitAI.h"

// Sections: the frame and the attack cycle; debuffs; timed statuses (bleed,
// snow, stun, healing, block, fall); death physics and the dead effect.

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "battle/stage/GameRule.h"
#include "battle/units/ShowDamageEffect.h"
#include "battle/units/UnitAnimationController.h"
#include "battle/units/UnitList.h"
#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitParticleController.h"
#include "battle/units/UnitStat.h"
#include "data/tables/TableMath.h"
#include "platform/content/Prefab.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UnitAI);

namespace {

using Effect = UnitList::EffectType;
using Kind = Passive_DeBuff::effectType;
using Anim = UnitAnimationController::AnimationName;

// Without a GameRule the battle counts as not running, so no unit strikes.
bool BattleRunning() {
    const GameRule* rule = GameRule::instance.get();
    return rule && rule->battleStarted;
}

// The effect kept on while a debuff of the kind is applied.
Effect DebuffEffect(Kind kind) {
    switch (kind) {
    case Kind::Attack: return Effect::AttackDeBuff;
    case Kind::Defense: return Effect::DefenseDeBuff;
    case Kind::AttackSpeed: return Effect::AttackSpeedDeBuff;
    case Kind::MovementSpeed: return Effect::MoveSpeedDeBuff;
    case Kind::AttackRange: return Effect::AttackRangeDeBuff;
    case Kind::CriticalChance:
    case Kind::CriticalDamage: return Effect::CriticalChanceDeBuff;
    case Kind::DamageReduction: return Effect::VulnerableDeBuff;
    }
    return Effect::AttackDeBuff;
}

void TimerEffect(const Ref<UnitParticleController>& particles, Effect effect, float seconds) {
    if (particles) particles->TimerParticle(effect, seconds);
}

// Kinds index the debuff arrays directly, so a value outside 0 to kEffectTypes - 1 has to be
// turned away before the first access.
bool IsDebuffKind(Kind kind) { return int(kind) >= 0 && size_t(kind) < Passive_DeBuff::kEffectTypes; }

} // namespace

void UnitAI::Awake() {
    unitStat = GetComponent<UnitStat>();
    unitNavigator = GetComponent<UnitNavigator>();
    unitParticleController = GetComponent<UnitParticleController>();
    unitAnimationController = GetComponentInChildren<UnitAnimationController>(true);
    agent = GetComponent<NavAgent>();
    rig = GetComponent<Rigidbody>();
    physicsCollider_ = GetComponent<CapsuleCollider>();
}

// The timer counts up to attackSpeed, so starting it there makes the first blow ready at once.
// With an interval of 2 an archer starts at 1.6.
void UnitAI::Start() {
    if (!unitStat) return;
    // A melee unit strikes in its first frame of fighting; an archer 0.4 seconds later.
    invokeTime = unitStat->attackSpeed;
    if (unitStat->myType == UnitStat::unitType::Archer) invokeTime -= 0.4f;
}

void UnitAI::Update() {
    UnitStat* stat = unitStat.get();
    if (!stat) return;
    if (BattleRunning()) {
        // The timer advances only inside AttackDamage, so time spent out of reach does not count
        // towards the next blow.
        if (unitNavigator && unitNavigator->isFighting) AttackDamage();
        else hit = false;
    }
    // Healing and life steal add to lives without a limit of their own; the surplus lasts until
    // this line runs.
    if (stat->lives > stat->maxLives) stat->lives = stat->maxLives;
}

// --- The attack cycle -------------------------------------------------------

void UnitAI::AttackDamage() {
    if (!unitStat) return;
    UnitStat& self = *unitStat;
    // A blow needs a full interval and a target. The timer keeps growing while the target is
    // missing, so a new target is struck without a fresh wait.
    const bool ready = self.attackSpeed - invokeTime <= 0 && self.currentTarget;
    if (!ready || self.dead) hit = false;
    else Strike(self);
    self.attackAnima = false;
    // Added after Strike has set the timer to 0, so the frame of a blow already counts towards the
    // next interval.
    invokeTime += Time::deltaTime();
}

void UnitAI::Strike(UnitStat& self) {
    self.CounterBuff();
    UnitStat* target = self.currentTarget ? self.currentTarget->GetComponent<UnitStat>() : nullptr;
    self.criticalHit = ChanceRoll(self.criticalRange);

    // Siege engines deal their damage through projectiles.
    if (target && self.myType != UnitStat::unitType::Siege) {
        // Defense is subtracted before the talent factor, and the result is at least 1. Attack 50
        // against defense 20 with a talentBuff of 1.5 gives 45; attack 10 against defense 30 gives
        // 1. A talentBuff below 1 counts as 1.
        const float raw = std::max((self.attack - target->defense) * std::max(self.talentBuff, 1.0f), 1.0f);
        damage = float(RoundHalfToEven(raw));
        target->TakeDamage(damage, self.counterBuff + self.skillCounterBuff, self.criticalDamage, self.criticalHit,
                           UnitStat::DamageType(int32_t(self.myType)));
        target->takeSiegeHit = false;
        // The stun falls on this attacker: takeDamageStun on the target punishes whoever strikes
        // it.
        if (target->takeDamageStun) TakeStun(0.5f);
        hit = true;
    }
    // The rebound is a share of the full attack value, not of the damage dealt, and it reaches
    // siege engines too.
    if (target && target->isRebound != 0) ReboundDamage(self.attack);
    if (self.isLifeSteal > 0) {
        TimerEffect(unitParticleController, Effect::LifeSteal, 2);
        // Uses the damage before the counter and critical factors: 40 at a share of 0.25 gives
        // back 10. Strike does not set damage for a siege engine.
        const float gain = damage * self.isLifeSteal;
        self.lives += gain;
        Log::Debug("LifeSteal:", gain);
    }
    invokeTime = 0;
}

// The parameter hides the field of the same name; Strike passes the attack value. An attack of 60
// against a share of 0.2 sends 12 to the attacker's own TakeDamage, with neutral factors and no
// critical. A missing target makes the share 0.
void UnitAI::ReboundDamage(float damage) {
    UnitStat* self = unitStat.get();
    if (!self) return;
    TimerEffect(unitParticleController, Effect::ReboundDamage, 2);
    const UnitStat* target = self->currentTarget ? self->currentTarget->GetComponent<UnitStat>() : nullptr;
    const float share = (target ? target->isRebound : 0.0f) * damage;
    self->TakeDamage(share, 1, 1, false, UnitStat::DamageType::Skill);
    Log::Debug("rebound:", share);
}

// --- Debuffs ----------------------------------------------------------------

void UnitAI::ChangeDebuffStat(Passive_DeBuff::effectType effectType, float x) {
    // Percentages are taken from the temp values, not from the current ones, so applying x and
    // later -x leads back to the same stat. The reference is taken unchecked: callers test
    // unitStat first.
    UnitStat& s = *unitStat;
    switch (effectType) {
    case Kind::Attack: s.attack += x / 100 * s.tempAttack; break;
    case Kind::Defense: s.defense += x / 100 * s.tempDefense; break;
    // attackSpeed is an interval, so the sign is turned: x of -20 on a base of 2 lengthens it by
    // 0.4 and slows the unit.
    case Kind::AttackSpeed: s.attackSpeed -= x / 100 * s.tempAttackSpeed; break;
    case Kind::MovementSpeed:
        s.moveSpeed += x / 100 * s.tempMoveSpeed;
        // The navigator is told after the stat has changed, and again when the debuff is taken
        // back.
        if (unitNavigator) unitNavigator->ChangeAgentSpeed(1);
        break;
    case Kind::AttackRange:
        s.attackRange += x;
        if (unitNavigator) unitNavigator->ChangeAttackRange(1);
        break;
    case Kind::CriticalChance: s.criticalRange += x; break;
    case Kind::CriticalDamage: s.criticalDamage += x; break;
    // Turned like the attack interval: x of -20 raises parryDamage by 0.2.
    case Kind::DamageReduction: s.parryDamage -= x / 100; break;
    }
}

// Debuff values are negative, and the lower one is the stronger. Each kind holds one timed value
// in debuffList, with 0 meaning none, so a timed value of 0 or more has no effect. Stacks are
// counted apart in debuff_stick, up to maxStick.
void UnitAI::DeBuff(float value, Passive_DeBuff::effectType effectType, float time, bool canStick, int32_t maxStick) {
    if (!unitStat || !IsDebuffKind(effectType)) return;
    const size_t k = size_t(effectType);
    const float cur = unitStat->debuffList[k];

    if (canStick) {
        // Stacks last for the rest of the unit's life.
        if (debuff_stick[k] >= maxStick) return;
        ChangeDebuffStat(effectType, value - cur);
        if (unitParticleController) unitParticleController->PlayParticle(DebuffEffect(effectType));
        ++debuff_stick[k];
        return;
    }

    // Only a stronger debuff acts; a weaker or equal one does not even renew the running one.
    if (value >= cur) return;
    // Only the difference is applied, because the running debuff is already in the stat: -30
    // arriving over -10 changes it by -20, for -30 in total.
    ChangeDebuffStat(effectType, value - cur);
    if (unitParticleController) unitParticleController->PlayParticle(DebuffEffect(effectType));
    unitStat->debuffList[k] = value;
    // A running timer routine reads these two fields every frame, so resetting them renews it. A
    // second routine for the same kind would take the debuff back twice.
    debuff_timer[k] = 0;
    debuff_duration[k] = time;
    if (!debuff_isRunning[k]) StartRoutine(IEDeBuffTimer(effectType));
}

Routine UnitAI::IEDeBuffTimer(Passive_DeBuff::effectType effectType) {
    const size_t k = size_t(effectType);
    debuff_isRunning[k] = true;
    while (debuff_timer[k] < debuff_duration[k]) {
        debuff_timer[k] += Time::deltaTime();
        co_await NextFrame();
    }
    if (unitStat) {
        // Takes back the value stored last, which is the whole timed change even if stronger
        // debuffs replaced weaker ones on the way. Stacks are not in debuffList and stay.
        ChangeDebuffStat(effectType, -unitStat->debuffList[k]);
        unitStat->debuffList[k] = 0;
    }
    if (unitParticleController) unitParticleController->StopParticle(DebuffEffect(effectType));
    debuff_isRunning[k] = false;
}

// --- Timed statuses ---------------------------------------------------------

void UnitAI::BleedTakeDamage(float bleedDamage, float skillDamageHitTime, float skillLifeTime) {
    StartRoutine(IEBleed(bleedDamage, skillDamageHitTime, skillLifeTime));
}

Routine UnitAI::IEBleed(float bleedDamage, float skillDamageHitTime, float skillLifeTime) {
    if (unitStat) unitStat->isBleed = true;
    TimerEffect(unitParticleController, Effect::Bleeding, skillLifeTime);
    // The ticks loop without an end of their own, so the handle is kept and they are stopped when
    // the bleeding time is over.
    RoutineHandle ticks = StartRoutine(IEBleedTicks(bleedDamage, skillDamageHitTime));
    co_await Seconds(skillLifeTime);
    StopRoutine(ticks);
    if (unitStat) unitStat->isBleed = false;
}

// A share of the current hit points at every tick, the first one interval after the start.
Routine UnitAI::IEBleedTicks(float bleedDamage, float skillDamageHitTime) {
    while (true) {
        co_await Seconds(skillDamageHitTime);
        UnitStat* s = unitStat.get();
        if (!s) co_return;
        // Because the share is of the current lives, the ticks shrink with them: 10 percent is 20
        // at 200 lives and 18 at 180.
        s->TakeDamage(s->lives * bleedDamage / 100, 1, 1, false, UnitStat::DamageType::Skill);
    }
}

void UnitAI::TakeSnow(float value, float time) { StartRoutine(IESnow(value, time)); }

// Each snow scales and later unscales its own factors; its end resets the agent
// speed even while another snow still runs.
Routine UnitAI::IESnow(float value, float time) {
    TimerEffect(unitParticleController, Effect::MoveSpeedDeBuff, time);
    // A zero factor could not be divided out again.
    const bool scaleAnimation = value != 0;
    if (unitAnimationController && scaleAnimation) unitAnimationController->speedValue *= value;
    if (unitStat) {
        // The interval is divided here and multiplied back at the end, so overlapping snows can
        // end in any order: a value of 0.2 turns 2 into 2.5 and later back into 2. The value must
        // stay below 1.
        unitStat->attackSpeed /= (1 - value);
        // Set from moveSpeed rather than scaled, so the slowing of several snows does not add up;
        // the latest one counts.
        if (agent) agent->speed = (1 - value) * unitStat->moveSpeed * 4;
    }
    co_await Seconds(time);
    if (unitAnimationController && scaleAnimation) unitAnimationController->speedValue /= value;
    if (unitStat) {
        if (agent) agent->speed = unitStat->moveSpeed * 4;
        unitStat->attackSpeed *= (1 - value);
    }
}

// A stun during a stun is dropped and does not lengthen the running one.
void UnitAI::TakeStun(float time) {
    if (!unitStat || unitStat->isStun) return;
    StartRoutine(IEStun(time));
}

Routine UnitAI::IEStun(float time) {
    unitStat->isStun = true;
    TimerEffect(unitParticleController, Effect::Stun, time);
    if (unitAnimationController) unitAnimationController->PlayAnimation(Anim::Stun);
    co_await Seconds(time);
    if (unitAnimationController) unitAnimationController->PlayAnimation(Anim::NoStun);
    if (unitStat) unitStat->isStun = false;
}

void UnitAI::ContinuousHealing(float value, float time, float detectSpeed) {
    StartRoutine(IEContinuousHealing(value, time, detectSpeed));
}

// The first heal comes at once: a time of 5 every 1 second heals 5 times.
Routine UnitAI::IEContinuousHealing(float value, float time, float detectSpeed) {
    for (float i = 0; i < time; i += detectSpeed) {
        if (!unitStat) co_return;
        // The value is a percentage of maxLives: 4 on 500 heals 20 each time.
        unitStat->lives += unitStat->maxLives * value / 100;
        // Without a positive interval the loop would never end.
        if (detectSpeed <= 0) co_return;
        co_await Seconds(detectSpeed);
    }
}

void UnitAI::BlockRush(float takeDamage) {
    UnitStat* s = unitStat.get();
    if (!s || s->blocked) return;  // a unit is blocked at most once in its life
    // Half of the given damage plus half of the unit's own attack: 80 with an attack of 40 makes
    // 60, so a strong charger hurts itself more.
    s->TakeDamage(takeDamage * 0.5f + s->attack * 0.5f, 1, 1, false, UnitStat::DamageType::Skill);
    s->canMove = false;
    s->blocked = true;
    if (unitAnimationController) {
        unitAnimationController->speed = 1;
        unitAnimationController->SetTrigger("Block");
    }
    StartRoutine(IEBlockRush());
}

Routine UnitAI::IEBlockRush() {
    if (agent) {
        // Stopping the agent and clearing its velocity ends the charge on the spot instead of
        // letting it glide on.
        agent->isStopped = true;
        agent->SetVelocity(glm::vec3(0));
    }
    co_await Seconds(2);
    if (agent) agent->isStopped = false;
    if (unitAnimationController) unitAnimationController->SetTrigger("BlockEnd");
    if (unitStat) unitStat->canMove = true;
}

void UnitAI::Dizzy(float takeDamage) {
    UnitStat* s = unitStat.get();
    if (!s || s->dizzy) return;
    s->canMove = false;
    // The agent is switched off before physics takes the body over, so that the two do not both
    // move the unit. IEDizzyRecover hands it back in the opposite order.
    if (agent) agent->SetEnabled(false);
    if (unitAnimationController) {
        unitAnimationController->speed = 1;
        unitAnimationController->SetTrigger("Fall");
    }
    if (physicsCollider_) physicsCollider_->SetEnabled(true);
    const float side = Random::Range(1, 11) < 5 ? -50000.0f : 50000.0f;
    const float back = -100000.0f - 15000.0f * float(Random::Range(0, 2));
    const float lift = 100000.0f - 10000.0f * float(Random::Range(0, 2));
    if (rig) {
        // A kinematic body ignores forces, so this has to come first.
        rig->isKinematic = false;
        const Transform& t = transform();
        rig->AddForce(t.right() * side);
        rig->AddForce(t.forward() * back);
        rig->AddForce(t.up() * lift);
    }
    // Straight off the hit points: no multipliers, no minimum, no death check.
    s->lives -= takeDamage * 0.5f;
    StartRoutine(IEDizzyRecover());
    s->dizzy = true;
}

Routine UnitAI::IEDizzyRecover() {
    // The unit lies for 3 seconds. Clearing dizzy afterwards lets it be thrown again, unlike a
    // block.
    co_await Seconds(3);
    if (rig) rig->isKinematic = true;
    if (unitStat) {
        unitStat->dizzy = false;
        unitStat->canMove = true;
    }
    if (agent) agent->SetEnabled(true);
    if (physicsCollider_) physicsCollider_->SetEnabled(false);
}

// --- Death physics and the dead effect --------------------------------------

void UnitAI::DeadFly() {
    if (physicsCollider_) physicsCollider_->SetEnabled(true);
    const int n = Random::Range(0, 5);
    const int m = Random::Range(-5, 5);
    if (!rig) return;
    rig->isKinematic = false;
    const Transform& t = transform();
    // With n at 2 the push forward is 35000; a negative m sends the body to the left, a positive
    // one to the right.
    rig->AddForce(t.forward() * (25000.0f + 5000.0f * float(n)));
    rig->AddForce(t.right() * (5000.0f * float(m)));
}

void UnitAI::UnitDeadFly(float force) { StartRoutine(IEUnitDeadFly(force)); }

Routine UnitAI::IEUnitDeadFly(float force) {
    const float f = force;
    if (physicsCollider_) physicsCollider_->SetEnabled(true);
    if (rig) rig->isKinematic = false;
    const int n = Random::Range(0, 5);
    // A critical blow throws the unit backwards and higher.
    float back = 0;
    float lift = 0;
    if (unitStat && unitStat->takeCriticalHitDead) {
        // For a force of 100 and n at 2 this is -190, against -70 for an ordinary blow; the lift
        // starts from 250 instead of 150 before its random reduction.
        back = -(1.5f * f + 0.2f * f * float(n));
        lift = 2.5f * f - 0.2f * f * float(Random::Range(0, 5));
    } else {
        back = -(0.5f * f + 0.1f * f * float(n));
        lift = 1.5f * f - 0.3f * f * float(Random::Range(0, 2));
    }
    if (rig) {
        rig->AddForce(transform().forward() * back);
        rig->AddForce(transform().up() * lift);
    }
    co_await Seconds(0.8f);
    // Pulls it down again.
    if (rig) rig->AddForce(transform().up() * (-0.7f * f));
}

void UnitAI::PlayDeadEffect(float damage) {
    UnitList* list = UnitList::instance.get();
    const Prefab* effect = list ? list->GetEffectObj(Effect::DeadEffect) : nullptr;
    if (!effect) return;
    // The effect is its own object with no rotation, so it does not depend on the dying unit, and
    // it is removed after 1 second.
    GameObject& shown = Instantiate(*effect, transform().position(), glm::quat(1, 0, 0, 0));
    if (ShowDamageEffect* number = shown.GetComponentInChildren<ShowDamageEffect>()) number->ShowDamageNum(damage);
    Destroy(shown, 1);
}

} // namespace korvath
