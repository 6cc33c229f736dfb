#pragma once
// AreaAttackMagic: a hero's damaging spell, a percentage of the hero's attack
// dealt to every unit of the other side or through a skill area left at the
// cast point, at the hero, or carried by the hero.

#include <cstdint>
#include <vector>

#include "battle/skills/Hero.h"
#include "battle/units/UnitList.h"
#include "platform/content/PrefabRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitStat;
class UnitNavigator;

class AreaAttackMagic : public Behaviour {
public:
    int32_t activeSkill_ID = 0;
    int32_t level = 0;
    float levelGlow = 0;  // growth of value per skill level
    float value = 0;      // percent of the hero's attack per hit
    float skillCD = 0;
    float skillStartCD = 0;
    float skillDelayTime = 0;  // seconds before the area becomes active
    Hero::damageType damageName = Hero::damageType::ContinuousDamage;
    Hero::castMethod skillshotType = Hero::castMethod::FullMap;
    float skillStayTime = 0;       // seconds the area exists after its delay; also passed with each hit
    float skillDamageHitTime = 0;  // seconds between continuous hits
    PrefabRef skillPoint;
    PrefabRef skill_obj;  // the area template
    UnitList::EffectType effect_id = UnitList::EffectType::BigAreaAttack;

    void Awake() override;
    void Start() override;

    void UseSkill();

    static void Describe(auto& f) {
        f("activeSkill_ID", &AreaAttackMagic::activeSkill_ID);
        f("level", &AreaAttackMagic::level);
        f("levelGlow", &AreaAttackMagic::levelGlow);
        f("value", &AreaAttackMagic::value);
        f("skillCD", &AreaAttackMagic::skillCD);
        f("skillStartCD", &AreaAttackMagic::skillStartCD);
        f("skillDelayTime", &AreaAttackMagic::skillDelayTime);
        f("damageName", &AreaAttackMagic::damageName);
        f("skillshotType", &AreaAttackMagic::skillshotType);
        f("skillStayTime", &AreaAttackMagic::skillStayTime);
        f("skillDamageHitTime", &AreaAttackMagic::skillDamageHitTime);
        f("skillPoint", &AreaAttackMagic::skillPoint);
        f("skill_obj", &AreaAttackMagic::skill_obj);
        f("effect_id", &AreaAttackMagic::effect_id);
    }

private:
    // Instantiates the area template and sets its damage; both kinds' fields when `allFields`.
    void SpawnArea(glm::vec3 at, Transform* parent, float d, bool allFields);

    Ref<Hero> hero;
    Ref<UnitStat> unitStat;
    std::vector<Ref<UnitNavigator>> unit;  // the side reached by a full-map cast, copied at the cast
};

} // namespace korvath
