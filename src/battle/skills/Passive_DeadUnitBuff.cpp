/*
 * Compares a remembered unit count with the watched list's present size and pays one bonus per
 * frame until they meet. The first gated frame only takes the count, so earlier deaths earn
 * nothing.
 */
#include "battle/skills/Passive_DeadUnitBuff.h"

#include "battle/skills/PassiveStat.h"
#include "battle/stage/GameRule.h"
#include "battle/units/UnitStat.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_DeadUnitBuff);

void Passive_DeadUnitBuff::Update() {
    if (!unitStat || unitStat->dead || !GateOpen()) return;
    const GameRule* rule = GameRule::instance.get();
    if (!rule) return;
    const float listed = float((allyDead ? rule->allyList : rule->enemyList).size());
    if (!getValue) {
        myFactionUnitNum = listed;
        getValue = true;
        return;
    }
    // A drop from 5 to 3 pays in two frames, then stops.
    if (myFactionUnitNum <= listed) return;

    // One death per frame.
    const int32_t kind = int32_t(myType);
    if (kind >= 0 && kind <= int32_t(StatKind::DamageReduction)) {
        UnitStat& stat = *unitStat;
        if (StatKind(kind) == StatKind::HP) stat.lives += stat.tempLives * value / 100;  // heals, no new maximum
        else PassiveStat::ApplyStandardBonus(stat, StatKind(kind), value, true);
        if (value > 0)
            if (auto effect = PassiveStat::RevengeSetEffect(StatKind(kind))) ShowEffect(*effect);
    }
    // Counted off even when the kind is out of range and paid nothing.
    myFactionUnitNum -= 1;
}

} // namespace korvath
