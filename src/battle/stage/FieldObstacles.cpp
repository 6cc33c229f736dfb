#include "battle/stage/FieldObstacles.h"

#include "battle/stage/GameRule.h"
#include "battle/units/UnitHitBox.h"
#include "battle/units/UnitStat.h"
#include "platform/physics/Collider.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(FieldObstacles);

namespace {
// Far beyond any unit's lives, so the touch always kills.
constexpr float kDeadlyFactor = 10000;
} // namespace

void FieldObstacles::OnTriggerStay(Collider& other) {
    GameRule* rule = GameRule::instance.get();
    if (!rule || !rule->battleStarted) return;
    if (other.gameObject().tag != "Unit") return;
    UnitHitBox* hitBox = UnitHitBox::FromCollider(other);
    if (!hitBox) return;
    // The hit box links its statistics on its first frame; a unit touching on
    // that very step is found through its parents instead.
    UnitStat* stat = hitBox->unitStat ? hitBox->unitStat.get() : hitBox->GetComponentInParent<UnitStat>();
    if (!stat) return;
    stat->TakeDamage(kDeadlyFactor * stat->maxLives, 1, 0, false, UnitStat::DamageType::Skill);
}

} // namespace korvath
