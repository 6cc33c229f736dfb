/*
 * Rolls at physics steps that find a hit on a current target, and leaves the bleeding itself to
 * the target's UnitAI.
 */
#include "battle/skills/Passive_Bleed.h"

#include <algorithm>
#include <cmath>

#include "battle/units/UnitAI.h"
#include "battle/units/UnitStat.h"
#include "data/tables/TableMath.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_Bleed);

void Passive_Bleed::Start() {
    BindLevel();
    unitAI = GetComponent<UnitAI>();
}

void Passive_Bleed::FixedUpdate() {
    if (!GateOpen() || !unitAI || !unitAI->hit || !unitStat || !unitStat->currentTarget) return;
    GameObject& target = *unitStat->currentTarget;
    UnitStat* targetStat = target.GetComponent<UnitStat>();
    UnitAI* targetAI = target.GetComponent<UnitAI>();
    // Both are needed: UnitStat tells whether the target bleeds already, UnitAI takes the damage.
    // Without either, no roll is drawn.
    if (!targetStat || !targetAI) return;
    // The roll comes first: it is drawn even against a target that already bleeds.
    if (ChanceRoll(probability) && !targetStat->isBleed)
        targetAI->BleedTakeDamage(value, skillDamageHitTime, skillLifeTime);
}

} // namespace korvath
