#pragma once
// UIEnemyUnitDataExpand: one entry of the enemy information panel: the
// unit's icon, its number, its level and its features; tapping the entry
// opens its details below it (the unit's name and strength at its level).

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace korvath {

class UIEnemyUnitDataExpand : public Behaviour {
public:
    Ref<Image> unit_Icon;
    Ref<Text> unit_Num;
    Ref<Text> unit_Level;
    Ref<Text> unit_Skill;
    // The details under the entry (a sibling in the panel's list) and their text.
    Ref<GameObject> details;
    Ref<Text> unit_Details;

    bool expanded() const { return details && details->activeSelf(); }
    void SetExpanded(bool on);

    static void Describe(auto& f) {
        f("unit_Icon", &UIEnemyUnitDataExpand::unit_Icon);
        f("unit_Num", &UIEnemyUnitDataExpand::unit_Num);
        f("unit_Level", &UIEnemyUnitDataExpand::unit_Level);
        f("unit_Skill", &UIEnemyUnitDataExpand::unit_Skill);
    }
};

} // namespace korvath
