#pragma once
// SphereCollider: a ball of `radius` around the collider's centre (scaled by the largest axis scale).

#include "platform/physics/Collider.h"

namespace korvath {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;

    static void Describe(auto& f) {
        f("isTrigger", &SphereCollider::isTrigger);
        f("center", &SphereCollider::center);
        f("radius", &SphereCollider::radius);
    }
};

} // namespace korvath
