/*
 * Turns a hero's attack into spell damage and delivers it either straight to a whole side or
 * through a spawned area object. Awake finds the sibling components and publishes the cast
 * settings on the hero, Start scales the percentage by skill level, and UseSkill relies on both
 * having run.
 */
#include "battle/skills/AreaAttackMagic.h"

#include "battle/skills/SkillData.h"
#include "battle/stage/GameRule.h"
#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitParticleController.h"
#include "battle/units/UnitStat.h"
#include "platform/content/Prefab.h"
#include "platform/log/Log.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(AreaAttackMagic);

// The skill card reads cooldowns, cast method and marker from the hero, not from this component,
// so they are copied over here.
void AreaAttackMagic::Awake() {
    hero = GetComponent<Hero>();
    unitStat = GetComponent<UnitStat>();
    if (!hero) return;
    hero->skillCD = skillCD;
    hero->skillStartCD = skillStartCD;
    hero->skillPoint = skillPoint;
    hero->skillshotType = skillshotType;
}

void AreaAttackMagic::Start() {
    if (!unitStat) return;
    level = unitStat->ReadSkillLevel(true, activeSkill_ID);
    // Level 1 leaves the base value: with value 100 and levelGlow 5, level 3 gives 100 + 5 * 2 =
    // 110. The result overwrites value, so a second run would add the growth again.
    value += levelGlow * float(level - 1);
}

void AreaAttackMagic::UseSkill() {
    if (!unitStat) return;
    // With value 150 and attack 40, each hit carries 150 / 100 * 40 = 60.
    const float d = value / 100 * unitStat->attack;
    const bool enemyCaster = unitStat->unitFaction == UnitStat::Faction::Enemy;
    switch (skillshotType) {
    case Hero::castMethod::FullMap: {
        GameRule* rule = GameRule::instance.get();
        if (!rule) return;
        // A copy: the hits may kill, and a death leaves the rule's list.
        unit = enemyCaster ? rule->allyList : rule->enemyList;
        for (const Ref<UnitNavigator>& navigator : unit) {
            if (!navigator) continue;
            if (auto* particles = navigator->GetComponent<UnitParticleController>())
                particles->TimerParticle(effect_id, skillStayTime);
            if (UnitStat* target = navigator->GetComponent<UnitStat>())
                target->HittedDamageSkill(d, damageName, skillStayTime);
            Log::Debug("skill hit:", value);
        }
        // Drops the references once the cast is done, so the list holds units only during the
        // loop.
        unit.clear();
        break;
    }
    case Hero::castMethod::Area:
        SpawnArea(hero ? hero->skillTransform : transform().position(), nullptr, d, false);
        break;
    case Hero::castMethod::SelfArea: SpawnArea(transform().position(), nullptr, d, true); break;
    // Passing the hero's transform as parent makes the area move along with the hero, unlike
    // SelfArea.
    case Hero::castMethod::Self: SpawnArea(transform().position(), &transform(), d, true); break;
    }
}

void AreaAttackMagic::SpawnArea(glm::vec3 at, Transform* parent, float d, bool allFields) {
    const Prefab* area = skill_obj.Get();
    if (!area) return;
    GameObject& obj = Instantiate(*area, at, transform().rotation(), parent);
    SkillData* data = obj.GetComponentInChildren<SkillData>(true);
    if (!data) data = &obj.AddComponent<SkillData>();
    data->value = d;
    data->isBuff = false;
    data->skillDelayTime = skillDelayTime;
    data->unitFaction = static_cast<int32_t>(unitStat->unitFaction);
    if (allFields || damageName == Hero::damageType::InstantDamage) data->damageName = damageName;
    // An instant Area cast skips this block, so the template's own skillDamageHitTime stays in
    // place.
    if (allFields || damageName == Hero::damageType::ContinuousDamage) {
        data->damageName = damageName;
        data->skillDamageHitTime = skillDamageHitTime;
    }
    // The delay counts towards the lifetime: a 1 second delay and a 5 second stay remove the
    // object after 6.
    Destroy(obj, skillStayTime + skillDelayTime);
}

} // namespace korvath
