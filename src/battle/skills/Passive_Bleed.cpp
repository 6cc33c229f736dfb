#include "battle/skills/Passive_Bleed.h"

#include <algorithm>
#include <cmath>

#include "battle/units/UnitAI.h"
#include "battle/units/UnitStat.h"
#include "data/tables/TableMath.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_Bleed);

namespace {

// A whole number r passes a chance p when p > r, which is ceil(p) > r.
bool Roll(float chance) { return PercentRoll(int(std::ceil(std::clamp(chance, -1.0f, 1000.0f)))); }

} // namespace

void Passive_Bleed::Start() {
    BindLevel();
    unitAI = GetComponent<UnitAI>();
}

void Passive_Bleed::FixedUpdate() {
    if (!GateOpen() || !unitAI || !unitAI->hit || !unitStat || !unitStat->currentTarget) return;
    GameObject& target = *unitStat->currentTarget;
    UnitStat* targetStat = target.GetComponent<UnitStat>();
    UnitAI* targetAI = target.GetComponent<UnitAI>();
    if (!targetStat || !targetAI) return;
    // The roll comes first: it is drawn even against a target that already bleeds.
    if (Roll(probability) && !targetStat->isBleed)
        targetAI->BleedTakeDamage(value, skillDamageHitTime, skillLifeTime);
}

} // namespace korvath
