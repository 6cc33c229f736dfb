#pragma once
// SkillData: the skill area a spell leaves on the battlefield. After its delay
// its trigger damages the units of other sides that touch it, once on entry or
// repeatedly while they stay, or buffs the units of one side on entry.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/skills/AreaBuffSkill.h"
#include "battle/skills/Hero.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class Collider;
class UnitStat;

class SkillData : public Behaviour {
public:
    float value = 0;  // damage per hit
    Hero::damageType damageName = Hero::damageType::ContinuousDamage;
    bool isBuff = false;
    // The spell's own list object, shared: null or empty gives no buffs.
    std::shared_ptr<std::vector<AreaBuffSkill::BuffStruct>> buffList =
        std::make_shared<std::vector<AreaBuffSkill::BuffStruct>>();
    float skillDelayTime = 0;
    float skillStayTime = 0;
    float skillLifeTime = 0;
    float skillDamageHitTime = 0;  // seconds between continuous hits
    // Damage: the caster's side (other sides are hit). Buffs: the side that receives them.
    int32_t unitFaction = 0;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    static void Describe(auto& f) {
        f("value", &SkillData::value);
        f("damageName", &SkillData::damageName);
        f("isBuff", &SkillData::isBuff);
        f("buffList", &SkillData::buffList);
        f("skillDelayTime", &SkillData::skillDelayTime);
        f("skillStayTime", &SkillData::skillStayTime);
        f("skillLifeTime", &SkillData::skillLifeTime);
        f("skillDamageHitTime", &SkillData::skillDamageHitTime);
        f("unitFaction", &SkillData::unitFaction);
    }

private:
    Routine IEEnableCollider();

    // Countdown to the next continuous hit, shared by every collider inside.
    float skillTime = 0;
    Ref<Collider> collider;
};

} // namespace korvath
