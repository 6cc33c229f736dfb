/*
 * Only registers the component; its settings are plain fields.
 */
#include "platform/ui/LayoutElement.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(LayoutElement);

} // namespace korvath
