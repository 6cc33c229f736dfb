#pragma once
// Ray: a half-line from an origin along a direction, for raycasts.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace korvath {

struct Ray {
    glm::vec3 origin{0, 0, 0};
    glm::vec3 direction{0, 0, 1};  // normalised by the queries

    glm::vec3 GetPoint(float distance) const { return origin + glm::normalize(direction) * distance; }
};

} // namespace korvath
