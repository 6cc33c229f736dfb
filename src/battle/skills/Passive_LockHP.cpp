#include "battle/skills/Passive_LockHP.h"

#include "battle/units/UnitStat.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_LockHP);

void Passive_LockHP::Update() {
    if (used || !GateOpen() || !unitStat) return;
    UnitStat& stat = *unitStat;
    if (!getValue) {
        stat.lockHP = true;  // no hit kills it now
        getValue = true;
        return;
    }
    // Exactly 0 lives is not yet fatal: only a later hit below 0 brings it back.
    if (stat.lives >= 0) return;
    ShowEffect(UnitList::EffectType::AvoidDeath);
    stat.lockHP = false;
    stat.lives = stat.tempLives * value / 100;
    used = true;
}

} // namespace korvath
