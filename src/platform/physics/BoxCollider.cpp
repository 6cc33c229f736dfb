/*
 * Appends the box as twelve world-space triangles.
 */
#include "platform/physics/BoxCollider.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    // Without abs, one negative scale axis would turn the winding inward.
    AppendBox(ShapeToWorld(), glm::abs(size * transform().lossyScale()) * 0.5f, vertices, indices);
}

} // namespace korvath
