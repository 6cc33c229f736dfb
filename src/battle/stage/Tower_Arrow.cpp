/*
 * Ends the arrow by a timer set in Start or by a tag test on contact, whichever comes first.
 */
#include "battle/stage/Tower_Arrow.h"

#include "platform/physics/Collider.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Tower_Arrow);

namespace {
constexpr float kArrowLifetime = 2;
} // namespace

void Tower_Arrow::Start() {
    if (arrowOwner) archerTag = arrowOwner->tag;
    Destroy(gameObject(), kArrowLifetime);
}

void Tower_Arrow::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag;
    // For an owner tagged Knight, Enemy objects stop the arrow and Knight ones do not.
    const bool otherSide = (tag == "Enemy" || tag == "Knight") && tag != archerTag;
    if (otherSide || tag == "Battle ground") Destroy(gameObject());
}

} // namespace korvath
