/*
 * Registers TextMesh as a component; its data lives in the header.
 */
#include "platform/text/TextMesh.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(TextMesh);

} // namespace korvath
