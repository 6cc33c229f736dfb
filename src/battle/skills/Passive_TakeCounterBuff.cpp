#include "battle/skills/Passive_TakeCounterBuff.h"

#include "battle/skills/PassiveStat.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_TakeCounterBuff);

void Passive_TakeCounterBuff::Update() {
    if (getValue || !GateOpen() || !unitStat) return;
    getValue = true;
    // The unit type is taken as the damage type of the same number.
    const int32_t type = int32_t(myType);
    unitStat->takeDamageType = UnitStat::DamageType(type);
    if (type < int32_t(UnitStat::unitType::Swordsman) || type > int32_t(UnitStat::unitType::Hero)) return;
    ShowEffect(PassiveStat::CounterSetEffect(type));
    unitStat->skillTakeCounterBuff += value / 100;
}

} // namespace korvath
