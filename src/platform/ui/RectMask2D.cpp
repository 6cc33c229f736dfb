/*
 * Registers the mask component, which adds no fields of its own.
 */
#include "platform/ui/RectMask2D.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(RectMask2D);

} // namespace korvath
