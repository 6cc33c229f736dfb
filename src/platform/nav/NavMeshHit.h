#pragma once
// NavMeshHit: the point of the navigation mesh that a query found.

#include <glm/vec3.hpp>

namespace korvath {

struct NavMeshHit {
    bool hit = false;
    glm::vec3 position{0, 0, 0};
    float distance = 0;  // from the query point
};

} // namespace korvath
