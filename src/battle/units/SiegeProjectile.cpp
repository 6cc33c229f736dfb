/*
 * Resolves each contact of a flying siege shot. Contacts are narrowed to enemy units not hit
 * before, then the derived kind supplies the damage through RawDamage and its mark through
 * MarkHit, and the effect is shown before the damage is applied. An ordinary unit lets the shot
 * fly on, while a building ends it.
 */
#include "battle/units/SiegeProjectile.h"

#include <algorithm>

#include "battle/stage/Building.h"
#include "battle/units/UnitStat.h"
#include "platform/content/Prefab.h"
#include "platform/physics/Collider.h"

namespace korvath {

namespace {

constexpr float kBuildingCounter = 5;
constexpr size_t kEffectSlot = 12;
constexpr float kEffectLifetime = 2;

bool IsBuilding(const UnitStat& unit) {
    // Either sign is enough: the unit type or a Building component on the same object.
    return unit.myType == UnitStat::unitType::Building || unit.GetComponent<Building>() != nullptr;
}

} // namespace

void SiegeProjectile::OnTriggerEnter(Collider& other) {
    if (stopped_) return;
    const std::string& tag = other.gameObject().tag;
    const bool enemy = (unit_tag == "Knight" && tag == "Enemy") || (unit_tag == "Enemy" && tag == "Knight");
    if (!enemy) return;
    UnitStat* target = other.gameObject().GetComponent<UnitStat>();
    if (!target) return;
    if (std::any_of(hitUnits_.begin(), hitUnits_.end(), [&](const Ref<UnitStat>& u) { return u.get() == target; }))
        return;
    hitUnits_.emplace_back(target);

    // The amount is fixed before MarkHit runs, so a mark cannot change it.
    const float damage = RawDamage(*target);
    MarkHit(*target);

    if (const Prefab* prefab = effect ? effect.Get() : nullptr) {
        GameObject& shown = Instantiate(*prefab, &target->transform());
        // Slot 12 needs at least 13 entries, so a shorter list grows before it is indexed.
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
        // Flies on and may hit more units until its lifetime ends.
        target->TakeDamage(damage, counterBuff, criticalDamage, criticalHit, UnitStat::DamageType::Skill);
    }
}

} // namespace korvath
