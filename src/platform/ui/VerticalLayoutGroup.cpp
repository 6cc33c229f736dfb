/*
 * Registers the column layout group, whose behaviour lies in its base class.
 */
#include "platform/ui/VerticalLayoutGroup.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(VerticalLayoutGroup);

} // namespace korvath
