#include "battle/skills/Passive_Stun.h"

#include <algorithm>
#include <cmath>

#include "battle/units/UnitAI.h"
#include "battle/units/UnitStat.h"
#include "data/tables/TableMath.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_Stun);

namespace {

// A whole number r passes a chance p when p > r, which is ceil(p) > r.
bool Roll(float chance) { return PercentRoll(int(std::ceil(std::clamp(chance, -1.0f, 1000.0f)))); }

} // namespace

void Passive_Stun::Start() {
    BindLevel();
    unitAI = GetComponent<UnitAI>();
}

void Passive_Stun::Update() {
    if (!GateOpen() || !unitStat) return;
    if (takeDamage) {
        unitStat->takeDamageStun = true;
        return;
    }
    if (!unitAI || !unitAI->hit || !unitStat->currentTarget) return;
    UnitAI* target = unitStat->currentTarget->GetComponent<UnitAI>();
    if (target && Roll(probability)) target->TakeStun(stunTime);
}

} // namespace korvath
