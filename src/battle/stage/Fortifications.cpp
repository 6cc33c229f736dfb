/*
 * Reacts to a "Knight" object whose unit type is Rider by calling BlockRush on its UnitAI with the
 * attack of the UnitStat found among this object's parents.
 */
#include "battle/stage/Fortifications.h"

#include "battle/units/UnitAI.h"
#include "battle/units/UnitStat.h"
#include "platform/physics/Collider.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Fortifications);

void Fortifications::Start() {
    if (!unitStat) unitStat = GetComponentInParent<UnitStat>();
}

void Fortifications::OnTriggerEnter(Collider& other) {
    GameObject& touching = other.gameObject();
    if (touching.tag != "Knight") return;
    const UnitStat* stat = touching.GetComponent<UnitStat>();
    if (!stat || stat->myType != UnitStat::unitType::Rider) return;
    // A contact on the very first step comes before Start.
    if (!unitStat) unitStat = GetComponentInParent<UnitStat>();
    // Without statistics the rush is still blocked, with an attack of 0.
    if (UnitAI* ai = touching.GetComponent<UnitAI>()) ai->BlockRush(unitStat ? unitStat->attack : 0);
}

} // namespace korvath
