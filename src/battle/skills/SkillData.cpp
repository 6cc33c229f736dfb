#include "battle/skills/SkillData.h"

#include "battle/units/UnitHitBox.h"
#include "battle/units/UnitStat.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(SkillData);

namespace {

// The unit behind a "Unit" hit box; null for any other collider.
UnitStat* UnitOf(Collider& other) {
    if (other.gameObject().tag != "Unit") return nullptr;
    UnitHitBox* hitBox = UnitHitBox::FromCollider(other);
    if (!hitBox) return nullptr;
    // The hit box links its statistics on its first frame; before that, through its parents.
    return hitBox->unitStat ? hitBox->unitStat.get() : hitBox->GetComponentInParent<UnitStat>();
}

// Float steps leave a countdown a hair above zero where whole steps have run it out.
constexpr float kRunOut = 1e-4f;

} // namespace

// Off until the first frame sets the delay: an area made during a physics step
// must not touch anything in that step.
void SkillData::Awake() {
    if (Collider* first = gameObject().GetComponentInChildren<Collider>(true)) first->SetEnabled(false);
}

void SkillData::Start() {
    collider = gameObject().GetComponentInChildren<Collider>(true);
    if (collider) collider->SetEnabled(false);
    skillTime = skillDamageHitTime;
    StartRoutine(IEEnableCollider());
}

Routine SkillData::IEEnableCollider() {
    co_await Seconds(skillDelayTime);
    if (collider) collider->SetEnabled(true);
}

void SkillData::OnTriggerEnter(Collider& other) {
    UnitStat* stat = UnitOf(other);
    if (!stat) return;
    const int32_t side = static_cast<int32_t>(stat->unitFaction);
    if (isBuff) {
        if (side != unitFaction || !buffList) return;
        // A copy: a buff's effects must not see the list change under them.
        const std::vector<AreaBuffSkill::BuffStruct> buffs = *buffList;
        for (const AreaBuffSkill::BuffStruct& buff : buffs) {
            stat->HittedBuffSkill(buff.buffValue, buff.buffName, skillLifeTime, 0);
            Log::Debug("skill buff:", buff.buffValue, " + ", Name(buff.buffName));
        }
    } else if (damageName == Hero::damageType::InstantDamage && side != unitFaction) {
        stat->HittedDamageSkill(value, Hero::damageType::InstantDamage, skillStayTime);
        Log::Debug("skill hit:", value);
    }
}

// One countdown for the whole area: each expiry hits the unit whose contact comes next.
void SkillData::OnTriggerStay(Collider& other) {
    if (isBuff || damageName != Hero::damageType::ContinuousDamage) return;
    if (skillTime > kRunOut) {
        skillTime -= Time::deltaTime();
        return;
    }
    UnitStat* stat = UnitOf(other);
    if (!stat) return;  // stays run out: the next unit contact takes the hit
    if (static_cast<int32_t>(stat->unitFaction) != unitFaction) {
        stat->HittedDamageSkill(value, Hero::damageType::ContinuousDamage, skillStayTime);
        Log::Debug("skill hit:", value);
    }
    skillTime = skillDamageHitTime;
}

} // namespace korvath
