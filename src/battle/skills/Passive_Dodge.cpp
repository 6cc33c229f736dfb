/*
 * Writes the carrier's dodge state, with dodgeDamage 0 to dodge and 1 otherwise: rolled anew each
 * gated frame, or set once together with a count.
 */
#include "battle/skills/Passive_Dodge.h"

#include "battle/units/UnitStat.h"
#include "data/tables/TableMath.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_Dodge);

void Passive_Dodge::ApplyGrowth(float _amount) {
    // The count is an integer, so growth is rounded first.
    if (useOnceTime) useTime += RoundHalfToEvenInt(_amount);
    else probability += _amount;
}

void Passive_Dodge::Update() {
    if (!GateOpen() || !unitStat) return;
    UnitStat& stat = *unitStat;
    if (useOnceTime) {
        if (getValue) return;
        stat.dodgeDamage = 0;
        stat.dodgeTime = useTime;
        getValue = true;
        return;
    }
    stat.dodgeDamage = ChanceRoll(probability) ? 0.0f : 1.0f;
}

} // namespace korvath
