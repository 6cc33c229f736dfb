/*
 * Registers RewardButton, a plain holder of widgets filled from outside.
 */
#include "battle/hud/RewardButton.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(RewardButton);

} // namespace korvath
