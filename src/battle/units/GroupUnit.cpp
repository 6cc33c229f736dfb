/*
 * Derives the shown formation and its cap from the soldier's level in Awake; Update then applies
 * groupLevel every frame, so later changes to it show by themselves.
 */
#include "battle/units/GroupUnit.h"

#include "battle/units/UnitStat.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(GroupUnit);

void GroupUnit::Awake() {
    unitComponent = unitTemp ? unitTemp->GetComponent<UnitStat>() : nullptr;
    if (!unitComponent) return;
    // Higher soldier levels unlock the larger formations.
    const int32_t level = unitComponent->level;
    // Level 4 keeps the template's cap, level 7 gives 2 and level 12 gives 3.
    if (level < 5) {
        groupLevel = maxGroupLevel;
    } else if (level < 10) {
        maxGroupLevel = groupLevel = 2;
    } else {
        maxGroupLevel = groupLevel = 3;
    }
}

void GroupUnit::Update() {
    if (groupLevel > maxGroupLevel) groupLevel = maxGroupLevel;
    // An index out of range leaves the formations as they are.
    if (groupLevel < 0 || groupLevel >= kFormations) return;
    for (int32_t i = 0; i < int32_t(groupObject.size()); ++i)
        if (GameObject* formation = groupObject[size_t(i)].get()) formation->SetActive(i == groupLevel);
}

} // namespace korvath
