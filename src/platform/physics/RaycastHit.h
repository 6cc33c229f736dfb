#pragma once
// RaycastHit: what a raycast struck: the collider, the point, the surface
// normal there and the distance from the ray's origin.

#include <glm/vec3.hpp>

namespace korvath {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;  // valid during the calling function only
    glm::vec3 point{0, 0, 0};
    glm::vec3 normal{0, 1, 0};
    float distance = 0;
};

} // namespace korvath
