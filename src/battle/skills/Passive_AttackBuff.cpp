/*
 * Adds one standard bonus in each frame that finds a hit, until stackTime reaches maxStackTime.
 */
#include "battle/skills/Passive_AttackBuff.h"

#include "battle/skills/PassiveStat.h"
#include "battle/units/UnitAI.h"
#include "battle/units/UnitStat.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_AttackBuff);

void Passive_AttackBuff::Start() {
    unitAI = GetComponent<UnitAI>();
    PassiveSkill::Start();
}

void Passive_AttackBuff::Update() {
    if (!GateOpen() || !unitStat || !unitAI) return;
    if (!unitAI->hit || stackTime >= maxStackTime) return;
    const StatKind kind = StatKind(myType);
    // Each stack is a share of the base: for Attack, value 5 and four stacks make 20 percent of
    // tempAttack.
    PassiveStat::ApplyStandardBonus(*unitStat, kind, value, true);
    if (auto effect = PassiveStat::RevengeSetEffect(kind)) ShowEffect(*effect);
    ++stackTime;
}

} // namespace korvath
