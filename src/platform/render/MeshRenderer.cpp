/*
 * Passes MeshRenderer to the component registration macro, outside the header.
 */
#include "platform/render/MeshRenderer.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(MeshRenderer);

} // namespace korvath
