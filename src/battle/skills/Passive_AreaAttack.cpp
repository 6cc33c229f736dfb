/*
 * Watches every frame for a blow by the carrier and, on a winning roll, spawns the area prefab
 * with a SkillData that carries the damage. The effect reference holds the live area and blocks
 * another one until it is gone.
 */
#include "battle/skills/Passive_AreaAttack.h"

#include <algorithm>
#include <cmath>

#include "battle/skills/SkillData.h"
#include "battle/units/UnitAI.h"
#include "battle/units/UnitStat.h"
#include "data/tables/TableMath.h"
#include "platform/content/Prefab.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_AreaAttack);

void Passive_AreaAttack::Start() {
    BindLevel();
    unitAI = GetComponent<UnitAI>();
}

void Passive_AreaAttack::Update() {
    if (!GateOpen() || !unitAI || !unitAI->hit || !unitStat || !unitStat->currentTarget) return;
    // A lucky roll while an area still lives is lost.
    if (!ChanceRoll(probability) || effect) return;
    const Prefab* prefab = attackRange.Get();
    if (!prefab) return;
    GameObject& area = Instantiate(*prefab, &transform());
    SkillData& skill = area.AddComponent<SkillData>();
    skill.isBuff = false;
    // A percentage of the attack at this moment: value 50 with attack 120 gives 60.
    skill.value = value * unitStat->attack / 100;
    skill.skillStayTime = 0;
    skill.damageName = Hero::damageType::InstantDamage;
    skill.unitFaction = int32_t(unitStat->unitFaction);
    Destroy(area, kAreaSeconds);
    effect = &area;
}

} // namespace korvath
