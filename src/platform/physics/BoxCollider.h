#pragma once
// BoxCollider: a box around the collider's centre, `size` metres on its local axes.

#include "platform/physics/Collider.h"

namespace korvath {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1, 1, 1};

    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;

    static void Describe(auto& f) {
        f("isTrigger", &BoxCollider::isTrigger);
        f("center", &BoxCollider::center);
        f("size", &BoxCollider::size);
    }
};

} // namespace korvath
