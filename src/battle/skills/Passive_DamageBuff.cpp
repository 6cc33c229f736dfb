/*
 * Strikes the carrier's current target with extra skill damage while its UnitAI reports a hit.
 * Start fetches that behaviour, and FixedUpdate does nothing without it.
 */
#include "battle/skills/Passive_DamageBuff.h"

#include <algorithm>
#include <cmath>

#include "battle/units/UnitAI.h"
#include "battle/units/UnitStat.h"
#include "data/tables/TableMath.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_DamageBuff);

void Passive_DamageBuff::Start() {
    BindLevel();
    unitAI = GetComponent<UnitAI>();
}

void Passive_DamageBuff::FixedUpdate() {
    if (!GateOpen() || !unitAI || !unitAI->hit || !unitStat || !unitStat->currentTarget) return;
    UnitStat& self = *unitStat;
    UnitStat* target = self.currentTarget->GetComponent<UnitStat>();
    if (!target) return;
    if (useOnceTime) {
        if (used) return;
        // Set only once a target with statistics is found, so earlier steps do not spend the blow.
        used = true;
        target->TakeDamage(self.attack * value / 100, self.counterBuff, 1, false, UnitStat::DamageType::Skill);
    } else if (ChanceRoll(probability)) {
        // Attack 200 against defense 80 at value 50 passes 60.
        target->TakeDamage((self.attack - target->defense) * value / 100, self.counterBuff, 1, false,
                           UnitStat::DamageType::Skill);
    }
}

} // namespace korvath
