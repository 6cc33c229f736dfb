/*
 * Schedules its object's destruction once, in Start, so later changes to time do nothing.
 */
#include "battle/skills/EffectTime.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(EffectTime);

void EffectTime::Start() {
    if (time > 0) Destroy(gameObject(), time);
}

} // namespace korvath
