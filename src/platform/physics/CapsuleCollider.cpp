/*
 * Approximates the capsule by its enclosing box, so the rounded caps come out square.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace korvath {

KORVATH_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    glm::vec3 s = glm::abs(transform().lossyScale());
    int axis = std::clamp(direction, 0, 2);
    float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    float r = std::abs(radius) * across;
    glm::vec3 half(r);
    // Never less than r: radius 0.5 and height 0.6 at scale 1 give 0.5, not 0.3.
    half[axis] = std::max(r, std::abs(height) * s[axis] * 0.5f);
    AppendBox(ShapeToWorld(), half, vertices, indices);
}

} // namespace korvath
