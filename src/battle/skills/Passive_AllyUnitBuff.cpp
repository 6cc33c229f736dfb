/*
 * Checks the gate every frame and, once it is open, applies value times the army size as a
 * standard bonus; getValue then keeps Update from adding it again.
 */
#include "battle/skills/Passive_AllyUnitBuff.h"

#include "battle/skills/PassiveStat.h"
#include "battle/stage/GameRule.h"
#include "battle/units/UnitStat.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_AllyUnitBuff);

void Passive_AllyUnitBuff::Update() {
    if (getValue || !GateOpen() || !unitStat) return;
    const GameRule* rule = GameRule::instance.get();
    // The player's army counts, whichever side the carrier is on.
    const float n = rule ? float(rule->allyUnitMaxNumber) : 0.0f;
    const StatKind kind = StatKind(myType);
    // For Attack, value 2 and an army of 15 add 30 percent of tempAttack.
    PassiveStat::ApplyStandardBonus(*unitStat, kind, value * n, false);
    if (auto effect = PassiveStat::BuffSetEffect(kind)) ShowEffect(*effect);
    getValue = true;
}

} // namespace korvath
