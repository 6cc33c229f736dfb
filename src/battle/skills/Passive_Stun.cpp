/*
 * Either flags the carrier so that its attackers are stunned or, when UnitAI reports a hit, rolls
 * to stun the current target.
 */
#include "battle/skills/Passive_Stun.h"

#include <algorithm>
#include <cmath>

#include "battle/units/UnitAI.h"
#include "battle/units/UnitStat.h"
#include "data/tables/TableMath.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_Stun);

void Passive_Stun::Start() {
    BindLevel();
    unitAI = GetComponent<UnitAI>();
}

void Passive_Stun::Update() {
    if (!GateOpen() || !unitStat) return;
    // This mode only raises the flag; probability and stunTime are not read here.
    if (takeDamage) {
        unitStat->takeDamageStun = true;
        return;
    }
    if (!unitAI || !unitAI->hit || !unitStat->currentTarget) return;
    UnitAI* target = unitStat->currentTarget->GetComponent<UnitAI>();
    if (target && ChanceRoll(probability)) target->TakeStun(stunTime);
}

} // namespace korvath
