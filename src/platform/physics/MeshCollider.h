#pragma once
// MeshCollider: a triangle mesh in the object's local space, for map ground and
// walls. It is meant for objects without a dynamic rigid body (concave shapes
// do not tumble). Faces are wound so that (b - a) x (c - a) points out of the
// walkable side.

#include "platform/physics/Collider.h"

namespace korvath {

class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;  // three vertex indices per face

    // Replaces the mesh; the physics world rebuilds the shape at its next step.
    void SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles);
    // A flat rectangle of width x depth metres on the local x-z plane, centred on the origin, facing up.
    void SetPlane(float width, float depth);

    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;

    static void Describe(auto& f) {
        f("isTrigger", &MeshCollider::isTrigger);
        f("vertices", &MeshCollider::vertices);
        f("triangles", &MeshCollider::triangles);
    }
};

} // namespace korvath
