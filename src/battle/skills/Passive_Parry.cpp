#include "battle/skills/Passive_Parry.h"

#include "battle/units/UnitStat.h"
#include "data/tables/TableMath.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_Parry);

void Passive_Parry::Update() {
    if (!GateOpen() || !unitStat) return;
    UnitStat& stat = *unitStat;
    if (useOnceTime) {
        if (used) return;
        // The damage formula puts parryDamage back to 1 after the next hit.
        stat.onceParry = true;
        stat.parryDamage -= value / 100;
        used = true;
        return;
    }
    // Overwrites any other change of parryDamage on the carrier.
    stat.parryDamage = ChanceRoll(probability) ? 1 - value / 100 : 1.0f;
}

} // namespace korvath
