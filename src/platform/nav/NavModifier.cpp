/*
 * Registers the component; NavSurface reads its fields when collecting colliders.
 */
#include "platform/nav/NavModifier.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(NavModifier);

} // namespace korvath
