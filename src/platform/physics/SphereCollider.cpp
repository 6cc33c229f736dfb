/*
 * Stands in for the ball with a box sized by the radius times the largest absolute axis scale: 0.5
 * under a scale of (1, -3, 2) gives 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace korvath {

KORVATH_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    glm::vec3 s = glm::abs(transform().lossyScale());
    float r = std::abs(radius) * std::max({s.x, s.y, s.z});
    AppendBox(ShapeToWorld(), glm::vec3(r), vertices, indices);
}

} // namespace korvath
