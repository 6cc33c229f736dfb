/*
 * Registers the Atmosphere component, whose fields and defaults are in its header.
 */
#include "platform/render/Atmosphere.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Atmosphere);

} // namespace korvath
