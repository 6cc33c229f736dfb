#include "battle/stage/Trap.h"

#include "battle/units/UnitAI.h"
#include "battle/units/UnitStat.h"
#include "platform/physics/Collider.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Trap);

namespace {
// Long enough for the trap's effect to show before it goes.
constexpr float kOnceRemoveDelay = 0.2f;
} // namespace

std::string_view Name(Trap::group e) {
    switch (e) {
    case Trap::group::player: return "player";
    case Trap::group::enemy: return "enemy";
    case Trap::group::neutral: return "neutral";
    }
    return "Unknown";
}

std::string_view Name(Trap::effect e) {
    switch (e) {
    case Trap::effect::damage: return "damage";
    case Trap::effect::snow: return "snow";
    case Trap::effect::debuff: return "debuff";
    case Trap::effect::stun: return "stun";
    case Trap::effect::explode: return "explode";
    }
    return "Unknown";
}

void Trap::OnTriggerEnter(Collider& other) {
    GameObject& touching = other.gameObject();
    if (groupType != group::neutral && touching.tag == gameObject().tag) return;
    UnitStat* stat = touching.GetComponent<UnitStat>();
    if (!stat) return;  // ground and scenery neither suffer nor spring the trap
    UnitAI* ai = touching.GetComponent<UnitAI>();
    switch (effectType) {
    case effect::damage:
        // Straight off the lives: no damage formula, no death check.
        stat->lives -= value;
        break;
    case effect::snow:
        if (ai) ai->TakeSnow(value / 100, time);
        break;
    case effect::debuff: break;
    case effect::stun:
        if (ai) ai->TakeStun(time);
        break;
    case effect::explode:
        if (ai) ai->Dizzy(value);
        break;
    }
    if (once) Destroy(gameObject(), kOnceRemoveDelay);
}

} // namespace korvath
