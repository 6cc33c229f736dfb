/*
 * Turns a raised attackAnima flag into one lobbed stone. Update records the target's position and
 * the critical roll, then starts IEShoot, which holds shoot up through wind-up, Launch and reload.
 * Launch lowers the attack flag and hands the stone its range and attack values.
 */
#include "battle/units/Catapult.h"

#include <glm/geometric.hpp>

#include "battle/units/Catapult_Bullet.h"
#include "battle/units/UnitAI.h"
#include "battle/units/UnitStat.h"
#include "platform/content/Prefab.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Catapult);

namespace {
constexpr float kStoneLifetime = 1.5f;
} // namespace

void Catapult::Start() {
    if (!unitStat) unitStat = GetComponentInParent<UnitStat>();
    if (!unitAI) unitAI = GetComponentInParent<UnitAI>();
}

void Catapult::Update() {
    const UnitStat* stat = unitStat.get();
    if (!stat || !stat->canMove || shoot || !stat->attackAnima) return;
    // Aimed at where the target stands now; a target that walks on is missed.
    if (const GameObject* target = stat->currentTarget.get()) enemyPosition = target->transform().position();
    criticalHit = stat->criticalHit;
    StartRoutine(IEShoot());
}

Routine Catapult::IEShoot() {
    shoot = true;
    const float delay = unitStat ? unitStat->animationDelay : 0;
    co_await Seconds(delay);
    if (unitStat && !unitStat->dead) Launch();
    co_await Seconds(unitStat ? unitStat->attackSpeed - delay : 0);
    shoot = false;
}

void Catapult::Launch() {
    // Not tested here: IEShoot checks unitStat just before the call.
    UnitStat& stat = *unitStat;
    if (unitAI) unitAI->invokeTime = 0;
    // Lowered before the template check, so the attack counts as spent even when no stone can be
    // made.
    stat.attackAnima = false;
    const Prefab* prefab = bullet ? bullet.Get() : nullptr;
    if (!prefab) return;
    const glm::vec3 from = shootPoint ? shootPoint->transform().position() : transform().position();
    // The stone is pushed along its own rotation, so the engine's facing gives the direction;
    // enemyPosition only decides how hard the push is.
    GameObject& shot = Instantiate(*prefab, from, transform().rotation());
    if (Catapult_Bullet* stone = shot.GetComponent<Catapult_Bullet>()) {
        stone->shootingForce = glm::distance(transform().position(), enemyPosition);
        stone->unit_tag = stat.gameObject().tag;
        stone->attack = stat.attack;
        stone->criticalHit = criticalHit;
        stone->criticalDamage = stat.criticalDamage;
        stone->talentBuff = stat.talentBuff;
    }
    Destroy(shot, kStoneLifetime);
}

} // namespace korvath
