#include "battle/skills/Passive_LowHPBuff.h"

#include "battle/skills/PassiveStat.h"
#include "battle/units/UnitStat.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_LowHPBuff);

void Passive_LowHPBuff::Start() {
    PassiveSkill::Start();
    percentage = 1 - TriggerValue / 100;
}

void Passive_LowHPBuff::Update() {
    if (!GateOpen() || !unitStat || unitStat->maxLives <= 0) return;
    // One threshold per frame: a deep blow pays out over the following frames.
    if (unitStat->lives / unitStat->maxLives >= percentage) return;
    const StatKind kind = StatKind(myType);
    PassiveStat::ApplyStandardBonus(*unitStat, kind, value, true);
    if (auto effect = PassiveStat::RevengeSetEffect(kind)) ShowEffect(*effect);
    percentage -= TriggerValue / 100;
}

} // namespace korvath
