/*
 * Registers UIGameRuleList, which only carries its configured list of icons.
 */
#include "battle/hud/UIGameRuleList.h"

#include "battle/hud/UIGameRuleButton.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UIGameRuleList);

} // namespace korvath
