#include "battle/units/Ballista_Arrow.h"

#include <algorithm>

#include "battle/stage/Building.h"
#include "battle/units/UnitStat.h"
#include "data/tables/TableMath.h"
#include "platform/content/Prefab.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Ballista_Arrow);

namespace {

// The arrow model points backwards along the object's forward axis.
constexpr float kForward = -2000;
constexpr float kUp = 300;
constexpr float kBuildingCounter = 5;
constexpr size_t kEffectSlot = 12;
constexpr float kEffectLifetime = 2;

bool IsBuilding(const UnitStat& unit) {
    return unit.myType == UnitStat::unitType::Building || unit.GetComponent<Building>() != nullptr;
}

} // namespace

void Ballista_Arrow::Start() {
    if (Rigidbody* body = GetComponent<Rigidbody>())
        body->AddForce(transform().forward() * kForward + transform().up() * kUp);
}

float Ballista_Arrow::RawDamage(const UnitStat& target) const {
    const float raw = (attack - target.defense) * std::max(criticalDamage, 1.0f) * std::max(talentBuff, 1.0f);
    return float(RoundHalfToEven(std::max(raw, 1.0f)));
}

void Ballista_Arrow::OnTriggerEnter(Collider& other) {
    if (stopped_) return;
    const std::string& tag = other.gameObject().tag;
    const bool enemy = (unit_tag == "Knight" && tag == "Enemy") || (unit_tag == "Enemy" && tag == "Knight");
    if (!enemy) return;
    UnitStat* target = other.gameObject().GetComponent<UnitStat>();
    if (!target) return;
    if (std::any_of(hitUnits_.begin(), hitUnits_.end(), [&](const Ref<UnitStat>& u) { return u.get() == target; }))
        return;
    hitUnits_.emplace_back(target);

    const float damage = RawDamage(*target);

    if (const Prefab* prefab = effect ? effect.Get() : nullptr) {
        GameObject& shown = Instantiate(*prefab, &target->transform());
        if (target->passive_effect_space.size() <= kEffectSlot) target->passive_effect_space.resize(kEffectSlot + 1);
        target->passive_effect_space[kEffectSlot] = &shown;
        Destroy(shown, kEffectLifetime);
    }

    if (IsBuilding(*target)) {
        counterBuff = kBuildingCounter;
        target->TakeDamage(damage, kBuildingCounter, criticalDamage, criticalHit, UnitStat::DamageType::Skill);
        stopped_ = true;
        Destroy(gameObject());
    } else {
        // Pierces: flies on and may hit more units until its lifetime ends.
        target->TakeDamage(damage, counterBuff, criticalDamage, criticalHit, UnitStat::DamageType::Skill);
    }
}

} // namespace korvath
