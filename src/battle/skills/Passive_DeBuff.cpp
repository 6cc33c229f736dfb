/*
 * Hands the carrier's target a debuff through the target's own UnitAI while the carrier's UnitAI
 * reports a hit. Start fetches the latter, and Update does nothing without it.
 */
#include "battle/skills/Passive_DeBuff.h"

#include <algorithm>
#include <cmath>

#include "battle/units/UnitAI.h"
#include "battle/units/UnitStat.h"
#include "data/tables/TableMath.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_DeBuff);

void Passive_DeBuff::Start() {
    BindLevel();
    unitAI = GetComponent<UnitAI>();
}

void Passive_DeBuff::Update() {
    if (!GateOpen() || !unitAI || !unitAI->hit || !unitStat || !unitStat->currentTarget) return;
    UnitAI* target = unitStat->currentTarget->GetComponent<UnitAI>();
    if (!target) return;
    if (useOnceTime) {
        if (used) return;
        // Spent by the attempt itself, even if the target refuses the stack.
        used = true;
        // A permanent stack; with maxStackTime 0 the target refuses it.
        target->DeBuff(value, myType, time, true, maxStackTime);
    } else if (ChanceRoll(probability)) {
        target->DeBuff(value, myType, time, false, maxStackTime);
    }
}

} // namespace korvath
