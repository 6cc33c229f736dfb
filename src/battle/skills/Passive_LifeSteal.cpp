/*
 * Sets the carrier's isLifeSteal once, in the first gated frame with statistics: value 15 stores
 * 0.15.
 */
#include "battle/skills/Passive_LifeSteal.h"

#include "battle/units/UnitStat.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_LifeSteal);

void Passive_LifeSteal::Update() {
    if (effect_on || !GateOpen() || !unitStat) return;
    unitStat->isLifeSteal = value / 100;  // set, not added
    effect_on = true;
}

} // namespace korvath
