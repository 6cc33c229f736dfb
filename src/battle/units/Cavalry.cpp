/*
 * Runs a rider's charge from the contacts of its trigger volume. Its state is `sprint` here and
 * `rushing` on the carrier's statistics, and EndSprint clears both. Two kinds of timer lead there,
 * one begun with the battle and one begun by each enemy contact, and the first to finish ends the
 * charge. What a contact does depends on the enemy's type.
 */
#include "battle/units/Cavalry.h"

#include "battle/stage/GameRule.h"
#include "battle/units/UnitAI.h"
#include "battle/units/UnitHitBox.h"
#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitStat.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Cavalry);

using Type = UnitStat::unitType;

namespace {
constexpr float kMaxChargeSeconds = 10;
} // namespace

void Cavalry::Start() {
    unitStat = GetComponentInParent<UnitStat>();
    unitAI = GetComponentInParent<UnitAI>();
    selfRB = GetComponentInParent<Rigidbody>();
    unitNavigator = GetComponentInParent<UnitNavigator>();
    unitHitBox = GetComponentInParent<UnitHitBox>();
    if (unitStat) unitStat->rushing = true;
}

// `once` stays false until the battle has started, so the test repeats each physics step and the
// two routines start a single time.
void Cavalry::FixedUpdate() {
    if (once) return;
    GameRule* rule = GameRule::instance.get();
    if (!rule || !rule->battleStarted) return;
    once = true;
    StartRoutine(IEShowEffect());
    StartRoutine(IECancel());
}

void Cavalry::OnTriggerEnter(Collider& other) {
    if (!sprint || other.gameObject().tag != "Unit") return;
    UnitHitBox* hitBox = UnitHitBox::FromCollider(other);
    if (!hitBox || !unitStat) return;
    UnitStat* target = hitBox->unitStat ? hitBox->unitStat.get() : hitBox->GetComponentInParent<UnitStat>();
    if (!target || target->unitFaction == unitStat->unitFaction) return;

    // The charge outlives this contact by 0.1 seconds, so other enemies met in that window are hit
    // too. A rider or a building closes the window at once by clearing `sprint`.
    StartRoutine(IEEndSprint());
    switch (target->myType) {
        case Type::Spearman:
            if (unitHitBox) unitHitBox->RiderDenied();
            // Half of each side's attack comes back at the rider: 40 against a spearman's 20
            // passes 30.
            unitStat->TakeDamage(unitStat->attack * 0.5f + target->attack * 0.5f, 1, 1, false,
                                 UnitStat::DamageType::Skill);
            Log::Debug("Block");
            break;
        case Type::Rider:
        case Type::Building:
            sprint = false;
            if (sprintEffect) sprintEffect->SetActive(false);
            break;
        default: {
            // The faster the horse, the harder the throw.
            const float m = unitNavigator ? unitNavigator->ReadAgentVelocity() / 5 : 0;
            Log::Debug(m);
            // A speed of 10 gives a strength of 2; without a navigator it is 0.
            hitBox->KnockBack(unitStat->transform().forward(), m);
            if (!target->dead)
                target->TakeDamage(unitStat->attack * 0.5f, 1, 1, false, UnitStat::DamageType::Skill);
            Log::Debug("in");
            break;
        }
    }
}

void Cavalry::EndSprint() {
    if (unitStat) unitStat->rushing = false;
    sprint = false;
    if (sprintEffect) sprintEffect->SetActive(false);
}

Routine Cavalry::IEShowEffect() {
    co_await Seconds(1);
    if (sprintEffect) sprintEffect->SetActive(true);
}

Routine Cavalry::IECancel() {
    float elapsed = 0;
    // A missing navigator counts as not fighting, so the wait then runs past its full 10 seconds.
    // The extra second below follows either way.
    while ((!unitNavigator || !unitNavigator->isFighting) && elapsed <= kMaxChargeSeconds) {
        co_await NextFrame();
        elapsed += Time::deltaTime();
    }
    co_await Seconds(1);
    EndSprint();
}

Routine Cavalry::IEEndSprint() {
    co_await Seconds(0.1f);
    EndSprint();
}

} // namespace korvath
