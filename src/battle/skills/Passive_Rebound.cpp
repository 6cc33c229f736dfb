/*
 * Each frame with the gate open rerolls the share: value 30 stores 0.3 on success, 0 otherwise.
 */
#include "battle/skills/Passive_Rebound.h"

#include "battle/units/UnitStat.h"
#include "data/tables/TableMath.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_Rebound);

void Passive_Rebound::Update() {
    if (!GateOpen() || !unitStat) return;
    unitStat->isRebound = ChanceRoll(probability) ? value / 100 : 0.0f;
}

} // namespace korvath
