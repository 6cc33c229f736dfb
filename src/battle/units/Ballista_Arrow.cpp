/*
 * Pushes the arrow once in Start and works out its damage per target from values copied in at
 * launch.
 */
#include "battle/units/Ballista_Arrow.h"

#include <algorithm>

#include "battle/units/UnitStat.h"
#include "data/tables/TableMath.h"
#include "platform/physics/Rigidbody.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Ballista_Arrow);

namespace {
// The arrow model points backwards along the object's forward axis.
constexpr float kForward = -2000;
constexpr float kUp = 300;
} // namespace

void Ballista_Arrow::Start() {
    if (Rigidbody* body = GetComponent<Rigidbody>())
        body->AddForce(transform().forward() * kForward + transform().up() * kUp);
}

float Ballista_Arrow::RawDamage(const UnitStat& target) const {
    // Attack 50 against defence 20 with factors 1.5 and 1 gives 45; defence 60 makes the product
    // negative, which the floor below turns into 1.
    const float raw = (attack - target.defense) * std::max(criticalDamage, 1.0f) * std::max(talentBuff, 1.0f);
    return float(RoundHalfToEven(std::max(raw, 1.0f)));
}

} // namespace korvath
