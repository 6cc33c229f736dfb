/*
 * Registers ContentSizeFitter as a component; it holds only settings.
 */
#include "platform/ui/ContentSizeFitter.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(ContentSizeFitter);

} // namespace korvath
