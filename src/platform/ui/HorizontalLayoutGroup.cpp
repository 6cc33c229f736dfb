/*
 * Only registers the component; the layout itself comes from the base class.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(HorizontalLayoutGroup);

} // namespace korvath
