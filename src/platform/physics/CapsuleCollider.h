#pragma once
// CapsuleCollider: a capsule `height` metres long end to end (caps included)
// and `radius` thick, along the local axis `direction` (0 x, 1 y, 2 z): the
// shape of a unit's body.

#include "platform/physics/Collider.h"

namespace korvath {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;

    static void Describe(auto& f) {
        f("isTrigger", &CapsuleCollider::isTrigger);
        f("center", &CapsuleCollider::center);
        f("radius", &CapsuleCollider::radius);
        f("height", &CapsuleCollider::height);
        f("direction", &CapsuleCollider::direction);
    }
};

} // namespace korvath
