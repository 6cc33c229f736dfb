/*
 * Shows or hides an entry's details, doing nothing without them or when the state already matches.
 */
#include "battle/hud/UIEnemyUnitDataExpand.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UIEnemyUnitDataExpand);

void UIEnemyUnitDataExpand::SetExpanded(bool on) {
    if (details && details->activeSelf() != on) details->SetActive(on);
}

} // namespace korvath
