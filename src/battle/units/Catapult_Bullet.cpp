/*
 * Converts the distance set at launch into one push in Start, and works out damage per target from
 * the copied attack values.
 */
#include "battle/units/Catapult_Bullet.h"

#include <algorithm>

#include "battle/units/UnitStat.h"
#include "data/tables/TableMath.h"
#include "platform/physics/Rigidbody.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Catapult_Bullet);

namespace {
constexpr float kShortestShot = 5;
constexpr float kForceScale = 3;
} // namespace

glm::vec3 Catapult_Bullet::LaunchForce(float _shootingForce) {
    const float s = std::max(_shootingForce, kShortestShot);
    // Distance 20 gives (0, 255, 950) x 3 = (0, 765, 2850); anything up to 5 gives (0, 315, 1050).
    return glm::vec3(0, 10 * s + 55, 40 * s + 150) * kForceScale;
}

void Catapult_Bullet::Start() {
    // Turned by the stone's rotation, because LaunchForce works in local axes.
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->AddForce(transform().rotation() * LaunchForce(shootingForce));
}

float Catapult_Bullet::RawDamage(const UnitStat& target) const {
    const float raw = (attack - target.defense) * std::max(talentBuff, 1.0f);
    return float(RoundHalfToEven(std::max(raw, 1.0f)));
}

void Catapult_Bullet::MarkHit(UnitStat& target) { target.takeSiegeHit = true; }

} // namespace korvath
