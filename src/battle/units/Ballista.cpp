/*
 * Turns a raised attackAnima flag into one timed shot. Update starts IEShoot, which waits out the
 * wind-up, calls Launch and then waits for the rest of the attack interval. The flag shoot stays
 * up throughout, so cycles never overlap. Launch copies the unit's attack values into the arrow.
 */
#include "battle/units/Ballista.h"

#include "battle/units/Ballista_Arrow.h"
#include "battle/units/UnitAI.h"
#include "battle/units/UnitStat.h"
#include "platform/content/Prefab.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Ballista);

namespace {
constexpr float kArrowLifetime = 0.5f;
} // namespace

void Ballista::Start() {
    if (!unitStat) unitStat = GetComponentInParent<UnitStat>();
    if (!unitAI) unitAI = GetComponentInParent<UnitAI>();
}

void Ballista::Update() {
    const UnitStat* stat = unitStat.get();
    // The flag is raised by the structure attack cycle and lowered by the unit behaviour; the ballista only reads it.
    if (!stat || shoot || !stat->attackAnima) return;
    // Kept from the trigger, so the launch uses this roll even if the one in UnitStat changes
    // during the wind-up.
    criticalHit = stat->criticalHit;
    StartRoutine(IEShoot());
}

Routine Ballista::IEShoot() {
    shoot = true;
    const float delay = unitStat ? unitStat->animationDelay : 0;
    co_await Seconds(delay);
    Launch();
    // The wind-up counts towards the interval: with attackSpeed 2 and animationDelay 0.5, the
    // arrow leaves at 0.5 s and the cycle ends at 2 s.
    co_await Seconds(unitStat ? unitStat->attackSpeed - delay : 0);
    shoot = false;
}

void Ballista::Launch() {
    const Prefab* prefab = bullet ? bullet.Get() : nullptr;
    const UnitStat* stat = unitStat.get();
    if (!prefab || !stat) return;
    const Transform& at = shootPoint ? shootPoint->transform() : transform();
    GameObject& shot = Instantiate(*prefab, at.position(), at.rotation());
    if (Ballista_Arrow* arrow = shot.GetComponent<Ballista_Arrow>()) {
        arrow->unit_tag = stat->gameObject().tag;
        arrow->attack = stat->attack;
        arrow->criticalHit = criticalHit;
        arrow->criticalDamage = stat->criticalDamage;
        arrow->talentBuff = stat->talentBuff;
    }
    Destroy(shot, kArrowLifetime);
}

} // namespace korvath
