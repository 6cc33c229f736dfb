/*
 * Adds value / 100 to the carrier's skillCounterBuff in the first gated frame, 20 giving 0.2; an
 * out-of-range type spends the passive without effect.
 */
#include "battle/skills/Passive_CounterBuff.h"

#include "battle/skills/PassiveStat.h"
#include "battle/units/UnitStat.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_CounterBuff);

void Passive_CounterBuff::Update() {
    if (getValue || !GateOpen() || !unitStat) return;
    getValue = true;
    const int32_t type = int32_t(tagetType);
    if (type < 0 || type > int32_t(counterType::NPC)) return;
    ShowEffect(PassiveStat::CounterSetEffect(type));
    unitStat->skillCounterBuff += value / 100;
}

} // namespace korvath
