/*
 * Reads the carrier's level for a passive skill, grows the skill's field by it, and gives the
 * derived kinds their common gate and effect display.
 */
#include "battle/skills/PassiveSkill.h"

#include <algorithm>
#include <cmath>

#include "battle/stage/BattleFlow.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitParticleController.h"
#include "battle/units/UnitStat.h"
#include "data/tables/TableMath.h"

namespace korvath {

void PassiveSkill::Start() { BindLevel(); }

bool PassiveSkill::BindLevel() {
    if (!unitStat) unitStat = GetComponent<UnitStat>();
    if (!unitStat) {
        level = 0;
        return false;
    }
    level = unitStat->ReadSkillLevel(false, skill_id);
    // Level 1 adds nothing; with value 10 and levelGlow 5, level 3 gives 10 + 5 * 2 = 20. The
    // growth lands on top of the current field, so a second call would add it again.
    ApplyGrowth(levelGlow * float(level - 1));
    return level > 0;
}

bool PassiveSkill::GateOpen() const {
    const BattleFlow* flow = BattleFlow::instance.get();
    return level > 0 && flow && flow->passiveBuffDelay;
}

void PassiveSkill::ShowEffect(UnitList::EffectType _effect, float _seconds) const {
    UnitParticleController* particles = nullptr;
    if (unitStat && unitStat->unitComponents) particles = unitStat->unitComponents->unitParticleController.get();
    if (!particles) particles = GetComponent<UnitParticleController>();
    if (particles) particles->TimerParticle(_effect, _seconds);
}

} // namespace korvath
