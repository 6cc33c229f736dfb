/*
 * Turns the contacts of a unit's charge volume into blows, impact effects and the end of the
 * charge. Start marks the unit as rushing and launches IEAutoCancel, which waits for the battle
 * and ends the charge when its time is up. A contact with an enemy acts by the charging unit's
 * type, plays the attack animation and starts IEEndSprint, the other way to EndSprint. `sprinting`
 * gates the contacts, and EndSprint clears it along with `rushing`.
 */
#include "battle/units/SprintImpactEffect.h"

#include "battle/stage/BattleEndData.h"
#include "battle/stage/GameRule.h"
#include "battle/units/UnitAnimationController.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitHitBox.h"
#include "battle/units/UnitStat.h"
#include "data/items/DefinitionManager.h"
#include "platform/core/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(SprintImpactEffect);

using Type = UnitStat::unitType;

namespace {

bool BattleRuns() {
    GameRule* rule = GameRule::instance.get();
    return rule && rule->battleStarted;
}

ParticleSystem* EffectUnder(const Ref<GameObject>& location) {
    return location ? location->GetComponentInChildren<ParticleSystem>(true) : nullptr;
}

// The hit box links its statistics on its first frame; a contact on that very
// step finds them through the parents.
UnitStat* StatOf(UnitHitBox& hitBox) {
    return hitBox.unitStat ? hitBox.unitStat.get() : hitBox.GetComponentInParent<UnitStat>();
}

} // namespace

void SprintImpactEffect::Start() {
    unitComponents = GetComponentInParent<UnitComponents>();
    if (UnitStat* stat = unitComponents ? unitComponents->unitStat.get() : nullptr) stat->rushing = true;
    sprintEffect = EffectUnder(sprintPSLocation);
    impactEffect = EffectUnder(impactPSLocation);
    StartRoutine(IEAutoCancel());
    // Skill objects and charge volumes share a layer, so unit raycasts pass through.
    if (DefinitionManager* definitions = DefinitionManager::instance.get()) {
        const int layer = DefinitionManager::GetLayer(definitions->layerMask_gameplaySkill);
        // A layer number outside 0 to 31 leaves the object on the layer it has.
        if (layer >= 0 && layer < 32) gameObject().SetLayer(layer);
    }
}

void SprintImpactEffect::OnTriggerEnter(Collider& other) {
    if (!sprinting || !BattleRuns()) return;
    if (other.gameObject().tag != "Unit") return;
    UnitHitBox* hitBox = UnitHitBox::FromCollider(other);
    if (!hitBox) return;
    UnitStat* target = StatOf(*hitBox);
    UnitStat* self = unitComponents ? unitComponents->unitStat.get() : nullptr;
    if (!target || !self || target->unitFaction == self->unitFaction) return;

    // Damage is dealt in the rider's branch alone; the foot units listed here just show the
    // impact.
    switch (self->myType) {
        case Type::Rider: RiderContact(*self, *target, *hitBox); break;
        case Type::Swordsman:
        case Type::Shield:
            if (target->myType != Type::Rider) PlayImpact();
            break;
        case Type::Spearman: PlayImpact(); break;
        default: break;
    }
    // `self` was reached through `unitComponents`, so that reference is known to be set here.
    if (UnitAnimationController* animation = unitComponents->unitAnimationController.get())
        animation->PlayAnimation(UnitAnimationController::AnimationName::Attack);
    // This must follow the switch, because RiderContact may shorten the `sprintDuration` the
    // routine waits for. Until the charge ends, further contacts still count, and each starts its
    // own timer.
    StartRoutine(IEEndSprint());
}

void SprintImpactEffect::RiderContact(UnitStat& rider, UnitStat& target, UnitHitBox& targetHitBox) {
    const glm::vec3 forward = rider.transform().forward();
    switch (target.myType) {
        case Type::Spearman:
            if (UnitHitBox* own = unitComponents->unitHitBox.get()) own->RiderDenied();
            // A spearman with attack 30 and a buff of 1 passes 15; the rider's own attack plays no
            // part.
            rider.TakeDamage(target.skillSpearBlockBuff * target.attack * 0.5f, 1, 1, false,
                             UnitStat::DamageType::Skill);
            sprintDuration = 0.1f;
            if (!target.dead) {
                // The spearman holds: pushed back only a little.
                targetHitBox.KnockBack(forward, 0.3f);
                if (BattleEndData* tally = BattleEndData::instance.get()) tally->SpearmanBlockTime();
            }
            break;
        case Type::Rider:
        case Type::Building:
        // These targets take no blow, yet the caller still plays the attack and ends the charge.
        case Type::DailyObject: break;
        default: {
            if (target.dead) break;
            // Knocked over once per battle, but every charge contact deals the blow.
            if (!target.onlyOnceRiderRush) targetHitBox.KnockBack(forward, 3);
            // Attack 80 with a buff of 1.5 gives 80 x 0.5 x 1.5 = 60.
            const float blow = rider.attack * 0.5f * rider.skillRiderRushBuff;
            target.TakeDamage(blow, 1, 1, false, UnitStat::DamageType::RiderRush);
            Log::Debug("Hit:", blow);
            if (BattleEndData* tally = BattleEndData::instance.get()) tally->RiderDashTime();
            // The flag sits on the target, so a second rider's charge deals damage without
            // knocking it over again. It must be set after the test above, or the first knock
            // would be lost too.
            target.onlyOnceRiderRush = true;
            break;
        }
    }
}

void SprintImpactEffect::PlayImpact() {
    if (impactEffect) impactEffect->Play();
}

// Each timer that runs out calls this, so it can run several times for one charge; it therefore
// only sets fixed end states.
void SprintImpactEffect::EndSprint() {
    if (UnitStat* stat = unitComponents ? unitComponents->unitStat.get() : nullptr) stat->rushing = false;
    sprinting = false;
    if (sprintEffect) sprintEffect->StopAndClear();
}

Routine SprintImpactEffect::IEAutoCancel() {
    while (!BattleRuns()) co_await NextFrame();
    co_await Seconds(sprintEffectStartTime);
    if (sprintEffect && !sprintEffect->isPlaying()) sprintEffect->Play();
    // The limit counts from the start of the battle and includes the delay: 5 seconds with a delay
    // of 1 leave 4. If the delay is the longer one, the rest is negative, the loop is skipped and
    // the charge ends at once.
    autoCancelDuration -= sprintEffectStartTime;
    float elapsed = 0;
    while (elapsed <= autoCancelDuration) {
        co_await NextFrame();
        elapsed += Time::deltaTime();
    }
    EndSprint();
}

Routine SprintImpactEffect::IEEndSprint() {
    co_await Seconds(sprintDuration);
    EndSprint();
}

} // namespace korvath
