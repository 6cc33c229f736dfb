/*
 * Scales one charge factor on the carrier's UnitStat: value 20 multiplies it by 1.2, and several
 * such passives compound.
 */
#include "battle/skills/Passive_RiderRushBuff.h"

#include "battle/units/UnitStat.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_RiderRushBuff);

void Passive_RiderRushBuff::Update() {
    if (getValue || !GateOpen() || !unitStat) return;
    // Latched so later frames cannot multiply again.
    getValue = true;
    const float factor = 1 + value / 100;
    if (myType == buffType::Rider) unitStat->skillRiderRushBuff *= factor;
    else if (myType == buffType::Spearman) unitStat->skillSpearBlockBuff *= factor;
}

} // namespace korvath
