/*
 * Hands one list of buffs to its targets. Awake makes sure the list exists and passes the cast
 * settings to the Hero, Start grows the values with the skill level, and UseSkill refreshes the
 * heals before it picks the receiving side and the way of delivery. Full-map and Self casts give
 * the buffs at once, while SpawnArea hands the same list to a SkillData area.
 */
#include "battle/skills/AreaBuffSkill.h"

#include "battle/skills/SkillData.h"
#include "battle/stage/GameRule.h"
#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitParticleController.h"
#include "battle/units/UnitStat.h"
#include "platform/content/Prefab.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(AreaBuffSkill);

void AreaBuffSkill::Awake() {
    hero = GetComponent<Hero>();
    unitStat = GetComponent<UnitStat>();
    // Start and UseSkill dereference the list without a test.
    if (!buffList) buffList = std::make_shared<std::vector<BuffStruct>>();
    if (!hero) return;
    hero->skillCD = skillCD;
    hero->skillStartCD = skillStartCD;
    hero->skillPoint = skillPoint;
    hero->skillshotType = skillshotType;
}

void AreaBuffSkill::Start() {
    if (!unitStat) return;
    level = unitStat->ReadSkillLevel(true, activeSkill_ID);
    for (BuffStruct& buff : *buffList) {
        // tempValue 10 with levelGlow 5 becomes 20 at level 3; level 1 adds nothing.
        buff.tempValue += buff.levelGlow * float(level - 1);
        buff.buffValue = buff.tempValue;
    }
}

// Healing reads tempValue as a percentage: 20 with an attack of 50 gives 10. Starting from
// tempValue, not buffValue, keeps repeated casts from compounding.
void AreaBuffSkill::UseSkill() {
    if (!unitStat) return;
    // Heals scale with the hero's attack as it is at the cast.
    for (BuffStruct& buff : *buffList)
        if (buff.buffName == Hero::buffType::Healing) buff.buffValue = buff.tempValue / 100 * unitStat->attack;

    const UnitStat::Faction own = unitStat->unitFaction;
    const UnitStat::Faction other = own == UnitStat::Faction::Ally ? UnitStat::Faction::Enemy : UnitStat::Faction::Ally;
    // The side is relative to the caster: an enemy with targetEnemy set reaches the allies.
    const UnitStat::Faction side = targetEnemy ? other : own;
    switch (skillshotType) {
    case Hero::castMethod::FullMap: {
        GameRule* rule = GameRule::instance.get();
        if (!rule) return;
        // A copy: a buff (a stun, a heal) may change the rule's lists meanwhile.
        unit = side == UnitStat::Faction::Ally ? rule->allyList : rule->enemyList;
        for (const Ref<UnitNavigator>& navigator : unit) {
            if (!navigator) continue;
            if (auto* particles = navigator->GetComponent<UnitParticleController>())
                particles->TimerParticle(effect_id, skillStayTime);
            UnitStat* target = navigator->GetComponent<UnitStat>();
            if (!target) continue;
            for (const BuffStruct& buff : *buffList)
                target->HittedBuffSkill(buff.buffValue, buff.buffName, skillLifeTime, 0);
        }
        unit.clear();
        break;
    }
    case Hero::castMethod::Area:
        SpawnArea(hero ? hero->skillTransform : transform().position(), static_cast<int32_t>(side));
        break;
    case Hero::castMethod::SelfArea: SpawnArea(transform().position(), static_cast<int32_t>(side)); break;
    // targetEnemy plays no part here: the caster itself gets the buffs, even when no template
    // loads for the visual.
    case Hero::castMethod::Self: {
        for (const BuffStruct& buff : *buffList)
            unitStat->HittedBuffSkill(buff.buffValue, buff.buffName, skillLifeTime, skillDetectTime);
        const Prefab* visual = skill_obj.Get();
        if (!visual) break;
        GameObject& obj = Instantiate(*visual, &transform());
        // Only a picture: an area it may carry hands out nothing.
        for (SkillData* data : obj.GetComponentsInChildren<SkillData>(true)) {
            data->isBuff = true;
            data->buffList = std::make_shared<std::vector<BuffStruct>>();
        }
        Destroy(obj, skillStayTime + skillDelayTime);
        break;
    }
    }
}

void AreaBuffSkill::SpawnArea(glm::vec3 at, int32_t side) {
    const Prefab* area = skill_obj.Get();
    if (!area) return;
    GameObject& obj = Instantiate(*area, at, transform().rotation());
    SkillData* data = obj.GetComponentInChildren<SkillData>(true);
    if (!data) data = &obj.AddComponent<SkillData>();
    // The pointer is shared, so heal values refreshed by the next cast also reach an area still
    // standing.
    data->buffList = buffList;
    data->skillLifeTime = skillLifeTime;
    data->isBuff = true;
    data->skillDelayTime = skillDelayTime;
    // This is the side that receives the buffs, whereas AreaAttackMagic stores the caster's own
    // side in this field.
    data->unitFaction = side;
    Destroy(obj, skillStayTime + skillDelayTime);
}

} // namespace korvath
